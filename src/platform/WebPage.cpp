#ifdef __EMSCRIPTEN__

#include "platform/WebPage.h"

#include <emscripten.h>

#include <string>

#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

engine::Input* gInput = nullptr;
std::string gShown;
bool gShowing = false;

// The page's side of each call; a page without the hook (a test harness) ignores it.
EM_JS(int, pageOwnsSave, (), { return Module.devourOwnsSave === false ? 0 : 1; });
EM_JS(void, pagePersistSave, (), { if (Module.devourPersist) Module.devourPersist(); });
EM_JS(void, pageShowText, (const char* text), {
    if (Module.devourShowText) Module.devourShowText(text ? UTF8ToString(text) : null);
});
EM_JS(void, pagePlaceText, (int x, int y, int w, int h), {
    if (Module.devourPlaceText) Module.devourPlaceText(x, y, w, h);
});
EM_JS(void, pageFramed, (), { if (Module.devourFramed) Module.devourFramed(); });
EM_JS(void, pageEnded, (int status), { if (Module.devourEnded) Module.devourEnded(status); });

}  // namespace

// Called by the page's text box.
extern "C" {
EMSCRIPTEN_KEEPALIVE void devour_web_typed(const char* utf8) {
    if (gInput && utf8) gInput->textTyped(utf8);
}
EMSCRIPTEN_KEEPALIVE void devour_web_backspaces(int count) {
    if (!gInput) return;
    // A box cleared at once sends its whole length; more than a name holds is a page fault.
    if (count < 0 || count > 1000) {
        engine::log("web page: ignored " + std::to_string(count) + " backspaces");
        return;
    }
    for (int i = 0; i < count; ++i) gInput->backspacePressed();
}
EMSCRIPTEN_KEEPALIVE void devour_web_submit() {
    if (gInput) gInput->submitPressed();
}
// What the save holds under a key (empty when absent): the page's test reads the record so.
EMSCRIPTEN_KEEPALIVE const char* devour_web_stored(const char* key) {
    static std::string value;
    value = key ? engine::KeyValueStore::shared().get(key).value_or("") : "";
    return value.c_str();
}
}

namespace platform {

bool WebPage::ownsSave() {
    return pageOwnsSave() != 0;
}

void WebPage::persistSave() {
    pagePersistSave();
}

void WebPage::attachInput(engine::Input* input) {
    gInput = input;
}

void WebPage::showText(const std::string* text) {
    if (!text) {
        if (gShowing) pageShowText(nullptr);
        gShowing = false;
        return;
    }
    if (gShowing && *text == gShown) return;
    gShowing = true;
    gShown = *text;
    pageShowText(gShown.c_str());
}

void WebPage::placeText(int x, int y, int width, int height) {
    pagePlaceText(x, y, width, height);
}

void WebPage::framed() {
    pageFramed();
}

void WebPage::ended(int status) {
    pageEnded(status);
}

}  // namespace platform

#endif

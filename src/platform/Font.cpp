#include "platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace platform {

namespace {
// Sizes are clamped so that a wild font size cannot ask FreeType for a huge bitmap.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;

TextBitmap fromSurface(SDL_Surface* s) {
    TextBitmap out;
    if (!s) return out;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // RGBA bytes
    SDL_FreeSurface(s);
    if (!conv) return out;
    out.width = conv->w;
    out.height = conv->h;
    out.rgba.resize(static_cast<size_t>(conv->w) * conv->h * 4);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch;
        std::copy(row, row + conv->w * 4, out.rgba.begin() + static_cast<long>(y) * conv->w * 4);
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}
}  // namespace

std::optional<std::filesystem::path> Font::find(std::vector<std::string>* searched) {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("DEVOUR_FONT"); env && *env) candidates.emplace_back(env);
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path dir(base);
        SDL_free(base);
        candidates.push_back(dir / "../share/fonts/truetype/wqy" / kFileName);
        candidates.push_back(dir / "../share/devour/fonts" / kFileName);
    }
    for (const char* sys : {"/usr/share/fonts/truetype/wqy", "/usr/local/share/fonts/truetype/wqy",
                            "/usr/share/fonts/wqy-microhei", "/usr/local/share/fonts"})
        candidates.push_back(std::filesystem::path(sys) / kFileName);
    for (const auto& c : candidates) {
        if (searched) searched->push_back(c.string());
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return std::nullopt;
}

std::string Font::missingMessage(const std::vector<std::string>& searched) {
    std::string msg =
        "no font found: install the package fonts-wqy-microhei, or set DEVOUR_FONT "
        "to a .ttf/.ttc file (looked at:";
    for (const auto& s : searched)
        msg += " " + s;
    return msg + ")";
}

std::unique_ptr<Font> Font::open(const std::filesystem::path& file, std::string& error) {
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 32);
    if (!probe) {
        error = "cannot open the font " + file.string() + ": " + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(file));
    font->mSizes[32] = probe;
    return font;
}

Font::~Font() {
    for (auto& [size, f] : mSizes)
        TTF_CloseFont(f);
}

TTF_Font* Font::atSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    auto it = mSizes.find(pixelSize);
    if (it != mSizes.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(mFile.c_str(), pixelSize);
    if (!f) {
        engine::log("text: cannot open " + mFile.string() + " at size " +
                    std::to_string(pixelSize) + ": " + TTF_GetError());
        return nullptr;
    }
    mSizes[pixelSize] = f;
    return f;
}

TextBitmap Font::render(std::string_view utf8, int pixelSize) {
    TTF_Font* f = atSize(pixelSize);
    if (!f || utf8.empty()) return {};
    const std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0: lines break only at newlines.
    SDL_Surface* s = text.find('\n') == std::string::npos
                         ? TTF_RenderUTF8_Blended(f, text.c_str(), white)
                         : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    if (!s) {
        engine::log(std::string("text: cannot render a string: ") + TTF_GetError());
        return {};
    }
    return fromSurface(s);
}

int Font::lineSkip(int pixelSize) {
    TTF_Font* f = atSize(pixelSize);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

bool Font::glyph(std::uint16_t codePoint, int pixelSize, TextBitmap& out, int& advance) {
    TTF_Font* f = atSize(pixelSize);
    if (!f || !TTF_GlyphIsProvided(f, codePoint)) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphMetrics(f, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    const Uint16 text[2] = {codePoint, 0};
    out = fromSurface(TTF_RenderUNICODE_Blended(f, text, SDL_Color{255, 255, 255, 255}));
    return out.width > 0;
}

}  // namespace platform

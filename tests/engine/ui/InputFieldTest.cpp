/*
 * Covers text entry from raw input to what is drawn. Keys and typed text go in through
 * scene.input() and take effect when a frame runs, and then only in the field that has the focus.
 * insert() is the gate for new text: it refuses invalid UTF-8 as a whole, drops control characters
 * and cuts at the limit. A tap or activate() starts an edit; submitting, tapping elsewhere or
 * deactivating the object ends it and calls onEndEdit. The draw tests read the field's item from
 * the draw list, where composition and caret appear without entering the text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace {

struct LimitCase {
    int limit;
    std::string before;
    std::string typed;
    std::string after;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << "limit " << c.limit << " after " << c.after.size() << " bytes";
}

// The UI fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class InputFieldLimit : public uitest::UiFixture,
                        public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimit, KeepsAtMostTheLimitInCodePoints) {
    const auto& c = GetParam();
    auto* o = panel("Name", {0, 0}, {400, 80});
    auto& field = o->addComponent<engine::InputField>();
    field.characterLimit = c.limit;
    field.text = c.before;
    // True means that the text was valid, not that it all fitted: a full field also returns true
    // and stays as it was. The limit counts what is already there, so with limit 3 and "ab" just
    // one more character gets in, although it takes three bytes.
    EXPECT_TRUE(field.insert(c.typed));
    EXPECT_EQ(field.text, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldLimit,
    ::testing::Values(LimitCase{5, "", "abcdefg", "abcde"},
                      LimitCase{3, "ab", "\xe4\xb8\xad\xe6\x96\x87", "ab\xe4\xb8\xad"},  // 中文
                      LimitCase{2, "", "\xf0\x9f\x98\x80\xf0\x9f\x98\x80x",  // two emoji
                                "\xf0\x9f\x98\x80\xf0\x9f\x98\x80"},
                      LimitCase{4, "abcd", "e", "abcd"},  // full: nothing more
                      LimitCase{0, "", "no limit at all", "no limit at all"},
                      LimitCase{10, "a", "b\tc\nd\x7f", "abcd"}));  // control characters dropped

class InputFieldInvalid : public uitest::UiFixture,
                          public ::testing::WithParamInterface<std::string> {};

TEST_P(InputFieldInvalid, RefusesInvalidUtf8WithALogLineAndNothingChanged) {
    auto* o = panel("Name", {0, 0}, {400, 80});
    auto& field = o->addComponent<engine::InputField>();
    field.text = "Bob";
    engine::LogCapture logs;
    // The valid "ok" in front shows that a refusal covers the whole insertion and that no good
    // part of it is kept.
    EXPECT_FALSE(field.insert("ok" + GetParam()));
    EXPECT_EQ(field.text, "Bob");
    EXPECT_TRUE(logs.contains("not valid UTF-8"));
}

// The last case, a lead byte followed by a plain letter, is split into pieces because a hex escape
// takes in every hex digit after it, and "a" is one.
INSTANTIATE_TEST_SUITE_P(Bytes, InputFieldInvalid,
                         ::testing::Values(std::string("\xff"),
                                           std::string("\xc0\xaf"),          // overlong '/'
                                           std::string("\xed\xa0\x80"),      // a surrogate
                                           std::string("\xf4\x90\x80\x80"),  // above U+10FFFF
                                           std::string("\xe4\xb8"),          // cut short
                                           std::string("\x80"),              // stray continuation
                                           std::string("\xe4"
                                                       "a"
                                                       "\x80")));

TEST(UiUtf8, LengthPrefixAndPopBackWorkOnCodePoints) {
    const std::string s = "a\xe4\xb8\xad\xf0\x9f\x98\x80";  // a, 中, 😀
    EXPECT_TRUE(engine::utf8::isValid(s));
    // The three characters take 1, 3 and 4 bytes, so a count of bytes would give 8.
    EXPECT_EQ(engine::utf8::length(s), 3u);
    EXPECT_EQ(engine::utf8::prefix(s, 2), "a\xe4\xb8\xad");
    // Asking for more than there is gives the whole string.
    EXPECT_EQ(engine::utf8::prefix(s, 9), s);
    std::string t = s;
    EXPECT_TRUE(engine::utf8::popBack(t));
    EXPECT_EQ(t, "a\xe4\xb8\xad");
    EXPECT_TRUE(engine::utf8::popBack(t));
    EXPECT_TRUE(engine::utf8::popBack(t));
    // On an empty string there is nothing to remove, and the result says so.
    EXPECT_FALSE(engine::utf8::popBack(t));
}

class InputFieldEditing : public uitest::UiFixture {
  protected:
    engine::InputField* field = nullptr;
    std::vector<std::string> ended;

    InputFieldEditing() {
        auto* o = panel("Name", {0, 200}, {400, 80});
        field = &o->addComponent<engine::InputField>();
        field->characterLimit = 8;
        field->placeholder = "Input your name...";
        field->onEndEdit = [this](const std::string& text) { ended.push_back(text); };
    }
};

TEST_F(InputFieldEditing, ClickFocusesThenTypingBackspaceAndSubmitEndTheEdit) {
    // This text must be dropped, not kept for later: the field is still empty after the tap that
    // gives it the focus.
    scene.input().textTyped("ignored");  // nothing has the focus yet
    tap({0, 200});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(scene.ui().focusedInputField(), field);
    EXPECT_EQ(field->text, "");

    scene.input().textTyped("B\xc3\xb6");  // Bö
    scene.runFrame(uitest::kDt);
    scene.input().textTyped("bby");
    // Typing and backspace within one frame are applied together: "bby" loses its y, which leaves
    // two b's after the text typed earlier.
    scene.input().backspacePressed();
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(field->text,
              "B\xc3\xb6"
              "bb");
    // Three presses in one frame remove b, b and the two-byte letter, which goes in a single step,
    // leaving "B".
    for (int i = 0; i < 3; ++i)
        scene.input().backspacePressed();
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(field->text, "B");
    EXPECT_TRUE(ended.empty());

    scene.input().submitPressed();
    scene.runFrame(uitest::kDt);
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "B");

    scene.input().textTyped("more");  // no longer focused
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(field->text, "B");
}

TEST_F(InputFieldEditing, InvalidTypedTextIsRefusedWhileFocused) {
    // Gives the field the focus without a click.
    field->activate();
    field->text = "Ann";
    engine::LogCapture logs;
    // The byte in the middle can't occur in UTF-8, so the letters around it are refused too. The
    // edit itself goes on.
    scene.input().textTyped("x\xfey");
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(field->text, "Ann");
    EXPECT_TRUE(logs.contains("not valid UTF-8"));
    EXPECT_TRUE(field->isFocused());
}

TEST_F(InputFieldEditing, ClickElsewhereOrDeactivationEndsTheEdit) {
    int clicks = 0;
    button("Play", {0, -300}, {200, 100}, clicks);
    tap({0, 200});
    scene.input().textTyped("Zed");
    scene.runFrame(uitest::kDt);
    // One tap does two things: it ends the edit, reporting the text once, and presses the button.
    tap({0, -300});
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Zed");
    EXPECT_EQ(clicks, 1);  // the click still reaches the button

    tap({0, 200});
    EXPECT_TRUE(field->isFocused());
    tap({0, 200});  // clicking the focused field again keeps the edit going
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ended.size(), 1u);

    field->gameObject().setActive(false);
    // The loss of focus is checked after a frame has run. It counts as an end of the edit even
    // though nothing was typed since the last one.
    scene.runFrame(uitest::kDt);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);

    field->gameObject().setActive(true);
    field->interactable = false;
    tap({0, 200});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldEditing, DrawsPlaceholderTextAndComposition) {
    engine::UiDrawList list;
    auto textOf = [&]() -> std::string {
        // The list is built anew for each question, so the answer reflects the field as it is now,
        // without a frame having to run.
        scene.ui().buildDrawList(list);
        for (const auto& item : list) {
            if (item.kind == engine::UiDrawItem::Kind::Text && item.object == &field->gameObject())
                return item.text;
        }
        return "<none>";
    };
    EXPECT_EQ(textOf(), "Input your name...");
    field->activate();
    scene.input().setComposition("\xe4\xb8\xad");
    EXPECT_EQ(textOf(), "\xe4\xb8\xad");  // the IME's text in progress shows while focused
    field->text = "Li";
    EXPECT_EQ(textOf(), "Li\xe4\xb8\xad");
    // Ending the edit takes the unfinished composition off the display, and it was not added to
    // the text.
    field->deactivate();
    EXPECT_EQ(textOf(), "Li");
}

// While editing, a caret stands after the typed text (before an empty field's hint) and
// blinks, lit again by every key; it is drawn beside the text and never enters it.
TEST_F(InputFieldEditing, ACaretBlinksWhileEditingAndNeverEntersTheText) {
    engine::UiDrawList list;
    // The pointer leads into the list, which the next call builds again, so use the result at once
    // and don't keep it across calls.
    auto item = [&]() -> const engine::UiDrawItem* {
        scene.ui().buildDrawList(list);
        for (const auto& i : list)
            if (i.kind == engine::UiDrawItem::Kind::Text && i.object == &field->gameObject())
                return &i;
        return nullptr;
    };
    using Caret = engine::UiDrawItem::Caret;
    ASSERT_TRUE(item());
    EXPECT_EQ(item()->caret, Caret::None);

    field->placeholder.clear();
    EXPECT_EQ(item(), nullptr);  // an empty field without a hint draws nothing
    // With the focus, even an empty field without a hint yields an item, because the caret needs
    // something to be drawn with.
    tap({0, 200});
    ASSERT_TRUE(item());
    EXPECT_EQ(item()->caret, Caret::Start);
    EXPECT_EQ(item()->text, "");

    scene.input().textTyped("Ann");
    scene.runFrame(uitest::kDt);
    ASSERT_TRUE(item());
    EXPECT_EQ(item()->caret, Caret::End);
    EXPECT_EQ(item()->text, "Ann");
    EXPECT_EQ(field->text, "Ann");

    // Lit for the first part of each second after the last key, then dark, then lit again.
    const int lit = static_cast<int>(engine::UiSystem::kCaretLit / uitest::kDt);
    // The division rounds down, so two extra frames make sure that the lit part is over.
    for (int i = 0; i < lit + 2; ++i)
        scene.runFrame(uitest::kDt);
    EXPECT_EQ(item()->caret, Caret::None);
    // A key starts the blinking afresh, so the caret is back right after this frame and not only
    // when the dark part would have ended.
    scene.input().textTyped("a");
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(item()->caret, Caret::End);

    scene.input().submitPressed();
    scene.runFrame(uitest::kDt);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Anna");
    ASSERT_TRUE(item());
    EXPECT_EQ(item()->caret, Caret::None);
    EXPECT_EQ(field->text, "Anna");
}

TEST_F(InputFieldEditing, DestroyedWhileFocusedLeavesNoFocus) {
    field->activate();
    // The focused field goes away without ending its edit first, so the UI must let go of its
    // pointer; the field is not used again below.
    scene.destroy(&field->gameObject());
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(scene.ui().focusedInputField(), nullptr);
    scene.input().textTyped("x");
    scene.runFrame(uitest::kDt);  // nothing to type into, and no crash
}

}  // namespace

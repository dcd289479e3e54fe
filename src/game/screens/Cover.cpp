/*
 * Runs the main menu: name entry, upgrade purchases, the daily sign-in, the save warning and the
 * ways to other screens. awake() loads the saved data and fills the widgets through init();
 * afterwards update() notices when the menu has come back and calls onAppear(), which resets the
 * view and may open the sign-in. Screens that replace the menu go through hide(), which also
 * resets the frame number update() relies on. Names, levels and diamonds live in GameData, and the
 * labels are refreshed after a change.
 */
#include "game/screens/Cover.h"

#include <cstdint>

#include "engine/Camera.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/data/Tools.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/Mode.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SignIn.h"
#include "game/screens/Skin.h"
#include "game/screens/UIManager.h"
#include "game/screens/VideoReward.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {

// Length in bytes of a space at the start of text (ASCII space or tab, no-break space, the
// ideographic space of Chinese input methods), 0 when it starts with something else.
std::size_t leadingSpace(std::string_view text) {
    if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) return 1;
    if (text.starts_with("\xC2\xA0")) return 2;
    if (text.starts_with("\xE3\x80\x80")) return 3;
    return 0;
}

std::size_t trailingSpace(std::string_view text) {
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) return 1;
    if (text.ends_with("\xC2\xA0")) return 2;
    if (text.ends_with("\xE3\x80\x80")) return 3;
    return 0;
}

// Peels off one space at a time, since the kinds differ in length and can be mixed. The result is
// a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    for (std::size_t n; (n = leadingSpace(text)) > 0;)
        text.remove_prefix(n);
    for (std::size_t n; (n = trailingSpace(text)) > 0;)
        text.remove_suffix(n);
    return text;
}

}  // namespace

Cover::Cover()
    : mGameData(&GameData::getInstance()),
      mTools(&Tools::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

// Turns typed text into a name that can be stored: checks the encoding, drops control characters,
// trims, cuts to kNameLimit and trims again. False means nothing usable was left, and out is then
// empty.
bool Cover::cleanName(std::string_view text, std::string& out) {
    out.clear();
    if (!engine::utf8::isValid(text)) return false;
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are parts of multi-byte characters and must pass, so only ASCII
        // control codes and DEL go. A tab between two letters is dropped too, which joins them.
        if (u >= 0x20 && u != 0x7F) kept.push_back(c);
    }
    std::string_view name = trimmed(kept);
    // The cut can land just after a space: with a limit of 4, "Ann Lee" becomes "Ann " and the
    // second trim makes it "Ann".
    name = trimmed(engine::utf8::prefix(name, static_cast<std::size_t>(kNameLimit)));
    out.assign(name);
    return !out.empty();
}

void Cover::awake() {
    // The data has to be loaded first, because the name, skin and upgrade levels below are read
    // from it.
    mGameData->initData();
    applyTexts();
    if (input) {
        input->characterLimit = kNameLimit;
        input->text = mGameData->getUserName();
    }
    init();
    // The text follows the first change of reason; until then there is none to show.
    mShownProblem = engine::StoreProblem::None;
    if (saveWarningText) saveWarningText->text.clear();
    refreshSaveWarning();
}

void Cover::applyTexts() {
    if (btnPlayText) btnPlayText->text = Texts::current().cover_btnPlay;
    if (btnSpeedText) btnSpeedText->text = Texts::current().cover_btnSpeed;
    if (btnUpgradeText) btnUpgradeText->text = Texts::current().cover_btnUpgrade;
    if (inputTipText) inputTipText->text = Texts::current().cover_inputField;
    // The warning line follows the language too.
    const engine::StoreProblem shown = mShownProblem;
    if (saveWarningText && shown != engine::StoreProblem::None)
        saveWarningText->text = saveWarningLine(Texts::current(), shown);
}

void Cover::update() {
    const long frame = scene().time().frameCount;
    // update() does not run while the menu is inactive, so a gap in the frame numbers means it was
    // hidden. After hide() the stored -2 gives -1 here, which no frame count from 0 up equals, so
    // even a return on the next frame is noticed.
    const bool comeback = frame != mLastFrame + 1;
    // Stored before onAppear(), which may call hide(); stored later, it would overwrite the -2 set
    // there.
    mLastFrame = frame;
    if (input) {
        // The name shows in the skin colour through userName; the field's own text only while
        // it is being edited, with the hint while it is empty, as a placeholder would.
        const bool editing = input->isFocused();
        input->textColor.a = editing ? 1.0f : 0.0f;
        if (userName) userName->gameObject().setActive(!editing);
        if (inputTipText) inputTipText->gameObject().setActive(input->displayText().empty());
    }
    if (comeback) onAppear();
    refreshSaveWarning();
}

std::string Cover::saveWarningLine(const TextCfg& text, engine::StoreProblem problem) {
    using engine::StoreProblem;
    const std::string* reason = nullptr;
    switch (problem) {
        case StoreProblem::None:
            return {};
        case StoreProblem::NoFolder:
            reason = &text.cover_saveNoFolder;
            break;
        case StoreProblem::ReadOnlyFolder:
            reason = &text.cover_saveReadOnlyFolder;
            break;
        case StoreProblem::ReadOnlyFile:
            reason = &text.cover_saveReadOnlyFile;
            break;
        case StoreProblem::DiskFull:
            reason = &text.cover_saveDiskFull;
            break;
        case StoreProblem::Busy:
            reason = &text.cover_saveBusy;
            break;
        case StoreProblem::CannotWrite:
            reason = &text.cover_saveFailed;
            break;
    }
    // A reason outside the cases above still gets a full line, with the general failure text.
    return text.cover_saveWarning + (reason ? *reason : text.cover_saveFailed);
}

// Runs on each update, so the text is rebuilt only when the reason changes; going back to None
// empties it.
void Cover::refreshSaveWarning() {
    const engine::StoreProblem problem = mGameData->saveProblem();
    if (saveWarning) saveWarning->setActive(problem != engine::StoreProblem::None);
    if (problem == mShownProblem) return;
    mShownProblem = problem;
    if (saveWarningText) saveWarningText->text = saveWarningLine(Texts::current(), problem);
}

// Marks today as done for onAppear() only; the sign-in button still works while a sign-in is due.
void Cover::skipAutoSignInToday() {
    mAutoSignInDay = mTools->getTimestampForDate();
}

void Cover::onAppear() {
    // Other screens may hand back without init (the match left the camera where it ended).
    placeView();
    refreshSignInButton();
    if (animator && animator->findState(kAppearState)) animator->play(kAppearState);
    const std::int64_t today = mTools->getTimestampForDate();
    // The day is noted before the attempt, so coming back from the sign-in screen on the same day
    // does not open it again.
    if (today != mAutoSignInDay) {
        mAutoSignInDay = today;
        onSignIn();
    }
}

void Cover::placeView() {
    if (mainCamera) {
        mainCamera->localPosition = kCameraPosition;
        mainCamera->localEulerAngles = kCameraEuler;
        if (auto* camera = mainCamera->gameObject().getComponent<engine::Camera>())
            camera->fieldOfView = kCameraFieldOfView;
    }
    if (cityMap) cityMap->setActive(true);
    if (levelMap) levelMap->setActive(false);
}

void Cover::init() {
    placeView();
    refreshBuffSpeed();
    refreshBuffScore();

    const int id = mGameData->getSelectSkinId();
    int index = 0;
    if (id == 1) {
        // The default skin shows a fresh colour each time; the hero wears it next match.
        index = mTools->random(0, GameConfig::kSkinOneVariants) + 1;
        mGameData->setSelectSkinIndex(index);
    }
    const engine::Color color = mGameConfig->getSkinColor(id, index);
    for (engine::Image* face : {btnMode, btnSkin, btnAd, btnSettings, inputTip}) {
        if (face) face->color = color;
    }
    if (userName) {
        userName->color = color;
        userName->text = mGameData->getUserName();
    }
    // Alpha is carried over because update() uses it to hide or show the field's own text.
    if (input) input->textColor = {color.r, color.g, color.b, input->textColor.a};
    if (hole) hole->sprite = scene().resources().sprite(mGameConfig->getSkinFileName(id, index));
    refreshSignInButton();
}

// Takes over the typed name once it is cleaned; an unusable one puts the stored name back into
// both the field and the label.
void Cover::onInputField() {
    if (!input) return;
    std::string name;
    if (!cleanName(input->text, name)) {
        if (!engine::utf8::isValid(input->text))
            engine::log("name field: text that is not valid UTF-8 refused; the name is kept");
        input->text = mGameData->getUserName();
        if (userName) userName->text = mGameData->getUserName();
        return;
    }
    input->text = name;
    if (userName) userName->text = name;
    if (name != mGameData->getUserName()) mGameData->setUserName(name);
}

bool Cover::isSignInDue() const {
    const std::int64_t last = mGameData->getSignInTime();
    const std::int64_t today = mTools->getTimestampForDate();
    // A saved time equal to today means the sign-in is already taken; one ahead of today, as after
    // the clock was set back, is not due either.
    return last < today;
}

void Cover::refreshSignInButton() {
    if (btnSignIn) btnSignIn->setActive(isSignInDue());
}

void Cover::onSignIn() {
    // Checked before hide(), so the menu stays up when there is nothing to open.
    if (!isSignInDue() || !signIn) return;
    signIn->gameObject().setActive(true);
    signIn->refreshDays();
    hide();
}

void Cover::onBtnBuffSpeed() {
    buyUpgrade("speed", mGameData->getSpeedLevel(), &Cover::onUpBuffSpeed);
}

void Cover::onBtnBuffScore() {
    // Like the speed upgrade, a balance equal to the price buys it.
    buyUpgrade("score", mGameData->getScoreLevel(), &Cover::onUpBuffScore);
}

// Shared purchase path of both upgrades; raise is the member that adds the level and refreshes its
// labels. With a price of 500, a balance of 500 buys and leaves 0, while 499 opens the diamond
// store and changes nothing.
void Cover::buyUpgrade(const char* what, int level, void (Cover::*raise)()) {
    if (level >= kMaxUpgradeLevel) {
        engine::log(std::string("main menu: the ") + what + " upgrade is at its top level " +
                    std::to_string(kMaxUpgradeLevel) + "; nothing bought");
        return;
    }
    const int price = mGameConfig->getBuffPrice(clampUpgradeLevel(level));
    const int balance = mGameData->mData.mDiamond;
    if (balance < price) {
        onDiamondStore();
        return;
    }
    (this->*raise)();
    mGameData->mData.mDiamond = balance - price;
    mGameData->saveData();
    if (uiMgr) uiMgr->setDiamond(mGameData->mData.mDiamond);
}

void Cover::onBtnPlay() {
    if (animator) {
        // A second press while the menu leaves changes nothing.
        if (animator->currentState() == kDisappearState) return;
        // Once the leaving animation starts, the switch to the mode screen is not made here;
        // without an animator, or when play() refuses, onMode() runs at once.
        if (animator->play(kDisappearState)) return;
    }
    onMode();
}

void Cover::hide() {
    if (animator) animator->stop();
    gameObject().setActive(false);
    // Whenever it shows again, even within the next frame, it comes back anew.
    mLastFrame = -2;
}

void Cover::onMode() {
    hide();
    if (!mode) return;
    mode->gameObject().setActive(true);
    mode->init();
}

void Cover::onBtnSkin() {
    hide();
    if (!skin) return;
    skin->gameObject().setActive(true);
    skin->init();
}

void Cover::onBtnSettings() {
    if (settings) settings->open();
}

void Cover::onBtnAd() {
    // Only code 1 pays. The callback uses this object, so the menu has to exist until the answer
    // arrives.
    mSdkMgr->playRewardVideoAd([this](int code) {
        if (code != 1) return;
        payVideoReward(*mGameData, *mGameConfig, uiMgr, effect);
        if (audioPlayer) audioPlayer->playGold1();
    });
}

// The label shows the stored level as it is, while the price is looked up with the clamped one, as
// buyUpgrade() does, so the price shown is the price charged.
void Cover::refreshBuffSpeed() {
    const int level = mGameData->getSpeedLevel();
    if (speedLevel) speedLevel->text = "LV." + engine::toDecimal(static_cast<std::int64_t>(level));
    if (speedPrice)
        speedPrice->text = engine::toDecimal(
            static_cast<std::int64_t>(mGameConfig->getBuffPrice(clampUpgradeLevel(level))));
}

void Cover::refreshBuffScore() {
    const int level = mGameData->getScoreLevel();
    if (scoreLevel) scoreLevel->text = "LV." + engine::toDecimal(static_cast<std::int64_t>(level));
    if (scorePrice)
        scorePrice->text = engine::toDecimal(
            static_cast<std::int64_t>(mGameConfig->getBuffPrice(clampUpgradeLevel(level))));
}

// Has no limit of its own: buyUpgrade() checks kMaxUpgradeLevel before calling it.
void Cover::onUpBuffSpeed() {
    mGameData->setSpeedLevel(mGameData->getSpeedLevel() + 1);
    refreshBuffSpeed();
}

void Cover::onUpBuffScore() {
    mGameData->setScoreLevel(mGameData->getScoreLevel() + 1);
    refreshBuffScore();
}

void Cover::onDiamondStore() {
    if (diamondStore) diamondStore->gameObject().setActive(true);
}

}  // namespace game

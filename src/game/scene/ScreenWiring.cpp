/*
 * Connects the built screens of one scene to each other and to what they share, such as the match
 * logic, the audio player and the lights, by copying pointers out of refs into their fields. It
 * works as a separate pass because some links run both ways: the cover holds the mode screen and
 * the mode screen holds the cover, so whichever was built first could not yet have been given the
 * other. Nothing is created or owned here.
 */
#include "engine/GameObject.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/LevelOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Mode.h"
#include "game/screens/Pause.h"
#include "game/screens/SignIn.h"
#include "game/screens/Skin.h"

namespace game {

// Call this once refs is filled. The pointers are copied as they stand, so a screen put into refs
// later does not reach the fields set here. Only the receiver is checked for null: in a scene
// without a gift, logic->diamondGift becomes null, replacing any value it had.
void wireScreens(GameSceneRefs& refs) {
    if (Logic* logic = refs.logic) {
        logic->classicOver = refs.classicOver;
        logic->clearOver = refs.clearOver;
        logic->levelOver = refs.levelOver;
        logic->diamondGift = refs.diamondGift;
    }
    if (Cover* cover = refs.cover) {
        cover->uiMgr = refs.uiMgr;
        cover->diamondStore = refs.diamondStore;
        cover->audioPlayer = refs.audioPlayer;
        cover->mode = refs.mode;
        cover->skin = refs.skin;
        cover->signIn = refs.signIn;
        cover->effect = refs.effect;
    }
    if (Pause* pause = refs.pause) {
        pause->logic = refs.logic;
        pause->cover = refs.cover;
        pause->levelSelect = refs.levelSelect;
        pause->settings = refs.settings;
        pause->classicLight = refs.classicLight;
        pause->levelLight = refs.levelLight;
    }
    if (refs.cover) refs.cover->settings = refs.settings;
    if (Mode* mode = refs.mode) {
        mode->cover = refs.cover;
        mode->levelSelect = refs.levelSelect;
        mode->logic = refs.logic;
    }
    if (LevelSelect* list = refs.levelSelect) {
        list->cover = refs.cover;
        list->logic = refs.logic;
    }
    if (Skin* skin = refs.skin) {
        skin->uiMgr = refs.uiMgr;
        skin->cover = refs.cover;
        skin->diamondStore = refs.diamondStore;
        skin->effect = refs.effect;
        skin->skinGetTip = refs.skinGetTip;
        skin->audioPlayer = refs.audioPlayer;
    }
    if (SignIn* signIn = refs.signIn) signIn->cover = refs.cover;
    if (DiamondGift* gift = refs.diamondGift) {
        gift->uiMgr = refs.uiMgr;
        gift->cover = refs.cover;
        gift->levelSelect = refs.levelSelect;
        gift->effect = refs.effect;
        gift->audioPlayer = refs.audioPlayer;
        gift->classicLight = refs.classicLight;
        gift->levelLight = refs.levelLight;
    }
    if (DiamondStore* store = refs.diamondStore) {
        store->uiMgr = refs.uiMgr;
        store->effect = refs.effect;
    }
    // The result screens keep the gift pointer in their card member, not in a field of their own.
    if (refs.classicOver) refs.classicOver->card.diamondGift = refs.diamondGift;
    if (refs.clearOver) refs.clearOver->card.diamondGift = refs.diamondGift;
    if (refs.levelOver) refs.levelOver->card.diamondGift = refs.diamondGift;
}

}  // namespace game

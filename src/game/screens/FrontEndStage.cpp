/*
 * Works out from Logic whether a match is on and switches the front-end objects to fit; mInMatch
 * keeps the previous answer, so that entering a match can be told from being in one.
 */
#include "game/screens/FrontEndStage.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "game/match/Logic.h"
#include "game/screens/ScreenTable.h"

namespace game {

void FrontEndStage::awake() {
    sync();
}

void FrontEndStage::update() {
    sync();
}

void FrontEndStage::lateUpdate() {
    sync();
}

void FrontEndStage::sync() {
    const bool inMatch = logic && (logic->isInit() || logic->isUpdateEnable());
    // Runs only on entering a match, so a marked screen opened later in the match is not closed by
    // the next sync.
    if (inMatch && !mInMatch && screens) {
        for (const ScreenEntry& e : screens->entries) {
            if (e.putAwayOnMatch && e.root) e.root->setActive(false);
        }
    }
    mInMatch = inMatch;
    const bool levelField = logic && logic->levelMap && logic->levelMap->gameObject().activeSelf();
    const bool showPreview = !inMatch && !levelField;
    if (preview && preview->activeSelf() != showPreview) preview->setActive(showPreview);
    if (topBar && topBar->activeSelf() == inMatch) topBar->setActive(!inMatch);
}

}  // namespace game

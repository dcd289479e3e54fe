/*
 * Fills a set of constant tables once and turns the ids callers pass into picture names, colours,
 * goals and plant lists. The single shared object builds its tables when first asked for;
 * rebuilding them later undoes changes made through the name array, which is handed out by
 * reference. Skin and level ids count from 1 and are checked before they index a table. An id out
 * of range is logged and answered with a default, so callers get a usable value and no error to
 * handle.
 */
#include "game/data/GameConfig.h"

#include "engine/Format.h"
#include "engine/Log.h"

namespace game {

namespace {
bool validSkin(int skinId) {
    return skinId >= 1 && skinId <= GameConfig::kSkinCount;
}
}  // namespace

GameConfig& GameConfig::getInstance() {
    static GameConfig instance;
    return instance;
}

// Refills the tables inside the same object, so references to the instance or to its name array
// stay valid afterwards.
void GameConfig::resetInstance() {
    getInstance().build();
}

void GameConfig::build() {
    // Rows 0 to 9 hold variants 1 to 10 of skin 1, and rows 10 to 43 hold skins 2 to 35;
    // getSkinColor computes its row from this layout. The row count must match the size of
    // mSkinColors, which drives the copy loop.
    static constexpr int kColors[44][3] = {
        {0, 133, 75},    {217, 72, 185},  {61, 61, 61},    {116, 35, 222},  {2, 195, 201},
        {247, 132, 0},   {179, 97, 68},   {247, 143, 152}, {252, 58, 58},   {0, 255, 66},
        {224, 158, 13},  {254, 112, 104}, {21, 48, 96},    {13, 79, 224},   {119, 176, 21},
        {81, 194, 238},  {232, 64, 66},   {21, 81, 148},   {226, 255, 67},  {231, 144, 36},
        {143, 144, 226}, {147, 240, 255}, {251, 84, 120},  {242, 135, 39},  {0, 0, 0},
        {69, 88, 182},   {240, 125, 29},  {90, 20, 111},   {252, 243, 210}, {185, 73, 66},
        {133, 254, 0},   {55, 120, 22},   {70, 167, 202},  {0, 162, 213},   {11, 28, 58},
        {222, 200, 202}, {237, 113, 41},  {128, 193, 64},  {137, 114, 203}, {226, 84, 186},
        {49, 96, 255},   {38, 223, 144},  {85, 197, 212},  {130, 0, 4},
    };
    for (std::size_t i = 0; i < mSkinColors.size(); ++i) {
        mSkinColors[i] = {static_cast<float>(kColors[i][0]), static_cast<float>(kColors[i][1]),
                          static_cast<float>(kColors[i][2]), 1.0f};
    }

    // One entry per skin from 1 to 12, read at skinId - 1: skin 4 gets 30.
    mSkinTaskTotals = {0, 1, 10, 30, 50, 1, 50, 70, 1, 3, 10, 20};

    mPlayerNames = {
        "Aaron",   "Abel",   "Adam",    "Adrian",  "Alva",     "Alex",    "Ben",    "Benson",
        "Bill",    "Bob",    "Brandon", "Cary",    "Caspar",   "Charles", "Cheney", "Chris",
        "Ailsa",   "Aimee",  "Alice",   "Alina",   "Allison",  "Angela",  "Amy",    "Camille",
        "Candice", "Carina", "Carmen",  "Carol",   "Caroline", "Joan",    "Joanna", "Jocelyn",
        "Judy",    "Josie",  "Joy",     "Joyce",   "Randy",    "Reed",    "Rex",    "Richard",
        "Richie",  "Robert", "Elsa",    "Erica",   "Estelle",  "Esther",  "Fiona",  "Eva",
        "James",   "Jason",  "Jeffery", "Jerome",  "Jerry",    "Jesse",   "Susan",  "Tina",
        "Vanessa", "Vicky",  "Nicole",  "Natasha",
    };

    // Kind 4 stands alone on every fourth level: the reward levels.
    mLevelMaps = {{
        {1},          {3},          {2},          {4},  // 1 to 4
        {1, 3},       {1, 2},       {1, 2, 1, 2}, {4},  // 5 to 8
        {1, 3, 3, 1}, {1, 2, 2, 1}, {1, 3, 1, 3}, {4},  // 9 to 12
        {1, 3, 3, 3}, {1, 2, 2, 2}, {1, 2, 1, 3}, {4},  // 13 to 16
        {2, 1, 2, 1}, {3, 1, 3, 1}, {2, 3, 2, 3}, {4},  // 17 to 20
        {1, 3, 3, 1}, {1, 2, 2, 1}, {1, 3, 1, 3}, {4},  // 21 to 24
    }};
}

std::string GameConfig::getSkinFileName(int skinId, int index) const {
    if (skinId == 1) {
        if (index < 0 || index > kSkinOneVariants) {
            engine::log("GameConfig: skin 1 has no variant " + std::to_string(index) +
                        "; using its plain picture");
            index = 0;
        }
        return engine::format("Skin/cloth_{0:D2}", index);
    }
    if (!validSkin(skinId)) {
        engine::log("GameConfig: no skin " + std::to_string(skinId) +
                    "; using the plain picture of skin 1");
        return engine::format("Skin/cloth_{0:D2}", 0);
    }
    // Skin 1 takes the numbers 00 to 10, so the others follow on: skin 2 gives cloth_11 and skin
    // 35 gives cloth_44. The index is ignored here.
    return engine::format("Skin/cloth_{0:D2}", skinId + 9);
}

engine::Color GameConfig::getSkinColor(int skinId, int skinIndex) const {
    // Stays -1 when no row fits. Skin 1 with variant 0 is such a case: it has a picture but no
    // colour row, so it is logged and drawn from the black default.
    int entry = -1;
    if (skinId == 1 && skinIndex >= 1 && skinIndex <= kSkinOneVariants) {
        entry = skinIndex - 1;
    } else if (skinId != 1 && validSkin(skinId)) {
        // Skips the ten variant rows: skin 2 reads row 10 and skin 35 reads row 43, the last.
        entry = skinId + 8;
    }
    if (entry < 0) {
        engine::log("GameConfig: no colour for skin " + std::to_string(skinId) + " variant " +
                    std::to_string(skinIndex) + "; using black");
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    const engine::Color& c = mSkinColors[static_cast<std::size_t>(entry)];
    // Scales into a new colour and leaves the table at 0 to 255: {0, 133, 75} becomes about 0,
    // 0.52, 0.29.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

int GameConfig::getSkinTaskTotal(int skinId) const {
    if (!validSkin(skinId)) {
        engine::log("GameConfig: no task for skin " + std::to_string(skinId));
        return 0;
    }
    if (skinId < 13) return mSkinTaskTotals[static_cast<std::size_t>(skinId - 1)];
    return 100 * skinId - 2134;
}

const std::vector<int>& GameConfig::getLevelMap(int level) const {
    if (level < 1 || level > kLevelCount) {
        // Static because the function returns a reference, which would dangle if the empty list
        // were local to the call.
        static const std::vector<int> kNone;
        engine::log("GameConfig: no level " + std::to_string(level) + "; an empty plant list");
        return kNone;
    }
    return mLevelMaps[static_cast<std::size_t>(level - 1)];
}

}  // namespace game

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class BoxCollider;
class GameObject;
class MeshRenderer;
class Text3D;
}  // namespace engine

namespace game {

class GameConfig;
class GameData;

using engine::Vec3;

// One hole on the map, the hero's (id 0) or a bot's: identity, level and size, direction arrow,
// box arrows, crown, and the swallowed and revival transitions. The match controller moves it.
class Hole final : public engine::Component {
  public:
    static constexpr int kMaxLevel = 26;

    Hole();

    // The scaled body; its box collider is the footprint. Parent of box arrows and scores.
    engine::GameObject* show = nullptr;
    // The skin's picture, drawn on a flat quad under the body.
    engine::MeshRenderer* skin = nullptr;
    // The direction arrow and the model of the box arrows; its renderers take the skin colour.
    engine::GameObject* dirShow = nullptr;
    engine::Text3D* nameTxt = nullptr;
    const engine::ObjectTemplate* addScoreTemplate = nullptr;
    engine::GameObject* crown = nullptr;
    // The ring around the pit in the skin colour, and its lip in a lighter one.
    engine::MeshRenderer* rim = nullptr;
    engine::MeshRenderer* lip = nullptr;
    // The rim, the lip and the pit's wall and bottom, flat on one height: the hole turns it to
    // face the camera (the far wall shows) and lifts it over bigger holes.
    engine::GameObject* pit = nullptr;
    // The hero's own ring (HeroMark), shown for id 0 only.
    engine::GameObject* heroMark = nullptr;

    void init(int id, const std::string& name);
    void setLevel(int level);
    void addExp(int addValue);
    int getAllExp() const { return mExp + 10 * mLevel * (mLevel - 1) / 2; }
    int getLevel() const { return mLevel; }
    int getId() const { return mId; }
    const std::string& getName() const { return mName; }
    int getSkinId() const { return mSkinId; }
    int getSkinIndex() const { return mSkinIndex; }
    bool isActive() const { return mIsActive; }
    bool isStartRevive() const { return mIsStartRevive; }
    // Map units per second; the match controller adds the hero's bonuses.
    float getSpeed() const { return mId == 0 ? 14.0f : 13.5f; }
    Vec3 getDir() const { return mDir; }
    void setDir(Vec3 dir);
    float getAltDirTime() const { return mAltDirTime; }
    void setAltDirTime(float time) { mAltDirTime = time; }
    float getReveiveTime() const { return mReviveTime; }
    void setReveiveTime(float time) { mReviveTime = time; }
    void setSkin(int skinId, int index);
    void setCrownVisible(bool visible);
    // Size of the world-space bounds of show's collider.
    Vec3 getBoxSize() const;
    void addBoxGuide();
    void removeBoxGuide(int index);
    void setBoxGuide(int index, Vec3 dir, bool active);
    // The arrow towards the nearest plant still standing, made like the box arrows on first use.
    void setPlantGuide(Vec3 dir, bool active);
    engine::GameObject* getPlantGuide() const { return mPlantGuide; }
    // Starts shrinking to nothing; returns the level the swallower is paid.
    int beSwallow();
    void revive();

    void lateUpdate() override;

    // The outer edge of the hole's look (the skin's ring), in units of show's scale.
    static constexpr float kOuterRadius = 0.75f;
    // The name's line height in world units at a show scale: it grows a little with the hole,
    // as the camera rises with it, so that it reads about the same on screen.
    static float nameHeightFor(float scale);
    // The crown's width against the name's line height.
    static constexpr float kCrownToName = 1.3f;
    // ... and at most this much of the hole's scale.
    static constexpr float kCrownToHole = 0.6f;
    // World height of a hole's look over its position: this much for every unit of scale it is
    // smaller than kLiftTop, so that the smaller of two overlapping holes is drawn over the
    // bigger; the pit lies kPitLift over the skin.
    static constexpr float kLiftPerScale = 0.004f;
    static constexpr float kLiftTop = 30.0f;
    static constexpr float kPitLift = 0.0015f;
    static float liftFor(float scale);

    // Where placeLabels put the name this frame: its world point, its line height and how far
    // the name with the crown over it reaches above that point; not placed while the hole has
    // shrunk to nothing.
    struct NamePlace {
        Vec3 at{0.0f};
        float height = 0.0f;
        float above = 0.0f;
        bool placed = false;
    };
    const NamePlace& namePlace() const { return mNamePlace; }
    // Moves the name and the crown over it together (HoleLabels keeps names from overlapping).
    void liftLabels(Vec3 by);

    // Read by tests and the match controller.
    const std::vector<engine::GameObject*>& getBoxGuides() const { return mBoxGuides; }
    bool isScaling() const { return isScale; }
    // The scale setLevel gives a level in the mode of the saved record.
    float sizeForLevel(int level) const;

  private:
    void setDirShow(Vec3 dir);
    void updateAction();
    // Turns an arrow to the heading of dir and puts it 1.2 units out along it.
    static void placeArrow(engine::GameObject& arrow, Vec3 dir);
    // Puts the name just above the rim's far edge as the camera sees it, and the crown above the
    // name, both on the vertical screen line through the hole's centre.
    void placeLabels();
    // The skin and the pit a little over the ground, smaller holes over bigger ones, so that
    // where two holes overlap the smaller lies whole on the bigger; the pit faces the camera.
    void placeLook();

    int mId = 0;
    Vec3 mDir{0.0f};
    int mLevel = 1;
    int mExp = 0;
    int mSkinId = 1;
    int mSkinIndex = 0;
    std::string mName;
    bool mIsActive = true;
    float mReviveTime = 0.0f;
    bool mIsStartRevive = false;
    bool isScale = false;
    Vec3 destScale{0.0f};
    Vec3 offsetScale{0.0f};
    std::function<void()> actionListener;
    float mAltDirTime = 0.0f;
    GameConfig* mGameConfig;
    std::vector<engine::GameObject*> mBoxGuides;
    engine::GameObject* mPlantGuide = nullptr;
    NamePlace mNamePlace;
    GameData* mGameData;
};

}  // namespace game

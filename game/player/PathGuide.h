// PathGuide: a faint band on the ground from the rig's feet along the way it will walk
// over the next `kLookAheadTime` seconds, its current heading turning toward the target
// yaw by the rig's own turn law. The rig moves and turns once a frame, so the way is
// stepped at the game's frame time: at any frame rate it is the way the rig walks if the
// finger does not change the target. The rig's size is its capsule collider's. When something deadly lies on that way
// (deadly ground from the TouchTable: rails, the floor beyond them, spikes; or a live enemy or intact block, as the bot
// reads threats) the band ends there, turns red and pulses. The band shows only while the level is played and the rig
// is alive and walking: it is off during jumps, slides and the zip line. It draws nothing else and touches nothing: the
// band has no collider, so play is the same with or without it. The segments are made once at Awake; each frame moves
// them and sets their colour, with no allocation. A headless World draws nothing, so there the band is only switched on
// and off: the way is not predicted (Current stays empty, Warning false), since nothing else reads it.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/autoplay/ThreatScan.h"
#include "game/player/DeadlyBox.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <vector>

namespace zr
{
class MeshRenderer;
}

namespace game
{
class Player;

class PathGuide final : public zr::Component
{
    ZR_COMPONENT(PathGuide)
public:
    static constexpr float kLookAheadTime = 2.0f; // seconds of walking shown
    static constexpr int kSegmentCount = 20;
    // Frames stepped at most: above 600 frames a second the way shown is shorter.
    static constexpr int kMaxFrames = 1200;

    // Where a walk starts and how it goes: the rig's feet and yaw (degrees), the yaw it
    // turns toward, its speed (units a second) and the length of a frame (seconds).
    struct Walker
    {
        glm::vec3 feet{0.0f};
        float yaw = 0.0f;
        float targetYaw = 0.0f;
        float speed = 0.0f;
        float frameTime = 0.0f;
    };

    // The rig's capsule upright: its radius and the heights of its bottom and top above
    // the feet, units.
    struct Body
    {
        float radius = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    struct Prediction
    {
        std::array<glm::vec3, kSegmentCount + 1> points{}; // feet positions, segment ends
        std::array<int, kSegmentCount + 1> frames{};       // frames from now to each point
        int segments = 0;                                  // drawn segments (shorter at a danger)
        bool danger = false;
    };

    // The way `walker` goes, a frame at a time as the rig walks, ending at the first point
    // where `body` would touch a deadly box or a live threat.
    static Prediction Predict(const Walker& walker, const Body& body, const std::vector<DeadlyBox>& deadly,
                              const ThreatScan* threats);
    bool Shown() const;
    bool Warning() const { return prediction_.danger; }
    const Prediction& Current() const { return prediction_; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(zr::ComponentType<PathGuide>& type);

private:
    const ThreatScan* GatherNearby(const Walker& walker);
    void Place(int segment);
    void Paint();
    void FollowFrameTime();
    bool MeasureBody();

    zr::Ref<Player> _rig;
    zr::Ref<zr::GameObject> band_;
    std::array<zr::Ref<zr::MeshRenderer>, kSegmentCount> segments_{};
    std::vector<DeadlyBox> deadly_;
    std::vector<DeadlyBox> nearby_; // those of deadly_ near enough to this frame's way
    ThreatScan threats_;
    Prediction prediction_;
    Body body_;
    float frameTime_ = 0.0f; // seconds, the frames' length smoothed over the last few
};
} // namespace game

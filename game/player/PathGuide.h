// PathGuide: a faint band on the ground from the rig's feet along the way it will walk
// over the next `kLookAheadTime` seconds, its current heading turning toward the target
// yaw by the rig's own turn law. When something deadly lies on that way (deadly ground
// from the TouchTable: rails, the floor beyond them, spikes; or a live enemy or intact
// block, as the bot reads threats) the band ends there, turns red and pulses.
// The band shows only while the level is played and the rig is alive and walking: it is
// off during jumps, slides and the zip line. It draws nothing else and touches nothing:
// the band has no collider, so play is the same with or without it.
// The segments are made once at Awake; each frame moves them and sets their colour, with
// no allocation.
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
    static constexpr float kLookAheadTime = 2.0f;    // seconds of walking shown
    static constexpr float kStepTime = 1.0f / 60.0f; // the prediction's frame
    static constexpr int kStepsPerSegment = 6;
    static constexpr int kSegmentCount = int(kLookAheadTime / kStepTime + 0.5f) / kStepsPerSegment;

    struct Prediction
    {
        std::array<glm::vec3, kSegmentCount + 1> points{}; // feet positions, segment ends
        int segments = 0;                                  // drawn segments (shorter at a danger)
        bool danger = false;
    };

    // The way a rig at `from` facing `yaw` walks at `speed` while it turns toward
    // `targetYaw`, ending at the first point where a rig would touch a deadly box or a
    // live threat.
    static Prediction Predict(const glm::vec3& from, float yaw, float targetYaw, float speed,
                              const std::vector<DeadlyBox>& deadly, const ThreatScan* threats);
    bool Shown() const;
    bool Warning() const { return prediction_.danger; }
    const Prediction& Current() const { return prediction_; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(zr::ComponentType<PathGuide>& type);

private:
    void Place(int segment);
    void Paint();

    zr::Ref<Player> _rig;
    zr::Ref<zr::GameObject> band_;
    std::array<zr::Ref<zr::MeshRenderer>, kSegmentCount> segments_{};
    std::vector<DeadlyBox> deadly_;
    ThreatScan threats_;
    Prediction prediction_;
};
} // namespace game

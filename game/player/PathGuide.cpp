// PathGuide: the prediction steps the rig's walk and turn at `kStepTime`, so at the rate
// the game runs headless (and most windows) it is the way the rig will walk if the finger
// does not change the target. The band lies `kLift` above the ground, under everything
// standing on it.
#include "game/player/PathGuide.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"

#include <cmath>
#include <string>

namespace game
{
namespace
{
constexpr float kRigRadius = 0.4f;  // the rig's capsule, units
constexpr float kRigHeight = 2.0f;  // units above its feet
constexpr float kBandWidth = 0.55f; // units
constexpr float kBandThick = 0.01f; // units
constexpr float kLift = 0.02f;      // units above the feet
constexpr float kPulseHz = 3.0f;    // warning pulses a second
const glm::vec4 kCalm{0.85f, 0.95f, 1.0f, 0.22f};
const glm::vec4 kWarn{1.0f, 0.2f, 0.15f, 0.45f};
constexpr float kWarnPulse = 0.25f; // alpha swing of the warning, either way
constexpr float kFadeShare = 0.6f;  // the far end keeps this share of the alpha less

glm::vec3 Heading(float yawDegrees)
{
    float yaw = glm::radians(yawDegrees);
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

bool TouchesBox(const glm::vec3& feet, const DeadlyBox& box)
{
    return feet.x + kRigRadius > box.min.x && feet.x - kRigRadius < box.max.x && feet.z + kRigRadius > box.min.z &&
           feet.z - kRigRadius < box.max.z && feet.y + kRigHeight > box.min.y && feet.y < box.max.y;
}

bool Deadly(const glm::vec3& from, const glm::vec3& feet, const std::vector<DeadlyBox>& deadly,
            const ThreatScan* threats)
{
    for (const DeadlyBox& box : deadly)
        if (TouchesBox(feet, box))
            return true;
    return threats != nullptr && threats->Blocks(from, feet.x, kRigRadius, feet.z - kRigRadius, feet.z + kRigRadius);
}
} // namespace

PathGuide::Prediction PathGuide::Predict(const glm::vec3& from, float yaw, float targetYaw, float speed,
                                         const std::vector<DeadlyBox>& deadly, const ThreatScan* threats)
{
    Prediction way;
    glm::vec3 feet = from;
    way.points[0] = feet;
    for (int segment = 0; segment < kSegmentCount && !way.danger; ++segment)
    {
        for (int step = 0; step < kStepsPerSegment && !way.danger; ++step)
        {
            feet += Heading(yaw) * speed * kStepTime;
            yaw = Player::TurnedToward(yaw, targetYaw);
            way.danger = Deadly(from, feet, deadly, threats);
        }
        way.points[size_t(segment) + 1] = feet;
        way.segments = segment + 1;
    }
    return way;
}

void PathGuide::Awake()
{
    zr::World& world = GetWorld();
    band_ = &world.CreateObject("Band", &GetTransform());
    for (int i = 0; i < kSegmentCount; ++i)
    {
        zr::GameObject& piece = world.CreateObject("Segment" + std::to_string(i), &band_->GetTransform());
        zr::MeshRenderer& renderer = piece.AddComponent<zr::MeshRenderer>();
        renderer.shape = zr::MeshShape::Box;
        renderer.GetMaterial().color = kCalm;
        segments_[size_t(i)] = &renderer;
    }
    band_->SetActive(false);
}

void PathGuide::Start()
{
    deadly_ = DeadlyBox::InWorld(GetWorld(), false);
    threats_.Scan(GetWorld());
}

bool PathGuide::Shown() const
{
    const GameController* controller = GameController::Instance.get();
    return controller != nullptr && controller->IsGame && _rig->IsAlive() && _rig->State == States::Walk;
}

void PathGuide::Update()
{
    const bool shown = Shown();
    if (band_->ActiveSelf() != shown)
        band_->SetActive(shown);
    if (!shown)
        return;
    threats_.Refresh();
    const zr::Transform& rig = _rig->GetTransform();
    prediction_ =
        Predict(rig.Position(), rig.EulerAngles().y, _rig->TargetYaw(), _rig->WalkSpeed(), deadly_, &threats_);
    for (int i = 0; i < kSegmentCount; ++i)
        Place(i);
    Paint();
}

// A flat box from one point of the way to the next, or out of sight past the danger.
void PathGuide::Place(int segment)
{
    zr::GameObject& piece = segments_[size_t(segment)]->GetGameObject();
    const bool drawn = segment < prediction_.segments;
    if (piece.ActiveSelf() != drawn)
        piece.SetActive(drawn);
    if (!drawn)
        return;
    glm::vec3 a = prediction_.points[size_t(segment)];
    glm::vec3 b = prediction_.points[size_t(segment) + 1];
    glm::vec3 along = b - a;
    float length = glm::length(glm::vec2(along.x, along.z));
    zr::Transform& transform = piece.GetTransform();
    transform.SetPosition((a + b) * 0.5f + glm::vec3(0.0f, kLift, 0.0f));
    transform.SetEulerAngles({0.0f, glm::degrees(std::atan2(along.x, along.z)), 0.0f});
    transform.SetLocalScale({kBandWidth, kBandThick, length});
}

// Calm: faint, fading toward the far end. Warning: red, pulsing.
void PathGuide::Paint()
{
    glm::vec4 color = kCalm;
    if (prediction_.danger)
    {
        color = kWarn;
        color.w += kWarnPulse * std::sin(zr::Time::GameTime() * kPulseHz * glm::two_pi<float>());
    }
    for (int i = 0; i < prediction_.segments; ++i)
    {
        glm::vec4 shade = color;
        shade.w *= 1.0f - kFadeShare * float(i) / float(kSegmentCount);
        segments_[size_t(i)]->GetMaterial().color = shade;
    }
}

void PathGuide::Describe(zr::ComponentType<PathGuide>& type) { type.Field("_rig", &PathGuide::_rig); }
} // namespace game

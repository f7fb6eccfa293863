// PathGuide: the prediction steps the rig's walk and turn as Player::Update does, a move
// along the heading by speed × frame time and then one frame's turn, at the frame time
// the game runs at (smoothed, so a window's jittering frames do not make the band
// shimmer; a fixed frame time is followed exactly). The band lies `kLift` above the
// ground, under everything standing on it.
#include "game/player/PathGuide.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game
{
namespace
{
constexpr float kBandWidth = 0.55f; // units
constexpr float kBandThick = 0.01f; // units
constexpr float kLift = 0.02f;      // units above the feet
constexpr float kPulseHz = 3.0f;    // warning pulses a second
const glm::vec4 kCalm{0.85f, 0.95f, 1.0f, 0.22f};
const glm::vec4 kWarn{1.0f, 0.2f, 0.15f, 0.45f};
constexpr float kWarnPulse = 0.25f;  // alpha swing of the warning, either way
constexpr float kFadeShare = 0.6f;   // the far end keeps this share of the alpha less
constexpr float kFrameFollow = 0.1f; // share of each new frame's length in the smoothed one
constexpr float kNearMargin = 1.0f;  // units over the walk's length, for what the way can meet

glm::vec3 Heading(float yawDegrees)
{
    float yaw = glm::radians(yawDegrees);
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

bool TouchesBox(const glm::vec3& feet, const PathGuide::Body& body, const DeadlyBox& box)
{
    const float r = body.radius;
    return feet.x + r > box.min.x && feet.x - r < box.max.x && feet.z + r > box.min.z && feet.z - r < box.max.z &&
           feet.y + body.top > box.min.y && feet.y + body.bottom < box.max.y;
}

bool Deadly(const glm::vec3& from, const glm::vec3& feet, const PathGuide::Body& body,
            const std::vector<DeadlyBox>& deadly, const ThreatScan* threats)
{
    for (const DeadlyBox& box : deadly)
        if (TouchesBox(feet, body, box))
            return true;
    const float r = body.radius;
    return threats != nullptr && threats->Blocks(from, feet.x, r, feet.z - r, feet.z + r);
}

// One frame's move along the heading, then one frame's turn. Once a turn leaves the yaw
// exactly as it was, every later one does too: the step is kept instead of made again.
struct Stride
{
    float yaw;
    glm::vec3 step;
    bool turning = true;

    explicit Stride(const PathGuide::Walker& walker) : yaw(walker.yaw), step(Along(walker)) {}

    glm::vec3 Along(const PathGuide::Walker& walker) const { return Heading(yaw) * walker.speed * walker.frameTime; }

    void Turn(const PathGuide::Walker& walker)
    {
        if (!turning)
            return;
        const float turned = Player::TurnedToward(yaw, walker.targetYaw);
        turning = turned != yaw || std::signbit(turned) != std::signbit(yaw);
        yaw = turned;
        step = Along(walker);
    }
};

// Frames in the look-ahead at this frame time, at least one.
int FramesAhead(float frameTime)
{
    const float frames = std::round(PathGuide::kLookAheadTime / frameTime);
    return frames >= float(PathGuide::kMaxFrames) ? PathGuide::kMaxFrames : std::max(1, int(frames));
}
} // namespace

// The look-ahead's frames are shared out evenly over the segments; a segment ends after
// the frame in which the rig would first touch something deadly.
PathGuide::Prediction PathGuide::Predict(const Walker& walker, const Body& body, const std::vector<DeadlyBox>& deadly,
                                         const ThreatScan* threats)
{
    ZR_ASSERT(walker.frameTime > 0.0f, "the path guide steps frames of some length");
    const int frames = FramesAhead(walker.frameTime);
    const int segments = std::min(kSegmentCount, frames);
    Prediction way;
    glm::vec3 feet = walker.feet;
    Stride stride(walker);
    way.points[0] = feet;
    for (int segment = 0, frame = 0; segment < segments && !way.danger; ++segment)
    {
        const int end = frames * (segment + 1) / segments;
        for (; frame < end && !way.danger; ++frame)
        {
            feet += stride.step;
            stride.Turn(walker);
            way.danger = Deadly(walker.feet, feet, body, deadly, threats);
        }
        way.points[size_t(segment) + 1] = feet;
        way.frames[size_t(segment) + 1] = frame;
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
    if (!MeasureBody())
    {
        SetEnabled(false);
        return;
    }
    deadly_ = DeadlyBox::InWorld(GetWorld(), false);
    nearby_.reserve(deadly_.size());
    threats_.Scan(GetWorld());
}

// The size tested against deadly things is the rig's own capsule, upright on its feet.
bool PathGuide::MeasureBody()
{
    const zr::CapsuleCollider* capsule = _rig->GetComponent<zr::CapsuleCollider>();
    if (capsule == nullptr || capsule->Direction() != zr::Axis::Y)
    {
        zr::Log::Error("PathGuide: the rig " + _rig->GetGameObject().Path() +
                       " has no upright CapsuleCollider to measure its way by; the guide stays off");
        return false;
    }
    const zr::ColliderGeometry shape = capsule->Geometry();
    body_ = Body{shape.radius, shape.center.y - shape.halfHeight, shape.center.y + shape.halfHeight};
    return true;
}

void PathGuide::FollowFrameTime()
{
    const float frame = zr::Time::DeltaTime();
    if (frame > 0.0f)
        frameTime_ = frameTime_ > 0.0f ? frameTime_ + (frame - frameTime_) * kFrameFollow : frame;
}

bool PathGuide::Shown() const
{
    const GameController* controller = GameController::Instance.get();
    return controller != nullptr && controller->IsGame && _rig->IsAlive() && _rig->State == States::Walk;
}

// While the game is paused (no time passes) the band stays as it was.
void PathGuide::Update()
{
    FollowFrameTime();
    const bool shown = Shown() && frameTime_ > 0.0f;
    if (band_->ActiveSelf() != shown)
        band_->SetActive(shown);
    // Nothing but the band reads the way, and a headless World draws nothing.
    if (!shown || !(zr::Time::DeltaTime() > 0.0f) || GetWorld().Settings().headless)
        return;
    threats_.Refresh();
    const zr::Transform& rig = _rig->GetTransform();
    const Walker walker{rig.Position(), rig.EulerAngles().y, _rig->TargetYaw(), _rig->WalkSpeed(), frameTime_};
    const ThreatScan* threats = GatherNearby(walker);
    prediction_ = Predict(walker, body_, nearby_, threats);
    for (int i = 0; i < kSegmentCount; ++i)
        Place(i);
    Paint();
}

// What the way can meet at all, anywhere within the walk's length of the feet (with a
// margin far over the rounding of the steps): the deadly boxes near it, kept in nearby_,
// and the threats, or none when no live threat is near. Predict would test the others in
// vain at every frame.
const ThreatScan* PathGuide::GatherNearby(const Walker& walker)
{
    const float walk = std::abs(walker.speed) * walker.frameTime * float(FramesAhead(walker.frameTime)) + kNearMargin;
    const float r = body_.radius;
    const Body reach{r + walk, body_.bottom, body_.top};
    nearby_.clear();
    for (const DeadlyBox& box : deadly_)
        if (TouchesBox(walker.feet, reach, box))
            nearby_.push_back(box);
    const glm::vec3& feet = walker.feet;
    const bool threatNear =
        threats_.BlocksAny(feet, feet.x - walk, feet.x + walk, r, feet.z - walk - r, feet.z + walk + r);
    return threatNear ? &threats_ : nullptr;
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

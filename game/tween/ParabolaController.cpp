// ParabolaController: the follow is a clock (`animationTime`) run against the chain's
// duration; the object's world position is the chain's position at that clock. A chain
// that failed to build is logged once and leaves the component doing nothing, as does a
// missing ParabolaRoot.
#include "game/tween/ParabolaController.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"
#include "game/tween/detail/ParabolaFly.h"

#include <exception>

namespace game
{
namespace
{
constexpr int kDrawnSegments = 50;
constexpr float kDrawnSphereRadius = 0.01f;
} // namespace

// NaN fails the length test too.
glm::vec3 ParabolaController::UnitOrZero(glm::vec3 v)
{
    const float length = glm::length(v);
    return length > kShortestDirection ? v / length : glm::vec3(0.0f);
}

ParabolaController::Ray::Ray(glm::vec3 origin, glm::vec3 direction) : origin(origin), direction(UnitOrZero(direction))
{
}

ParabolaController::ParabolaController() = default;
ParabolaController::~ParabolaController() = default;

void ParabolaController::Describe(zr::ComponentType<ParabolaController>& type)
{
    type.Field("Speed", &ParabolaController::Speed);
    type.Field("ParabolaRoot", &ParabolaController::ParabolaRoot);
    type.Field("Autostart", &ParabolaController::Autostart);
    type.Field("Animation", &ParabolaController::Animation);
    type.Method<&ParabolaController::FollowParabola>("FollowParabola");
    type.Method<&ParabolaController::StopFollow>("StopFollow");
}

void ParabolaController::Start()
{
    if (!ParabolaRoot)
    {
        zr::Log::Error(Path() + ": ParabolaRoot is not set");
        return;
    }
    try
    {
        parabolaFly = std::make_unique<ParabolaFly>(ParabolaRoot->GetTransform());
    }
    catch (const std::exception& error)
    {
        zr::Log::Error(Path() + ": " + error.what());
        return;
    }
    if (Autostart)
    {
        parabolaFly->RefreshTransforms(Speed);
        FollowParabola();
    }
}

void ParabolaController::Update()
{
    nextParbola = false;
    if (Animation && parabolaFly)
        Follow();
    DrawChain();
}

void ParabolaController::Follow()
{
    if (animationTime < parabolaFly->completeDuration)
    {
        int before = 0, after = 0;
        parabolaFly->GetParabolaIndexAtTime(animationTime, before);
        animationTime += zr::Time::DeltaTime();
        parabolaFly->GetParabolaIndexAtTime(animationTime, after);
        GetTransform().SetPosition(parabolaFly->GetPositionAtTime(animationTime));
        nextParbola = before != after;
    }
    else if (animationTime > parabolaFly->completeDuration)
    {
        animationTime = kStopped;
        Animation = false;
    }
}

void ParabolaController::FollowParabola()
{
    if (!parabolaFly)
        return; // the failed build was logged when the scene started
    parabolaFly->RefreshTransforms(Speed);
    animationTime = 0.0f;
    GetTransform().SetPosition(parabolaFly->Points[0]->Position());
    Animation = true;
}

void ParabolaController::StopFollow() { animationTime = kStopped; }

void ParabolaController::RefreshTransforms(float speed)
{
    if (parabolaFly)
        parabolaFly->RefreshTransforms(speed);
}

const ParabolaController::ParabolaFly& ParabolaController::Chain() const
{
    ZR_ASSERT(parabolaFly != nullptr, Path() + " has no chain of arcs (its build failed or the scene has not started)");
    return *parabolaFly;
}

glm::vec3 ParabolaController::GetPositionAtTime(float time) const { return Chain().GetPositionAtTime(time); }
float ParabolaController::GetDuration() const { return Chain().GetDuration(); }
const std::vector<zr::Ref<zr::Transform>>& ParabolaController::getPoints() const { return Chain().Points; }
glm::vec3 ParabolaController::getHighestPoint(int parabolaIndex) const
{
    return Chain().getHighestPoint(parabolaIndex);
}

float ParabolaController::DistanceToLine(const Ray& ray, glm::vec3 point)
{
    return glm::length(glm::cross(ray.direction, point - ray.origin));
}

glm::vec3 ParabolaController::ClosestPointInLine(const Ray& ray, glm::vec3 point)
{
    return ray.origin + ray.direction * glm::dot(ray.direction, point - ray.origin);
}

// The drawing keeps a chain of its own, built on the first draw and retimed at speed 1 on
// every draw; with an even marker count there is nothing to draw (the build was logged).
void ParabolaController::DrawChain()
{
    if (!zr::DebugDraw::Enabled() || !ParabolaRoot)
        return;
    if (!gizmo)
    {
        try
        {
            gizmo = std::make_unique<ParabolaFly>(ParabolaRoot->GetTransform());
        }
        catch (const std::exception&)
        {
            return;
        }
    }
    gizmo->RefreshTransforms(1.0f);
    if (gizmo->parabolas.empty())
        return;
    glm::vec3 from = gizmo->Points[0]->Position();
    for (int k = 1; k <= kDrawnSegments; ++k)
    {
        const glm::vec3 to = gizmo->GetPositionAtTime(gizmo->completeDuration * float(k) / float(kDrawnSegments));
        const glm::vec4 colour(2.0f * glm::distance(from, to), 0.0f, 0.0f, 1.0f);
        zr::DebugDraw::Line(from, to, colour);
        zr::DebugDraw::Sphere(to, kDrawnSphereRadius, colour);
        from = to;
    }
}
} // namespace game

// ParabolaController: moves its object along a chain of parabolic arcs through the
// markers below `ParabolaRoot`. Every three consecutive markers (in name order) make one
// arc and consecutive arcs share their end marker, so the count must be odd. The chain is
// built when the scene starts (a failed build is logged and leaves the component idle);
// following drives only the world position, at `Speed` units per second measured along
// the arcs' chords, and `nextParbola` is true only in the frame in which the object
// passed from one arc to the next. With the debug drawing on, the chain is drawn too.
//
// The geometry is in the nested classes: ParabolaFly (the chain and its timing),
// Parabola3D (one arc in space), Parabola2D (an arc's profile as a plane parabola).
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <limits>
#include <memory>
#include <vector>

namespace zr
{
class GameObject;
class Transform;
} // namespace zr

namespace game
{
class ParabolaController final : public zr::Component
{
    ZR_COMPONENT(ParabolaController)
public:
    class Parabola2D;
    class Parabola3D;
    class ParabolaFly;

    // An origin and a direction, stored as UnitOrZero of the one given.
    struct Ray
    {
        Ray(glm::vec3 origin, glm::vec3 direction);
        glm::vec3 origin;
        glm::vec3 direction;
    };

    // Units per second; 0 or less counts as ParabolaFly's `kFallbackSpeed`.
    float Speed = 1.0f;
    zr::Ref<zr::GameObject> ParabolaRoot;
    bool Autostart = true;
    bool Animation = true; // true while the object follows the chain
    bool nextParbola = false;

    ParabolaController();
    ~ParabolaController() override;

    static void Describe(zr::ComponentType<ParabolaController>& type);

    void Start() override;
    void Update() override;

    // Re-reads the markers at `Speed`, puts the object on the first one, follows from 0.
    void FollowParabola();
    // Stops following at the next frame; the object stays where it is.
    void StopFollow();

    // The chain's operations; without a chain (a failed build) they are a caller error,
    // except RefreshTransforms, which then does nothing.
    void RefreshTransforms(float speed);
    glm::vec3 GetPositionAtTime(float time) const;
    float GetDuration() const;
    const std::vector<zr::Ref<zr::Transform>>& getPoints() const;
    // The highest point (world y) of arc `parabolaIndex` between its end markers.
    glm::vec3 getHighestPoint(int parabolaIndex) const;

    bool HasChain() const { return parabolaFly != nullptr; }

    // |d x (point - o)|: the distance of `point` from the ray's line.
    static float DistanceToLine(const Ray& ray, glm::vec3 point);
    // o + d (d . (point - o)): the foot of `point` on the ray's line.
    static glm::vec3 ClosestPointInLine(const Ray& ray, glm::vec3 point);
    // `v` scaled to length 1, or zero when it is not longer than `kShortestDirection` (or
    // not a number): a direction that small has none to speak of.
    static constexpr float kShortestDirection = 0.00001f;
    static glm::vec3 UnitOrZero(glm::vec3 v);

private:
    static constexpr float kStopped = std::numeric_limits<float>::max();

    const ParabolaFly& Chain() const;
    void Follow();
    void DrawChain();

    float animationTime = kStopped;           // since the follow started; kStopped when not following
    std::unique_ptr<ParabolaFly> gizmo;       // the drawing's own chain
    std::unique_ptr<ParabolaFly> parabolaFly; // the run-time chain
};
} // namespace game

// SphereCollider: a sphere of `radius` around `center`. A sphere stays a sphere under
// non-uniform scale: the radius follows the largest axis of the lossy scale.
#pragma once

#include "engine/physics/Collider.h"

namespace zr
{
class SphereCollider final : public Collider
{
    ZR_COMPONENT(SphereCollider)
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderGeometry Geometry() const override;

    static void Describe(ComponentType<SphereCollider>& type);

private:
    float radius_ = 0.5f;
};
} // namespace zr

// CapsuleCollider: a capsule of total `height` (caps included) and `radius` along
// `direction` (X, Y or Z of the object, or 0, 1, 2). The height follows the lossy scale
// of that axis, the radius the larger of the other two; a height below twice the radius
// leaves a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace zr
{
class CapsuleCollider final : public Collider
{
    ZR_COMPONENT(CapsuleCollider)
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis direction);
    ColliderGeometry Geometry() const override;

    static void Describe(ComponentType<CapsuleCollider>& type);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};
} // namespace zr

// BoxCollider: an oriented box of `size` around `center`, scaled per axis by the
// transform's lossy scale.
#pragma once

#include "engine/physics/Collider.h"

namespace zr
{
class BoxCollider final : public Collider
{
    ZR_COMPONENT(BoxCollider)
public:
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);
    ColliderGeometry Geometry() const override;

    static void Describe(ComponentType<BoxCollider>& type);

private:
    glm::vec3 size_{1.0f};
};
} // namespace zr

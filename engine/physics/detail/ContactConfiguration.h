// ContactConfiguration: Bullet's default collision configuration, with the bones of a
// ragdoll meeting static boxes through BoxContactAlgorithm (see there); every other pair
// of shapes gets Bullet's own algorithm. Internal to engine/physics.
#pragma once

#include "engine/physics/detail/BoxContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

namespace zr
{
class ContactConfiguration final : public btDefaultCollisionConfiguration
{
public:
    explicit ContactConfiguration(const btDefaultCollisionConstructionInfo& info);

    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;

private:
    BoxContactAlgorithm::CreateFunc bodyBox_;
    BoxContactAlgorithm::CreateFunc boxBody_;
};
} // namespace zr

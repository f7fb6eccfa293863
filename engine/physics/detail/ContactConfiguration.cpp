// The dispatcher asks for every pair of shape types once, when it is made (after this
// configuration): bodies are compounds, static solids plain shapes, so a bone against
// the ground is a compound against a box, in either order.
#include "engine/physics/detail/ContactConfiguration.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace zr
{
ContactConfiguration::ContactConfiguration(const btDefaultCollisionConstructionInfo& info)
    : btDefaultCollisionConfiguration(info), bodyBox_(btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(
                                                          COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE),
                                                      false),
      boxBody_(btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE,
                                                                                COMPOUND_SHAPE_PROXYTYPE),
               true)
{
}

btCollisionAlgorithmCreateFunc* ContactConfiguration::getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1)
{
    if (proxyType0 == COMPOUND_SHAPE_PROXYTYPE && proxyType1 == BOX_SHAPE_PROXYTYPE)
        return &bodyBox_;
    if (proxyType0 == BOX_SHAPE_PROXYTYPE && proxyType1 == COMPOUND_SHAPE_PROXYTYPE)
        return &boxBody_;
    return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}
} // namespace zr

// The dispatcher asks for every pair of shape types once, when it is made (after this
// configuration): bodies are compounds, static solids plain shapes, so a bone against
// the ground is a compound against a box, in either order. Bullet's pool of pair
// algorithms hands out elements of the size it was made for without checking the size
// asked for (outside its debug builds), so it is made for ours too.
#include "engine/physics/detail/ContactConfiguration.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <algorithm>

namespace zr
{
namespace
{
btDefaultCollisionConstructionInfo WithRoomForBoxContacts(btDefaultCollisionConstructionInfo info)
{
    info.m_customCollisionAlgorithmMaxElementSize =
        std::max(info.m_customCollisionAlgorithmMaxElementSize, int(sizeof(BoxContactAlgorithm)));
    return info;
}
} // namespace

ContactConfiguration::ContactConfiguration(const btDefaultCollisionConstructionInfo& info)
    : btDefaultCollisionConfiguration(WithRoomForBoxContacts(info)),
      bodyBox_(btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE,
                                                                                BOX_SHAPE_PROXYTYPE),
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

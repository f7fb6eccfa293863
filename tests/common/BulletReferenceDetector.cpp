// Kept as close to Bullet's defaults as possible: only the filters (so that kinematic
// meets static) and the manifold clearing (so that an exit shows at once) are ours.
#include "tests/common/BulletReferenceDetector.h"

#include "engine/core/Assert.h"
#include "engine/physics/detail/BulletMath.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace zr
{
namespace
{
// Each kind's mask is the other's group: sphere against box passes both ways, while two spheres
// give 4 & 2 = 0 and are not paired.
constexpr int kStaticGroup = 2, kKinematicGroup = 4;
}

// An id indexes objects, shapes and isSphere alike, so the three grow together in Add and nothing
// is erased. The world points to the dispatcher, broadphase and configuration, so it is declared
// after them.
struct BulletReferenceDetector::Context
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<bool> isSphere;

    uint32_t Add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, bool sphere)
    {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        // The size before the push is the id this object is about to get; Detect reads it back
        // from the manifold's bodies.
        object->setUserIndex(int(objects.size()));
        // The | binds tighter than ?:, so the no-response flag goes to boxes alone.
        object->setCollisionFlags(sphere ? btCollisionObject::CF_KINEMATIC_OBJECT
                                         : btCollisionObject::CF_STATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(object.get(), sphere ? kKinematicGroup : kStaticGroup,
                                 sphere ? kStaticGroup : kKinematicGroup);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        isSphere.push_back(sphere);
        return uint32_t(objects.size() - 1);
    }
};

BulletReferenceDetector::BulletReferenceDetector() : context_(std::make_unique<Context>()) {}

BulletReferenceDetector::~BulletReferenceDetector()
{
    // Members die in reverse order, objects before the world, so they are taken out while both
    // still exist.
    for (auto& object : context_->objects)
        context_->world.removeCollisionObject(object.get());
}

uint32_t BulletReferenceDetector::AddMovingSphere(float radius, const glm::vec3& position)
{
    return context_->Add(std::make_unique<btSphereShape>(radius), ToBt(position, glm::quat(1, 0, 0, 0)), true);
}

uint32_t BulletReferenceDetector::AddStaticBox(const glm::vec3& halfExtents, const glm::vec3& position,
                                               const glm::quat& rotation)
{
    return context_->Add(std::make_unique<btBoxShape>(ToBt(halfExtents)), ToBt(position, rotation), false);
}

void BulletReferenceDetector::MoveTo(uint32_t id, const glm::vec3& position)
{
    ZR_ASSERT(id < context_->objects.size(), "unknown reference object");
    context_->objects[id]->getWorldTransform().setOrigin(ToBt(position));
}

const std::vector<std::pair<uint32_t, uint32_t>>& BulletReferenceDetector::Detect()
{
    btDispatcher& dispatcher = context_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    context_->world.performDiscreteCollisionDetection();
    touching_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet also keeps points for shapes that are merely close, with a positive distance; a
        // gap of 0.01 is not a touch here.
        for (int k = 0; k < manifold.getNumContacts(); ++k)
            touching = touching || manifold.getContactPoint(k).getDistance() <= 0.0f;
        if (!touching)
            continue;
        auto a = uint32_t(manifold.getBody0()->getUserIndex()), b = uint32_t(manifold.getBody1()->getUserIndex());
        // Bullet may put either body first, so the pair is turned round to (sphere, box) where
        // needed.
        touching_.emplace_back(context_->isSphere[a] ? a : b, context_->isSphere[a] ? b : a);
    }
    std::sort(touching_.begin(), touching_.end());
    entries_.clear();
    // Both ranges must be sorted; previous_ is, being an earlier touching_. Touching {(0,2),
    // (1,2)} after {(0,2)} yields {(1,2)}.
    std::set_difference(touching_.begin(), touching_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entries_));
    // This pass becomes the next one's baseline. The returned entries_ is overwritten by the next
    // Detect.
    std::swap(previous_, touching_);
    return entries_;
}
} // namespace zr

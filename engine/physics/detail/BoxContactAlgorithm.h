// BoxContactAlgorithm: Bullet's contacts of a ragdoll bone (a body of a skeleton whose
// compound holds one sphere, capsule or box) with a static box, without the compound's
// per-child machinery and without GJK: the child is placed from the body's pose each
// step, spheres and capsules go through RoundBoxContacts (every point of the touching
// feature at once, exact), boxes through Bullet's box-box detector as they would in the
// compound. One manifold per pair, kept by Bullet's persistent manifold rules, whose
// rolling and spinning friction sits on its deepest point alone. Every other
// body keeps Bullet's own algorithms, so their motion is what it was. Internal to
// engine/physics.
#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionShape;
class btPersistentManifold;
class btTransform;

namespace zr
{
class BoxContactAlgorithm final : public btActivatingCollisionAlgorithm
{
public:
    // Chooses this algorithm for the pairs it serves, Bullet's `fallback` for the others.
    struct CreateFunc final : btCollisionAlgorithmCreateFunc
    {
        CreateFunc(btCollisionAlgorithmCreateFunc* fallback, bool swapped);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

        btCollisionAlgorithmCreateFunc* fallback;
    };

    // A body it serves (the other side being a static box).
    static bool Serves(const btCollisionObjectWrapper& body);

    BoxContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
    ~BoxContactAlgorithm() override;
    BoxContactAlgorithm(const BoxContactAlgorithm&) = delete;
    BoxContactAlgorithm& operator=(const BoxContactAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        return 1.0f; // no continuous collision in this world
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    void RoundContacts(const btCollisionShape& shape, const btTransform& pose, const btCollisionObjectWrapper& box,
                       btManifoldResult& result) const;

    btPersistentManifold* manifold_ = nullptr;
    bool swapped_ = false; // body0 is the box
};
} // namespace zr

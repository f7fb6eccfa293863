// ObjectPoolSystem: the World's pool of template instances behind ObjectPool.
// Rules it keeps:
// - Spawn returns an active root instance with the template's local position, rotation
//   and scale; a despawned instance of that template is reused before a new one is made.
// - Despawn deactivates the instance (its routines end) and keeps it for reuse. With a
//   delay it is a timer of the pool, checked in the late step of each frame: a second
//   delayed despawn keeps whichever time comes first, an immediate one cancels the timer,
//   and despawning an instance already in the pool does nothing.
// - An object not made by the pool is only deactivated (with a warning).
// - Instances are scene objects: when a scene unloads, the pool forgets them and its timers.
// Once warm (enough instances and list capacity, or Prewarm), Spawn, Despawn and the late step
// allocate nothing, and a member finds its pending despawn without a search, so that
// thousands of bullets cost each despawn O(1).
#pragma once

#include "engine/core/FieldContext.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zr
{
class GameObject;
struct ObjectLife;

class ObjectPoolSystem final : public WorldSystem
{
public:
    explicit ObjectPoolSystem(World& world) : world_(world) {}

    GameObject& Spawn(const TemplateRef& source);
    void Despawn(GameObject& object, float delay);
    // Makes instances of `source` until `count` exist, each parked as a returned one (built,
    // awake, then deactivated), and sizes the lists so that `count` of them in use at once,
    // despawned with delays, allocate nothing. Spawns take them in the order they were made.
    void Prewarm(const TemplateRef& source, size_t count);

    // Despawned and waiting for reuse.
    bool IsInPool(const GameObject& object) const;
    // Instances of `source` made so far (live or not), to see reuse.
    size_t CreatedCount(const TemplateRef& source) const;
    // Instances of `source` spawned and not yet back, to see spawns whatever was prewarmed.
    size_t InUseCount(const TemplateRef& source) const;

    void Late(World& world) override;
    void SceneUnloaded(World& world) override;

private:
    struct Member
    {
        std::shared_ptr<ObjectLife> life; // keeps the map key's address unique
        const Template* source = nullptr;
        bool inPool = false;
        size_t timer = SIZE_MAX; // index of its pending despawn in timers_
    };
    struct Bucket
    {
        TemplateRef source;
        std::vector<Member*> free; // members of the unordered_map: stable addresses
        size_t created = 0;
    };
    struct Timer
    {
        std::shared_ptr<ObjectLife> life; // empty once cancelled: dropped in the late step
        double due = 0.0;
        Member* member = nullptr; // nullptr for an object the pool did not make
    };

    Bucket& BucketOf(const TemplateRef& source);
    GameObject* TakeFree(Bucket& bucket);
    GameObject& Create(Bucket& bucket);
    void ReturnNow(GameObject& object);
    void ScheduleReturn(GameObject& object, double due);
    void CancelTimer(GameObject& object);
    void IndexTimers();
    Member* FindMember(const GameObject& object);

    World& world_;
    std::unordered_map<const Template*, Bucket> buckets_;
    std::unordered_map<const ObjectLife*, Member> members_;
    std::vector<Timer> timers_;
    std::vector<Timer> dueScratch_;
};
} // namespace zr

/*
 * Reuses template instances by parking despawned ones, inactive, in a free list per template. Each
 * pooled object has one Member record, found by the address of its life, which says whether it is
 * parked and where its pending return stands in timers_. Spawn takes from the free list or falls
 * through to Create; Despawn returns the object at once or leaves a timer that Late carries out.
 * The index in a Member must match timers_, so code that shifts the timers has to call
 * IndexTimers.
 */
#include "engine/scene/detail/ObjectPoolSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/detail/Template.h"

#include <algorithm>

namespace zr
{
GameObject& ObjectPoolSystem::Spawn(const TemplateRef& source)
{
    ZR_ASSERT(source != nullptr, "ObjectPool::Spawn of an empty template reference");
    Bucket& bucket = BucketOf(source);
    GameObject* object = TakeFree(bucket);
    if (object == nullptr)
        return Create(bucket);
    // A reused root may have been given a parent during its last use, so it is detached first; the
    // pose setters are local and would otherwise count from that parent. Activation comes last, so
    // that handlers run by it see the new pose.
    Transform& transform = object->GetTransform();
    if (transform.Parent() != nullptr)
        transform.SetParent(nullptr, false);
    transform.SetLocalPosition(source->LocalPosition());
    transform.SetLocalRotation(source->LocalRotation());
    transform.SetLocalScale(source->LocalScale());
    object->SetActive(true);
    return *object;
}

void ObjectPoolSystem::Prewarm(const TemplateRef& source, size_t count)
{
    ZR_ASSERT(source != nullptr, "ObjectPool::Prewarm of an empty template reference");
    Bucket& bucket = BucketOf(source);
    bucket.free.reserve(count);
    members_.reserve(members_.size() + count);
    timers_.reserve(timers_.size() + count);
    dueScratch_.reserve(timers_.capacity());
    std::vector<GameObject*> made;
    // The count is a total, not an addition: with 3 already created and a count of 5, two more are
    // made. Instances destroyed since then still count as created.
    while (bucket.created < count)
        made.push_back(&Create(bucket));
    // Parked last to first: spawns then take them in the order they were made, as fresh ones.
    for (auto object = made.rbegin(); object != made.rend(); ++object)
        ReturnNow(**object);
}

ObjectPoolSystem::Bucket& ObjectPoolSystem::BucketOf(const TemplateRef& source)
{
    Bucket& bucket = buckets_[source.get()];
    if (bucket.source == nullptr)
        bucket.source = source;
    return bucket;
}

GameObject* ObjectPoolSystem::TakeFree(Bucket& bucket)
{
    while (!bucket.free.empty())
    {
        Member* member = bucket.free.back();
        bucket.free.pop_back();
        if (member->life->object != nullptr)
        {
            member->inPool = false;
            return static_cast<GameObject*>(member->life->object);
        }
        members_.erase(member->life.get()); // destroyed while in the pool
    }
    return nullptr;
}

GameObject& ObjectPoolSystem::Create(Bucket& bucket)
{
    GameObject& object = bucket.source->Instantiate(world_);
    members_[object.Life().get()] = Member{object.Life(), bucket.source.get(), false};
    ++bucket.created;
    // A template root may be written as inactive, yet Spawn promises an active object.
    object.SetActive(true);
    return object;
}

void ObjectPoolSystem::Despawn(GameObject& object, float delay)
{
    if (!object.IsAlive())
        return;
    if (const Member* member = FindMember(object); member != nullptr && member->inPool)
        return;
    if (delay > 0.0f)
    {
        // With the clock at 10 and a delay of 2 the return is due at 12; a second call at 11 with
        // a delay of 5 would give 16, and ScheduleReturn keeps 12.
        ScheduleReturn(object, world_.Clock().time + double(delay));
        return;
    }
    // A timer left behind would send the object back later, perhaps after it had been spawned
    // again.
    CancelTimer(object);
    ReturnNow(object);
}

void ObjectPoolSystem::ReturnNow(GameObject& object)
{
    Member* member = FindMember(object);
    if (member == nullptr)
    {
        Log::Warning(object.Path() + " was not spawned from the pool: only deactivated");
        object.SetActive(false);
        return;
    }
    if (member->inPool)
        return;
    // In the pool before OnDisable runs, so a despawn from OnDisable does nothing.
    member->inPool = true;
    // The lookup needs no check: a Member is made only from an existing bucket, and both maps are
    // cleared together.
    buckets_.find(member->source)->second.free.push_back(member);
    object.SetActive(false);
}

void ObjectPoolSystem::ScheduleReturn(GameObject& object, double due)
{
    Member* member = FindMember(object);
    if (member != nullptr && member->timer != SIZE_MAX)
    {
        timers_[member->timer].due = std::min(timers_[member->timer].due, due);
        return;
    }
    if (member == nullptr)
        for (Timer& timer : timers_)
            if (timer.life == object.Life())
            {
                timer.due = std::min(timer.due, due);
                return;
            }
    if (member != nullptr)
        member->timer = timers_.size();
    timers_.push_back({object.Life(), due, member});
}

void ObjectPoolSystem::CancelTimer(GameObject& object)
{
    if (Member* member = FindMember(object))
    {
        // Blanking the slot instead of erasing it keeps the other indexes valid and the cost
        // constant.
        if (member->timer != SIZE_MAX)
            timers_[member->timer] = Timer{}; // a hole until the late step
        member->timer = SIZE_MAX;
        return;
    }
    std::erase_if(timers_, [&](const Timer& timer) { return timer.life == object.Life(); });
    IndexTimers();
}

// Erasing shifts the entries behind the gap: with A, B, C at 0, 1, 2, removing A puts B at 0 and C
// at 1, and their Members must be told. A Member whose timer was removed is not reset here, which
// is why Late does that first.
void ObjectPoolSystem::IndexTimers()
{
    for (size_t i = 0; i < timers_.size(); ++i)
        if (timers_[i].member != nullptr)
            timers_[i].member->timer = i;
}

ObjectPoolSystem::Member* ObjectPoolSystem::FindMember(const GameObject& object)
{
    auto found = members_.find(object.Life().get());
    return found != members_.end() ? &found->second : nullptr;
}

bool ObjectPoolSystem::IsInPool(const GameObject& object) const
{
    auto found = members_.find(object.Life().get());
    return found != members_.end() && found->second.inPool;
}

size_t ObjectPoolSystem::CreatedCount(const TemplateRef& source) const
{
    auto found = buckets_.find(source.get());
    return found != buckets_.end() ? found->second.created : 0;
}

size_t ObjectPoolSystem::InUseCount(const TemplateRef& source) const
{
    return size_t(std::count_if(members_.begin(), members_.end(), [&](const auto& entry) {
        const Member& member = entry.second;
        return member.source == source.get() && !member.inPool && member.life->object != nullptr;
    }));
}

void ObjectPoolSystem::Late(World& world)
{
    if (timers_.empty())
        return;
    double now = world.Clock().time + kFrameTimeTolerance;
    auto isDue = [now](const Timer& timer) { return timer.life != nullptr && timer.due <= now; };
    // Copied out before any return runs, because a handler may append to timers_ or blank an
    // entry, which would upset a loop over it.
    std::copy_if(timers_.begin(), timers_.end(), std::back_inserter(dueScratch_), isDue);
    for (const Timer& timer : dueScratch_)
        if (timer.member != nullptr)
            timer.member->timer = SIZE_MAX;
    std::erase_if(timers_, [now](const Timer& timer) { return timer.life == nullptr || timer.due <= now; });
    IndexTimers();
    // A despawn may run OnDisable handlers that despawn others: they see the timers as they are now.
    for (const Timer& timer : dueScratch_)
        if (timer.life->object != nullptr)
            ReturnNow(*static_cast<GameObject*>(timer.life->object));
    dueScratch_.clear();
}

void ObjectPoolSystem::SceneUnloaded(World&)
{
    // Timers and buckets hold raw pointers into members_, so all of them go together.
    timers_.clear();
    dueScratch_.clear();
    buckets_.clear();
    members_.clear();
}
} // namespace zr

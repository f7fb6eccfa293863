/*
 * Forwards each call to the ObjectPoolSystem of World::Current(), looked up anew every time, so no
 * state is kept here and a change of World counts from the next call.
 */
#include "engine/scene/ObjectPool.h"

#include "engine/core/World.h"
#include "engine/scene/detail/ObjectPoolSystem.h"

namespace zr
{
GameObject& ObjectPool::Spawn(const TemplateRef& source)
{
    return World::Current().GetSystem<ObjectPoolSystem>().Spawn(source);
}

void ObjectPool::Despawn(GameObject& object, float delay)
{
    World::Current().GetSystem<ObjectPoolSystem>().Despawn(object, delay);
}
void ObjectPool::Prewarm(const TemplateRef& source, size_t count)
{
    World::Current().GetSystem<ObjectPoolSystem>().Prewarm(source, count);
}
} // namespace zr

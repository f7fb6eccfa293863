// ObjectPool: the game's way to take template instances and give them back, through the
// current World's ObjectPoolSystem (which states the rules).
#pragma once

#include "engine/core/FieldContext.h"

#include <cstddef>

namespace zr
{
class GameObject;

class ObjectPool
{
public:
    // An active instance with the template's local position, rotation and scale.
    static GameObject& Spawn(const TemplateRef& source);
    // Back to the pool now, or after `delay` seconds of game time.
    static void Despawn(GameObject& object, float delay = 0.0f);
    // At load: `count` instances ready in the pool, so that the play allocates none.
    static void Prewarm(const TemplateRef& source, size_t count);
};
} // namespace zr

// Registers the tween subsystem's component classes with scene fields (ParabolaController)
// for scene files. LerpFunctions and MathParabola hold no fields and are used only
// through their static operations, so they are not listed.
#pragma once

namespace zr
{
class ComponentRegistry;
}

void RegisterTweenComponents(zr::ComponentRegistry& registry);

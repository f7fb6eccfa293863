// Registers the SDK layer's component classes (VornikSDKBehavior,
// AppsFlyerManualInitializer) with the component registry.
#pragma once

namespace zr
{
class ComponentRegistry;
}

namespace Vornik
{
void RegisterSdkComponents(zr::ComponentRegistry& registry);
}

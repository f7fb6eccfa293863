/*
 * Enters both SDK component classes in the registry the caller passes, keeping no state itself.
 */
#include "game/sdk/SdkComponents.h"

#include "game/sdk/AppsFlyerManualInitializer.h"
#include "game/sdk/VornikSDKBehavior.h"

namespace Vornik
{
void RegisterSdkComponents(zr::ComponentRegistry& registry)
{
    registry.Register<VornikSDKBehavior>();
    registry.Register<Internal::AppsFlyerManualInitializer>();
}
} // namespace Vornik

/*
 * Answers both test group questions from the live SDK component on each call and caches nothing,
 * so the results follow the component as the bootstrap fills it.
 */
#include "game/sdk/VornikSDK.h"

#include "game/sdk/VornikSDKBehavior.h"

namespace game
{
int32_t VornikSDK::ActiveTestGroupIndex()
{
    const Vornik::VornikSDKBehavior* sdk = Vornik::VornikSDKBehavior::Instance();
    return sdk != nullptr ? sdk->ActiveTestGroupIndex() : 0;
}

std::shared_ptr<Vornik::VornikJusttrackIronsourceSettings> VornikSDK::ActiveTestGroupSettings()
{
    const Vornik::VornikSDKBehavior* sdk = Vornik::VornikSDKBehavior::Instance();
    return sdk != nullptr ? sdk->activeTestGroupSettings : nullptr;
}
} // namespace game

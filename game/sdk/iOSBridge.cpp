/*
 * Gives constant answers and keeps no state, so its calls may come in any order and repeat.
 */
#include "game/sdk/iOSBridge.h"

namespace game
{
namespace Vornik
{
void iOSBridge::RequestAuthorizationTracking() {}

iOSBridge::AuthorizationTrackingStatus iOSBridge::GetAuthorizationTrackingStatus()
{
    return AuthorizationTrackingStatus::NOT_DETERMINED;
}

std::string iOSBridge::IDFA() { return {}; }
} // namespace Vornik
} // namespace game

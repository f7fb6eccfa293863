// iOSBridge: the tracking-authorization calls of the other mobile platform. On this
// platform they do nothing: no request is made, the status is NOT_DETERMINED and the
// advertising id is the empty text. Nothing in the system calls them.
#pragma once

#include <string>

namespace game
{
namespace Vornik
{
class iOSBridge
{
public:
    enum class AuthorizationTrackingStatus
    {
        NOT_DETERMINED = 0,
        RESTRICTED = 1,
        DENIED = 2,
        AUTHORIZED = 3
    };

    iOSBridge() = delete;

    static void RequestAuthorizationTracking();
    static AuthorizationTrackingStatus GetAuthorizationTrackingStatus();
    static std::string IDFA();
};
} // namespace Vornik
} // namespace game

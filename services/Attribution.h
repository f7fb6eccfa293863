// Attribution: what the SDK layer hands to the attribution service. Initialize names the
// dev key, the app id and the receiver of the callbacks; Start begins measuring, and the
// conversion data arrives at the receiver on the main thread a moment later. Calls other
// than Initialize and Start are dropped until the service has started.
#pragma once

#include "engine/core/Ref.h"
#include "services/AttributionReceiver.h"

#include <string_view>

namespace services
{
class Attribution
{
public:
    virtual ~Attribution() = default;

    virtual void Initialize(std::string_view devKey, std::string_view appId, zr::Ref<AttributionReceiver> receiver) = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    // One entry of the service's debug log: where it comes from, and what it says.
    virtual void DebugLog(std::string_view method, std::string_view message) = 0;
};
} // namespace services

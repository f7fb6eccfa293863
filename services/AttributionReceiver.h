// AttributionReceiver: the component that the attribution service calls back, on the main
// thread, with conversion data and app-open attribution, each as one text. The service
// holds it by weak reference: a destroyed receiver is simply not called.
#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace services
{
class AttributionReceiver : public zr::Component
{
public:
    virtual void onConversionDataSuccess(std::string_view conversionData) = 0;
    virtual void onConversionDataFail(std::string_view error) = 0;
    virtual void onAppOpenAttribution(std::string_view attributionData) = 0;
    virtual void onAppOpenAttributionFailure(std::string_view error) = 0;
};
} // namespace services

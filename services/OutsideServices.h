// OutsideServices: the four outside services the SDK layer talks to, by kind. One set is
// current per process: the one the app (or a test) installed, else a process-wide set of
// local stand-ins over an in-memory event log, so a call made before anything was
// installed is accepted and never fails.
#pragma once

#include "services/AdMediation.h"
#include "services/Analytics.h"
#include "services/Attribution.h"
#include "services/Marketing.h"

namespace services
{
class OutsideServices
{
public:
    virtual ~OutsideServices() = default;

    virtual Analytics& GetAnalytics() = 0;
    virtual Attribution& GetAttribution() = 0;
    virtual Marketing& GetMarketing() = 0;
    virtual AdMediation& GetAdMediation() = 0;

    static OutsideServices& Current();
    // Not owned; nullptr goes back to the process-wide fallback set.
    static void Install(OutsideServices* services);
    // Goes back to the fallback set if `services` is the installed one.
    static void Uninstall(const OutsideServices* services);
};
} // namespace services

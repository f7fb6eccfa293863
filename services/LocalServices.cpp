/*
 * Builds the local set of outside services. OptionsFromResources gathers the settings, the
 * constructor gives each service a ServiceLog with its own name over the shared log, and the
 * destructor takes the set out of OutsideServices.
 */
#include "services/LocalServices.h"

#include "engine/core/Log.h"
#include "services/detail/HeadlessAdPresenter.h"

namespace services
{
namespace
{
// A missing file keeps the defaults quietly; a refused one has already said why.
template <class S>
S Read(const ResourceLoader& loader, const char* path)
{
    std::optional<nlohmann::json> json = loader(path);
    if (!json)
        return S{};
    zr::ProblemList problems;
    std::optional<S> settings = S::FromJson(*json, "resource " + std::string(path), problems);
    // Logged before the result is tested, so the reasons for a refusal come ahead of the warning.
    problems.LogErrors();
    if (!settings)
    {
        zr::Log::Warning(std::string("services: resource ") + path + " refused; its defaults are used");
        return S{};
    }
    return *settings;
}

std::unique_ptr<AdPresenter> PresenterOrHeadless(std::unique_ptr<AdPresenter> presenter,
                                                 const AdMediationSettings& settings)
{
    if (presenter)
        return presenter;
    return std::make_unique<HeadlessAdPresenter>(settings.headlessCloseSeconds);
}
} // namespace

LocalServices::Options LocalServices::OptionsFromResources(const ResourceLoader& loader, ResourceLoader secretLoader)
{
    Options options;
    options.analytics = Read<AnalyticsStandIn::Settings>(loader, AnalyticsStandIn::Settings::kResourcePath);
    options.attribution = Read<AttributionStandIn::Settings>(loader, AttributionStandIn::Settings::kResourcePath);
    options.adMediation = Read<AdMediationSettings>(loader, AdMediationSettings::kResourcePath);
    // Only stored here: unlike the three settings above, nothing is read through this loader yet.
    options.marketingResources = std::move(secretLoader);
    return options;
}

// Members are built in the order the class declares them. ads_ must stay declared before
// marketing_, which receives it here; it is then also destroyed after marketing_.
LocalServices::LocalServices(zr::EventLog& log, Options options)
    : analytics_(ServiceLog(log, "analytics"), options.analytics),
      attribution_(ServiceLog(log, "attribution"), options.attribution),
      ads_(ServiceLog(log, "ads"), options.adMediation,
           PresenterOrHeadless(std::move(options.presenter), options.adMediation)),
      marketing_(ServiceLog(log, "marketing"), ads_,
                 options.marketingResources ? options.marketingResources : SecretResourceLoader())
{
}

// The body runs before the members are destroyed, so the services still exist while the set is
// being uninstalled.
LocalServices::~LocalServices() { OutsideServices::Uninstall(this); }
} // namespace services

/*
 * Assembles one run: storage first, then the services on top of its event log, then the World that
 * takes over the progress store. The services and the bridge are installed globally as raw
 * pointers to objects the session owns, so the destructor ends the World, then withdraws both
 * before the members are freed.
 */
#include "GameSession.h"

#include "AppSetup.h"

#include "engine/platform/AndroidBridge.h"
#include "game/sdk/VornikSDKInitializer.h"
#include "services/OutsideServices.h"
#include "services/WindowAdPresenter.h"

namespace ziprun
{
zr::Result<std::unique_ptr<GameSession>> GameSession::Open(const SessionOptions& options)
{
    RegisterAllComponents();
    Opened storage = OpenStorage(options);
    // Returning here comes before either global install, so a storage failure leaves no pointer to
    // a dropped session.
    if (!storage)
        return storage;
    std::unique_ptr<GameSession> session = std::move(storage.Value());
    services::LocalServices::Options serviceOptions = services::LocalServices::OptionsFromResources();
    if (!options.headless)
        serviceOptions.presenter = std::make_unique<services::WindowAdPresenter>(); // ads drawn over the game
    session->services_ = std::make_unique<services::LocalServices>(*session->eventLog_, std::move(serviceOptions));
    services::OutsideServices::Install(session->services_.get());
    zr::AndroidBridge::Install(session->bridge_.get());

    zr::WorldSettings settings;
    settings.seed = options.seed;
    settings.headless = options.headless;
    session->world_ = std::make_unique<zr::World>(settings);
    session->world_->SetStore(std::move(session->store_));
    // Lent by address: the session stays put on the heap, and the destructor resets world_ before
    // provider_ goes.
    session->world_->SetSceneProvider(&session->provider_);
    game::Vornik::VornikSDKInitializer::Install(*session->world_);
    return session;
}

GameSession::~GameSession()
{
    world_.reset(); // its components call into the services and the bridge until the end
    zr::AndroidBridge::Install(nullptr);
    services::OutsideServices::Uninstall(services_.get());
}
} // namespace ziprun

#include "GameSession.h"

#include "AppSetup.h"

#include "engine/core/MemoryKeyValueStore.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/SqliteEventLog.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/sdk/VornikSDKInitializer.h"
#include "services/OutsideServices.h"
#include "services/WindowAdPresenter.h"

namespace ziprun
{
zr::Result<std::unique_ptr<GameSession>> GameSession::OpenStorage(const SessionOptions& options)
{
    std::unique_ptr<GameSession> session(new GameSession());
    if (options.inMemory)
    {
        session->eventLog_ = std::make_unique<zr::MemoryEventLog>();
        return session;
    }
    zr::DataFolder::Result folder = zr::DataFolder::Create(zr::DataFolder::FromEnvironment(options.dataDir));
    if (!folder.Ok())
        return Opened::Failure(folder.error);
    session->dataFolder_ = folder.folder;
    session->eventLog_ = zr::SqliteEventLog::Open(folder.folder / zr::SqliteEventLog::kFileName);
    return session;
}

zr::Result<std::unique_ptr<GameSession>> GameSession::Open(const SessionOptions& options)
{
    RegisterAllComponents();
    Opened storage = OpenStorage(options);
    if (!storage)
        return storage;
    std::unique_ptr<GameSession> session = std::move(storage.Value());
    services::LocalServices::Options serviceOptions = services::LocalServices::OptionsFromResources();
    if (!options.headless)
        serviceOptions.presenter = std::make_unique<services::WindowAdPresenter>(); // ads drawn over the game
    session->services_ = std::make_unique<services::LocalServices>(*session->eventLog_, std::move(serviceOptions));
    services::OutsideServices::Install(session->services_.get());
    std::optional<uint32_t> newIdSeed = options.idFromSeed ? std::optional<uint32_t>(options.seed) : std::nullopt;
    session->bridge_ = std::make_unique<zr::DesktopAndroidBridge>(zr::DesktopAndroidBridge::ForInstall(
        {session->dataFolder_, options.advertisingId, zr::DesktopAdvertisingId::EnvironmentValue(), newIdSeed}));
    zr::AndroidBridge::Install(session->bridge_.get());

    zr::WorldSettings settings;
    settings.seed = options.seed;
    settings.headless = options.headless;
    session->world_ = std::make_unique<zr::World>(settings);
    if (options.inMemory)
        session->world_->SetStore(std::make_unique<zr::MemoryKeyValueStore>());
    else
        session->world_->SetStore(
            zr::SqliteKeyValueStore::Open(session->dataFolder_ / zr::SqliteKeyValueStore::kFileName));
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

zr::Result<std::unique_ptr<zr::EventLog>> OpenEventLog(const std::string& dataDir)
{
    zr::DataFolder::Result folder = zr::DataFolder::Resolve(zr::DataFolder::FromEnvironment(dataDir));
    if (!folder.Ok())
        return zr::Result<std::unique_ptr<zr::EventLog>>::Failure(folder.error);
    std::filesystem::path file = folder.folder / zr::SqliteEventLog::kFileName;
    std::error_code code;
    if (!std::filesystem::exists(file, code))
        return std::unique_ptr<zr::EventLog>(std::make_unique<zr::MemoryEventLog>()); // nothing received: nothing made
    return zr::SqliteEventLog::Open(file);
}
} // namespace ziprun

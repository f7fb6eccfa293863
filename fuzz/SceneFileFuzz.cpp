// Feeds arbitrary bytes to the scene checker and, when a file passes, builds it into a
// headless World: neither may crash, whatever the file says.
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ProblemList.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameRegistration.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        zr::RegisterEngineComponents(zr::ComponentRegistry::Instance());
        game::RegisterGameComponents(zr::ComponentRegistry::Instance());
        return true;
    }();
    (void)registered;
    static auto library = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
    zr::ProblemList problems;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<zr::SceneFile> scene = zr::SceneFile::FromText(text, "fuzz.json", library, problems);
    if (scene)
    {
        zr::World world;
        world.BeginBuild();
        scene->Build(world);
        world.EndBuild();
        try
        {
            world.Step();
        }
        catch (const zr::RefError&)
        {
            // The engine's defined, loud failure for a missing object (an enemy in a scene
            // without the rig); the target looks for memory and undefined-behaviour faults.
        }
    }
    return 0;
}

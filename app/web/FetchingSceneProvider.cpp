// This file's EM_JS blocks hold JavaScript, which the C++ layout would break.
// clang-format off

#include "FetchingSceneProvider.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

#include <system_error>

namespace ziprun
{
namespace
{
constexpr size_t kMaxNameLength = 64;

enum class Download
{
    None = 0,
    Running = 1,
    Done = 2,
    Failed = 3
};

// Downloads scenes/NAME.json beside the page into the file system at `path`; the state of
// each name is kept on the module, read back by zr_scene_download.
EM_JS(void, zr_fetch_scene, (const char* name, const char* path), {
    var scene = UTF8ToString(name), file = UTF8ToString(path);
    Module.zrScenes = Module.zrScenes || {};
    Module.zrScenes[scene] = 1;
    fetch("scenes/" + encodeURIComponent(scene) + ".json").then(function(answer) {
        if (!answer.ok) throw new Error("HTTP " + answer.status);
        return answer.arrayBuffer();
    }).then(function(bytes) {
        FS.writeFile(file, new Uint8Array(bytes));
        Module.zrScenes[scene] = 2;
    }, function(error) {
        console.warn("ziprun: the scene " + scene + " did not download: " + error.message);
        Module.zrScenes[scene] = 3;
    });
});

EM_JS(int, zr_scene_download, (const char* name), {
    var scenes = Module.zrScenes || {};
    var state = scenes[UTF8ToString(name)] || 0;
    if (state === 3) delete scenes[UTF8ToString(name)]; // the next request tries again
    return state;
});
} // namespace

bool FetchingSceneProvider::PlainName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

bool FetchingSceneProvider::Ready(const std::string& name)
{
    if (!PlainName(name))
        return true;
    std::filesystem::path file = sceneDir_ / (name + ".json");
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return true;
    switch (Download(zr_scene_download(name.c_str())))
    {
    case Download::None: zr_fetch_scene(name.c_str(), file.c_str()); return false;
    case Download::Running: return false;
    case Download::Done: return true;
    case Download::Failed:
        zr::Log::Error("the scene " + name + " could not be downloaded");
        if (onFailed)
            onFailed(name);
        return true;
    }
    return true;
}
} // namespace ziprun

// SceneManager: scene loading by name for game code, through the current World. A load
// happens at the end of the frame and replaces every object not kept with
// DontDestroyOnLoad; a scene that fails its checks is refused and the current one stays.
#pragma once

#include <string>

namespace zr
{
class SceneManager
{
public:
    static void LoadScene(std::string name);
    // The name of the scene loaded last.
    static const std::string& ActiveSceneName();
};
} // namespace zr

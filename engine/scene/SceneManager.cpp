/*
 * Hands both static calls to the current World, which does the loading and supplies the name.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/World.h"

namespace zr
{
void SceneManager::LoadScene(std::string name) { World::Current().LoadScene(std::move(name)); }

const std::string& SceneManager::ActiveSceneName() { return World::Current().ActiveSceneName(); }
} // namespace zr

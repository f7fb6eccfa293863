// World: owns every game object and runs the frame in a fixed order:
//   1 input, 2 Start of newly active components, 3 physics (with contact events),
//   4 Update, 5 due delayed calls, 6 routines in start order, 7 late work (systems),
//   8 render (skipped headless), 9 end of frame: deferred destroys, then a requested
//   scene load.
// Paused, the game clock stands (time scale 0) and physics, delayed calls and routines
// hold; input, Start, Update and the late work still run, so a pause menu works.
// Covered, a full-screen overlay of the platform (an ad) lies over the whole app, as
// another activity does on a phone: the clock stands as when paused (the two hold
// independently), and the back key and the loss of focus go to the overlay, not the game.
// There is one current World at a time; the static facades (Time, Random, Input,
// SceneManager, ObjectPool...) read it. Everything runs on one thread.
#pragma once

#include "engine/core/DelayedCalls.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace zr
{
class GameObject;
class Component;
class Transform;
class KeyValueStore;
struct ObjectLife;

// Builds a scene by name into the world; returns false (after logging why) if it cannot.
class SceneProvider
{
public:
    virtual ~SceneProvider() = default;
    // Checks the named scene without building anything (logging every problem).
    virtual bool CanLoad(const std::string& name) = 0;
    virtual bool LoadScene(World& world, const std::string& name) = 0;
    // False while the named scene is still on its way (a download): a load asked for in a
    // frame then waits, frame after frame, while the current scene plays on.
    virtual bool Ready(const std::string& name)
    {
        (void)name;
        return true;
    }
};

struct WorldSettings
{
    float fixedDeltaTime = 1.0f / 60.0f; // headless frame length
    uint32_t seed = 1;
    bool headless = true;
};

class World
{
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Objects.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view path) const; // "Root/Child/Grandchild", active or not
    std::vector<GameObject*> Roots() const;
    // The same into `roots` (cleared first): a caller that keeps it reuses its storage.
    void Roots(std::vector<GameObject*>& roots) const;
    size_t ObjectCount() const { return objects_.size(); }

    // Objects created between BeginBuild and EndBuild get Awake and OnEnable only at
    // EndBuild, in creation order, so that a loader can set every field first.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // The frame.
    void Step(float realDeltaTime);
    void Step() { Step(settings_.fixedDeltaTime); }

    void SetPaused(bool paused);
    // True while the clock stands: paused or covered.
    bool Paused() const { return paused_ || covered_; }
    // `back` is called for a back key while covered (it may uncover at once).
    void Cover(std::function<void()> back);
    void Uncover();
    bool Covered() const { return covered_; }
    // The app ends after this frame (a quit button); the loop that runs the World reads it.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Scenes: the load happens at the end of the frame; the first load also runs the
    // after-first-scene hooks once, after the scene's objects exist.
    void SetSceneProvider(SceneProvider* provider) { sceneProvider_ = provider; }
    void LoadScene(std::string name);
    bool LoadSceneNow(const std::string& name); // outside a frame: tools and tests
    const std::string& ActiveSceneName() const { return activeScene_; }
    // The last scene whose load was refused (it could not be read or checked), empty while
    // none was: a tool that plays a level stops on a refusal instead of playing on without it.
    const std::string& LastRefusedScene() const { return lastRefused_; }
    void AddAfterFirstSceneLoad(std::function<void()> hook);

    // Services.
    FrameClock& Clock() { return clock_; }
    Random& Rng() { return random_; }
    PointerState& Pointer() { return pointer_; }
    void SetPointerSource(PointerSource* source) { pointerSource_ = source; }
    RoutineRunner& Routines() { return routines_; }
    DelayedCalls& Calls() { return calls_; }
    KeyValueStore& Store();
    void SetStore(std::unique_ptr<KeyValueStore> store);
    const WorldSettings& Settings() const { return settings_; }

    template <class S>
    S& GetSystem()
    {
        if (auto* found = FindSystem(typeid(S)))
            return static_cast<S&>(*found);
        return static_cast<S&>(AddSystem(typeid(S), std::make_unique<S>(*this)));
    }
    template <class S>
    S* FindSystem() const
    {
        return static_cast<S*>(FindSystem(typeid(S)));
    }

    // Internal bookkeeping used by GameObject and Component.
    void QueueStart(Component& component);
    void ObjectDeactivated(GameObject& object);
    // After an object's updaters or its place in the active hierarchy changed.
    void NoteUpdaters(const GameObject& object);

private:
    WorldSystem* FindSystem(std::type_index type) const;
    WorldSystem& AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    void MergePendingSystems();
    void RunPhase(void (WorldSystem::*phase)(World&));
    void HoldClock();
    void PassSignalsToCover();
    void RunStarts();
    void RunUpdates();
    void FlushDestroys();
    void EraseDestroyedObjects();
    void UnloadScene();
    bool Refused(const std::string& name); // notes the refusal; always false

    WorldSettings settings_;
    FrameClock clock_;
    Random random_;
    PointerState pointer_;
    PointerSource* pointerSource_ = nullptr;
    RoutineRunner routines_;
    DelayedCalls calls_;
    std::unique_ptr<KeyValueStore> store_;

    std::vector<std::unique_ptr<GameObject>> objects_; // creation order
    // In step with objects_: 1 where the object is active in the hierarchy and has a
    // component with an Update, so the update walk reads only the objects it calls.
    std::vector<uint8_t> updating_;
    std::vector<std::shared_ptr<ObjectLife>> startQueue_; // weak: a queued component may die
    std::vector<std::shared_ptr<ObjectLife>> startScratch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;

    struct SystemEntry
    {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    std::vector<SystemEntry> systems_;        // sorted by Order()
    std::vector<SystemEntry> pendingSystems_; // created since the last phase began

    bool paused_ = false;
    bool covered_ = false;
    bool clockHeld_ = false;
    float scaleBeforePause_ = 1.0f;
    std::function<void()> coverBack_;
    bool quitRequested_ = false;
    int buildDepth_ = 0;
    size_t buildStart_ = 0;
    SceneProvider* sceneProvider_ = nullptr;
    std::string activeScene_;
    std::string lastRefused_;
    std::string pendingScene_;
    bool sceneRequested_ = false;
    bool firstSceneLoaded_ = false;
    std::vector<std::function<void()>> afterFirstScene_;
};
} // namespace zr

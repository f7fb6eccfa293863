/*
 * Drives the game one frame at a time and manages the lifetimes of the objects in it. Step() runs
 * the system phases around Start, Update, delayed calls and routines. Creation appends to objects_
 * at once, while Destroy() only marks and queues, and FlushDestroys() removes later. objects_,
 * updating_ and each object's slot_ describe the same positions and have to change together. A
 * requested scene load comes after the frame's flush, or waits until its provider is ready. Pause
 * and cover share one hold on the clock.
 */
#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryKeyValueStore.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace zr
{
namespace
{
World* current = nullptr;
}

World::World(WorldSettings settings)
    : settings_(settings), random_(settings.seed), store_(std::make_unique<MemoryKeyValueStore>())
{
    ZR_ASSERT(current == nullptr, "only one World may exist at a time");
    current = this;
}

// Destroys everything still alive, persistent objects too, while the systems and Current() can
// still be reached from OnDisable and OnDestroy. The systems go next, and current is cleared last.
World::~World()
{
    for (auto& object : objects_)
        if (object->IsAlive())
            Destroy(*object);
    FlushDestroys();
    systems_.clear();
    pendingSystems_.clear();
    current = nullptr;
}

World& World::Current()
{
    ZR_ASSERT(current != nullptr, "no World exists");
    return *current;
}

bool World::HasCurrent() { return current != nullptr; }

KeyValueStore& World::Store() { return *store_; }

void World::SetStore(std::unique_ptr<KeyValueStore> store)
{
    ZR_ASSERT(store != nullptr, "a World always has a store");
    store_ = std::move(store);
}

GameObject& World::CreateObject(std::string name, Transform* parent)
{
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.slot_ = objects_.size() - 1;
    updating_.push_back(0);
    NoteUpdaters(object);
    if (parent != nullptr)
        object.GetTransform().SetParent(parent, false);
    // Parenting comes first, so the object already hangs in its place when it is finished. During
    // a build this step is left to the outermost EndBuild.
    if (!IsBuilding())
        object.FinishBuild();
    return object;
}

void World::BeginBuild()
{
    if (buildDepth_++ == 0)
        buildStart_ = objects_.size();
}

void World::EndBuild()
{
    ZR_ASSERT(buildDepth_ > 0, "EndBuild without BeginBuild");
    if (--buildDepth_ > 0)
        return;
    // Creation order: parents before children, file order among siblings.
    for (size_t i = buildStart_; i < objects_.size(); ++i)
        if (objects_[i]->IsAlive() && !objects_[i]->built_)
            objects_[i]->FinishBuild();
}

void World::QueueStart(Component& component)
{
    if (component.started_ || component.startQueued_)
        return;
    // The flag keeps a component from being queued twice. RunStarts clears it even for one it
    // skips as inactive, so that one can be queued again later.
    component.startQueued_ = true;
    startQueue_.push_back(component.Life());
}

void World::RunStarts()
{
    // Components that become active during a Start are started in the same step.
    while (!startQueue_.empty())
    {
        // Swapping empties the queue, so a Start that queues more components does not grow the
        // list being walked; the outer loop then takes them as the next batch.
        std::swap(startQueue_, startScratch_);
        for (const auto& life : startScratch_)
        {
            auto* component = static_cast<Component*>(life->object);
            if (component == nullptr)
                continue;
            component->startQueued_ = false;
            if (!component->started_ && component->IsActiveAndEnabled())
            {
                component->started_ = true;
                component->Start();
            }
        }
        startScratch_.clear();
    }
    if (startScratch_.capacity() > startQueue_.capacity())
        std::swap(startQueue_, startScratch_); // the next batch queues in the larger storage
}

void World::NoteUpdaters(const GameObject& object)
{
    if (object.slot_ == GameObject::kNoSlot)
        return; // still being constructed: CreateObject notes it once it has its slot
    ZR_ASSERT(objects_[object.slot_].get() == &object, "an object's slot names it");
    updating_[object.slot_] = !object.updaters_.empty() && object.activeInHierarchy_ ? 1 : 0;
}

void World::RunUpdates()
{
    // Index loops: Update may create objects (not updated before their Start) or add
    // components; unique_ptr keeps each object where it is. updating_ is read afresh at
    // each index, so an earlier Update's (de)activation counts as it happens.
    for (size_t i = 0, count = objects_.size(); i < count; ++i)
    {
        if (updating_[i] == 0)
            continue;
        GameObject& object = *objects_[i];
        // Checked again at each component, since an Update may deactivate or destroy its own
        // object halfway through the list.
        for (size_t k = 0; k < object.updaters_.size() && object.activeInHierarchy_ && object.IsAlive(); ++k)
        {
            Component& component = *object.updaters_[k];
            // A destroyed component stays in updaters_ until the flush, and one added during this
            // walk has not been started yet, so both are passed over here.
            if (component.started_ && component.enabled_ && component.IsAlive())
                component.Update();
        }
    }
}
} // namespace zr

namespace zr
{
namespace
{
void CollectTree(GameObject& root, std::vector<GameObject*>& out)
{
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children())
        CollectTree(child->GetGameObject(), out);
}
} // namespace

void World::Destroy(GameObject& object)
{
    if (!object.IsAlive())
        return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // The whole tree is deactivated in a pass of its own, so each OnDisable runs before this call
    // has marked any object of the tree as destroyed.
    for (GameObject* o : tree)
        if (o->activeInHierarchy_)
        {
            o->activeInHierarchy_ = false;
            NoteUpdaters(*o);
            o->Deactivate(); // OnDisable now: colliders leave physics, routines end
        }
    for (GameObject* o : tree)
    {
        for (auto& component : o->components_)
            component->MarkDestroyed();
        o->MarkDestroyed();
    }
    // Only the root is queued; FlushDestroys collects its tree again and flags the rest.
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component)
{
    ZR_ASSERT(&component != &component.GetGameObject().GetTransform(), "a Transform cannot be destroyed alone");
    if (!component.IsAlive())
        return;
    // OnDisable is called only while enableCalled_ is set. The component's memory stays until the
    // flush, so a component may destroy itself from its own Update.
    if (component.enableCalled_)
    {
        component.enableCalled_ = false;
        component.OnDisable();
    }
    component.MarkDestroyed();
    componentDestroyQueue_.push_back(&component);
}

void World::FlushDestroys()
{
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty())
    {
        std::vector<Component*> components;
        std::swap(components, componentDestroyQueue_);
        for (Component* component : components)
        {
            if (component->awoken_)
                component->OnDestroy();
            GameObject& owner = *component->owner_;
            if (!owner.destroyQueued_)
            {
                // updaters_ holds plain pointers, so its entry goes first: erasing from
                // components_ drops the owning pointer.
                std::erase(owner.updaters_, component);
                std::erase_if(owner.components_, [&](const auto& c) { return c.get() == component; });
                NoteUpdaters(owner);
            }
        }
        std::vector<GameObject*> roots;
        std::swap(roots, destroyQueue_);
        std::vector<GameObject*> tree;
        for (GameObject* root : roots)
        {
            // A parent that lives on must drop its pointer to this child, or children_ would keep
            // an address that EraseDestroyedObjects is about to free.
            Transform* parent = root->GetTransform().Parent();
            if (parent != nullptr && !parent->GetGameObject().destroyQueued_)
                std::erase(parent->children_, &root->GetTransform());
            size_t first = tree.size();
            CollectTree(*root, tree);
            for (size_t i = first; i < tree.size(); ++i)
            {
                tree[i]->destroyQueued_ = true;
                for (auto& component : tree[i]->components_)
                    if (component->awoken_)
                        component->OnDestroy();
            }
        }
        EraseDestroyedObjects();
    }
}

void World::EraseDestroyedObjects()
{
    // Keeps creation order (as erase_if would) and each survivor's slot with it.
    size_t kept = 0;
    // With objects A, B, C, D and B destroyed, C moves to slot 1 and D to slot 2, then both
    // vectors shrink to 3. The move into slot 1 is what frees B.
    for (size_t i = 0; i < objects_.size(); ++i)
    {
        if (objects_[i]->destroyQueued_)
            continue;
        if (kept != i)
        {
            objects_[kept] = std::move(objects_[i]);
            updating_[kept] = updating_[i];
            objects_[kept]->slot_ = kept;
        }
        ++kept;
    }
    objects_.resize(kept);
    updating_.resize(kept);
}

void World::DontDestroyOnLoad(GameObject& object)
{
    // UnloadScene looks only at roots, so the mark has to go to the top of the tree, where it
    // keeps the whole tree.
    Transform* root = &object.GetTransform();
    while (root->Parent() != nullptr)
        root = root->Parent();
    root->GetGameObject().persistent_ = true;
}

GameObject* World::FindWithTag(std::string_view tag) const
{
    for (const auto& object : objects_)
        if (object->IsAlive() && object->activeInHierarchy_ && object->CompareTag(tag))
            return object.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object->IsAlive() && object->activeInHierarchy_ && object->CompareTag(tag))
            found.push_back(object.get());
    return found;
}

std::vector<GameObject*> World::Roots() const
{
    std::vector<GameObject*> roots;
    Roots(roots);
    return roots;
}

void World::Roots(std::vector<GameObject*>& roots) const
{
    roots.clear();
    for (const auto& object : objects_)
        if (object->IsAlive() && object->GetTransform().Parent() == nullptr)
            roots.push_back(object.get());
}

GameObject* World::Find(std::string_view path) const
{
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // The first live root with that name decides, active or not: when its children do not match
    // the rest of the path, a second root of the same name is not tried.
    for (GameObject* root : Roots())
        if (root->Name() == head)
        {
            if (slash == std::string_view::npos)
                return root;
            Transform* found = root->GetTransform().Find(path.substr(slash + 1));
            return found != nullptr ? &found->GetGameObject() : nullptr;
        }
    return nullptr;
}

WorldSystem* World::FindSystem(std::type_index type) const
{
    // Pending systems count too: without them, a second GetSystem in the same phase would create
    // another instance.
    for (const auto* list : {&systems_, &pendingSystems_})
        for (const auto& entry : *list)
            if (entry.type == type)
                return entry.system.get();
    return nullptr;
}

WorldSystem& World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system)
{
    // Joins the sorted list before the next phase, so a phase never sees its list shift.
    WorldSystem& added = *system;
    pendingSystems_.push_back(SystemEntry{type, std::move(system)});
    return added;
}

void World::MergePendingSystems()
{
    for (auto& entry : pendingSystems_)
    {
        int order = entry.system->Order();
        // upper_bound places a system behind those of equal order: with 0, 10, 20 in the list, a
        // new 10 goes to index 2, so ties run in the order they were added.
        auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                                   [](int o, const SystemEntry& e) { return o < e.system->Order(); });
        systems_.insert(at, std::move(entry));
    }
    pendingSystems_.clear();
}

void World::RunPhase(void (WorldSystem::*phase)(World&))
{
    MergePendingSystems();
    for (const SystemEntry& entry : systems_)
        (entry.system.get()->*phase)(*this);
}

void World::Step(float realDeltaTime)
{
    ZR_ASSERT(buildDepth_ == 0, "Step while a build is open");
    clock_.Advance(realDeltaTime);
    pointer_.pressed = false;
    pointer_.released = false;
    pointer_.back = false;
    pointer_.backTaken = false;
    pointer_.focusLost = false;
    if (pointerSource_ != nullptr)
        pointerSource_->Poll(clock_, pointer_);
    // Goes before the Input phase, or the systems would see the signals meant for the cover.
    if (covered_)
        PassSignalsToCover();
    RunPhase(&WorldSystem::Input);
    RunStarts();
    RunPhase(&WorldSystem::Physics);
    RunUpdates();
    if (!Paused())
    {
        calls_.Step(clock_);
        routines_.Step(clock_);
    }
    RunPhase(&WorldSystem::Late);
    if (!settings_.headless)
        RunPhase(&WorldSystem::Render);
    FlushDestroys();
    // While the provider is not ready the request stays set and is tested again next frame.
    // Without a provider the load goes ahead, and LoadSceneNow logs the refusal.
    if (sceneRequested_ && (sceneProvider_ == nullptr || sceneProvider_->Ready(pendingScene_)))
    {
        // The request is cleared before the load, so a LoadScene called while the scene is being
        // built stays pending for the next frame.
        sceneRequested_ = false;
        LoadSceneNow(std::exchange(pendingScene_, {}));
    }
}

void World::SetPaused(bool paused)
{
    paused_ = paused;
    HoldClock();
}

void World::Cover(std::function<void()> back)
{
    clock_.deltaTime = 0.0f; // the rest of this frame stands too: nothing moves behind the cover
    covered_ = true;
    coverBack_ = std::move(back);
    HoldClock();
}

void World::Uncover()
{
    covered_ = false;
    coverBack_ = nullptr;
    HoldClock();
}

// The time scale is set aside when the first hold begins and comes back when the last ends.
void World::HoldClock()
{
    // Pausing at time scale 0.5 saves 0.5 and sets 0. Covering then changes nothing, as the clock
    // is already held; saving again would store the 0. Lifting one of the two holds changes
    // nothing either, and when the last one goes 0.5 comes back.
    if (Paused() == clockHeld_)
        return;
    clockHeld_ = Paused();
    if (clockHeld_)
        scaleBeforePause_ = std::exchange(clock_.timeScale, 0.0f);
    else
        clock_.timeScale = scaleBeforePause_;
}

// The game hears neither signal; the back key is taken, so the app does not quit.
void World::PassSignalsToCover()
{
    pointer_.focusLost = false;
    if (!pointer_.back)
        return;
    pointer_.backTaken = true;
    if (std::function<void()> back = coverBack_)
        back(); // a copy: the call may uncover
}

void World::LoadScene(std::string name)
{
    pendingScene_ = std::move(name);
    sceneRequested_ = true;
}

void World::AddAfterFirstSceneLoad(std::function<void()> hook)
{
    ZR_ASSERT(!firstSceneLoaded_, "after-first-scene hooks must be added before the first load");
    afterFirstScene_.push_back(std::move(hook));
}

void World::UnloadScene()
{
    for (const auto& object : objects_)
        if (object->IsAlive() && object->GetTransform().Parent() == nullptr && !object->persistent_)
            Destroy(*object);
    FlushDestroys();
    RunPhase(&WorldSystem::SceneUnloaded);
}

bool World::Refused(const std::string& name)
{
    lastRefused_ = name;
    return false;
}

bool World::LoadSceneNow(const std::string& name)
{
    // Checked before anything is unloaded, so a refusal here leaves the current scene whole.
    if (sceneProvider_ == nullptr || !sceneProvider_->CanLoad(name))
    {
        // Only a window playing a scene goes on with it; every other run ends at a refusal.
        const bool playsOn = !settings_.headless && !activeScene_.empty();
        Log::Error("scene \"" + name + "\" cannot be loaded; " +
                   (playsOn ? "the current scene stays" : "the run stops there"));
        return Refused(name);
    }
    UnloadScene();
    // Set before the build, so code that runs during it already reads the new name.
    activeScene_ = name;
    if (!sceneProvider_->LoadScene(*this, name))
        return Refused(name);
    RunPhase(&WorldSystem::SceneLoaded);
    if (!firstSceneLoaded_)
    {
        // The flag is set and the list emptied before the hooks run, so a hook that loads a scene
        // itself does not run them again.
        firstSceneLoaded_ = true;
        for (auto& hook : std::exchange(afterFirstScene_, {}))
            hook();
    }
    return true;
}
} // namespace zr

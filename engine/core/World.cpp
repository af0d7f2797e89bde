/*
 * Runs a scene of objects and components: registers and loads scenes, creates, copies and destroys
 * objects, and drives the frame loop. Step carries control through a frame: fixed steps, updates,
 * routines, late updates, and last the queued destruction and any pending scene load. Handlers may
 * create, disable or destroy while lists are being walked, so live slots are nulled instead of
 * erased, dead objects are parked until FreeDead, and finished routines stay in their list until
 * CompactRoutines. Ref handles are rechecked after handlers run, because a handler may have
 * destroyed the very thing being worked on.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Continuations.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateDigest.h"

namespace sf {
namespace {
// The world made last, or the one MakeCurrent chose last. ChildAwaiter has no World passed to it
// and finds its world through this pointer.
World* g_Current = nullptr;
// Upper limit on fixed steps in one frame, so that slow steps can't pile up more and more work for
// the frames after.
constexpr int kMaxStepsPerFrame = 10;
constexpr std::size_t kTagBucketRoom = 256;
constexpr std::size_t kStartQueueRoom = 256;
}  // namespace

World::World() {
    g_Current = this;
    // A scene load queues thousands of starts at once; a battle frame only a few, which must not
    // grow the queues they swap between.
    m_StartQueue.reserve(kStartQueueRoom);
    m_StartBatch.reserve(kStartQueueRoom);
}

// The order matters: components still reach the systems while they are destroyed, and FreeDead
// must run their destructors before m_Systems is cleared.
World::~World() {
    // Objects first (their components unregister from the systems), then the systems.
    while (!m_Objects.empty()) {
        SceneObject* root = m_Objects.back().get();
        while (root->parent()) root = root->parent();
        DestroyImmediate(root);
    }
    // A coroutine handle doesn't own its frame, so frames that outlived the objects have to be
    // destroyed by hand before the slots go.
    for (auto& slot : m_Routines) {
        if (!slot->finished && slot->handle) slot->handle.destroy();
    }
    m_Routines.clear();
    FreeDead();
    m_Systems.clear();
    // Another world may have become current since; its pointer must stay.
    if (g_Current == this) g_Current = nullptr;
}

World* World::Current() { return g_Current; }
void World::MakeCurrent() { g_Current = this; }

float World::gameTime() const {
    // Inside a fixed step this reads the fixed clock, so handlers there see time advance by one
    // step at a time instead of once a frame. Both clocks count from the start of the world, hence
    // the subtraction of the scene's start.
    return static_cast<float>((m_InFixedStep ? m_FixedClock : m_GameClock) - m_SceneStart);
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder build, std::vector<SceneSetting> settings) {
    // Registering a known name replaces its builder and settings in place, so the scene keeps its
    // build index.
    for (auto& s : m_Scenes) {
        if (s.name == name) {
            s.build = std::move(build);
            s.settings = std::move(settings);
            return;
        }
    }
    // Copied here because the next line moves the name away; swapping the two lines would store an
    // emptied name.
    m_SceneNames.push_back(name);
    m_Scenes.push_back({std::move(name), std::move(build), std::move(settings)});
}

const std::vector<World::SceneSetting>& World::SceneSettings(std::string_view name) const {
    // Static, so that the reference returned for an unknown scene stays valid after the call.
    static const std::vector<SceneSetting> kNone;
    for (const auto& s : m_Scenes) {
        if (s.name == name) return s.settings;
    }
    return kNone;
}

void World::SetSetting(std::string key, std::string value) {
    for (auto& [k, v] : m_Settings) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    m_Settings.emplace_back(std::move(key), std::move(value));
}

std::optional<std::string> World::Setting(std::string_view key) const {
    for (const auto& [k, v] : m_Settings) {
        if (k == key) return v;
    }
    return std::nullopt;
}

bool World::HasScene(std::string_view name) const {
    return std::any_of(m_Scenes.begin(), m_Scenes.end(), [&](const SceneEntry& s) { return s.name == name; });
}

// Only notes the request; Step carries it out at the end of the frame, when no component or
// routine is being run. A second request in the same frame replaces the first, and an unknown name
// leaves an earlier request standing.
bool World::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < m_Scenes.size(); ++i) {
        if (m_Scenes[i].name == name) {
            m_PendingScene = static_cast<int>(i);
            return true;
        }
    }
    Log::Error("Scene '{0}' couldn't be loaded because it has not been registered", name);
    return false;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_Scenes.size())) {
        Log::Error("Scene with build index {0} couldn't be loaded: there are {1} scenes", buildIndex, m_Scenes.size());
        return false;
    }
    m_PendingScene = buildIndex;
    return true;
}

bool World::LoadSceneNow(std::string_view name) {
    if (!LoadScene(name)) return false;
    // Takes the index back out of m_PendingScene, or Step would load the same scene again at the
    // end of the frame. A request that was waiting there has been overwritten.
    int index = std::exchange(m_PendingScene, -1);
    DoLoadScene(index);
    return true;
}

int World::activeSceneIndex() const {
    for (std::size_t i = 0; i < m_Scenes.size(); ++i) {
        if (m_Scenes[i].name == m_ActiveScene) return static_cast<int>(i);
    }
    return -1;
}

void World::DoLoadScene(int index) {
    // Gathered first because destroying changes m_Objects. They are held as Refs since the
    // handlers of one doomed root may destroy another, whose Ref then gives null. Children need no
    // entry: they go with their root.
    std::vector<Ref<SceneObject>> doomed;
    for (const auto& o : m_Objects) {
        if (!o->parent() && !o->m_SurvivesLoads && !o->m_IsTemplate) doomed.emplace_back(o.get());
    }
    for (auto& ref : doomed) {
        if (SceneObject* o = ref.get()) DestroyImmediate(o);
    }
    CompactLive();
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnSceneUnloaded(*this);
    // The game clock runs on across loads and only the scene's start moves, so gameTime begins
    // again at zero. The fixed clock is brought level and leftover step time dropped, so the new
    // scene owes no steps from the old one.
    m_SceneStart = m_GameClock;
    m_FixedClock = m_GameClock;
    m_Accumulator = 0;
    m_ActiveScene = m_Scenes[static_cast<std::size_t>(index)].name;
    Log::Debug("Loading scene {0}", m_ActiveScene);
    // A copy, since the builder may call RegisterScene, which can replace or move the stored one
    // while it runs.
    SceneBuilder build = m_Scenes[static_cast<std::size_t>(index)].build;
    if (build) build(*this);
}

// ---------------------------------------------------------------- objects

void World::Register(SceneObject* object) {
    // m_WorldIndex always mirrors the object's place in m_Objects; FreeObject relies on it to
    // remove the object without a search.
    object->m_WorldIndex = static_cast<int>(m_Objects.size());
    m_Objects.emplace_back(object);
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto* object = new SceneObject(*this, std::move(name));
    Register(object);
    if (parent) {
        // The link is made directly on both sides, the parent pointer and the child list, and must
        // be in place before RefreshActiveInHierarchy, because whether the object is active
        // depends on its parent.
        object->m_Transform.m_Parent = &parent->m_Transform;
        parent->m_Transform.m_Children.push_back(&object->m_Transform);
        object->m_Transform.MarkWorldDirty();
    }
    object->RefreshActiveInHierarchy();
    return object;
}

// Leaves out the RefreshActiveInHierarchy call that ends CreateObject. The template flag also
// keeps the object through scene loads and out of the tag index.
SceneObject* World::CreateTemplate(std::string name) {
    auto* object = new SceneObject(*this, std::move(name));
    object->m_IsTemplate = true;
    Register(object);
    return object;
}

SceneObject* World::Instantiate(SceneObject& original, Transform* parent) {
    return CopyTree(original, parent, nullptr, nullptr, nullptr, nullptr);
}

SceneObject* World::Instantiate(SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return CopyTree(original, parent, &position, &rotation, nullptr, nullptr);
}

// Lists a tree in pre-order, parents ahead of their children. CopyTree relies on that to find a
// copy's parent already made, and DestroyImmediate walks the list backwards to free children
// first.
static void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->object(), out);
}

// Copies a whole tree in two stages: first all objects, links and components without calling
// lifecycle handlers from here, then one activation from the root. If `wanted` is a component of
// the source tree, `counterpart` receives its copy. Returns null when a handler destroyed the copy
// during activation.
SceneObject* World::CopyTree(SceneObject& original, Transform* parent, const Vec3* position, const Quat* rotation,
                             const Component* wanted, Component** counterpart) {
    std::vector<SceneObject*> sources;
    CollectTree(original, sources);
    std::vector<SceneObject*> copies;
    copies.reserve(sources.size());
    {
        // Every id of the tree gets its copy's id first, so that Refs copied with the
        // components already point at the copies, whatever order the copies are made in.
        IdRemap remap;
        for (SceneObject* s : sources) {
            remap.Reserve(s->id());
            remap.Reserve(s->m_Transform.id());
            for (const auto& c : s->m_Components) remap.Reserve(c->id());
        }
        for (std::size_t i = 0; i < sources.size(); ++i) {
            SceneObject& s = *sources[i];
            auto* copy = new SceneObject(*this, s.m_Name, s);
            copy->m_Tag = s.m_Tag;
            copy->m_Layer = s.m_Layer;
            copy->m_ActiveSelf = s.m_ActiveSelf;
            Register(copy);
            if (copy->m_Tag != "Untagged") m_TagIndex[copy->m_Tag].push_back(copy);
            copies.push_back(copy);
            if (i > 0) {
                // parent of a non-root source is earlier in the pre-order list
                SceneObject* sourceParent = s.parent();
                // The source parent's place in `sources` is also its copy's place in `copies`, as
                // both lists grow in step. For a root with children A and B, where A has a child
                // C, the list is root, A, C, B; C's parent is found at 1, so the copy of C hangs
                // under copies[1].
                auto at = std::find(sources.begin(), sources.end(), sourceParent) - sources.begin();
                Transform& p = copies[static_cast<std::size_t>(at)]->m_Transform;
                copy->m_Transform.m_Parent = &p;
                p.m_Children.push_back(&copy->m_Transform);
            }
            for (const auto& c : s.m_Components) {
                // A component can be destroyed but not yet removed from its object's list; it must
                // not come back to life in the copy.
                if (c->m_Destroyed) continue;
                Component* k = c->m_Cloner(*c);
                k->m_Owner = copy;
                copy->m_Components.emplace_back(k);
                if (c.get() == wanted && counterpart) *counterpart = k;
            }
        }
    }
    SceneObject* root = copies.front();
    if (parent) {
        root->m_Transform.m_Parent = parent;
        parent->m_Children.push_back(&root->m_Transform);
    }
    // The links were set by hand, so each copy is marked here to work out its world pose afresh
    // instead of using a cached one.
    for (SceneObject* c : copies) c->m_Transform.m_WorldDirty = true;
    // The pose is applied after the parent is linked, since SetPositionAndRotation takes world
    // values and must turn them into local ones against that parent.
    if (position && rotation) root->m_Transform.SetPositionAndRotation(*position, *rotation);
    else root->m_Transform.MarkWorldDirty();
    // Created handlers run now and may destroy the copy at once: hand back none then.
    const Ref<SceneObject> copy(root);
    // Held as a Ref for the same reason as the root: a handler may destroy just this component,
    // and the caller then gets null instead of a stale pointer.
    const Ref<Component> wantedCopy(counterpart ? *counterpart : nullptr);
    root->RefreshActiveInHierarchy();
    if (counterpart) *counterpart = wantedCopy.get();
    return copy.get();
}

// Destruction is put off to the end of the frame, so the object stays usable until then. With a
// delay it waits on the game clock, which follows the time scale: a delay of 2 at half speed takes
// about 4 real seconds. An object already queued isn't queued twice.
void World::Destroy(SceneObject* object, float delay) {
    if (!object || object->m_Destroyed) return;
    if (delay > 0.0f) {
        m_DelayedDestroy.push_back({Ref<SceneObject>(object), m_GameClock + delay});
        return;
    }
    if (object->m_DestroyQueued) return;
    object->m_DestroyQueued = true;
    m_DestroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (component && !component->m_Destroyed) m_ComponentDestroyQueue.emplace_back(component);
}

// Takes live components of the subtree out of play while the objects still exist. DestroyImmediate
// finishes this for the whole tree before the first OnDestroyed, so disable handlers can still
// reach their neighbours.
void World::DisableTree(SceneObject& object) {
    // By index, with the size read anew each time, because OnDisabled may add components and
    // invalidate iterators.
    for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
        Component& c = *object.m_Components[i];
        if (c.m_Live) ComponentLeftLive(c, true);
    }
    // A copy of the list, since handlers may attach or detach children during the walk.
    const auto children = object.m_Transform.children();
    for (Transform* child : children) DisableTree(child->object());
}

void World::DestroyTree(SceneObject& object) {
    // Set before any handler runs, so that a handler calling DestroyImmediate on this object
    // returns at once instead of starting over.
    object.m_Destroyed = true;
    object.m_ActiveInHierarchy = false;
    const auto children = object.m_Transform.children();
    for (Transform* child : children) DestroyTree(child->object());
    for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
        Component& c = *object.m_Components[i];
        if (c.m_Destroyed) continue;
        StopRoutines(c);
        c.m_Destroyed = true;
        // OnDestroyed pairs with OnCreated: a component whose object was never activated hasn't
        // been created and gets neither.
        if (c.m_Created) c.OnDestroyed();
    }
}

// Runs all handlers first, then unlinks the tree from its parent, then hands each object to
// FreeObject. The memory itself lives on until FreeDead, so a component may destroy its own object
// from within one of its methods.
void World::DestroyImmediate(SceneObject* object) {
    if (!object || object->m_Destroyed) return;
    Ref<SceneObject> keep(object);
    DisableTree(*object);
    if (!keep) return;  // a disable handler destroyed it already
    DestroyTree(*object);
    if (!keep) return;
    if (Transform* p = object->m_Transform.m_Parent) {
        std::erase(p->m_Children, &object->m_Transform);
        object->m_Transform.m_Parent = nullptr;
    }
    // Free the subtree, children first.
    std::vector<SceneObject*> tree;
    CollectTree(*object, tree);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) FreeObject(*it);
}

// Removes the object from every list that points at it, then parks it in m_DeadObjects.
void World::FreeObject(SceneObject* object) {
    if (object->m_Tag != "Untagged") {
        auto it = m_TagIndex.find(object->m_Tag);
        if (it != m_TagIndex.end()) std::erase(it->second, object);
    }
    for (auto& c : object->m_Components) {
        if (c->m_LiveIndex >= 0) {
            // Nulled, not erased: Step may be walking m_Live by index, and shifting the entries
            // would make it skip a component. CompactLive closes the holes later.
            m_Live[static_cast<std::size_t>(c->m_LiveIndex)] = nullptr;
            m_LiveHoles = true;
        }
    }
    object->m_Transform.m_Children.clear();
    object->m_Transform.m_Parent = nullptr;
    // swap-remove from the object list
    std::size_t index = static_cast<std::size_t>(object->m_WorldIndex);
    std::unique_ptr<SceneObject> owned = std::move(m_Objects[index]);
    // The last object takes over the freed place and its index is corrected. Freeing index 1 of 4
    // moves object 3 to index 1 and leaves three. When the freed object is the last one there is
    // nothing to move.
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_WorldIndex = static_cast<int>(index);
    }
    m_Objects.pop_back();
    // From here on Refs to the object give null, though its memory is still there.
    owned->ReleaseIdentities();
    m_DeadObjects.push_back(std::move(owned));
}

void World::FreeDead() {
    // Freeing may run destructors that destroy more; take them in rounds.
    while (!m_DeadComponents.empty() || !m_DeadObjects.empty()) {
        // Moved into a local first, so that a destructor which adds to the dead list doesn't
        // change the vector being cleared.
        auto components = std::move(m_DeadComponents);
        m_DeadComponents.clear();
        components.clear();
        auto objects = std::move(m_DeadObjects);
        m_DeadObjects.clear();
        objects.clear();
    }
}

void World::DestroyImmediate(Component* component) {
    if (!component || component->m_Destroyed) return;
    Ref<Component> keep(component);
    // Passes false because the object itself isn't going inactive; the routines are stopped
    // explicitly below.
    if (component->m_Live) ComponentLeftLive(*component, false);
    if (!keep) return;
    StopRoutines(*component);
    component->m_Destroyed = true;
    if (component->m_Created) component->OnDestroyed();
    if (!keep) return;
    // ComponentLeftLive has already reset this index, so it is set only if a handler made the
    // component live again in the meantime.
    if (component->m_LiveIndex >= 0) {
        m_Live[static_cast<std::size_t>(component->m_LiveIndex)] = nullptr;
        m_LiveHoles = true;
    }
    auto& list = component->m_Owner->m_Components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        component->ReleaseIdentity();
        m_DeadComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::MarkSurvivesLoads(SceneObject* object) {
    if (!object) return;
    // DoLoadScene checks the flag on roots only, so marking a child would have no effect; the mark
    // goes to the top of its tree.
    SceneObject* root = object;
    while (root->parent()) root = root->parent();
    if (root != object) Log::Warning("Only a root object can survive scene loads; keeping {0}'s root {1}", object->name(), root->name());
    root->m_SurvivesLoads = true;
}

void World::ProcessDestroyQueue() {
    if (!m_DelayedDestroy.empty()) {
        for (auto& d : m_DelayedDestroy) {
            if (d.at <= m_GameClock) {
                if (SceneObject* o = d.object.get()) Destroy(o);
                // An emptied Ref marks the entry as dealt with, and the erase_if below removes it.
                // Erasing here would break the loop.
                d.object.reset();
            }
        }
        std::erase_if(m_DelayedDestroy, [](const Delayed& d) { return d.object.id().IsNone(); });
    }
    // A destroy handler may queue more; take them in rounds.
    while (!m_DestroyQueue.empty() || !m_ComponentDestroyQueue.empty()) {
        // The queue is taken over before it is walked, since destroy handlers may append to it;
        // what they add is handled in the next round. Refs that went null in the meantime are
        // skipped.
        auto components = std::move(m_ComponentDestroyQueue);
        m_ComponentDestroyQueue.clear();
        for (auto& ref : components) {
            if (Component* c = ref.get()) DestroyImmediate(c);
        }
        auto objects = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.get()) DestroyImmediate(o);
        }
    }
}

// Called with the new tag already in m_Tag and the previous one passed in. Untagged objects are
// kept out of the index, so searching for that tag finds nothing.
void World::IndexTag(SceneObject& object, const std::string& oldTag) {
    if (object.m_IsTemplate) return;
    if (oldTag != "Untagged") {
        auto it = m_TagIndex.find(oldTag);
        if (it != m_TagIndex.end()) std::erase(it->second, &object);
    }
    if (object.m_Tag == "Untagged") return;
    auto [bucket, made] = m_TagIndex.try_emplace(object.m_Tag);
    // Room for a battle's worth of missiles or fighters, so tagging one in flight never grows it.
    if (made) bucket->second.reserve(kTagBucketRoom);
    bucket->second.push_back(&object);
}

// A list with room set aside, meant to be kept and passed to the two-argument FindObjectsWithTag,
// which clears it but keeps its capacity.
std::vector<SceneObject*> World::TagSearchList() {
    std::vector<SceneObject*> list;
    list.reserve(kTagBucketRoom);
    return list;
}

void World::ReserveTag(const std::string& tag) {
    if (tag.empty() || tag == "Untagged") return;
    std::vector<SceneObject*>& bucket = m_TagIndex[tag];
    if (bucket.capacity() < kTagBucketRoom) bucket.reserve(kTagBucketRoom);
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    FindObjectsWithTag(tag, out);
    return out;
}

void World::FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    out.clear();
    auto it = m_TagIndex.find(std::string(tag));
    if (it == m_TagIndex.end()) return;
    for (SceneObject* o : it->second) {
        // The index also holds inactive objects, so activity is checked at search time and
        // switching an object on or off needs no change to the index.
        if (o->m_ActiveInHierarchy && !o->m_Destroyed) out.push_back(o);
    }
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    auto it = m_TagIndex.find(std::string(tag));
    if (it == m_TagIndex.end()) return nullptr;
    for (SceneObject* o : it->second) {
        if (o->m_ActiveInHierarchy && !o->m_Destroyed) return o;
    }
    return nullptr;
}

// Walks all objects, so the cost grows with the scene. If several share a name, the first in
// m_Objects wins, and that needn't be the oldest, because FreeObject moves the last object into
// freed places.
SceneObject* World::Find(std::string_view name) const {
    for (const auto& o : m_Objects) {
        if (o->m_ActiveInHierarchy && !o->m_Destroyed && o->m_Name == name) return o.get();
    }
    return nullptr;
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(std::count_if(m_Objects.begin(), m_Objects.end(),
        [](const auto& o) { return !o->m_Destroyed && !o->inTemplate(); }));
}

// ---------------------------------------------------------------- state digest

// Objects in the world's own order: it follows creation and destruction, which a replay
// repeats, so two runs that made or destroyed things differently differ here too.
void World::AddToDigest(StateDigest& digest) const {
    // The digest depends on the order of the Add calls as well as on the values, so two runs can
    // be compared only if both were digested by the same sequence.
    digest.Add(m_ActiveScene);
    for (const auto& o : m_Objects) {
        if (o->m_Destroyed || o->inTemplate()) continue;
        const SceneObject& object = *o;
        digest.Add(object.m_Name);
        digest.Add(object.m_Tag);
        digest.Add(object.m_Layer);
        digest.Add(object.m_ActiveSelf);
        digest.Add(object.m_Transform.position());
        digest.Add(object.m_Transform.rotation());
        digest.Add(object.m_Transform.localScale());
        // Ids are left out: they depend on what ran before in the process, not on the run.
        digest.Add(object.parent() ? object.parent()->m_WorldIndex : -1);
        for (const auto& c : object.m_Components) {
            if (c->m_Destroyed) continue;
            digest.Add(c->TypeName());
            digest.Add(c->m_Enabled);
            c->AddToDigest(digest);
        }
    }
    for (const auto& system : m_Systems) system->AddToDigest(digest);
    digest.Add(m_FrameCount);
    digest.Add(m_GameClock);
    digest.Add(m_FixedClock);
    digest.Add(m_RealTime);
    digest.Add(m_TimeScale);
    Random::AddToDigest(digest);
}

// ---------------------------------------------------------------- lifecycle

void World::ComponentCreated(Component& c) {
    // Set before the handler, so that a component destroyed from within its own OnCreated still
    // gets OnDestroyed.
    c.m_Created = true;
    c.OnCreated();
}

void World::ComponentBecameLive(Component& c) {
    c.m_Live = true;
    // m_LiveIndex is the component's place in m_Live, or negative when it has none. CompactLive
    // must rewrite it whenever entries move.
    c.m_LiveIndex = static_cast<int>(m_Live.size());
    m_Live.push_back(&c);
    // Starting happens once in a component's life, and m_StartQueued prevents a second entry when
    // it is switched off and on before RunStarts. If it is off when its turn comes, the flag is
    // cleared without a start, and the next enabling queues it again.
    if (!c.m_Started && !c.m_StartQueued) {
        c.m_StartQueued = true;
        m_StartQueue.emplace_back(&c);
    }
    c.OnEnabled();
}

void World::ComponentLeftLive(Component& c, bool byHierarchy) {
    c.m_Live = false;
    if (c.m_LiveIndex >= 0) {
        m_Live[static_cast<std::size_t>(c.m_LiveIndex)] = nullptr;
        c.m_LiveIndex = -1;
        m_LiveHoles = true;
    }
    // Routines belong to the active object: they end when the hierarchy goes inactive, but go on
    // when only the component is disabled. RunRoutines follows the same rule and looks at the
    // object, not at the component's enabled state.
    if (byHierarchy) StopRoutines(c);
    c.OnDisabled();
}

void World::RunStarts() {
    while (!m_StartQueue.empty()) {
        // Swapping lets handlers queue new starts while the batch is walked, and both vectors keep
        // their capacity. The outer loop goes on until no start has queued another.
        m_StartBatch.swap(m_StartQueue);
        for (auto& ref : m_StartBatch) {
            Component* c = ref.get();
            if (!c) continue;
            c->m_StartQueued = false;
            if (c->m_Live && !c->m_Started && !c->m_Destroyed) {
                c->m_Started = true;
                c->OnStarted();
            }
        }
        m_StartBatch.clear();
    }
}

// Switches an inactive object on and off again so that its creation and start handlers run ahead
// of time. Under an inactive parent it couldn't become active, so nothing is done.
void World::Prewarm(SceneObject& object) {
    if (object.activeSelf() || object.inTemplate()) return;
    const SceneObject* parent = object.parent();
    if (parent && !parent->activeInHierarchy()) return;
    object.SetActive(true);
    StartTree(object);
    object.SetActive(false);
}

void World::StartTree(SceneObject& object) {
    // As RunStarts does; the queue entries left behind find their components started.
    for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
        Component* c = object.m_Components[i].get();
        if (c->m_Live && !c->m_Started && !c->m_Destroyed) {
            c->m_Started = true;
            c->OnStarted();
        }
    }
    // Index loop: a start may add children.
    for (std::size_t i = 0; i < object.transform().children().size(); ++i)
        StartTree(object.transform().children()[i]->object());
}

// Moves the remaining components down over the holes in their old order: A, null, B becomes A, B,
// and B's index drops from 2 to 1. It must not run while Step is walking m_Live.
void World::CompactLive() {
    if (!m_LiveHoles) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_Live.size(); ++i) {
        if (Component* c = m_Live[i]) {
            c->m_LiveIndex = static_cast<int>(out);
            m_Live[out++] = c;
        }
    }
    m_Live.resize(out);
    m_LiveHoles = false;
}

// ---------------------------------------------------------------- frame loop

void World::Step(float dt) {
    if (dt < 0) dt = 0;
    ++m_FrameCount;
    // Real time takes the full dt, without the frame limit or the time scale.
    m_RealTime += dt;
    m_UnscaledFrameTime = dt;
    // What worker threads handed back (finished downloads and requests) runs before anything
    // else of the frame, so the frame sees its results.
    Continuations::RunPending();
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnFrameBegin(*this);

    // The frame is capped first and scaled after: with a limit of 0.1 and a time scale of 0.5, a
    // dt of 0.4 advances the game by 0.05.
    const double scaled = static_cast<double>(std::min(dt, m_MaxFrameTime)) * m_TimeScale;
    m_Accumulator += scaled;
    m_StepsLastFrame = 0;
    // Runs as many whole steps as fit and carries the rest over: with a step of 0.02, a frame of
    // 0.05 gives two steps and leaves 0.01. The small tolerance keeps rounding from delaying a
    // step that is due. A handler that sets the time scale to zero ends the loop after the current
    // step.
    while (m_Accumulator >= m_StepTime - 1e-7 && m_TimeScale > 0) {
        if (m_StepsLastFrame == kMaxStepsPerFrame) {  // far behind: drop the rest
            m_Accumulator = 0;
            break;
        }
        m_InFixedStep = true;
        m_FixedClock += m_StepTime;
        RunStarts();
        // The count is fixed before the pass, so components that go live during it are left for a
        // later one; those that leave turn into null slots.
        const std::size_t count = m_Live.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* c = m_Live[i]) c->OnFixedUpdate();
        }
        for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnFixedStep(*this, m_StepTime);
        RunRoutines(true);
        m_InFixedStep = false;
        m_Accumulator -= m_StepTime;
        ++m_StepsLastFrame;
    }

    m_GameClock += scaled;
    // The tolerance in the loop may let a step run slightly early, which would leave the fixed
    // clock ahead of the game clock.
    if (m_FixedClock > m_GameClock) m_FixedClock = m_GameClock;
    m_FrameTime = static_cast<float>(scaled);
    RunStarts();
    std::size_t count = m_Live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = m_Live[i]) c->OnUpdate();
    }
    RunRoutines(false);
    count = m_Live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = m_Live[i]) c->OnLateUpdate();
    }
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnFrameEnd(*this);

    // Destruction comes first because it fills the dead lists and makes the holes that the next
    // calls clear up. The scene load comes last, once nothing is walking the lists.
    ProcessDestroyQueue();
    FreeDead();
    CompactLive();
    CompactRoutines();
    if (m_PendingScene >= 0) DoLoadScene(std::exchange(m_PendingScene, -1));
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames && !m_QuitCode; ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
    // Rounds to the nearest whole number of frames: 1 second at 0.3 is 3.33, plus a half 3.83, so
    // 3 frames.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    StepFrames(frames, dt);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    // Routines run only on active objects, and RunRoutines would end this one at its next pass
    // anyway.
    if (!owner.m_Owner || !owner.m_Owner->activeInHierarchy() || owner.m_Destroyed) {
        Log::Warning("Routine couldn't be started because the object {0} is inactive",
                     owner.m_Owner ? owner.m_Owner->name() : std::string("?"));
        return {};
    }
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    std::uint32_t id = AddRoutine(Ref<Component>(&owner), handle);
    RoutineSlot* slot = FindRoutine(id);
    // The routine runs at once up to its first wait. One that ends before waiting gives an empty
    // handle, as nothing is left to stop.
    if (!ResumeRoutine(*slot)) return {};
    return {id};
}

std::uint32_t World::AddRoutine(Ref<Component> owner, Routine::Handle handle) {
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = ++m_NextRoutineId;
    slot->handle = handle;
    slot->owner = owner;
    // Slots are held by pointer, so this address stays good in m_RoutineById, and for a
    // ResumeRoutine in progress, while m_Routines grows.
    RoutineSlot* raw = slot.get();
    m_Routines.push_back(std::move(slot));
    m_RoutineById[raw->id] = raw;
    return raw->id;
}

World::RoutineSlot* World::FindRoutine(std::uint32_t id) const {
    auto it = m_RoutineById.find(id);
    return it == m_RoutineById.end() ? nullptr : it->second;
}

bool World::ResumeRoutine(RoutineSlot& slot) {
    if (slot.finished) return false;
    // Resuming can nest: a routine that awaits another resumes it from inside its own run. The
    // previous value is put back so that the outer routine is the current one again afterwards.
    RoutineSlot* previous = std::exchange(m_ResumingRoutine, &slot);
    slot.running = true;
    slot.handle.resume();
    slot.running = false;
    m_ResumingRoutine = previous;
    if (slot.stopRequested || slot.handle.done()) {
        FinishRoutine(slot);
        return false;
    }
    RoutineWait& w = slot.handle.promise().wait;
    // A wait is stored as a length and turned into a deadline once, after the routine suspends: 2
    // seconds asked for at clock 10 becomes 12. The armed flag keeps the clock from being added
    // twice.
    if (!w.armed) {
        w.armed = true;
        if (w.kind == RoutineWait::Kind::Seconds) w.until += m_GameClock;
        else if (w.kind == RoutineWait::Kind::RealSeconds) w.until += m_RealTime;
        else if (w.kind == RoutineWait::Kind::Frames) w.frame = m_FrameCount + 1;
    }
    return true;
}

void World::FinishRoutine(RoutineSlot& slot) {
    if (slot.finished) return;
    slot.finished = true;
    // A coroutine may be destroyed only while suspended, so here the request is just noted and
    // ResumeRoutine finishes the job once control returns.
    if (slot.running) {  // stopped from inside itself: freed when it suspends
        slot.stopRequested = true;
        slot.finished = false;
        return;
    }
    slot.handle.destroy();
    slot.handle = {};
    // Removing the id is also what wakes a waiting parent: RunRoutines takes a child that
    // FindRoutine no longer finds as ended.
    m_RoutineById.erase(slot.id);
}

// Starts the child under the same owner as the awaiting routine, so stopping the owner's routines
// ends both. Returning false resumes the parent at once, without waiting for a later pass;
// returning true leaves it suspended on the child's id.
bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    World* world = World::Current();
    World::RoutineSlot* parentSlot = world->m_ResumingRoutine;
    Ref<Component> owner = parentSlot ? parentSlot->owner : Ref<Component>();
    std::uint32_t id = world->AddRoutine(owner, child);
    World::RoutineSlot* slot = world->FindRoutine(id);
    if (!world->ResumeRoutine(*slot)) return false;  // ended at once: carry on
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.child = id;
    w.armed = true;
    parent.promise().wait = std::move(w);
    return true;
}

void World::StopRoutine(RoutineHandle handle) {
    RoutineSlot* slot = FindRoutine(handle.id);
    while (slot) {
        RoutineSlot* child = nullptr;
        if (slot->handle && !slot->running) {
            const RoutineWait& w = slot->handle.promise().wait;
            // The child's id is read before FinishRoutine destroys the promise that holds it. The
            // loop then follows the chain down, so stopping an outer routine also stops the one it
            // waits for.
            if (w.kind == RoutineWait::Kind::Child) child = FindRoutine(w.child);
        }
        FinishRoutine(*slot);
        slot = child;
    }
}

void World::StopRoutines(Component& owner) {
    for (std::size_t i = 0; i < m_Routines.size(); ++i) {
        RoutineSlot& slot = *m_Routines[i];
        // Ids are compared, not pointers, so a slot whose owner is gone does no harm.
        if (!slot.finished && slot.owner.id() == owner.id()) FinishRoutine(slot);
    }
}

void World::RunRoutines(bool fixedStep) {
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next one.
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = *m_Routines[i];
        if (slot.finished || slot.running) continue;
        Component* owner = slot.owner.get();
        // The owner is checked before the wait, so a routine whose object went away or inactive
        // ends here without being resumed again.
        if (!owner || owner->m_Destroyed || !owner->m_Owner->activeInHierarchy()) {
            FinishRoutine(slot);
            continue;
        }
        RoutineWait& w = slot.handle.promise().wait;
        bool wake = false;
        switch (w.kind) {
            case RoutineWait::Kind::FixedStep: wake = fixedStep; break;
            case RoutineWait::Kind::Seconds: wake = !fixedStep && m_GameClock >= w.until - 1e-9; break;
            case RoutineWait::Kind::RealSeconds: wake = !fixedStep && m_RealTime >= w.until - 1e-9; break;
            case RoutineWait::Kind::Frames: wake = !fixedStep && m_FrameCount >= w.frame; break;
            case RoutineWait::Kind::Until: wake = !fixedStep && (!w.predicate || w.predicate()); break;
            // A child's slot always comes after its parent's, so when the child ends in this pass
            // its parent has already been checked and carries on in the next frame.
            case RoutineWait::Kind::Child: wake = !fixedStep && !FindRoutine(w.child); break;
            case RoutineWait::Kind::None: wake = !fixedStep; break;
        }
        if (wake) ResumeRoutine(slot);
    }
}

void World::CompactRoutines() {
    for (auto& slot : m_Routines) {
        if (slot->stopRequested && !slot->running && !slot->finished) {
            slot->stopRequested = false;
            FinishRoutine(*slot);
        }
    }
    // The only place where slots leave m_Routines before the world is destroyed, which keeps
    // indices and slot references valid during the passes of a frame.
    std::erase_if(m_Routines, [](const auto& s) { return s->finished; });
}

std::size_t World::runningRoutines() const {
    return static_cast<std::size_t>(std::count_if(m_Routines.begin(), m_Routines.end(),
        [](const auto& s) { return !s->finished; }));
}

}  // namespace sf

// The running game: the loaded scene's objects, templates, survivors of scene loads, the
// frame loop, time, timed routines and the world systems (input, physics, audio, drawing).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace sf {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to; the newest world made, until another is made current.
    static World* Current();
    void MakeCurrent();

    // --- Scenes: built by a function registered under a name; build index = registration order.
    using SceneBuilder = std::function<void(World&)>;
    // A command-line setting (`--set key=value`) a scene reads as it builds. `check` says what
    // is wrong with a value (empty: nothing), so a bad one stops the run before it starts.
    struct SceneSetting {
        std::string key;
        std::function<std::string(const std::string& value)> check;
    };
    void RegisterScene(std::string name, SceneBuilder build, std::vector<SceneSetting> settings = {});
    bool HasScene(std::string_view name) const;
    // The settings the scene declared; none for a scene not registered.
    const std::vector<SceneSetting>& SceneSettings(std::string_view name) const;
    // The settings bag scene builders read: kept across scene loads, the last value set wins.
    void SetSetting(std::string key, std::string value);
    std::optional<std::string> Setting(std::string_view key) const;
    const std::vector<std::string>& sceneNames() const { return m_SceneNames; }
    // Loads at the end of this frame: every object not surviving loads goes, the builder runs.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Loads at once (start-up and tests).
    bool LoadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return m_ActiveScene; }
    int activeSceneIndex() const;

    // --- Objects
    SceneObject* CreateObject(std::string name = "Object", SceneObject* parent = nullptr);
    // An inactive tree kept for the run; its components never run, its copies do.
    SceneObject* CreateTemplate(std::string name);
    SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(SceneObject& original, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    template <class T>
    T* Instantiate(T& component, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(T& component, Transform* parent = nullptr);

    // At the end of the frame (or after `delay` seconds of game time).
    void Destroy(SceneObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    // At once: disabled, destroyed, freed.
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);
    // Keeps the object's tree (its root) across scene loads.
    void MarkSurvivesLoads(SceneObject* object);
    // Lives through an inactive object's first moments now: switched on (created, enabled),
    // its tree's components started, switched off again; no frame update runs. What a pool
    // does while the scene loads, so that the first hand-out in the middle of a battle finds
    // its copy built like one that came back. Does nothing to an active object, a template,
    // or one under an inactive parent.
    void Prewarm(SceneObject& object);

    // --- Lookups (templates are never found; inactive objects only when asked)
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    // The same into `out` (cleared first): once `out` has grown, a per-frame search allocates nothing.
    void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    // An empty list for the search above with room for all a tag's index entry holds before
    // it grows (a battle's missiles or fighters), so not even the first crowded frame grows it.
    static std::vector<SceneObject*> TagSearchList();
    SceneObject* FindWithTag(std::string_view tag) const;
    // Makes the index entry for a tag objects will only take later (a missile's tag once it is
    // launched), while the scene loads: the first object tagged with it mid-battle then
    // allocates nothing.
    void ReserveTag(const std::string& tag);
    SceneObject* Find(std::string_view name) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    std::size_t objectCount() const;  // scene objects and survivors, not templates

    // --- Frame loop
    // One frame of `dt` unscaled seconds: input, physics steps, updates, routines, late
    // updates, drawing, then destruction and scene loading.
    void Step(float dt);
    void StepFrames(int frames, float dt);
    void StepSeconds(float seconds, float dt);
    void RequestQuit(int code = 0) { m_QuitCode = code; }
    std::optional<int> quitRequested() const { return m_QuitCode; }

    // --- Time (see Time.h for the game's view)
    float gameTime() const;
    float frameTime() const { return m_InFixedStep ? m_StepTime : m_FrameTime; }
    float unscaledFrameTime() const { return m_UnscaledFrameTime; }
    float stepTime() const { return m_StepTime; }
    void SetStepTime(float seconds) { m_StepTime = seconds > 0 ? seconds : m_StepTime; }
    float timeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale < 0 ? 0 : scale; }
    double realTime() const { return m_RealTime; }
    std::uint64_t frameCount() const { return m_FrameCount; }
    bool inFixedStep() const { return m_InFixedStep; }
    int fixedStepsLastFrame() const { return m_StepsLastFrame; }

    // --- State digest: every scene object (name, tag, layer, activity, world position and
    // rotation, scale, its components' kinds, enabled flags and own values), every system's
    // values, the clocks and the random source. Templates are left out: they are set-up,
    // not state.
    void AddToDigest(StateDigest& digest) const;

    // --- Systems
    template <class T> T& System();
    template <class T> T* FindSystem() const;

    // --- Routines (components start them; see Component::StartRoutine)
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(Component& owner);
    std::size_t runningRoutines() const;

private:
    friend class SceneObject;
    friend class Component;
    friend struct Routine::ChildAwaiter;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
        std::vector<SceneSetting> settings;
    };
    struct RoutineSlot {
        std::uint32_t id = 0;
        Routine::Handle handle;
        Ref<Component> owner;
        bool running = false;
        bool finished = false;
        bool stopRequested = false;
    };

    // Lifecycle plumbing
    void Register(SceneObject* object);
    void ComponentCreated(Component& c);
    void ComponentBecameLive(Component& c);
    void ComponentLeftLive(Component& c, bool byHierarchy);
    void RunStarts();
    void StartTree(SceneObject& object);
    void DisableTree(SceneObject& object);
    void DestroyTree(SceneObject& object);
    void FreeObject(SceneObject* object);
    void ProcessDestroyQueue();
    void CompactLive();
    void DoLoadScene(int index);
    void IndexTag(SceneObject& object, const std::string& oldTag);
    SceneObject* CopyTree(SceneObject& original, Transform* parent, const Vec3* position, const Quat* rotation,
                          const Component* wanted, Component** counterpart);

    // Routines plumbing
    std::uint32_t AddRoutine(Ref<Component> owner, Routine::Handle handle);
    bool ResumeRoutine(RoutineSlot& slot);  // false once it has ended
    void FinishRoutine(RoutineSlot& slot);
    void RunRoutines(bool fixedStep);
    RoutineSlot* FindRoutine(std::uint32_t id) const;
    void CompactRoutines();

    std::vector<SceneEntry> m_Scenes;
    std::vector<std::string> m_SceneNames;
    std::string m_ActiveScene;
    int m_PendingScene = -1;
    std::vector<std::pair<std::string, std::string>> m_Settings;

    std::vector<std::unique_ptr<SceneObject>> m_Objects;
    std::vector<Component*> m_Live;  // enabled components of active objects, in enable order; holes are null
    bool m_LiveHoles = false;
    std::vector<Ref<Component>> m_StartQueue, m_StartBatch;
    std::vector<Ref<SceneObject>> m_DestroyQueue;
    // Destroyed objects and components whose memory is freed at the end of the frame, so a
    // callback that destroys its own object can still return through it.
    std::vector<std::unique_ptr<SceneObject>> m_DeadObjects;
    std::vector<std::unique_ptr<Component>> m_DeadComponents;
    void FreeDead();
    std::vector<Ref<Component>> m_ComponentDestroyQueue;
    struct Delayed {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<Delayed> m_DelayedDestroy;
    std::unordered_map<std::string, std::vector<SceneObject*>> m_TagIndex;

    std::vector<std::unique_ptr<RoutineSlot>> m_Routines;
    std::unordered_map<std::uint32_t, RoutineSlot*> m_RoutineById;
    std::uint32_t m_NextRoutineId = 0;
    RoutineSlot* m_ResumingRoutine = nullptr;

    std::vector<std::unique_ptr<WorldSystem>> m_Systems;

    double m_GameClock = 0;     // scaled seconds since the world started
    double m_FixedClock = 0;    // the same, advanced by physics steps
    double m_SceneStart = 0;
    double m_Accumulator = 0;
    double m_RealTime = 0;
    float m_FrameTime = 0;
    float m_UnscaledFrameTime = 0;
    float m_StepTime = 0.02f;
    float m_TimeScale = 1.0f;
    float m_MaxFrameTime = 1.0f / 3.0f;
    std::uint64_t m_FrameCount = 0;
    bool m_InFixedStep = false;
    int m_StepsLastFrame = 0;
    std::optional<int> m_QuitCode;
};

// Shorthands for game code, on the current world.
inline SceneObject* Instantiate(SceneObject& original, const Vec3& position, const Quat& rotation,
                                Transform* parent = nullptr) {
    return World::Current()->Instantiate(original, position, rotation, parent);
}
inline SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr) {
    return World::Current()->Instantiate(original, parent);
}
inline void Destroy(SceneObject* object, float delay = 0.0f) { World::Current()->Destroy(object, delay); }
inline void Destroy(Component* component) { World::Current()->Destroy(component); }
inline void DestroyImmediate(SceneObject* object) { World::Current()->DestroyImmediate(object); }

// --- templates

template <class T>
T* World::Instantiate(T& component, const Vec3& position, const Quat& rotation, Transform* parent) {
    Component* counterpart = nullptr;
    CopyTree(component.object(), parent, &position, &rotation, &component, &counterpart);
    return static_cast<T*>(counterpart);
}

template <class T>
T* World::Instantiate(T& component, Transform* parent) {
    Component* counterpart = nullptr;
    CopyTree(component.object(), parent, nullptr, nullptr, &component, &counterpart);
    return static_cast<T*>(counterpart);
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : m_Objects) {
        if (o->m_Destroyed || o->inTemplate()) continue;
        if (!includeInactive && !o->m_ActiveInHierarchy) continue;
        for (const auto& c : o->m_Components) {
            if (c->m_Destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : m_Objects) {
        if (o->m_Destroyed || o->inTemplate()) continue;
        if (!includeInactive && !o->m_ActiveInHierarchy) continue;
        for (const auto& c : o->m_Components) {
            if (c->m_Destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

template <class T> T& World::System() {
    if (T* found = FindSystem<T>()) return *found;
    auto system = std::make_unique<T>(*this);
    T* raw = system.get();
    auto at = m_Systems.begin();
    while (at != m_Systems.end() && (*at)->Order() <= raw->Order()) ++at;
    m_Systems.insert(at, std::move(system));
    return *raw;
}

template <class T> T* World::FindSystem() const {
    for (const auto& s : m_Systems) {
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
}

}  // namespace sf

// Plays an object's animation clips as a state machine driven by named parameters. Each
// layer has named states, each with a clip, and transitions between them on parameter
// conditions, after an exit time, or both; a transition from "any state" can be taken from
// wherever the layer is. Layers run side by side (a door and a pylon at once); a later layer
// wins where two animate the same property.
//
// Each frame update, per layer: the first transition that holds is taken (any-state ones
// first, then the current state's in the order added) and the triggers it tested are
// consumed; then the state's time advances by the frame time (scaled: a paused game holds
// its animations), the clip's events passed on the way call their operations (see
// AnimationEventRegistry) and the clip's pose is written to the transforms.
//
//   auto* anim = model->AddComponent<AnimationController>();
//   anim->AddTrigger("OpenSpecialMissileDoor");
//   anim->AddState("Closed", closedClip);
//   anim->AddState("Opening", openClip);
//   anim->AddState("Open", openedClip);
//   anim->AddTransition("Closed", "Opening").WhenTrigger("OpenSpecialMissileDoor");
//   anim->AddTransition("Opening", "Open").WithExitTime(1.0f);
//
// Enabling the controller starts every layer over in its default state (the first added,
// unless set) with the parameters at their defaults.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Transform;

class AnimationController : public Component {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };

    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;        // normalised time of the state it leaves
        float offset = 0;          // normalised time it enters the next state at
        bool canTransitionToSelf = true;  // any-state transitions only

        Transition& WhenTrigger(std::string trigger);
        Transition& WhenBool(std::string parameter, bool value);
        Transition& When(std::string parameter, ConditionMode mode, float threshold = 0);
        Transition& WithExitTime(float normalisedTime);
        Transition& StartingAt(float normalisedTime);
    };

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // none: a state that only waits
        float speed = 1;
    };

    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::string defaultState;
    };

    AnimationController();
    AnimationController(const AnimationController&) = default;

    float speed = 1;  // all layers

    // --- building (settings: copies made by Instantiate carry them). References returned
    // last until the next state or transition is added to the layer.
    int AddLayer(std::string name);  // layer 0, "Base", is there from the start
    int layerCount() const { return static_cast<int>(m_Layers.size()); }
    State& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer = 0);
    void SetDefaultState(std::string name, int layer = 0);
    Transition& AddTransition(std::string from, std::string to, int layer = 0);
    Transition& AddAnyStateTransition(std::string to, int layer = 0);

    void AddParameter(std::string name, ParameterType type, float defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false) { AddParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f); }
    void AddTrigger(std::string name) { AddParameter(std::move(name), ParameterType::Trigger); }
    void AddFloat(std::string name, float defaultValue = 0) { AddParameter(std::move(name), ParameterType::Float, defaultValue); }
    void AddInt(std::string name, int defaultValue = 0) { AddParameter(std::move(name), ParameterType::Int, static_cast<float>(defaultValue)); }
    bool HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }

    // --- parameters (an unknown name or a wrong type is logged and ignored)
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Set until a transition that tests it is taken, or reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // --- playing
    // Plays the state from the start (or from `normalisedTime`), in the given layer or in the
    // first layer that has a state of that name.
    void Play(std::string_view state, int layer = -1, float normalisedTime = 0);
    const std::string& currentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return currentStateName(layer) == state; }
    // Time in the current state over its clip's length: 0 at entry, 1 at the clip's end, and
    // on past 1 (looping clips count their loops). A state without a clip lasts one second.
    float normalisedTime(int layer = 0) const;

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    struct Parameter {
        std::string name;
        ParameterType type;
        float value;
        float defaultValue;
    };
    struct LayerRun {
        int state = -1;
        float time = 0;
        bool justEntered = false;
        std::vector<Ref<Transform>> bindings;  // one per curve of the state's clip
    };
    struct PendingPlay {
        std::string state;
        int layer;
        float normalisedTime;
    };
    struct FiredEvent {
        std::shared_ptr<const AnimationClip> clip;
        std::size_t index;
    };

    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    Parameter* Writable(std::string_view name, ParameterType type, const char* typeName);
    const Parameter* Readable(std::string_view name, ParameterType type, const char* typeName) const;
    int FindState(const Layer& layer, std::string_view name) const;
    bool Holds(const Condition& c) const;
    const Transition* ChooseTransition(int layerIndex) const;
    void Enter(int layerIndex, int state, float normalisedTime);
    void Advance(int layerIndex, float dt);
    void Sample(int layerIndex);
    void Validate();
    void DispatchEvents();
    static float EffectiveLength(const State& s);

    std::vector<Layer> m_Layers;
    std::vector<Parameter> m_Parameters;

    // run time
    std::vector<LayerRun> m_Run;
    std::optional<PendingPlay> m_PendingPlay;
    std::vector<FiredEvent> m_Fired;
    bool m_Validated = false;
};

}  // namespace sf

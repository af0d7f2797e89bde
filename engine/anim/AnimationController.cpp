/*
 * Plays named clips per layer as a state machine and writes their poses to transforms. The
 * building calls describe layers, states and transitions by name, while m_Run holds the playing
 * side by index, one entry per layer, and may be shorter than m_Layers until OnUpdate or Play
 * resizes it. OnEnabled resets that run data; OnUpdate then goes layer by layer, choosing a
 * transition, entering its target, advancing the time and sampling the clip. Events passed on the
 * way gather in m_Fired and go to the AnimationEventRegistry only after the last layer, because
 * handlers may call back into this class.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace sf {
namespace {

// A lasting object, since currentStateName returns a reference and needs something to refer to
// when no state is playing.
const std::string kNoState;
constexpr int kMaxLoopsPerFrame = 64;  // events of a tiny looping clip in a long frame

const char* ParameterTypeName(AnimationController::ParameterType type) {
    switch (type) {
        case AnimationController::ParameterType::Float: return "float";
        case AnimationController::ParameterType::Int: return "int";
        case AnimationController::ParameterType::Bool: return "bool";
        case AnimationController::ParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// ---------------------------------------------------------------- transitions

AnimationController::Transition& AnimationController::Transition::WhenTrigger(std::string trigger) {
    // A set trigger is stored as 1, so the test is the same as for a true bool. What differs is
    // that OnUpdate clears it once the transition is taken.
    return When(std::move(trigger), ConditionMode::If);
}

AnimationController::Transition& AnimationController::Transition::WhenBool(std::string parameter, bool value) {
    return When(std::move(parameter), value ? ConditionMode::If : ConditionMode::IfNot);
}

AnimationController::Transition& AnimationController::Transition::When(std::string parameter, ConditionMode mode,
                                                                       float threshold) {
    // Conditions add up: ChooseTransition wants every one of them to hold. An either-or needs two
    // transitions.
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimationController::Transition& AnimationController::Transition::WithExitTime(float normalisedTime) {
    hasExitTime = true;
    // Values above 1 are kept, because the time in a state counts on past the clip's end: 2.5 on a
    // looping clip of 2 seconds is met 5 seconds in, halfway through the third loop.
    exitTime = std::max(normalisedTime, 0.0f);
    return *this;
}

AnimationController::Transition& AnimationController::Transition::StartingAt(float normalisedTime) {
    // A share of the next state's length, not seconds: 0.25 enters a 2 second clip at 0.5 seconds.
    offset = std::max(normalisedTime, 0.0f);
    return *this;
}

// ---------------------------------------------------------------- building

AnimationController::AnimationController() { m_Layers.push_back({"Base", {}, {}, {}}); }

int AnimationController::AddLayer(std::string name) {
    m_Layers.push_back({std::move(name), {}, {}, {}});
    // Any change to the structure asks for a new Validate at the next update.
    m_Validated = false;
    return static_cast<int>(m_Layers.size()) - 1;
}

AnimationController::State& AnimationController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                           int layer) {
    // A layer out of range is clamped rather than refused: with two layers, 5 means layer 1 and -1
    // means layer 0. SetDefaultState and AddTransition do the same.
    layer = std::clamp(layer, 0, layerCount() - 1);
    Layer& l = m_Layers[static_cast<std::size_t>(layer)];
    // Must copy the name here, before it is moved into the state below.
    if (l.defaultState.empty()) l.defaultState = name;
    m_Validated = false;
    const int existing = FindState(l, name);
    if (existing >= 0) {
        Log::Warning("Animation state '{0}' is added twice to {1}; the second replaces the first", name, this->name());
        // Replacing in place keeps the state's index, which m_Run may be holding, and transitions
        // still reach it because they go by name. The speed returns to 1.
        l.states[static_cast<std::size_t>(existing)] = {std::move(name), std::move(clip), 1.0f};
        return l.states[static_cast<std::size_t>(existing)];
    }
    l.states.push_back({std::move(name), std::move(clip), 1.0f});
    return l.states.back();
}

void AnimationController::SetDefaultState(std::string name, int layer) {
    layer = std::clamp(layer, 0, layerCount() - 1);
    // The state need not exist yet; the name is looked up when OnUpdate starts the layer.
    m_Layers[static_cast<std::size_t>(layer)].defaultState = std::move(name);
    m_Validated = false;
}

AnimationController::Transition& AnimationController::AddTransition(std::string from, std::string to, int layer) {
    layer = std::clamp(layer, 0, layerCount() - 1);
    Layer& l = m_Layers[static_cast<std::size_t>(layer)];
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    l.transitions.push_back(std::move(t));
    m_Validated = false;
    return l.transitions.back();
}

AnimationController::Transition& AnimationController::AddAnyStateTransition(std::string to, int layer) {
    // The empty source name is what marks an any-state transition for ChooseTransition and
    // Validate.
    return AddTransition({}, std::move(to), layer);
}

// Every type is stored as a float, so the default is first brought into the form its type allows:
// a trigger starts unset, a bool becomes 0 or 1, and an int given as 2.6 becomes 3. Adding a known
// name again replaces its type and default and also sets its current value back to that default.
void AnimationController::AddParameter(std::string name, ParameterType type, float defaultValue) {
    if (type == ParameterType::Trigger) defaultValue = 0;
    if (type == ParameterType::Bool) defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
    if (type == ParameterType::Int) defaultValue = std::round(defaultValue);
    if (Parameter* p = FindParameter(name)) {
        *p = {std::move(name), type, defaultValue, defaultValue};
        return;
    }
    m_Parameters.push_back({std::move(name), type, defaultValue, defaultValue});
    m_Validated = false;
}

// Mistakes in a controller are found once, when it first plays, rather than silently
// leaving a transition that can never be taken.
void AnimationController::Validate() {
    // Only logs; nothing is removed or repaired. A transition to an unknown state is passed over
    // in OnUpdate, and a condition on an unknown parameter never holds.
    m_Validated = true;
    for (const Layer& l : m_Layers) {
        // An empty name is not reported: a layer that was never given a state has no default and
        // simply stays idle.
        if (!l.defaultState.empty() && FindState(l, l.defaultState) < 0)
            Log::Warning("Animation controller on {0}: default state '{1}' of layer {2} does not exist", name(),
                         l.defaultState, l.name);
        for (const Transition& t : l.transitions) {
            const std::string from = t.from.empty() ? "any state" : "'" + t.from + "'";
            if (!t.from.empty() && FindState(l, t.from) < 0)
                Log::Warning("Animation controller on {0}: transition from {1} leaves a state that does not exist",
                             name(), from);
            if (FindState(l, t.to) < 0)
                Log::Warning("Animation controller on {0}: transition from {1} goes to '{2}', which does not exist",
                             name(), from, t.to);
            if (t.conditions.empty() && !t.hasExitTime)
                Log::Warning("Animation controller on {0}: transition from {1} to '{2}' has neither a condition nor "
                             "an exit time; it is taken at once every time",
                             name(), from, t.to);
            for (const Condition& c : t.conditions) {
                if (!FindParameter(c.parameter))
                    Log::Warning("Animation controller on {0}: transition from {1} to '{2}' tests '{3}', which is not "
                                 "a parameter",
                                 name(), from, t.to, c.parameter);
            }
        }
    }
}

// ---------------------------------------------------------------- parameters

AnimationController::Parameter* AnimationController::FindParameter(std::string_view name) {
    // Names are unique here because AddParameter replaces instead of adding a second entry. The
    // pointer returned lasts until m_Parameters grows.
    for (Parameter& p : m_Parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const AnimationController::Parameter* AnimationController::FindParameter(std::string_view name) const {
    // The cast lets both versions share one search; the other one only reads, so constness is kept
    // in practice.
    return const_cast<AnimationController*>(this)->FindParameter(name);
}

// Shared gate of the setters: logs and returns null for an unknown name or a wrong type, and the
// setter then changes nothing. The type must match exactly, so SetBool on a trigger is refused
// although GetBool on one is allowed.
AnimationController::Parameter* AnimationController::Writable(std::string_view name, ParameterType type,
                                                              const char* what) {
    Parameter* p = FindParameter(name);
    if (!p) {
        Log::Warning("Animation parameter '{0}' does not exist on {1}", name, this->name());
        return nullptr;
    }
    if (p->type != type) {
        Log::Warning("Animation parameter '{0}' on {1} is a {2}; it cannot be set as a {3}", name, this->name(),
                     ParameterTypeName(p->type), what);
        return nullptr;
    }
    return p;
}

const AnimationController::Parameter* AnimationController::Readable(std::string_view name, ParameterType type,
                                                                    const char* what) const {
    const Parameter* p = FindParameter(name);
    if (!p) {
        Log::Warning("Animation parameter '{0}' does not exist on {1}", name, this->name());
        return nullptr;
    }
    // A bool read of a trigger tells whether it is set; other mismatches are mistakes.
    const bool compatible = p->type == type || (type == ParameterType::Bool && p->type == ParameterType::Trigger);
    if (!compatible) {
        Log::Warning("Animation parameter '{0}' on {1} is a {2}; it cannot be read as a {3}", name, this->name(),
                     ParameterTypeName(p->type), what);
        return nullptr;
    }
    return p;
}

void AnimationController::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Writable(name, ParameterType::Bool, "bool")) p->value = value ? 1.0f : 0.0f;
}

bool AnimationController::GetBool(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterType::Bool, "bool");
    // A parameter that cannot be read counts as false; the other getters likewise fall back to
    // zero.
    return p && p->value != 0;
}

void AnimationController::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Writable(name, ParameterType::Float, "float")) p->value = value;
}

float AnimationController::GetFloat(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterType::Float, "float");
    return p ? p->value : 0.0f;
}

void AnimationController::SetInteger(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16777216 in size; larger ones may be rounded.
    if (Parameter* p = Writable(name, ParameterType::Int, "int")) p->value = static_cast<float>(value);
}

int AnimationController::GetInteger(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterType::Int, "int");
    return p ? static_cast<int>(p->value) : 0;
}

void AnimationController::SetTrigger(std::string_view name) {
    // Setting a trigger twice before it is consumed still allows one transition only, since it is
    // a flag and not a count.
    if (Parameter* p = Writable(name, ParameterType::Trigger, "trigger")) p->value = 1;
}

void AnimationController::ResetTrigger(std::string_view name) {
    if (Parameter* p = Writable(name, ParameterType::Trigger, "trigger")) p->value = 0;
}

bool AnimationController::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterType::Trigger, "trigger");
    return p && p->value != 0;
}

// ---------------------------------------------------------------- playing

int AnimationController::FindState(const Layer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Never zero, so normalisedTime and Advance can divide by it. A state with no clip, or with a clip
// of length 0, counts as one second long.
float AnimationController::EffectiveLength(const State& s) {
    const float length = s.clip ? s.clip->length() : 0.0f;
    return length > 0 ? length : 1.0f;
}

void AnimationController::Play(std::string_view state, int layer, float normalisedTime) {
    int foundLayer = -1, foundState = -1;
    for (int i = 0; i < layerCount() && foundState < 0; ++i) {
        // A negative layer searches all of them in order and the first match wins; a layer past
        // the end matches nothing and ends in the warning below.
        if (layer >= 0 && i != layer) continue;
        foundState = FindState(m_Layers[static_cast<std::size_t>(i)], state);
        foundLayer = i;
    }
    if (foundState < 0) {
        Log::Warning("Animation state '{0}' cannot be played on {1}: there is no such state", state, name());
        return;
    }
    if (!isActiveAndEnabled()) {  // enabling starts over; play after that
        // Only one request is kept, so the last Play made while inactive wins. The layer stored is
        // the one found, not the -1 that may have been passed.
        m_PendingPlay = PendingPlay{std::string(state), foundLayer, normalisedTime};
        return;
    }
    m_Run.resize(m_Layers.size());  // layers added while playing
    Enter(foundLayer, foundState, normalisedTime);
    // Writes the pose at once instead of at the next update. The time does not move here and
    // justEntered stays set, so an event at the starting point fires in the next update.
    Sample(foundLayer);
}

const std::string& AnimationController::currentStateName(int layer) const {
    // Checked against m_Run and not m_Layers, because a layer just added has no run data yet.
    if (layer < 0 || layer >= static_cast<int>(m_Run.size())) return kNoState;
    const LayerRun& run = m_Run[static_cast<std::size_t>(layer)];
    if (run.state < 0) return kNoState;
    return m_Layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)].name;
}

float AnimationController::normalisedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(m_Run.size())) return 0.0f;
    const LayerRun& run = m_Run[static_cast<std::size_t>(layer)];
    if (run.state < 0) return 0.0f;
    const State& s = m_Layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)];
    // Three seconds into a 2 second clip gives 1.5, whether it loops or not.
    return run.time / EffectiveLength(s);
}

void AnimationController::OnEnabled() {
    for (Parameter& p : m_Parameters) p.value = p.defaultValue;
    // State -1 means not started: the default state is entered by the next OnUpdate, and until
    // then currentStateName is empty.
    m_Run.assign(m_Layers.size(), LayerRun{});
    // Room for the clip with the most curves of each layer: entering any state (a launch in
    // the middle of a battle) then binds in place.
    for (std::size_t i = 0; i < m_Layers.size(); ++i) {
        std::size_t most = 0;
        for (const State& state : m_Layers[i].states) {
            if (state.clip) most = std::max(most, state.clip->curves().size());
        }
        m_Run[i].bindings.reserve(most);
    }
    // Has to come after the reset above, which would wipe out the state entered here. The request
    // is cleared as it is taken, so a later enabling does not repeat it.
    if (auto pending = std::exchange(m_PendingPlay, std::nullopt)) Play(pending->state, pending->layer, pending->normalisedTime);
}

// Puts a layer at the start of a state and finds the transform for each curve, so that Sample need
// not search by path every frame. Both indices must be valid and m_Run must already cover the
// layer; the callers see to that.
void AnimationController::Enter(int layerIndex, int state, float normalisedTime) {
    const Layer& layer = m_Layers[static_cast<std::size_t>(layerIndex)];
    LayerRun& run = m_Run[static_cast<std::size_t>(layerIndex)];
    const State& s = layer.states[static_cast<std::size_t>(state)];
    run.state = state;
    run.time = std::max(normalisedTime, 0.0f) * EffectiveLength(s);
    run.justEntered = true;
    // Clearing keeps the capacity reserved in OnEnabled.
    run.bindings.clear();
    if (!s.clip) return;
    for (const AnimationClip::Curve& curve : s.clip->curves()) {
        // An empty path means the controller's own object.
        Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (!target)
            Log::Warning("Animation clip '{0}' on {1} animates '{2}', which is not there", s.clip->name(), name(),
                         curve.path);
        // A missing target is stored too, as a null entry, because Sample matches bindings to
        // curves by index.
        run.bindings.emplace_back(target);
    }
}

bool AnimationController::Holds(const Condition& c) const {
    const Parameter* p = FindParameter(c.parameter);
    // An unknown parameter fails every mode, even IfNot, so the transition cannot be taken.
    if (!p) return false;
    switch (c.mode) {
        case ConditionMode::If: return p->value != 0;
        case ConditionMode::IfNot: return p->value == 0;
        case ConditionMode::Greater: return p->value > c.threshold;
        case ConditionMode::Less: return p->value < c.threshold;
        // An exact comparison, dependable for ints and bools; a computed float may miss its
        // threshold by a rounding error.
        case ConditionMode::Equals: return p->value == c.threshold;
        case ConditionMode::NotEquals: return p->value != c.threshold;
    }
    return false;
}

const AnimationController::Transition* AnimationController::ChooseTransition(int layerIndex) const {
    const Layer& layer = m_Layers[static_cast<std::size_t>(layerIndex)];
    const LayerRun& run = m_Run[static_cast<std::size_t>(layerIndex)];
    const std::string& current = layer.states[static_cast<std::size_t>(run.state)].name;
    // This is the time before the current frame's advance, so an exit time reached in one update
    // is acted on in the next.
    const float t = normalisedTime(layerIndex);
    auto ready = [&](const Transition& tr) {
        if (tr.hasExitTime && t < tr.exitTime) return false;
        return std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](const Condition& c) { return Holds(c); });
    };
    for (const Transition& tr : layer.transitions) {
        // By default the target may be the current state, which then restarts. With a bool that
        // stays true this happens at every update, while a trigger is used up the first time.
        if (tr.from.empty() && (tr.canTransitionToSelf || tr.to != current) && ready(tr)) return &tr;
    }
    for (const Transition& tr : layer.transitions) {
        if (!tr.from.empty() && tr.from == current && ready(tr)) return &tr;
    }
    return nullptr;
}

void AnimationController::OnUpdate() {
    if (!m_Validated) Validate();
    // Done before the loop because resizing can move the entries, and the loop holds references
    // into them.
    m_Run.resize(m_Layers.size());  // layers added while playing start in their default states
    const float dt = Time::FrameTime() * speed;
    for (int i = 0; i < layerCount(); ++i) {
        const Layer& layer = m_Layers[static_cast<std::size_t>(i)];
        LayerRun& run = m_Run[static_cast<std::size_t>(i)];
        if (run.state < 0) {
            const int first = FindState(layer, layer.defaultState);
            // With no default state to enter, the layer is skipped and tried again at the next
            // update.
            if (first < 0) continue;
            Enter(i, first, 0);
        }
        // At most one transition per layer and update, so a chain of states takes a frame for each
        // step.
        if (const Transition* tr = ChooseTransition(i)) {
            const int to = FindState(layer, tr->to);
            // If the target does not exist, the layer stays where it is and the triggers remain
            // set.
            if (to >= 0) {
                for (const Condition& c : tr->conditions) {
                    Parameter* p = FindParameter(c.parameter);
                    // Layers run in order and share the parameters: a trigger used up by layer 0
                    // is already unset when layer 1 looks at it.
                    if (p && p->type == ParameterType::Trigger) p->value = 0;
                }
                Enter(i, to, tr->offset);
            }
        }
        // The new state gets the whole frame time as well: entered at offset 0.5, a 2 second clip
        // starts at 1.0 and a frame of 0.1 takes it to 1.1.
        Advance(i, dt);
        Sample(i);
    }
    // Kept out of the loop because a handler may add layers or call Play, which would upset the
    // references and run data in use there.
    DispatchEvents();
}

// Collects the clip's events the playhead passes from the old time to the new one. An event
// at the moment of entry counts: a launch event at 0 fires as the state starts.
void AnimationController::Advance(int layerIndex, float dt) {
    LayerRun& run = m_Run[static_cast<std::size_t>(layerIndex)];
    const State& s = m_Layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(run.state)];
    const float from = run.time;
    // Time never runs backwards; a negative speed holds the state where it is.
    const float to = from + std::max(dt * s.speed, 0.0f);
    const bool inclusive = run.justEntered;
    run.time = to;
    run.justEntered = false;
    if (!s.clip || s.clip->events().empty()) return;

    const auto& events = s.clip->events();
    const float length = EffectiveLength(s);
    // The start is left out and the end included, so an event exactly on a frame boundary fires
    // once, in the step that reaches it. Only the first step after entry counts its start as well.
    auto passed = [&](float at) { return (at > from || (inclusive && at == from)) && at <= to; };
    if (!s.clip->loop()) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The time is not wrapped, so each event fires once and none fire while the last pose
            // is held.
            if (passed(events[i].time)) m_Fired.push_back({s.clip, i});
        }
        return;
    }
    // A looping clip passes its events once per loop; an event at the clip's end belongs to
    // the loop it ends, so start one loop back.
    const int firstLoop = std::max(0, static_cast<int>(std::floor(from / length)) - 1);
    // With a length of 2 and a step from 3.9 to 4.1, loops 0 to 2 are tried: an event at 2 fires
    // from loop 1 and an event at 0 from loop 2, both at 4.0. The cap limits a step to 65 loops;
    // events of later loops are dropped, though the time still moves on in full.
    const int lastLoop = std::min(static_cast<int>(std::floor(to / length)), firstLoop + kMaxLoopsPerFrame);
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (passed(static_cast<float>(loop) * length + events[i].time)) m_Fired.push_back({s.clip, i});
        }
    }
}

void AnimationController::Sample(int layerIndex) {
    const LayerRun& run = m_Run[static_cast<std::size_t>(layerIndex)];
    const State& s = m_Layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(run.state)];
    if (!s.clip) return;
    const float length = s.clip->length();
    float t = run.time;
    // At exactly the clip's length a looping clip wraps to its first pose, while the line below
    // holds the last one. The length check avoids fmod by zero, which gives NaN.
    if (s.clip->loop() && length > 0) t = std::fmod(t, length);
    else t = std::min(t, length);
    const auto& curves = s.clip->curves();
    // Bindings are rebuilt only by Enter, so the second bound matters if the state's clip has been
    // replaced since by one with more curves.
    for (std::size_t i = 0; i < curves.size() && i < run.bindings.size(); ++i) {
        Transform* target = run.bindings[i].get();
        if (!target) continue;
        const Vec3 v = curves[i].Sample(t);
        switch (curves[i].property) {
            case AnimatedProperty::LocalPosition: target->SetLocalPosition(v); break;
            case AnimatedProperty::LocalEulerAngles: target->SetLocalEulerAngles(v); break;
            case AnimatedProperty::LocalScale: target->SetLocalScale(v); break;
        }
    }
}

void AnimationController::DispatchEvents() {
    if (m_Fired.empty()) return;
    // A handler may play, set parameters or destroy this controller: work from a local list
    // and stop once this is gone.
    std::vector<FiredEvent> fired;
    // The swap leaves m_Fired empty for anything collected later. Each entry shares ownership of
    // its clip, so the event stays valid even if a handler replaces the state that played it.
    fired.swap(m_Fired);
    Ref<AnimationController> self(this);
    SceneObject* target = &object();
    auto& registry = world().System<AnimationEventRegistry>();
    for (const FiredEvent& f : fired) {
        const AnimationClip::Event& e = f.clip->events()[f.index];
        if (registry.Dispatch(*target, e.function, e.args) == 0)
            Log::Warning("Animation event '{0}' of clip '{1}' on {2} has no receiver", e.function, f.clip->name(),
                         target->name());
        // From here on members may be touched only if the controller still exists, and that
        // includes handing back the buffer below.
        if (!self.get()) return;
    }
    fired.clear();
    if (m_Fired.empty()) m_Fired.swap(fired);  // keep the buffer for the next frame
}

}  // namespace sf

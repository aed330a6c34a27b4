/*
 * Runs one state machine per controller layer and turns its clock into event calls and property
 * values. Play and the parameter setters only record requests; Step applies a pending play, moves
 * the clocks, fires the events passed, finishes or starts transitions and last of all samples the
 * curves. layers_ runs parallel to the controller's layers and holds indexes and pointers into the
 * controller, so it must be rebuilt whenever the controller changes. Triggers and flags are stored
 * as hashes and shared by the layers.
 */
#include "engine/ui/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/time.h"

namespace engine::anim {

// Handlers, added clip events, bindings and speed outlive a change of controller; pending plays,
// running transitions, triggers and flags do not.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

void Animator::Reset() {
    layers_.clear();
    triggers_.clear();
    setFlags_.clear();
    if (!controller_) return;
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        run.current.state = layer.defaultState;
        run.current.time = std::nextafter(0.0, -1.0);  // events at 0 fire in the first step
        layers_.push_back(run);
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    if (!controller_) {
        Debug::LogWarning("Animator.Play: no controller on \"" + Name() + "\"");
        return;
    }
    int count = LayerCount();
    // A negative layer walks the layers up to the first that has the state. Layer 2 runs the body
    // once with l = 2, and a layer past the end goes straight to the warning.
    for (int l = layer < 0 ? 0 : layer; l < count && (layer < 0 || l == layer); ++l) {
        int s = controller_->layers[static_cast<std::size_t>(l)].FindState(stateHash);
        if (s >= 0) {
            // A second request for the same layer before the next step replaces the first. A start
            // time that is not finite becomes 0.
            layers_[static_cast<std::size_t>(l)].pendingPlay = {
                s, std::isfinite(normalizedTime) ? normalizedTime : 0};
            return;
        }
    }
    Debug::LogWarning("Animator.Play: state could not be found on \"" + Name() + "\"");
}

void Animator::SetTrigger(std::int32_t hash) {
    if (!controller_ || !controller_->HasTrigger(hash)) {
        Debug::LogWarning("Animator: trigger parameter does not exist on \"" + Name() + "\"");
        return;
    }
    if (!GetTrigger(hash)) triggers_.push_back(hash);
}

void Animator::ResetTrigger(std::int32_t hash) {
    std::erase(triggers_, hash);
}

bool Animator::GetTrigger(std::int32_t hash) const {
    return std::find(triggers_.begin(), triggers_.end(), hash) != triggers_.end();
}

void Animator::SetBool(std::int32_t hash, bool value) {
    if (!controller_ || !controller_->HasFlag(hash)) {
        Debug::LogWarning("Animator: flag parameter does not exist on \"" + Name() + "\"");
        return;
    }
    if (!value)
        std::erase(setFlags_, hash);
    else if (!GetBool(hash))
        setFlags_.push_back(hash);
}

bool Animator::GetBool(std::int32_t hash) const {
    return std::find(setFlags_.begin(), setFlags_.end(), hash) != setFlags_.end();
}

int Animator::LayerCount() const {
    return controller_ ? static_cast<int>(controller_->layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int l = 0; l < LayerCount(); ++l) {
        if (controller_->layers[static_cast<std::size_t>(l)].name == layerName) return l;
    }
    return -1;
}

bool Animator::HasState(int layer, std::int32_t stateHash) const {
    return layer >= 0 && layer < LayerCount() &&
           controller_->layers[static_cast<std::size_t>(layer)].FindState(stateHash) >= 0;
}

const AnimatorState* Animator::StateOf(int layer, const Playing& p) const {
    if (layer < 0 || layer >= LayerCount() || p.state < 0) return nullptr;
    return &controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateOf(layer, p);
    if (!s) return info;
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->nameHash;
    info.length = s->Length();
    info.speed = s->speed;
    info.loop = s->Loop();
    // The clock can sit a hair below 0 before the first step, and the clamp hides that. 3 seconds
    // into a state of 2 seconds gives 1.5.
    info.normalizedTime = static_cast<float>(std::max(0.0, p.time) / info.length);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const auto& run = layers_[static_cast<std::size_t>(layer)];
    return run.next ? Info(layer, *run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].next.has_value();
}

void Animator::SetEventHandler(std::string functionName, EventHandler handler) {
    handlers_[std::move(functionName)] = std::move(handler);
}

void Animator::RemoveEventHandler(const std::string& functionName) {
    handlers_.erase(functionName);
}

void Animator::BindProperty(std::string property, std::function<void(float)> setter) {
    bindings_.emplace_back(std::move(property), std::move(setter));
}

void Animator::Update() {
    Step(static_cast<float>(unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()));
}

void Animator::AddClipEvent(const std::string& clipName, AnimationEvent event) {
    auto& events = addedEvents_[clipName];
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float time, const AnimationEvent& e) { return time < e.time; });
    events.insert(at, std::move(event));
}

int Animator::RemoveClipEvents(const std::string& clipName, const std::string& functionName,
                               const std::string& text) {
    auto it = addedEvents_.find(clipName);
    if (it == addedEvents_.end()) return 0;
    const auto removed = std::erase_if(it->second, [&](const AnimationEvent& e) {
        return e.functionName == functionName && e.stringParameter == text;
    });
    if (it->second.empty()) addedEvents_.erase(it);
    return static_cast<int>(removed);
}

void Animator::FireEvents(const AnimatorState& state, double from, double to) {
    if (!state.clip || to <= from) return;
    // The clip's own events of the whole step come first and the added ones after, even when an
    // added event has the earlier time.
    FireEvents(state, state.clip->events, from, to);
    const auto added = addedEvents_.find(state.clip->name);
    if (added == addedEvents_.end() || added->second.empty()) return;
    const std::vector<AnimationEvent> events = added->second;  // a handler may add or remove some
    FireEvents(state, events, from, to);
}

void Animator::FireEvents(const AnimatorState& state, const std::vector<AnimationEvent>& events, double from,
                          double to) {
    if (events.empty()) return;
    double len = state.clip->length;
    // Events fire for times in (from, to]; a clip that does not loop plays its events once.
    long first = state.Loop() ? static_cast<long>(std::floor(std::max(0.0, from) / len)) : 0;
    long last = state.Loop() ? static_cast<long>(std::floor(to / len)) : 0;
    // One round per pass of the clip that the step touches. With a length of 2, from 1.5 and to
    // 4.5, k runs from 0 to 2; an event at 0.5 falls at 0.5, 2.5 and 4.5, and the last two fire.
    for (long k = first; k <= last; ++k) {
        for (const auto& ev : events) {
            double at = static_cast<double>(k) * len + ev.time;
            // The open lower end keeps an event that fired exactly at the end of one step from
            // firing again in the next.
            if (!(at > from && at <= to)) continue;
            auto it = handlers_.find(ev.functionName);
            if (it == handlers_.end() || !it->second) {
                Debug::LogWarning("AnimationEvent \"" + ev.functionName + "\" on clip \"" + state.clip->name +
                                  "\" has no receiver");
                continue;
            }
            try {
                EventHandler handler = it->second;  // the handler may remove itself
                handler(ev.stringParameter);
            } catch (...) {
                Debug::LogException(std::current_exception(), "AnimationEvent " + ev.functionName);
            }
        }
    }
}

void Animator::Advance(int layer, Playing& p, double dt) {
    const AnimatorState* s = StateOf(layer, p);
    if (!s) return;
    double from = p.time;
    // Both speeds multiply: 0.1 seconds at state speed 2 and animator speed 0.5 moves the clock by
    // 0.1. A negative product runs it back, but not below 0.
    p.time = std::max(0.0, p.time + dt * s->speed * speed_);
    FireEvents(*s, from, p.time);
}

void Animator::Begin(LayerRun& run, const AnimatorTransition& t, int layer) {
    Playing next;
    next.state = t.destination;
    const AnimatorState* s = StateOf(layer, next);
    // An offset of 0.25 into a state of 2 seconds starts just below 0.5, so an event at exactly
    // 0.5 lies in the range of the next advance.
    next.time = std::nextafter(static_cast<double>(t.offset) * (s ? s->Length() : 1.0), -1.0);
    // Starting the transition uses up its trigger for the whole animator, so a layer handled later
    // in the same step no longer sees it.
    if (t.triggerHash != 0 && !t.trigger.empty()) ResetTrigger(t.triggerHash);
    // A switch without a blend leaves next empty, so ApplyCurves never divides by a duration of 0.
    if (t.duration <= 0) {
        run.current = next;
        run.next.reset();
        run.transition = nullptr;
        return;
    }
    run.next = next;
    run.transition = &t;
    run.transitionTime = 0;
}

// Starts at most one transition, the first that is ready, with the any-state list ahead of the
// state's own; list order is therefore priority.
bool Animator::TryTransitions(int layer, LayerRun& run) {
    const AnimatorLayer& l = controller_->layers[static_cast<std::size_t>(layer)];
    const AnimatorState* cur = StateOf(layer, run.current);
    auto ready = [&](const AnimatorTransition& t) {
        if (!t.trigger.empty() && !GetTrigger(t.triggerHash)) return false;
        if (!t.flag.empty() && GetBool(t.flagHash) != t.flagValue) return false;
        // Loops count in this comparison: an exit time of 1.5 on a state of 2 seconds is reached
        // at 3 seconds, not in the middle of each pass.
        if (t.hasExitTime && cur && run.current.time / cur->Length() < t.exitTime) return false;
        return true;
    };
    for (const auto& t : l.anyStateTransitions) {
        // An any-state transition into the current state is skipped; a held flag could otherwise
        // restart that state in step after step.
        if (t.destination != run.current.state && ready(t)) {
            Begin(run, t, layer);
            return true;
        }
    }
    if (!cur) return false;
    for (const auto& t : cur->transitions) {
        if (ready(t)) {
            Begin(run, t, layer);
            return true;
        }
    }
    return false;
}

void Animator::Step(float deltaTime) {
    if (!controller_ || deltaTime < 0 || !std::isfinite(deltaTime)) return;
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRun& run = layers_[static_cast<std::size_t>(l)];
        // A requested play goes first and drops a running transition. Transitions are not looked
        // at while next is set, so none of them can cut another short.
        if (run.pendingPlay) {
            auto [state, nt] = *run.pendingPlay;
            run.pendingPlay.reset();
            run.next.reset();
            run.transition = nullptr;
            run.current.state = state;
            const AnimatorState* s = StateOf(l, run.current);
            // Just before the start, so events at the start time fire in this step.
            run.current.time = std::nextafter(static_cast<double>(nt) * s->Length(), -1.0);
        }
        Advance(l, run.current, deltaTime);
        if (run.next) {
            Advance(l, *run.next, deltaTime);
            // Blend time is counted in the plain delta, so neither the state's speed nor SetSpeed
            // shortens or stretches a transition.
            run.transitionTime += deltaTime;
            if (run.transition && run.transitionTime >= run.transition->duration) {
                run.current = *run.next;
                run.next.reset();
                run.transition = nullptr;
            }
        }
        // Checked after the clocks have moved, so exit times see this step's time. A blend that
        // just ended may be followed by another transition in the same step.
        if (!run.next) TryTransitions(l, run);
    }
    ApplyCurves();
}

void Animator::ApplyCurves() {
    if (bindings_.empty()) return;
    // When more than one layer has a value for a property, the setter is called for each in layer
    // order, so the last layer's value stands.
    for (const auto& [property, setter] : bindings_) {
        for (int l = 0; l < LayerCount(); ++l) {
            const LayerRun& run = layers_[static_cast<std::size_t>(l)];
            const AnimatorState* s = StateOf(l, run.current);
            if (!s || !s->clip) continue;
            float v = s->clip->Sample(property, static_cast<float>(run.current.time), NAN);
            if (run.next && run.transition) {
                const AnimatorState* n = StateOf(l, *run.next);
                // At 0.1 seconds of a 0.4 second blend the weight is 0.25, and values of 10 and 20
                // give 12.5.
                float w =
                    static_cast<float>(std::clamp(run.transitionTime / run.transition->duration, 0.0, 1.0));
                float nv =
                    n && n->clip ? n->clip->Sample(property, static_cast<float>(run.next->time), NAN) : NAN;
                // NaN marks a side without a value for the property; the other side's value is
                // then used at full strength, and with neither the setter is not called.
                if (std::isnan(v))
                    v = nv;
                else if (!std::isnan(nv))
                    v += (nv - v) * w;
            }
            if (!std::isnan(v)) setter(v);
        }
    }
}

}  // namespace engine::anim

namespace engine::anim {

// Gives the clip's own seconds, without the state's or the animator's speed.
float Animator::GetClipDuration(std::string_view clipName) const {
    if (!controller_) return 0;
    for (const auto& layer : controller_->layers)
        for (const auto& state : layer.states)
            if (state.clip && state.clip->name == clipName) return state.clip->length;
    return 0;
}

}  // namespace engine::anim

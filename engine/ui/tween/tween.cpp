/*
 * Runs tweens and sequences from one clock step. Tweens::Update adds the frame's delta to each
 * playing top-level tween and calls Goto, which works out the loop and the share of it, eases that
 * share, hands it to Render and then fires the callbacks. A Sequence renders by calling Goto on
 * its children, so nested tweens never advance by themselves. Killing only sets a flag; the
 * registry drops killed and nested tweens at the end of an update. User callbacks may kill a tween
 * at almost any point, hence the repeated killed_ checks.
 */
#include "engine/ui/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace engine::tween {

namespace {
// Frame deltas summed over a tween's length fall short of it by rounding.
constexpr double kEndSlack = 1e-9;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    // A custom ease takes precedence in EaseShare, so it has to be cleared for the named one to
    // count.
    customEase_ = std::monostate{};
    return *this;
}
Tween& Tween::SetEase(anim::AnimationCurve curve) {
    customEase_ = std::move(curve);
    return *this;
}
Tween& Tween::SetEase(std::function<float(float)> ease) {
    if (ease) customEase_ = std::move(ease);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Fixed once started, because elapsed_ counts from the start of the delay and a new delay
    // would shift the position.
    if (!started_) delay_ = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!started_) {
        // Any negative count means for ever, and 0 becomes 1.
        loops_ = loops < 0 ? -1 : std::max(1, loops);
        loopType_ = type;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::SetLink(std::function<bool()> alive) {
    alive_ = std::move(alive);
    return *this;
}
Tween& Tween::OnStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    onKill_ = std::move(cb);
    return *this;
}

void Tween::Play() {
    if (!killed_ && !parent_) playing_ = true;
}
void Tween::Pause() {
    if (!killed_ && !parent_) playing_ = false;
}
void Tween::TogglePause() {
    if (!killed_ && !parent_) playing_ = !playing_;
}

int Tween::EffectiveLoops() const {
    // An endless child would give its sequence no end, so it plays once there; Span counts it the
    // same way.
    if (loops_ < 0) return parent_ ? 1 : -1;
    return loops_;
}

// A delay of 0.5 with 3 loops of 2 s gives 6.5.
double Tween::Total() const {
    int loops = EffectiveLoops();
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    int loops = EffectiveLoops();
    return loops < 0 ? -1.0f : duration_ * static_cast<float>(loops);
}

float Tween::Elapsed() const {
    return static_cast<float>(std::max(0.0, elapsed_ - delay_));
}

float Tween::EaseShare(float t) const {
    if (auto* curve = std::get_if<anim::AnimationCurve>(&customEase_)) return curve->Evaluate(t);
    if (auto* fn = std::get_if<std::function<float(float)>>(&customEase_)) return (*fn)(t);
    return EvaluateEase(ease_, t, overshoot_);
}

void Tween::Fire(const Callback& cb) {
    if (cb && !killed_) cb();
}

// Accepts any time, earlier ones too, which is how a yoyo sequence runs its children backwards.
// Startup runs before the first Render, and callbacks come after the value is shown.
void Tween::Goto(double elapsed) {
    if (killed_) return;
    // Asked before anything else, so that neither Startup nor Render touches an object that is
    // gone.
    if (alive_ && !alive_()) {
        MarkKilled();
        return;
    }
    elapsed_ = std::clamp(elapsed, 0.0, Total());
    if (!started_) {
        // Nothing is shown during the first delay. A rewound tween stays started, so it passes
        // this block, holds its start value through the delay and does not run Startup or OnStart
        // again.
        if (elapsed_ < delay_) return;
        started_ = true;
        Startup();
        Fire(onStart_);
        if (killed_) return;
    }
    double pos = std::max(0.0, elapsed_ - delay_);
    int loops = EffectiveLoops();
    int loop = 0;
    double local = 0;
    bool done = false;
    // A zero length cannot be divided into loops: a finite tween is done at once, on its last
    // loop, while an endless one stays in loop 0, showing its end.
    if (duration_ <= 0) {
        done = loops >= 0;
        loop = done ? loops - 1 : 0;
    } else {
        done = loops >= 0 && pos >= static_cast<double>(duration_) * loops - kEndSlack;
        if (done) {
            loop = loops - 1;
            local = duration_;
        } else {
            // With a duration of 2, position 5 is loop 2 at 1 s.
            loop = static_cast<int>(std::floor(pos / duration_));
            local = pos - static_cast<double>(loop) * duration_;
        }
    }
    bool yoyo = loopType_ == LoopType::Yoyo;
    if (loop > renderedLoop_) {
        // Finish the loop we leave before showing the next one.
        bool backwards = yoyo && renderedLoop_ % 2 == 1;
        // An odd yoyo loop runs backwards and so ends at share 0. A large step renders only the
        // end of the loop it leaves, not the loops it jumps over, though OnStepComplete below
        // still fires for each of those.
        Render(EaseShare(backwards ? 0.0f : 1.0f), renderedLoop_);
        if (killed_) return;
        if (!yoyo) OnLoopRestart();
    }
    renderedLoop_ = loop;
    float t = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
    // Mirrors time before easing, so the way back retraces the same curve. A yoyo of 2 loops
    // therefore ends on its start value.
    if (yoyo && loop % 2 == 1) t = 1 - t;
    Render(EaseShare(t), loop);
    if (killed_) return;

    int before = completedLoops_;
    completedLoops_ = done ? loops : loop;
    Fire(onUpdate_);
    for (int i = before; i < completedLoops_ && !killed_; ++i) Fire(onStepComplete_);
    if (killed_) return;
    if (done && !completed_) {
        completed_ = true;
        Fire(onComplete_);
        // Nested tweens stay alive after completing, since their sequence may rewind them for
        // another loop.
        if (autoKill_ && !parent_ && !killed_) MarkKilled();
    } else if (!done) {
        // Moving back off the end lets OnComplete fire again at the next arrival.
        completed_ = false;
    }
}

void Tween::Rewind() {
    elapsed_ = 0;
    completedLoops_ = 0;
    renderedLoop_ = 0;
    completed_ = false;
    if (started_) ShowStart();
}

// Does nothing on a killed tween, so one meant to be replayed after completing needs
// SetAutoKill(false).
void Tween::Restart(bool includeDelay) {
    if (killed_ || parent_) return;
    Rewind();
    playing_ = true;
    if (!includeDelay) Goto(delay_);
}

void Tween::Complete() {
    if (killed_ || completed_ || parent_) return;
    if (EffectiveLoops() >= 0) {
        Goto(Total());
        return;
    }
    // Still in its delay, the tween has no start values yet; this step reads them before the end
    // is rendered.
    if (!started_) Goto(delay_);
    if (killed_) return;
    bool backwards = loopType_ == LoopType::Yoyo && renderedLoop_ % 2 == 1;
    Render(EaseShare(backwards ? 0.0f : 1.0f), renderedLoop_);
    if (killed_) return;
    // Update skips completed tweens, so this also stops an endless one whose auto-kill is off.
    completed_ = true;
    Fire(onComplete_);
    if (autoKill_ && !killed_) MarkKilled();
}

void Tween::Kill(bool complete) {
    if (killed_ || parent_) return;
    if (complete) Complete();
    // Complete may already have killed the tween through auto-kill or a callback.
    if (!killed_) MarkKilled();
}

void Tween::MarkKilled() {
    if (killed_) return;
    // Taken out first so that it runs once, after the tween already counts as killed. A sequence's
    // children are killed in OnKilled, so their OnKill callbacks come before its own.
    Callback onKill = std::move(onKill_);
    killed_ = true;
    OnKilled();
    if (onKill) onKill();
}

// ---- Sequence ----

Sequence::Sequence() : Tween(0) {
    SetEase(Ease::Linear);
}

std::shared_ptr<Sequence> MakeSequence() {
    std::shared_ptr<Sequence> s(new Sequence());
    Tweens::Add(s);
    return s;
}

float Sequence::Span(const Tween& t) {
    int loops = t.loops_ < 0 ? 1 : t.loops_;
    return t.delay_ + t.duration_ * static_cast<float>(loops);
}

// All checks come before the first change, so a throw leaves both tweens as they were. Setting
// parent_ makes the registry let go of the child at its next update; from then on items_ keeps it
// alive.
void Sequence::Adopt(const TweenPtr& tween) {
    if (started_ || killed_) throw std::logic_error("tween: a sequence cannot change once it has started");
    if (!tween || tween.get() == this)
        throw std::invalid_argument("tween: cannot nest an empty tween or itself");
    if (tween->killed_) throw std::invalid_argument("tween: cannot nest a killed tween");
    if (tween->parent_) throw std::invalid_argument("tween: the tween is already in a sequence");
    if (tween->started_) throw std::invalid_argument("tween: cannot nest a tween that has started");
    tween->parent_ = this;
    tween->playing_ = true;
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    return Insert(duration_, tween);
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    // Intervals and callbacks do not move lastStart_: after Append, AppendInterval and Join, the
    // joined tween still starts together with the appended one.
    float at = lastStart_;
    Insert(at, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenPtr& tween) {
    Adopt(tween);
    atTime = std::max(0.0f, atTime);
    items_.push_back({atTime, tween, nullptr});
    lastStart_ = atTime;
    // The span is measured now, so delay and loops must be set on a tween before it is added. In a
    // 2 s timeline, a 1 s tween inserted at 1.5 stretches it to 2.5 s.
    duration_ = std::max(duration_, atTime + Span(*tween));
    return *this;
}

Sequence& Sequence::Prepend(const TweenPtr& tween) {
    Adopt(tween);
    float span = Span(*tween);
    // Everything already placed, callbacks included, moves back by the new tween's span.
    for (auto& item : items_) item.start += span;
    items_.insert(items_.begin(), Item{0, tween, nullptr});
    duration_ += span;
    lastStart_ = 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (started_ || killed_) throw std::logic_error("tween: a sequence cannot change once it has started");
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
    return InsertCallback(duration_, std::move(cb));
}

Sequence& Sequence::InsertCallback(float atTime, Callback cb) {
    if (started_ || killed_) throw std::logic_error("tween: a sequence cannot change once it has started");
    atTime = std::max(0.0f, atTime);
    items_.push_back({atTime, nullptr, std::move(cb)});
    duration_ = std::max(duration_, atTime);
    return *this;
}

// The sequence's ease bends the timeline itself: an eased share of 0.5 in a 4 s sequence shows
// second 2, whatever the clock says.
void Sequence::Render(float eased, int /*loop*/) {
    Show(static_cast<double>(eased) * duration_);
}

void Sequence::Show(double time) {
    bool forward = time >= shown_;
    double before = shown_;
    shown_ = time;
    auto visit = [&](Item& item) {
        if (item.tween) {
            Tween& t = *item.tween;
            // Going backwards, children that never started are left alone, so they do not read
            // start values too early. Finished children are still stepped; their own clamp holds
            // them at the end.
            if (forward ? time >= item.start || t.started_ : t.started_)
                t.Goto(std::max(0.0, time - item.start));
        } else if (forward && item.callback && before < item.start && item.start <= time) {
            item.callback();
        }
    };
    if (forward) {
        // Items run in list order, not by start time, so of two started tweens on the same value
        // the later in the list wins. Backwards the order turns round, which leaves the earlier
        // one's value.
        for (std::size_t i = 0; i < items_.size() && !killed_; ++i) visit(items_[i]);
    } else {
        for (std::size_t i = items_.size(); i-- > 0 && !killed_;) visit(items_[i]);
    }
}

void Sequence::OnLoopRestart() {
    ShowStart();
}

void Sequence::ShowStart() {
    // Last to first, so that where children share a value the first one's start is what remains.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (items_[i].tween) items_[i].tween->Rewind();
    }
    shown_ = -1;
}

void Sequence::OnKilled() {
    for (auto& item : items_) {
        // Kill ignores nested tweens, so the children are marked directly.
        if (item.tween) item.tween->MarkKilled();
    }
}

// ---- The active list and its runner ----

namespace {

// Tweens made during an update wait in `added`, so the active list does not grow while it is being
// walked. hadRunner tells a runner that was lost from one that never existed.
struct Registry {
    std::vector<TweenPtr> active, added;
    bool updating = false;
    Ref<Behaviour> runner;
    bool hadRunner = false;
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

struct Runner : Behaviour {
    void Update() override { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }
    void OnDestroy() override { Tweens::Clear(); }
};

void Tweens::Add(const TweenPtr& tween) {
    auto& r = Reg();
    if (Engine::Current() && !r.runner) {
        // The runner's engine is gone: its tweens went with it.
        if (r.hadRunner) Clear();
        auto* go = GameObject::Create("[Tweens]");
        // Keeps the runner across scene loads; its OnDestroy would otherwise clear every tween.
        go->DontDestroyOnLoad();
        r.runner = go->AddComponent<Runner>();
        r.hadRunner = true;
    }
    (r.updating ? r.added : r.active).push_back(tween);
}

std::size_t Tweens::Update(double deltaTime, double unscaledDeltaTime) {
    auto& r = Reg();
    // A callback that calls Update gets the count back instead of stepping everything twice.
    if (r.updating) return ActiveCount();
    r.updating = true;
    try {
        for (std::size_t i = 0; i < r.active.size(); ++i) {
            Tween* t = r.active[i].get();
            if (t->killed_ || t->parent_ || !t->playing_ || t->completed_) continue;
            t->Goto(t->elapsed_ + (t->ignoreTimeScale_ ? unscaledDeltaTime : deltaTime));
        }
    } catch (...) {
        // Left set, the flag would turn every later Update into a mere count.
        r.updating = false;
        throw;
    }
    r.updating = false;
    std::erase_if(r.active, [](const TweenPtr& t) { return t->killed_ || t->parent_; });
    for (auto& t : r.added) r.active.push_back(std::move(t));
    r.added.clear();
    // Includes paused tweens and completed ones kept with auto-kill off.
    return r.active.size();
}

std::size_t Tweens::ActiveCount() {
    auto& r = Reg();
    std::size_t n = 0;
    for (auto* list : {&r.active, &r.added}) {
        for (auto& t : *list) n += !t->killed_ && !t->parent_;
    }
    return n;
}

int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    auto& r = Reg();
    // Collected before killing, because Kill runs callbacks that may add tweens to these lists.
    // The copies also keep each tween alive through its own callbacks.
    std::vector<TweenPtr> hits;
    for (auto* list : {&r.active, &r.added}) {
        for (auto& t : *list) {
            if (t->target_ == target && !t->killed_ && !t->parent_) hits.push_back(t);
        }
    }
    for (auto& t : hits) t->Kill(complete);
    return static_cast<int>(hits.size());
}

int Tweens::KillById(std::string_view id, bool complete) {
    auto& r = Reg();
    std::vector<TweenPtr> hits;
    for (auto* list : {&r.active, &r.added}) {
        for (auto& t : *list) {
            if (t->id_ == id && !t->killed_ && !t->parent_) hits.push_back(t);
        }
    }
    for (auto& t : hits) t->Kill(complete);
    return static_cast<int>(hits.size());
}

void Tweens::KillAll(bool complete) {
    auto& r = Reg();
    std::vector<TweenPtr> all = r.active;
    all.insert(all.end(), r.added.begin(), r.added.end());
    for (auto& t : all) t->Kill(complete);
}

void Tweens::Clear() {
    auto& r = Reg();
    for (auto* list : {&r.active, &r.added}) {
        // Sets the flag directly, bypassing MarkKilled and so OnKill; handles still held by
        // callers then report inactive.
        for (auto& t : *list) t->killed_ = true;
        list->clear();
    }
}

}  // namespace engine::tween

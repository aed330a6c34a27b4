#pragma once
// The tween library: a tween drives one value (or a timeline of tweens) over time, eased, after
// an optional delay, for one or more loops. Tweens play as soon as they are made and are
// advanced by the frame loop (a kept runner object updates them every frame in game time, or
// unscaled time with SetUpdate(true)); Tweens::Update steps them by hand where no engine runs.
// Handles are shared: the library keeps a tween while it is active, the caller may keep it
// longer; every call on a killed tween does nothing.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/anim/curve.h"
#include "engine/ui/tween/ease.h"

namespace engine::tween {

enum class LoopType { Restart, Yoyo, Incremental };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetEase(anim::AnimationCurve curve);  // read over 0..1
    Tween& SetEase(std::function<float(float)> ease);
    Tween& SetDelay(float seconds);
    // `loops` -1 loops for ever (not inside a sequence, where it counts once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(const void* target);
    Tween& SetId(std::string id);
    // Kills the tween, without completion, at the first step at which `alive` answers false
    // (the object it animates is gone).
    Tween& SetLink(std::function<bool()> alive);
    Tween& OnStart(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnStepComplete(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);

    void Play();
    void Pause();
    void TogglePause();
    // Back to the start values and playing; the delay runs again unless `includeDelay` is false.
    void Restart(bool includeDelay = true);
    // Jumps to the end (the end of the current loop when looping for ever) and completes.
    void Complete();
    // Stops for good; with `complete`, jumps to the end first, so OnComplete runs (once).
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsNested() const { return parent_ != nullptr; }
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    int CompletedLoops() const { return completedLoops_; }
    // One loop's length, or every loop's (a negative value when looping for ever).
    float Duration(bool includeLoops = true) const;
    // Time played after the delay.
    float Elapsed() const;
    const void* Target() const { return target_; }
    const std::string& Id() const { return id_; }

protected:
    explicit Tween(float duration);
    // Reads start values; runs once, when the tween first leaves its delay.
    virtual void Startup() {}
    // Shows the share `eased` of the change in loop `loop`.
    virtual void Render(float eased, int loop) = 0;
    // A loop begins again from its start (restart loops; sequences rewind their children).
    virtual void OnLoopRestart() {}
    // Shows the start again after a rewind.
    virtual void ShowStart() { Render(EaseShare(0), 0); }
    virtual void OnKilled() {}
    float EaseShare(float t) const;
    float duration_ = 0;

private:
    friend class Sequence;
    friend struct Runner;
    friend class Tweens;

    // Moves to `elapsed` seconds from the start of the delay and shows it.
    void Goto(double elapsed);
    double Total() const;        // delay plus every loop; infinity when looping for ever
    int EffectiveLoops() const;  // -1 for ever
    void Rewind();
    void Fire(const Callback& cb);
    void MarkKilled();

    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = kDefaultOvershoot;
    std::variant<std::monostate, anim::AnimationCurve, std::function<float(float)>> customEase_;
    bool autoKill_ = true;
    bool ignoreTimeScale_ = false;
    const void* target_ = nullptr;
    std::string id_;
    std::function<bool()> alive_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    double elapsed_ = 0;
    int completedLoops_ = 0;
    int renderedLoop_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool playing_ = true;
    bool killed_ = false;
    Sequence* parent_ = nullptr;
};

using TweenPtr = std::shared_ptr<Tween>;

// A timeline of tweens and callbacks. Appended items follow each other; a joined one starts
// with the item appended or inserted last; inserted ones start at a given time. Its default
// ease is linear. Nested tweens belong to the sequence: only the sequence plays or kills them.
class Sequence : public Tween {
public:
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atTime, const TweenPtr& tween);
    Sequence& Prepend(const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float atTime, Callback cb);

protected:
    Sequence();
    void Render(float eased, int loop) override;
    void OnLoopRestart() override;
    void ShowStart() override;
    void OnKilled() override;

private:
    friend std::shared_ptr<Sequence> MakeSequence();
    struct Item {
        float start = 0;
        TweenPtr tween;  // null for a callback
        Callback callback;
    };
    void Adopt(const TweenPtr& tween);
    static float Span(const Tween& t);
    void Show(double time);
    std::vector<Item> items_;
    float lastStart_ = 0;
    double shown_ = -1;  // timeline time last shown; -1 before the loop's start
};

std::shared_ptr<Sequence> MakeSequence();

// The library's list of active tweens.
class Tweens {
public:
    // Steps every playing top-level tween; returns how many are active afterwards.
    static std::size_t Update(double deltaTime, double unscaledDeltaTime);
    static std::size_t ActiveCount();
    // Kills every tween with this target or id; returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static void KillAll(bool complete = false);
    // Forgets every tween without callbacks (the engine going away, tests).
    static void Clear();

private:
    friend class Tween;
    friend class Sequence;
    template <class T>
    friend class Tweener;
    friend class PathTweener;
    friend std::shared_ptr<Sequence> MakeSequence();
    static void Add(const TweenPtr& tween);
};

}  // namespace engine::tween

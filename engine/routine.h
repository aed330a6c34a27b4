#pragma once
// Routines: resumable step functions written as C++20 coroutines.
//
//   engine::Routine Blink(Light* l) {
//       for (;;) { l->Toggle(); co_yield engine::WaitSeconds(0.5); }
//   }
//
// A routine yields what it waits for before its next step: engine::NextFrame, another
// Routine (run nested to its end), a wait object, or engine::Continue (the combinators'
// same-frame marker; the engine's own runner treats it as NextFrame). It starts suspended:
// nothing runs until it is started on a behaviour or stepped by hand with MoveNext().
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

struct NextFrameT {};
inline constexpr NextFrameT NextFrame{};

struct ContinueT {};
inline constexpr ContinueT Continue{};

// Something a routine waits on. The runner asks once a frame until it says stop.
class Wait {
public:
    virtual ~Wait() = default;
    virtual bool KeepWaiting() = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class YieldKind { None, NextFrame, Continue, Nested, Wait };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for an empty routine (default-constructed or moved from).
    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool Done() const;

    // Runs one step. True when the step yielded, false when the routine has ended.
    // An exception escaping the step ends the routine and is rethrown here.
    bool MoveNext();

    // What the last step yielded.
    YieldKind CurrentKind() const;
    Routine* CurrentRoutine() const;  // the nested routine, or null
    // The wait object, or null; shared so that a combinator can yield it on to the frame loop.
    std::shared_ptr<Wait> CurrentWait() const;
    // The same without touching the reference count: for the per-frame check of the runner.
    Wait* WaitingOn() const;

    // Makes the co_yield at which this routine is suspended throw `ex` on the next MoveNext:
    // how a nested routine's failure reaches its parent, which may catch it.
    void ThrowAtYield(std::exception_ptr ex);

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

struct Routine::promise_type {
    YieldKind kind = YieldKind::None;
    Routine nested;
    std::shared_ptr<engine::Wait> wait;
    std::exception_ptr escaped;   // thrown out of the body
    std::exception_ptr injected;  // to be thrown at the current co_yield

    struct Resume {
        promise_type* p;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const {
            if (p->injected) std::rethrow_exception(std::exchange(p->injected, nullptr));
        }
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { escaped = std::current_exception(); }

    Resume yield_value(NextFrameT) { return Set(YieldKind::NextFrame); }
    Resume yield_value(ContinueT) { return Set(YieldKind::Continue); }
    Resume yield_value(Routine&& r) {
        Resume res = Set(YieldKind::Nested);
        nested = std::move(r);
        return res;
    }
    template <std::derived_from<engine::Wait> W>
    Resume yield_value(W w) {
        Resume res = Set(YieldKind::Wait);
        wait = std::make_shared<W>(std::move(w));
        return res;
    }
    template <std::derived_from<engine::Wait> W>
    Resume yield_value(std::shared_ptr<W> w) {
        Resume res = Set(YieldKind::Wait);
        wait = std::move(w);
        return res;
    }

private:
    Resume Set(YieldKind k) {
        kind = k;
        nested = Routine();
        wait.reset();
        return Resume{this};
    }
};

inline Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

inline Routine::~Routine() {
    if (handle_) handle_.destroy();
}

inline bool Routine::Done() const {
    return !handle_ || handle_.done();
}

inline bool Routine::MoveNext() {
    if (Done()) return false;
    auto& p = handle_.promise();
    handle_.resume();
    if (handle_.done()) {
        p.kind = YieldKind::None;
        p.nested = Routine();
        p.wait.reset();
        if (p.escaped) std::rethrow_exception(std::exchange(p.escaped, nullptr));
        return false;
    }
    return true;
}

inline Routine::YieldKind Routine::CurrentKind() const {
    return handle_ ? handle_.promise().kind : YieldKind::None;
}

inline Routine* Routine::CurrentRoutine() const {
    return CurrentKind() == YieldKind::Nested ? &handle_.promise().nested : nullptr;
}

inline std::shared_ptr<Wait> Routine::CurrentWait() const {
    return CurrentKind() == YieldKind::Wait ? handle_.promise().wait : nullptr;
}

inline Wait* Routine::WaitingOn() const {
    return CurrentKind() == YieldKind::Wait ? handle_.promise().wait.get() : nullptr;
}

inline void Routine::ThrowAtYield(std::exception_ptr ex) {
    if (handle_ && !handle_.done()) handle_.promise().injected = std::move(ex);
}

}  // namespace engine

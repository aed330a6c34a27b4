/*
 * Builds and publishes the root boot on a host object kept across loads, and brings routines
 * posted from other threads to the main thread. Post starts a routine at once on the main thread
 * and queues it elsewhere; the pump that OnInit starts empties the queue each frame. Both ways end
 * in Start, which logs a failure instead of passing it on.
 */
#include "core/logic/boot.h"

#include <stdexcept>

#include "core/logic/context.h"
#include "engine/log.h"

namespace Logic {

void Boot::OnInit() {
    if (Pb::IBoot::GetInstance()) throw std::logic_error("Logic::Boot::OnInit: the boot already exists");
    auto boot = std::make_shared<Boot>(Key{});
    Pb::IBoot::OnInstance(boot);
    // The pump gets only a weak pointer, so it does not keep the boot alive.
    boot->Start(OnStart(boot));
}

const std::string& Boot::Session() {
    static const std::string session = Context::NewID();
    return session;
}

void Boot::ResetForTests() {
    Pb::IBoot::OnInstance(nullptr);
}

Boot::Boot(Key) : mainThread_(std::this_thread::get_id()) {
    engine::GameObject* host = engine::GameObject::Create("Logic.Boot");
    behaviour_ = host->AddComponent<BootBehaviour>();
    host->DontDestroyOnLoad();
    host_ = host;
}

void Boot::Post(engine::Routine runnable) {
    if (!runnable) throw std::invalid_argument("Logic::Boot::Post: empty routine");
    // A routine posted on the main thread therefore overtakes those still queued.
    if (std::this_thread::get_id() == mainThread_) {
        Start(std::move(runnable));
        return;
    }
    std::lock_guard guard(queueLock_);
    queue_.push_back(std::move(runnable));
}

void Boot::Post(Pb::ResultCallback onResult, Object data, std::exception_ptr ex) {
    if (!onResult) throw std::invalid_argument("Logic::Boot::Post: empty result callback");
    Post(SetResult(std::move(onResult), std::move(data), std::move(ex)));
}

// The parameters are taken by value so that they live in the coroutine's frame, however late the
// body runs.
engine::Routine Boot::SetResult(Pb::ResultCallback onResult, Object data, std::exception_ptr ex) {
    onResult(data, ex);
    co_return;
}

Pb::ITag& Boot::SetTag(const std::string& key, TagValue value) {
    tag_.SetTag(key, std::move(value));
    return *this;
}

void Boot::Start(engine::Routine routine) {
    BootBehaviour* host = behaviour_.Get();
    if (!host) {
        engine::Debug::LogError("[Logic] [Boot] the host behaviour is gone; a posted routine is dropped");
        return;
    }
    // A routine that fails ends alone; the caller (often the pump) goes on.
    try {
        host->StartRoutine(std::move(routine));
    } catch (...) {
        engine::Debug::LogException(std::current_exception(), "[Logic] [Boot] posted routine");
    }
}

// An empty routine means the queue is empty, which is unambiguous because Post refuses empty ones.
// The lock ends here, before the routine starts, so other threads can post while it runs.
engine::Routine Boot::Take() {
    std::lock_guard guard(queueLock_);
    if (queue_.empty()) return {};
    engine::Routine next = std::move(queue_.front());
    queue_.pop_front();
    return next;
}

engine::Routine Boot::OnStart(std::weak_ptr<Boot> weak) {
    for (;;) {
        {
            // Held only within a frame, so an unpublished boot can go away.
            std::shared_ptr<Boot> boot = weak.lock();
            if (!boot) co_return;
            while (engine::Routine next = boot->Take()) boot->Start(std::move(next));
        }
        co_yield engine::NextFrame;
    }
}

}  // namespace Logic

#include "core/platform/loop_thread.h"

#include <typeinfo>

#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/pattern/type_name.h"
#include "engine/log.h"

namespace QxFramework {
namespace {

std::int32_t NextThreadId() {
    static std::atomic<std::int32_t> next{0};
    return ++next;
}

}  // namespace

LoopThread::~LoopThread() {
    Exit();
    std::lock_guard guard(lock_);
    // Only left running when destroyed from one of its own actions; it ends once that returns.
    if (_thread.joinable()) _thread.detach();
}

void LoopThread::Start() {
    Exit();
    // Read here, where the object is whole, not on the thread.
    std::string typeName = core::TypeName(typeid(*this));
    auto run = std::make_shared<RunState>();
    std::lock_guard guard(lock_);
    if (_thread.joinable()) _thread.detach();  // restarted from its own action: that thread ends on its own
    run_ = run;
    handler_ = QxFramework::Handler(run->loop);
    _thread = std::thread(&LoopThread::Run, this, std::move(run), std::move(typeName));
}

void LoopThread::Exit() {
    std::thread ending;
    {
        std::lock_guard guard(lock_);
        if (run_) {
            run_->needExit = true;
            run_->loop->Wake();
        }
        if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) ending = std::move(_thread);
    }
    if (ending.joinable()) ending.join();
}

QxFramework::Handler LoopThread::Handler() const {
    std::lock_guard guard(lock_);
    return handler_;
}

void LoopThread::Run(std::shared_ptr<RunState> run, std::string typeName) {
    _threadId = NextThreadId();
    engine::Debug::Log("LoopThread " + typeName + "-" + std::to_string(_threadId.load()) + " Start");
    // The exit flag is checked before anything of this object: an action may have destroyed it.
    while (!run->needExit) {
        try {
            run->loop->Prepare();
            while (!run->needExit && !NeedPause && run->loop->Execute()) {
            }
        } catch (...) {
            try {
                Basic::Log::LogManager::LogFatal("Looper 中出现未捕获的异常", std::current_exception(),
                                                 Basic::Log::Interface::LogModules::Utils, "P1");
            } catch (...) {
                // A failing logger must not end the thread.
            }
        }
    }
}

}  // namespace QxFramework

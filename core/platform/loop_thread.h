#pragma once
// A dedicated background thread with its own queue of actions.
//
//   LoopThread uploader;
//   uploader.Start();
//   uploader.Handler().Post([] { SendBatch(); });  // any thread; runs on the loop thread, in order
//   uploader.NeedPause = true;                     // posted actions wait, queued
//
// Actions run one at a time in the order posted. While NeedPause is set, posts wake the thread
// but stay queued; they run at the first wake after it is cleared (the next post). Exit stops
// the thread after the action it is running; actions still queued never run.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/platform/handler.h"
#include "core/platform/loop.h"

namespace QxFramework {

class LoopThread {
public:
    LoopThread() = default;
    LoopThread(const LoopThread&) = delete;
    LoopThread& operator=(const LoopThread&) = delete;
    // Exits. A subclass whose actions reach its own members exits in its own destructor.
    virtual ~LoopThread();

    // Starts the thread with a new queue and handler; a running thread is exited first.
    void Start();
    // Stops the thread after its running action and waits for it (unless called from an action
    // on the thread itself, which then ends once that action returns). Queued actions are dropped.
    void Exit();

    // The handler of the current queue: a handler over no loop before the first Start.
    QxFramework::Handler Handler() const;

    // Set by the owner to hold execution.
    std::atomic<bool> NeedPause{false};

private:
    // One run from Start to Exit: the thread keeps its own, so a restart never shares a queue.
    struct RunState {
        std::shared_ptr<Loop> loop = std::make_shared<Loop>();
        std::atomic<bool> needExit{false};
    };
    // The thread body.
    void Run(std::shared_ptr<RunState> run, std::string typeName);

    mutable std::mutex lock_;  // guards run_, handler_ and _thread
    std::atomic<std::int32_t> _threadId{0};
    std::shared_ptr<RunState> run_;
    QxFramework::Handler handler_;
    std::thread _thread;
};

}  // namespace QxFramework

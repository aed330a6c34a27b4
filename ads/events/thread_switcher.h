#pragma once
// The helper's serial worker thread: a looper draining a queue of messages ordered by due time
// (equal times in posting order), posted through a handler. ThreadSwitcher::RunOnSerialThread
// is the entry everything else uses; the thread is made on first use and runs for the process.
// Due times come from the steady clock (AdHelperClock::SteadyMs).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace com::plovra::helper {

class Handler;

// Set and reset by hand; a set that arrives while nobody waits stays until the next reset.
class ManualResetEvent {
public:
    void Set();
    void Reset();
    void Wait();
    // False when the time ran out.
    bool WaitFor(std::int64_t ms);

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool set_ = false;
};

struct Message {
    std::function<void()> action;
    std::int64_t when = 0;  // steady ms
    const Handler* handler = nullptr;
};

class MessageQueue {
public:
    void EnQueue(Message msg, std::int64_t delayMs);
    // Behind every message due at the same time or earlier.
    void EnQueueAtTime(Message msg, std::int64_t when);
    // The head when it is due; none otherwise.
    std::unique_ptr<Message> Next();
    // The head's due time, or none.
    bool HeadWhen(std::int64_t& when);
    void RemoveMessages(const Handler* h);
    std::size_t Count();

private:
    std::mutex lock_;
    std::list<Message> messages_;
};

class Looper {
public:
    void EnQueue(const Handler* handler, std::function<void()> action, std::int64_t delayMs);
    void RemoveMessages(const Handler* handler);
    // Waits until a message arrives.
    void Prepare();
    // Runs one due message, or waits for the head's due time; false when the queue is empty.
    bool Execute();
    void Wake() { manualResetEvent_.Set(); }
    MessageQueue& Queue() { return messageQueues_; }

private:
    MessageQueue messageQueues_;
    ManualResetEvent manualResetEvent_;
};

class Handler {
public:
    explicit Handler(Looper* looper) : looper_(looper) {}
    void Post(std::function<void()> action, std::int64_t delayMs) const {
        looper_->EnQueue(this, std::move(action), delayMs);
    }
    void RemoveMessages() const { looper_->RemoveMessages(this); }

private:
    Looper* looper_;
};

class HandlerThread {
public:
    explicit HandlerThread(std::string name);
    ~HandlerThread();
    void Start();
    // Stops the loop without draining its queue.
    void Exit();
    Looper& GetLooper() { return looper_; }
    bool IsWorkInSelf() const;

private:
    void Run();

    std::string name_;
    std::atomic<bool> needExit_{false};
    std::atomic<std::thread::id> threadId_{};
    Looper looper_;
    std::thread thread_;
};

class ThreadSwitcher {
public:
    // Runs `a` on the serial thread after `delayMs`: inline when already there and the delay
    // is below 1 (its errors then reach the caller), else posted.
    static void RunOnSerialThread(std::function<void()> a, std::int64_t delayMs);
    static void InitSerialExecutor();
    static bool IsOnSerialThread();
    // Debug builds: throws unless on the serial thread.
    static void AssertSerialThread();
    // Only before the thread exists.
    static void SetSerialThreadName(std::string name);

    // Tests only: waits until everything due now has run (later messages stay queued).
    static void FlushForTests();
    // Messages still queued (due or not).
    static std::size_t PendingForTests();
    // Tests only: every queued message dropped.
    static void ClearForTests();

    ThreadSwitcher() = delete;
};

}  // namespace com::plovra::helper

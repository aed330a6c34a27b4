/*
 * Runs actions one after another on a single background thread, at once or after a delay.
 * RunOnSerialThread posts through a Handler into the Looper's queue, which is sorted by due time;
 * HandlerThread::Run sleeps until something is queued, then calls Execute until the queue is
 * empty. The queue has its own lock, and an event wakes the sleeping thread. The serial thread and
 * its handler are created on first use and are never destroyed.
 */
#include "ads/events/thread_switcher.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <sstream>
#include <stdexcept>

#include "ads/events/ad_helper_clock.h"
#include "ads/events/ad_helper_log.h"
#include "engine/exception_text.h"

namespace com::plovra::helper {

namespace {

std::string ThreadText(std::thread::id id) {
    std::ostringstream out;
    out << id;
    return out.str();
}

// With the manual clock of tests time moves only when told, so a wait for a due time looks
// again now and then instead of sleeping the whole delay.
constexpr std::int64_t kManualClockPollMs = 5;

}  // namespace

// The flag stays set until Reset, so a Set that comes before the Wait is not lost.
void ManualResetEvent::Set() {
    {
        std::lock_guard guard(lock_);
        set_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard guard(lock_);
    set_ = false;
}

void ManualResetEvent::Wait() {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return set_; });
}

// False means the time ran out with the flag still unset. The flag is not cleared here; that is
// left to the caller.
bool ManualResetEvent::WaitFor(std::int64_t ms) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return set_; });
}

void MessageQueue::EnQueue(Message msg, std::int64_t delayMs) {
    EnQueueAtTime(std::move(msg), AdHelperClock::SteadyMs() + std::max<std::int64_t>(delayMs, 0));
}

void MessageQueue::EnQueueAtTime(Message msg, std::int64_t when) {
    std::lock_guard guard(lock_);
    msg.when = when;
    // Looks for the first message strictly later than the new one, so equal times keep posting
    // order: 100 put into 50, 100, 200 lands after the existing 100.
    auto it =
        std::find_if(messages_.begin(), messages_.end(), [when](const Message& m) { return when < m.when; });
    messages_.insert(it, std::move(msg));
}

std::unique_ptr<Message> MessageQueue::Next() {
    std::lock_guard guard(lock_);
    // Null means either an empty queue or a head that is not due; Execute tells the two apart with
    // HeadWhen.
    if (messages_.empty() || AdHelperClock::SteadyMs() < messages_.front().when) return nullptr;
    auto msg = std::make_unique<Message>(std::move(messages_.front()));
    messages_.pop_front();
    return msg;
}

bool MessageQueue::HeadWhen(std::int64_t& when) {
    std::lock_guard guard(lock_);
    if (messages_.empty()) return false;
    when = messages_.front().when;
    return true;
}

void MessageQueue::RemoveMessages(const Handler* h) {
    if (!h) return;
    std::lock_guard guard(lock_);
    messages_.remove_if([h](const Message& m) { return m.handler == h; });
}

std::size_t MessageQueue::Count() {
    std::lock_guard guard(lock_);
    return messages_.size();
}

void Looper::EnQueue(const Handler* handler, std::function<void()> action, std::int64_t delayMs) {
    messageQueues_.EnQueue(Message{std::move(action), 0, handler}, delayMs);
    // Set only after the message is in the queue, so the woken thread is sure to find it.
    manualResetEvent_.Set();
}

void Looper::RemoveMessages(const Handler* handler) {
    messageQueues_.RemoveMessages(handler);
}

void Looper::Prepare() {
    manualResetEvent_.Wait();
    // Resetting before the queue is read loses nothing: a message whose Set is wiped here is
    // already queued, and a later one sets the event again.
    manualResetEvent_.Reset();
}

bool Looper::Execute() {
    if (auto msg = messageQueues_.Next()) {
        try {
            msg->action();
        } catch (...) {
            AdHelperLog::W("ThreadSwitcher call action error: " +
                           engine::ExceptionMessage(std::current_exception()));
        }
        return true;
    }
    std::int64_t when = 0;
    // False only for an empty queue; it sends Run back to Prepare to sleep until the next message.
    if (!messageQueues_.HeadWhen(when)) return false;
    const std::int64_t wait = when - AdHelperClock::SteadyMs();
    if (wait > 0) {
        // A new message also ends this wait, so one with an earlier due time is not held up by the
        // current head. With a manual clock a wait of 5000 is cut to 5 ms and the time is checked
        // again.
        manualResetEvent_.WaitFor(AdHelperClock::IsManual() ? std::min(wait, kManualClockPollMs) : wait);
        manualResetEvent_.Reset();
    } else if (AdHelperLog::CanWarnLog()) {
        AdHelperLog::W("Thread Logic: Task execute delayed " + std::to_string(wait) + "!");
    }
    return true;
}

HandlerThread::HandlerThread(std::string name) : name_(std::move(name)) {}

// Joins before the members go, since the thread uses them and destroying a joinable std::thread
// ends the process. Messages still queued are not run.
HandlerThread::~HandlerThread() {
    Exit();
    if (thread_.joinable()) thread_.join();
}

void HandlerThread::Start() {
    needExit_ = false;
    thread_ = std::thread([this] { Run(); });
    // Linux accepts thread names of at most 15 characters plus the terminator and rejects longer
    // ones, so the name is cut.
    if (!name_.empty()) pthread_setname_np(thread_.native_handle(), name_.substr(0, 15).c_str());
}

void HandlerThread::Run() {
    threadId_ = std::this_thread::get_id();
    while (!needExit_) {
        looper_.Prepare();
        while (!needExit_ && looper_.Execute()) {
        }
    }
    AdHelperLog::W("Thread Exit!");
}

void HandlerThread::Exit() {
    // The flag is set before the wake-up, so the thread sees it when it checks its loop condition
    // again.
    needExit_ = true;
    looper_.Wake();
}

bool HandlerThread::IsWorkInSelf() const {
    return threadId_.load() == std::this_thread::get_id();
}

namespace {

struct Serial {
    std::recursive_mutex lock;
    std::string name;
    std::atomic<HandlerThread*> thread{nullptr};
    std::atomic<Handler*> executor{nullptr};
};

Serial& SerialState() {
    // Never destroyed: the thread runs for the life of the process.
    static auto* state = new Serial();
    return *state;
}

}  // namespace

void ThreadSwitcher::InitSerialExecutor() {
    auto& s = SerialState();
    if (s.executor.load()) return;
    std::lock_guard guard(s.lock);
    // Checked again under the lock, since another thread may have finished the setup in between.
    // The executor is stored last, so whoever sees it also finds the thread started.
    if (s.executor.load()) return;
    auto* thread = new HandlerThread(s.name);  // lives for the process
    thread->Start();
    s.thread.store(thread);
    s.executor.store(new Handler(&thread->GetLooper()));
}

bool ThreadSwitcher::IsOnSerialThread() {
    auto* thread = SerialState().thread.load();
    return thread && thread->IsWorkInSelf();
}

// Throws only in builds without NDEBUG; elsewhere it does nothing.
void ThreadSwitcher::AssertSerialThread() {
#ifndef NDEBUG
    if (!IsOnSerialThread()) throw std::logic_error("should work on Mini thread!");
#endif
}

void ThreadSwitcher::SetSerialThreadName(std::string name) {
    auto& s = SerialState();
    std::lock_guard guard(s.lock);
    // The name is read when the thread is created, so a later call changes nothing.
    if (!s.thread.load()) s.name = std::move(name);
}

void ThreadSwitcher::RunOnSerialThread(std::function<void()> a, std::int64_t delayMs) {
    if (AdHelperLog::CanDebugLog())
        AdHelperLog::D("ThreadSwitcher RunOnSerialThread thread : " + ThreadText(std::this_thread::get_id()));
    InitSerialExecutor();
    // Already on the serial thread with no delay, the action runs inside this call, ahead of
    // messages that are queued. Its exceptions then reach the caller, while those of a posted
    // action are only logged.
    if (delayMs < 1 && IsOnSerialThread()) {
        if (AdHelperLog::CanDebugLog()) AdHelperLog::D("ThreadSwitcher QueueOnMiniThread directly");
        a();
        return;
    }
    if (auto* executor = SerialState().executor.load()) {
        if (AdHelperLog::CanDebugLog())
            AdHelperLog::D("ThreadSwitcher QueueOnMiniThread delay: " + std::to_string(delayMs));
        executor->Post(std::move(a), delayMs);
    }
}

void ThreadSwitcher::FlushForTests() {
    // On the serial thread itself the wait below would never end, because the marker could not run
    // until this call returned.
    if (IsOnSerialThread()) return;
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    RunOnSerialThread([done] { done->set_value(); }, 0);
    finished.wait();
}

std::size_t ThreadSwitcher::PendingForTests() {
    InitSerialExecutor();
    // A message leaves the queue before its action starts, so the action now running is not
    // counted.
    return SerialState().thread.load()->GetLooper().Queue().Count();
}

}  // namespace com::plovra::helper

namespace com::plovra::helper {

// Drops what was posted through the shared executor and has not started, delayed retries included;
// an action already running is not stopped.
void ThreadSwitcher::ClearForTests() {
    InitSerialExecutor();
    SerialState().executor.load()->RemoveMessages();
}

}  // namespace com::plovra::helper

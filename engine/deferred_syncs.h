#pragma once
// Syncs that no frame waits for. What the main thread has written and named in place (readable
// at once from the page cache) reaches the disk on the process's sync thread, in the order handed
// over; what may only be recorded once it is on the disk (a stamp saying "unpacked") is recorded
// there after it, so a power cut before the sync leaves no record and the next start does the work
// again.
//
//   WriteUnsynced(folder);
//   engine::DeferredSyncs::Add([folder] { engine::SyncTree(folder); },
//                              [](std::exception_ptr failed) { if (!failed) MarkDone(); });
//
// With the manual clock of tests Add waits for its sync (made on the sync thread all the same),
// so a test sees the record at once. Any thread.
#include <exception>
#include <functional>

namespace engine {

class DeferredSyncs {
public:
    // Runs `sync` on the sync thread after every sync handed over before it, then `done` there
    // with what `sync` threw (null when it returned).
    static void Add(std::function<void()> sync, std::function<void(std::exception_ptr)> done = {});
    // Waits until every sync handed over so far and its `done` have run: before the app may be
    // killed (background, quit). A child made by fork starts with none of its parent's.
    static void WaitIdle();
};

}  // namespace engine

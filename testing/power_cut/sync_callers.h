#pragma once
// Which threads wait on the disk: while a SyncCallers lives, every fsync and fdatasync of the
// process is recorded with the calling thread and the path of what it syncs (the library stands
// in for both calls, as for PowerCut), then reaches the disk as usual.
//
//   corvane::testing::SyncCallers syncs;
//   PlayALevel();
//   EXPECT_EQ(syncs.On(std::this_thread::get_id()), std::vector<std::string>{});
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace corvane::testing {

class SyncCallers {
public:
    struct Call {
        std::thread::id thread;
        std::string path;  // of the synced file or folder, or "fd N" when it has none
    };

    // One at a time.
    SyncCallers();
    ~SyncCallers();
    SyncCallers(const SyncCallers&) = delete;
    SyncCallers& operator=(const SyncCallers&) = delete;

    std::vector<Call> Calls() const;
    // The paths synced by `thread`, in order.
    std::vector<std::string> On(std::thread::id thread) const;
    // Syncs made by other threads than `thread`.
    std::size_t Elsewhere(std::thread::id thread) const;

    // Called by the stand-ins of fsync and fdatasync.
    static void Seen(int fd);

private:
    std::vector<Call> calls_;
};

}  // namespace corvane::testing

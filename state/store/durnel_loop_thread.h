#pragma once
// Saving the player-state tree to its file: marked dirty by every change, written at most once
// every N fixed steps, at once when forced, and when the app goes to the background.
//
// The main thread only takes a snapshot of the tree (its plain bytes) and hands it to the
// store's writer thread, which orders it into the file's bytes and writes the snapshots in the
// order they were taken; one that arrives while a write runs waits, and a newer one replaces it.
// The forced save and the save on going to the background wait for their write; with the manual
// clock every step does too, so a frame's save is on disk when the frame returns. A
// background save reported on another thread asks the main thread for the snapshot and waits for
// its write. A write goes to the temporary file (".tmp"), is flushed, keeps the previous save as
// the backup (".bak") and is renamed over the save file, so the save file is always a whole old
// or a whole new tree. A failed write leaves the tree dirty, so the next step tries again.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/delegate.h"
#include "core/pattern/singleton.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "state/store/durnel_config.h"

namespace engine {
class GameObject;
}

namespace Infrastructure::Durnel {

class IDurnelSave {
public:
    virtual ~IDurnelSave() = default;
    virtual void TriggerSave(const std::string& reason, bool force) = 0;
};

// Writes snapshots of the tree to the save file on a thread of its own, one write at a time in
// the whole process.
class DurnelSaveHandler {
public:
    // `onFailedWrite` runs on the writer after each failed write, before its waiters return.
    DurnelSaveHandler(std::string realPath, std::function<void()> triggerExWhenSave,
                      std::function<void()> onFailedWrite = nullptr);
    // Writes the snapshot still waiting, then ends the writer.
    ~DurnelSaveHandler();
    DurnelSaveHandler(const DurnelSaveHandler&) = delete;
    DurnelSaveHandler& operator=(const DurnelSaveHandler&) = delete;

    // Hands over a snapshot (Attr::SnapshotRootAttr) of a newer `generation` than any before and
    // returns at once; one still waiting for the writer is dropped for it, and one older than a
    // snapshot already written is never written. A failed write is logged ("Durnel Attr持久化失败",
    // module "Durnel", P0) and the failure hook run, for the first failure of a run of failures
    // only.
    void Submit(std::string snapshot, std::uint64_t generation);
    // Waits until `generation` or a newer snapshot has been written or has failed; true when one
    // of them is on disk. On the writer itself (from the failure hook) it does not wait.
    bool WaitFor(std::uint64_t generation);
    // Waits until every snapshot handed over so far has been written or has failed.
    void WaitIdle();
    // A write is under way (diagnostics and tests).
    bool WriteUnderWay();

    const std::string& RealPath() const { return _realPath; }
    const std::string& TempPath() const { return _tempPath; }
    const std::string& BackupPath() const { return backupPath_; }
    // Finished writes, failed ones included.
    int WriteToFileCount() const { return _writeToFileCount.load(); }

    // Guards every write of the save file.
    static std::mutex& FileLocker();

private:
    struct Snapshot {
        std::string bytes;
        std::uint64_t generation = 0;
    };
    void Run();
    bool WriteSnapshot(const Snapshot& snapshot);
    void Write(const std::string& bytes);

    std::string _realPath, _tempPath, backupPath_;
    std::function<void()> triggerExWhenSave_, onFailedWrite_;
    std::atomic<int> _writeToFileCount = 0;
    std::uint64_t writtenGeneration_ = 0;  // under FileLocker
    bool failing_ = false;                 // under FileLocker

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::optional<Snapshot> pending_;          // under mutex_
    std::uint64_t doneGeneration_ = 0;         // newest written or failed; under mutex_
    std::uint64_t storedGeneration_ = 0;       // newest written; under mutex_
    bool writing_ = false, stopping_ = false;  // under mutex_
    std::thread writer_;                       // last: it starts once the rest is made
};

class DurnelSaveBase : public IDurnelSave {
public:
    DurnelSaveBase(const Config& config, std::function<void()> triggerExWhenSave);
    ~DurnelSaveBase() override;

    // Marks the tree dirty; when `force`, saves it and waits for the write.
    void TriggerSave(const std::string& reason, bool force) override;
    // When dirty: clear the flag, take a snapshot and hand it to the writer without waiting; a
    // failed write sets the flag again. Main thread.
    void ConditionalSave(const std::string& reason);
    // The background hook: a conditional save that waits for its write (or for the one under
    // way); on another thread the main thread takes the snapshot and this thread waits.
    void SaveToBackground(bool isInGameScene);

    bool IsDirty() const { return _state->dirty.load(); }
    int TriggerCount() const { return _triggerCount; }
    DurnelSaveHandler& Handler() { return _state->handler; }

    // How long a background save on another thread waits for the main thread's snapshot.
    static constexpr int KBackgroundWaitMs = 2000;

protected:
    virtual void InnerTriggerSave() {}

private:
    struct State {
        State(std::string path, std::function<void()> hook)
            : handler(std::move(path), std::move(hook), [this] { dirty = true; }) {}
        std::atomic<bool> dirty = false;
        std::atomic<std::uint64_t> generation = 0;  // of the newest snapshot taken
        DurnelSaveHandler handler;                  // last: its writer may still mark `dirty`
    };
    // A snapshot of the live tree when dirty (clearing the flag); main thread.
    static std::optional<std::string> TakeSnapshot(State& state, std::uint64_t& generation);
    // Hands a dirty tree's snapshot to the writer; with `wait`, waits for it, or for the newest
    // snapshot handed over when the tree is clean.
    static void Save(State& state, bool wait);
    static void BackgroundSave(const std::shared_ptr<State>& state);

    std::shared_ptr<State> _state;  // shared with the background hook
    core::Delegate<void(bool)> backgroundHook_;
    int _triggerCount = 0;
};

class DurnelSaveByFrame : public DurnelSaveBase {
public:
    static constexpr int MinFrameInterval = 1;
    static constexpr int MaxFrameInterval = 100;

    DurnelSaveByFrame(const Config& config, std::function<void()> triggerExWhenSave);
    ~DurnelSaveByFrame() override;

    int FrameInterval() const { return _frameInterval; }

private:
    int _frameInterval;
    engine::Ref<engine::GameObject> object_;  // "DurnelSaveByFrame", kept across scene loads
};

// Counts fixed steps and saves every `frameInterval` of them; when the app quits it waits for
// the writes handed over (`flush`), so that none is cut off at exit.
class DurnelLoopThreadBehaviour : public engine::Behaviour {
public:
    DurnelLoopThreadBehaviour(std::function<void(const std::string&)> save, int frameInterval,
                              std::function<void()> flush = nullptr)
        : save_(std::move(save)), flush_(std::move(flush)), _frameInterval(frameInterval) {}
    // The strategy goes away before its object: nothing is saved afterwards.
    void Detach() {
        save_ = nullptr;
        flush_ = nullptr;
    }

protected:
    void FixedUpdate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    std::function<void(const std::string&)> save_;
    std::function<void()> flush_;
    int _frameInterval;
    int _updateCount = 0;
};

class DurnelLoopThread : public QxLib::Basic::Pattern::Singleton<DurnelLoopThread> {
public:
    static constexpr int SaveByAction = 0;
    static constexpr int SaveByFrame = 1;

    // Keeps the configuration (any save type but 1 becomes 1 with one step) and builds the
    // strategy with its engine object.
    void Initialize(Config& config, std::function<void()> triggerExWhenSave);
    // Marks the tree dirty; saves now when `force`. Main thread.
    void SaveSync(const std::string& reason, bool force);
    // Reads the save file into the store's root. A damaged save is kept aside (".damaged-" and
    // a time) and logged, a save of another game kept aside (".other-") for a fresh root; with
    // no readable save the newest whole copy (".tmp", then ".bak") loads and becomes the save
    // at the next step; else the fresh root stays, and a damaged backup is kept aside and
    // logged as well. Main thread.
    void Load();
    // The last Load found saved progress (the save or its backup) but could read none of it:
    // play starts afresh, and the player is to be told.
    bool ProgressLost() const { return lostProgress_; }
    // The damaged files the last Load moved aside, by their new names.
    const std::vector<std::string>& KeptAside() const { return keptAside_; }

    DurnelSaveBase* Strategy() const { return strategy_.get(); }
    const Config& Configuration() const { return _config; }

private:
    std::unique_ptr<DurnelSaveBase> strategy_;
    Config _config;
    bool lostProgress_ = false;
    std::vector<std::string> keptAside_;
};

}  // namespace Infrastructure::Durnel

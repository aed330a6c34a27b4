#pragma once
// Saving the player-state tree to its file: marked dirty by every change, written at most once
// every N fixed steps, at once when forced, and when the app goes to the background.
//
// The tree is serialised on the main thread only; a background save reported on another thread
// asks the main thread for the bytes and writes them itself. A write goes to the temporary file
// (".tmp"), is flushed, keeps the previous save as the backup (".bak") and is renamed over the
// save file, so the save file is always a whole old or a whole new tree. A failed write leaves
// the tree dirty, so the next step tries again.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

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

// Writes bytes of the tree to the save file, one write at a time in the whole process.
class DurnelSaveHandler {
public:
    DurnelSaveHandler(std::string realPath, std::function<void()> triggerExWhenSave);

    // Writes `bytes` unless a newer generation is already written. False when the write failed:
    // logged ("Durnel Attr持久化失败", module "Durnel", P0) and the failure hook run, for the
    // first failure of a run of failures only.
    bool DoSave(const std::string& reason, const std::string& bytes, std::uint64_t generation);

    const std::string& RealPath() const { return _realPath; }
    const std::string& TempPath() const { return _tempPath; }
    const std::string& BackupPath() const { return backupPath_; }
    int WriteToFileCount() const { return _writeToFileCount.load(); }

    // Guards every write of the save file.
    static std::mutex& FileLocker();

private:
    void Write(const std::string& bytes);

    std::string _realPath, _tempPath, backupPath_;
    std::function<void()> triggerExWhenSave_;
    std::atomic<int> _writeToFileCount = 0;
    std::uint64_t writtenGeneration_ = 0;  // under FileLocker
    bool failing_ = false;                 // under FileLocker
};

class DurnelSaveBase : public IDurnelSave {
public:
    DurnelSaveBase(const Config& config, std::function<void()> triggerExWhenSave);
    ~DurnelSaveBase() override;

    void TriggerSave(const std::string& reason, bool force) override;
    // When dirty: clear the flag, serialise the tree and write it; a failed write sets the flag
    // again. Main thread.
    void ConditionalSave(const std::string& reason);
    // The background hook: on the main thread a conditional save; on another thread the main
    // thread serialises and this thread writes.
    void SaveToBackground(bool isInGameScene);

    bool IsDirty() const { return _state->dirty.load(); }
    int TriggerCount() const { return _triggerCount; }
    DurnelSaveHandler& Handler() { return _state->handler; }

    // How long a background save on another thread waits for the main thread's bytes.
    static constexpr int KBackgroundWaitMs = 2000;

protected:
    virtual void InnerTriggerSave() {}

private:
    struct State {
        State(std::string path, std::function<void()> hook) : handler(std::move(path), std::move(hook)) {}
        std::atomic<bool> dirty = false;
        std::atomic<std::uint64_t> generation = 0;
        DurnelSaveHandler handler;
    };
    // Serialises the live tree when dirty (clearing the flag); main thread.
    static std::optional<std::string> TakeSnapshot(State& state, std::uint64_t& generation);
    static void Save(State& state, const std::string& reason);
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

// Counts fixed steps and saves every `frameInterval` of them.
class DurnelLoopThreadBehaviour : public engine::Behaviour {
public:
    DurnelLoopThreadBehaviour(std::function<void(const std::string&)> save, int frameInterval)
        : save_(std::move(save)), _frameInterval(frameInterval) {}
    // The strategy goes away before its object: nothing is saved afterwards.
    void Detach() { save_ = nullptr; }

protected:
    void FixedUpdate() override;

private:
    std::function<void(const std::string&)> save_;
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
    // at the next step; else the fresh root stays. Main thread.
    void Load();

    DurnelSaveBase* Strategy() const { return strategy_.get(); }
    const Config& Configuration() const { return _config; }

private:
    std::unique_ptr<DurnelSaveBase> strategy_;
    Config _config;
};

}  // namespace Infrastructure::Durnel

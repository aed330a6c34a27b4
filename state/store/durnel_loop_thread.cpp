/*
 * Carries the attribute tree to its save file and back. A change sets the dirty mark; at a later
 * fixed step the main thread turns the tree into a numbered snapshot and hands it to a writer
 * thread, which keeps just the newest waiting one and replaces the file atomically, with a backup.
 * A forced save takes the same path but waits for its number. Waiters and the writer compare these
 * generation numbers to know what is done, stored or outdated. Load reads the save, tries the
 * copies if it cannot, and keeps a damaged save or backup aside.
 */
#include "state/store/durnel_loop_thread.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_lifecycle_manager.h"
#include "engine/atomic_file.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/read_file.h"
#include "engine/time.h"
#include "state/store/attr_tree.h"
#include "state/store/durnel.h"

namespace Infrastructure::Durnel {

namespace {

namespace fs = std::filesystem;
namespace Log = Basic::Log;

void LogFatal(const std::string& message, const std::exception_ptr& error) {
    Log::LogManager::LogFatal(message, error, Log::Interface::LogModules::Durnel,
                              Log::Interface::FatalLevel::P0);
}

// A whole, readable root of the configured type, or why not.
struct ReadOutcome {
    // Only Good comes with a root; Missing leaves both other fields empty, while Damaged and
    // WrongType fill `detail` for the log.
    enum Kind { Missing, Good, Damaged, WrongType } kind = Missing;
    std::unique_ptr<Attr::RootAttr> root;
    std::string detail;  // what is wrong, or the type that was found
};

ReadOutcome ReadRoot(const std::string& path, const google::protobuf::FieldDescriptor* rootType) {
    ReadOutcome outcome;
    std::error_code ec;
    if (!fs::exists(path, ec)) return outcome;
    const std::optional<std::string> bytes = engine::ReadWholeFile(path);
    if (!bytes) {
        outcome.kind = ReadOutcome::Damaged;
        outcome.detail = "cannot read " + path;
        return outcome;
    }
    auto root = std::make_unique<Attr::RootAttr>();
    if (!root->ParseFromString(*bytes)) {
        outcome.kind = ReadOutcome::Damaged;
        outcome.detail = path + " is not a whole tree (" + std::to_string(bytes->size()) + " bytes)";
        return outcome;
    }
    // Parsing alone proves little, since protobuf accepts fields it does not know; the file counts
    // as good once the configured game root is present in it.
    if (root->GetReflection()->HasField(*root, rootType)) {
        outcome.kind = ReadOutcome::Good;
        outcome.root = std::move(root);
        return outcome;
    }
    // Another game's root sits under another sub-type number.
    const auto& unknown = root->GetReflection()->GetUnknownFields(*root);
    for (int i = 0; i < unknown.field_count(); ++i) {
        const int number = unknown.field(i).number();
        // Example: a file holding field 20000, unknown to this build, gives WrongType with a
        // detail ending in #20000, while an unknown field 500 is passed over.
        if (number >= Durnel::KCorvaneTag && number < 40000) {
            outcome.kind = ReadOutcome::WrongType;
            outcome.detail = Attr::RootAttr::descriptor()->full_name() + "#" + std::to_string(number);
            return outcome;
        }
    }
    // The file parsed, yet holds neither this game's root nor another's. A file of zero bytes can
    // end up here, as empty input may parse as an empty message.
    outcome.kind = ReadOutcome::Damaged;
    outcome.detail = path + " holds no player state";
    return outcome;
}

// Moves a file that must not be overwritten out of the way; the name it got, or empty.
std::string KeepAside(const std::string& path, const std::string& suffix) {
    // Example: a second file put aside under the same timestamp gets the stem plus .1, the next
    // one .2. When the rename fails the file stays where it is, and the empty result tells the
    // caller so.
    const std::string stem =
        path + suffix + "-" + std::to_string(QxFramework::DateTimeUtils::GetUtcTimestamp());
    std::string aside = stem;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n)
        aside = stem + "." + std::to_string(n);  // never over an earlier one
    fs::rename(path, aside, ec);
    if (ec) {
        LogFatal("Durnel cannot keep " + path + " aside: " + ec.message(), nullptr);
        return {};
    }
    return aside;
}

struct BackgroundRequest {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    std::uint64_t generation = 0;  // the write to wait for
};

}  // namespace

// --- writer ---

DurnelSaveHandler::DurnelSaveHandler(std::string realPath, std::function<void()> triggerExWhenSave,
                                     std::function<void()> onFailedWrite)
    : _realPath(std::move(realPath)),
      _tempPath(_realPath + ".tmp"),
      backupPath_(_realPath + ".bak"),
      triggerExWhenSave_(std::move(triggerExWhenSave)),
      onFailedWrite_(std::move(onFailedWrite)),
      writer_([this] { Run(); }) {}

DurnelSaveHandler::~DurnelSaveHandler() {
    {
        // Run leaves only when nothing is pending, so a snapshot handed over before the stop is
        // still tried before the join returns.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
}

std::mutex& DurnelSaveHandler::FileLocker() {
    // One lock for the whole process, so that two handlers alive at the same time do not write at
    // once.
    static std::mutex locker;
    return locker;
}

void DurnelSaveHandler::Submit(std::string snapshot, std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        // If 5 still waits when 6 arrives, 5 is dropped without a write; those waiting for 5 are
        // released when 6 is done, because WaitFor compares with >=.
        pending_ = Snapshot{std::move(snapshot), generation};  // the newest wins
    }
    wake_.notify_all();
}

// Waits until the generation has been tried, not until it is stored, so a failed write does not
// hang the caller; the result says whether this tree or a newer one was written. The writer thread
// must not wait for itself, since nobody else would finish the write. Generation 0 returns true
// without waiting.
bool DurnelSaveHandler::WaitFor(std::uint64_t generation) {
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() != writer_.get_id())
        finished_.wait(lock, [&] { return doneGeneration_ >= generation; });
    return storedGeneration_ >= generation;
}

void DurnelSaveHandler::WaitIdle() {
    if (std::this_thread::get_id() == writer_.get_id()) return;
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return !pending_ && !writing_; });
}

bool DurnelSaveHandler::WriteUnderWay() {
    std::lock_guard lock(mutex_);
    return writing_;
}

void DurnelSaveHandler::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, and everything handed over is written
        // Taken out under the lock but written without it: Submit can hand over the next snapshot
        // during the write, and it goes out in the following round.
        const Snapshot snapshot = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        const bool stored = WriteSnapshot(snapshot);
        lock.lock();
        writing_ = false;
        // Raised after a failure too, or a waiter would sleep until some later write;
        // storedGeneration_ moves on success alone.
        doneGeneration_ = std::max(doneGeneration_, snapshot.generation);
        if (stored) storedGeneration_ = std::max(storedGeneration_, snapshot.generation);
        finished_.notify_all();
    }
}

void DurnelSaveHandler::Write(const std::string& bytes) {
    const fs::path real(_realPath);
    if (real.has_parent_path()) fs::create_directories(real.parent_path());
    // The previous save stays whole as the backup: a second name for the same file, made
    // before the rename replaces the save's name.
    engine::AtomicWrite how;
    how.durability = engine::Durability::Synced;
    how.temporary = _tempPath;
    how.backup = backupPath_;
    how.mode = 0644;
    engine::WriteFileAtomically(real, bytes, how);
}

bool DurnelSaveHandler::WriteSnapshot(const Snapshot& snapshot) {
    std::exception_ptr failure;
    bool report = false;
    {
        std::lock_guard lock(FileLocker());
        // With 6 written, a late 5 returns true without touching the file, since 6 supersedes it.
        // Generation 0 skips this test and is written in any case.
        if (snapshot.generation != 0 && snapshot.generation <= writtenGeneration_)
            return true;  // a newer tree is on disk
        try {
            Write(Attr::SaveBytesOfSnapshot(snapshot.bytes));
            writtenGeneration_ = std::max(writtenGeneration_, snapshot.generation);
            failing_ = false;
            ++_writeToFileCount;
            return true;
        } catch (...) {
            failure = std::current_exception();
            // For fail, fail, success, fail the first and the last are reported, because a success
            // resets failing_.
            report = !failing_;  // once per run of failures: the next steps retry quietly
            failing_ = true;
            ++_writeToFileCount;
        }
    }
    // Called after the file lock is released, so that a slow callback does not hold up another
    // writer. It runs for each failed try, unlike the report below.
    if (onFailedWrite_) onFailedWrite_();
    if (report) {
        LogFatal("Durnel Attr持久化失败", failure);
        if (triggerExWhenSave_) triggerExWhenSave_();
    }
    return false;
}

// --- strategies ---

DurnelSaveBase::DurnelSaveBase(const Config& config, std::function<void()> triggerExWhenSave)
    : _state(std::make_shared<State>(config.PersistentFilePath, std::move(triggerExWhenSave))) {
    std::weak_ptr<State> weak = _state;
    backgroundHook_ = core::Delegate<void(bool)>([weak](bool) {
        if (auto state = weak.lock()) BackgroundSave(state);
    });
    QxFramework::QxLifecycleManager::Instance().AddApplicationToBackgroundOnCurrentThreadAction(
        backgroundHook_);
}

// The hook holds the state weakly, so it does nothing once this is gone.
DurnelSaveBase::~DurnelSaveBase() = default;

void DurnelSaveBase::TriggerSave(const std::string& /*reason*/, bool force) {
    // Marked before the choice, as TakeSnapshot gives nothing for a clean tree. A forced call
    // returns after the write was tried.
    _state->dirty = true;
    ++_triggerCount;
    if (force) {
        Save(*_state, true);
    } else {
        InnerTriggerSave();
    }
}

void DurnelSaveBase::ConditionalSave(const std::string& /*reason*/) {
    Save(*_state, false);
}

void DurnelSaveBase::SaveToBackground(bool) {
    BackgroundSave(_state);
}

std::optional<std::string> DurnelSaveBase::TakeSnapshot(State& state, std::uint64_t& generation) {
    // The mark is taken down before the copy is made, so a change marked later stays for the next
    // save. A clean tree yields nothing and keeps its generation.
    if (!state.dirty.exchange(false)) return std::nullopt;
    DurnelInner& inner = DurnelInner::Instance();
    Attr::RootAttr* root = inner.RootAttr();
    if (!root) return std::nullopt;
    try {
        Attr::FillDefaults(*inner.GameRoot(), true);
        std::string bytes = Attr::SnapshotRootAttr(*root);
        generation = ++state.generation;
        return bytes;
    } catch (...) {
        // The tree did not get out, so the mark goes back and a later step tries again. The
        // generation has not moved, as it is raised after the snapshot succeeded.
        state.dirty = true;
        LogFatal("Durnel Attr持久化失败", std::current_exception());
        return std::nullopt;
    }
}

void DurnelSaveBase::Save(State& state, bool wait) {
    std::uint64_t generation = 0;
    std::optional<std::string> bytes = TakeSnapshot(state, generation);
    if (bytes) state.handler.Submit(std::move(*bytes), generation);
    // A clean tree may still have a write under way: with generation 7 handed over and nothing
    // new, the wait is for 7. The move above empties the string, not the optional, so `bytes`
    // still tells the two cases apart.
    if (wait) state.handler.WaitFor(bytes ? generation : state.generation.load());
}

void DurnelSaveBase::BackgroundSave(const std::shared_ptr<State>& state) {
    try {
        if (engine::MainThread::IsCurrent()) {
            Save(*state, true);
            return;
        }
        if (!state->dirty.load()) {
            state->handler.WaitFor(state->generation.load());
            return;
        }
        // The tree is the main thread's: it takes the snapshot, this thread waits for its write.
        auto request = std::make_shared<BackgroundRequest>();
        engine::MainThread::Post([state, request] {
            Save(*state, false);
            // The number is read after Save, so it covers the snapshot just taken or, for a clean
            // tree, the last one before it.
            std::lock_guard lock(request->mutex);
            request->generation = state->generation.load();
            request->done = true;
            request->ready.notify_all();
        });
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(request->mutex);
            // Past the wait the main thread still hands the snapshot over when it gets to it.
            if (!request->ready.wait_for(lock, std::chrono::milliseconds(KBackgroundWaitMs),
                                         [&] { return request->done; }))
                return;
            generation = request->generation;
        }
        state->handler.WaitFor(generation);
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
    }
}

DurnelSaveByFrame::DurnelSaveByFrame(const Config& config, std::function<void()> triggerExWhenSave)
    : DurnelSaveBase(config, std::move(triggerExWhenSave)),
      _frameInterval(std::clamp(config.SaveFrameCount, MinFrameInterval, MaxFrameInterval)) {
    auto* object = engine::GameObject::Create("DurnelSaveByFrame");
    object->DontDestroyOnLoad();
    object->AddComponent<DurnelLoopThreadBehaviour>(
        [this](const std::string& reason) {
            ConditionalSave(reason);
            // With the manual clock a frame returns with its save on disk.
            if (!engine::Time::RealClock()) Handler().WaitIdle();
        },
        _frameInterval, [this] { Handler().WaitIdle(); });
    object_ = object;
}

DurnelSaveByFrame::~DurnelSaveByFrame() {
    if (auto* object = object_.Get()) {
        // The behaviour's callbacks hold this strategy's address, so it is detached before the
        // object is destroyed.
        if (auto* behaviour = object->GetComponent<DurnelLoopThreadBehaviour>()) behaviour->Detach();
        engine::Object::Destroy(object);
    }
}

void DurnelLoopThreadBehaviour::FixedUpdate() {
    if (!save_) return;
    // With an interval of 3, steps one and two just count; the third sets the count back and
    // saves.
    if (++_updateCount < _frameInterval) return;
    _updateCount = 0;
    save_("SaveByFrame");
}

void DurnelLoopThreadBehaviour::OnApplicationQuit() {
    if (flush_) flush_();
}

void DurnelLoopThreadBehaviour::OnDestroy() {
    if (flush_) flush_();
}

// --- the loop ---

void DurnelLoopThread::Initialize(Config& config, std::function<void()> triggerExWhenSave) {
    if (config.SaveType != SaveByFrame) {
        // Other save types are turned into saving by step, with an interval of 1 before the
        // strategy clamps it. The parameter is a reference, so the caller's config changes too.
        config.SaveType = SaveByFrame;
        config.SaveFrameCount = 1;
    }
    _config = config;
    // The old strategy has to go first: a plain assignment would build the new one, with a writer
    // for perhaps the same file, while the old one still ran.
    strategy_.reset();
    strategy_ = std::make_unique<DurnelSaveByFrame>(_config, std::move(triggerExWhenSave));
}

void DurnelLoopThread::SaveSync(const std::string& reason, bool force) {
    if (strategy_) strategy_->TriggerSave(reason, force);
}

void DurnelLoopThread::Load() {
    DurnelInner& inner = DurnelInner::Instance();
    const auto* rootType = inner.RootAttrType();
    const std::string& path = _config.PersistentFilePath;
    // Becomes true when the save or its backup was damaged and no copy could replace it; a first
    // launch and a torn temporary file alone leave it false.
    lostProgress_ = false;
    keptAside_.clear();
    ReadOutcome save = ReadRoot(path, rootType);
    if (save.kind == ReadOutcome::Good) {
        inner.SetRootAttr(std::move(save.root), rootType);
        return;
    }
    if (save.kind == ReadOutcome::WrongType) {
        // Another game's state: start afresh, but keep its file rather than deleting it.
        LogFatal("用户重置Durnel数据 realType:" + save.detail, nullptr);
        KeepAside(path, ".other");
        inner.SetRootAttr(DurnelInner::NewRootAttr(rootType), rootType);
        return;
    }
    if (save.kind == ReadOutcome::Damaged) {
        // Put aside before the next save, which would otherwise replace the file at this path.
        const std::string aside = KeepAside(path, ".damaged");
        if (!aside.empty()) keptAside_.push_back(aside);
        LogFatal("Durnel Attr还原失败", std::make_exception_ptr(std::runtime_error(
                                            save.detail + (aside.empty() ? "" : "; kept as " + aside))));
    }
    // No readable save: the newest whole copy left by an interrupted or earlier save.
    const std::string backup = path + ".bak";
    // The temporary file goes first because an interrupted write can leave a tree there that is
    // newer than the backup; if it does not read as Good, the backup is tried.
    const std::string fallbacks[] = {path + ".tmp", backup};
    bool damagedBackup = false;
    for (const std::string& fallback : fallbacks) {
        ReadOutcome copy = ReadRoot(fallback, rootType);
        if (copy.kind == ReadOutcome::Damaged && fallback == backup) {
            damagedBackup = true;
            // The next save would put the fresh state in its place.
            const std::string aside = KeepAside(backup, ".damaged");
            if (!aside.empty()) keptAside_.push_back(aside);
            LogFatal("Durnel Attr还原失败", std::make_exception_ptr(std::runtime_error(
                                                copy.detail + (aside.empty() ? "" : "; kept as " + aside))));
        }
        if (copy.kind != ReadOutcome::Good) continue;
        inner.SetRootAttr(std::move(copy.root), rootType);
        if (save.kind == ReadOutcome::Damaged)
            Log::LogManager::LogFatal("Durnel Attr restored from " + fallback, nullptr,
                                      Log::Interface::LogModules::Durnel, Log::Interface::FatalLevel::P0);
        // The copy becomes the save at the next step.
        if (strategy_) strategy_->TriggerSave("Restore", false);
        return;
    }
    // A torn temporary file alone is a write cut short, not progress.
    lostProgress_ = save.kind == ReadOutcome::Damaged || damagedBackup;
    // Nothing to load (a first launch, or damaged files already kept aside): the fresh state
    // becomes the save at the next step, so that what the first launch sets up is kept.
    if (strategy_) strategy_->TriggerSave("NewPlayer", false);
}

}  // namespace Infrastructure::Durnel

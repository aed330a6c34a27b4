#include "core/ruvel_storage/storage.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/logic/convert.h"
#include "core/logic/storage/key_path.h"
#include "core/logic/storage/save_policy.h"
#include "core/logic/storage/snapshot_file.h"
#include "core/logic/storage/storage_journal.h"
#include "core/logic/storage/storage_service.h"
#include "core/logic/storage/tables.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_task_queue.h"
#include "core/ruvel_storage/snapshot_codec.h"
#include "core/ruvel_storage/storage_raw_data.h"
#include "engine/log.h"

namespace RuvelStorage {

namespace detail {

struct Store : std::enable_shared_from_this<Store> {
    Store(const std::string& databasePath, std::shared_ptr<const IStringCrypto> codec)
        : jsonFile(databasePath + ".json"), crypto(std::move(codec)) {}

    // A change as it was when reported: its JSON is taken at once, so later edits of the
    // value do not reach the row.
    struct Change {
        std::string keyPath;
        RuvelData::KeyPath keys;
        std::string json;
    };

    const std::filesystem::path jsonFile;
    const std::shared_ptr<const IStringCrypto> crypto;
    std::atomic<std::int64_t> autoSaveRowCount = 20;
    std::atomic<std::int64_t> autoSaveSeconds = 30;
    const std::shared_ptr<StorageRawData> rawData = std::make_shared<StorageRawData>();
    const std::shared_ptr<RuvelData::IDataObserver> data = std::make_shared<RuvelData::DataObserver>(rawData);

    // Flipped under the tree lock, in the same turn as the tree stops holding the writes made
    // during the load, so that none falls between the load and the journal.
    std::atomic<bool> ready = false;
    // Rows queued and not yet started, so that a save standing in for failed rows waits for
    // the end of a burst.
    std::atomic<int> queuedWrites = 0;

    // Used on the queue only.
    std::unique_ptr<core::sqlite::Database> conn;
    std::unique_ptr<Logic::Storage::StorageJournal> journal;
    Logic::Storage::SaveState save;
    bool needSave = false;  // the tree holds changes that no journal row holds

    RuvelCoroutine::TaskQueue queue;

    std::string EncryptString(std::string_view text) const {
        return crypto ? crypto->Encrypt(text) : std::string(text);
    }
    std::string DecryptString(std::string_view text) {
        std::string plain = crypto ? crypto->Decrypt(text) : std::string(text);
        // Read with an earlier key: the load ends with a save, which writes every record anew.
        if (crypto && !crypto->IsCurrent(text)) olderKeyRead = true;
        return plain;
    }
    bool olderKeyRead = false;
    bool IsAutoSave() const {
        return Logic::Storage::IsAutoSave(save, Storage::GetSeconds(), autoSaveRowCount, autoSaveSeconds);
    }

    void OnChanged(RuvelData::IDataObserver& observer, const RuvelData::KeyPath& keys);
    void OnInit();
    void OpenJournal();
    void LoadSnapshot();
    // Whether `file` held a readable snapshot, now in the tree; an unreadable one is set aside.
    bool LoadSnapshotFrom(const std::filesystem::path& file);
    void Replay();
    void Append(const Change& change);
    void Journal(const Change& change);
    void OnSave();
};

void Store::OnChanged(RuvelData::IDataObserver& observer, const RuvelData::KeyPath& keys) {
    // Before the end of the load the tree itself held the write, as it was made; read here,
    // the value might already be the one the load put over it.
    if (!ready) return;
    // Once ready only this thread writes the tree; the read is a copy, taken under the lock.
    const Logic::Object value = observer.Get(keys);
    Change change{Logic::Storage::JoinKeyPath(keys), keys, RuvelConvert::Convert::ToJson(value)};
    ++queuedWrites;
    queue.Run([self = shared_from_this(), change = std::move(change)] {
        self->Journal(change);
        return engine::Task::Completed();
    });
}

void Store::OnInit() {
    OpenJournal();
    LoadSnapshot();
    save.saveSeconds = Storage::GetSeconds();
    if (journal) Replay();
    if (IsAutoSave() || olderKeyRead) OnSave();
    std::vector<Change> changes;
    {
        std::lock_guard guard(rawData->TreeLock());
        for (StorageRawData::HeldWrite& w : rawData->ReleaseHeldWrites()) {
            try {
                rawData->SetRawValue(w.keys, w.value);
                changes.push_back(
                    {Logic::Storage::JoinKeyPath(w.keys), w.keys, RuvelConvert::Convert::ToJson(w.value)});
            } catch (...) {
                Storage::LogException(std::current_exception());
            }
        }
        ready = true;
    }
    if (changes.empty()) return;
    for (const Change& c : changes) Append(c);
    if (IsAutoSave() || needSave) OnSave();
}

void Store::OpenJournal() {
    if (conn) {
        try {
            Logic::Storage::Tables tables;
            tables.Create(*conn, StorageTable::Table());
            journal = std::make_unique<Logic::Storage::StorageJournal>(*conn, StorageTable::Table().Name(),
                                                                       "keyPath");
            return;
        } catch (...) {
            Storage::LogException(std::current_exception());
        }
    }
    engine::Debug::LogWarning("[RuvelStorage] the journal cannot be used: ready from the snapshot alone, " +
                              jsonFile.string());
}

void Store::LoadSnapshot() {
    if (LoadSnapshotFrom(jsonFile)) return;
    // The backup is older, and the journal rows it lacks may be gone; still every value it holds
    // is better than none. The rows after it are replayed over it.
    std::filesystem::path backup = jsonFile;
    backup += ".bak";
    if (LoadSnapshotFrom(backup))
        engine::Debug::LogWarning("[RuvelStorage] the snapshot is missing or unreadable; loaded its backup " +
                                  backup.string());
}

bool Store::LoadSnapshotFrom(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = Logic::Storage::ReadSnapshotFile(file);
    } catch (...) {
        Storage::LogException(std::current_exception());
        return false;
    }
    if (!text) return false;
    try {
        Snapshot snapshot = DecodeSnapshot(*text, crypto.get());
        if (crypto && !crypto->IsCurrent(*text)) olderKeyRead = true;
        std::lock_guard guard(rawData->TreeLock());
        RuvelConvert::Convert::EachObject(snapshot.Root,
                                          [this](const std::string& key, const Logic::Object& value) {
                                              rawData->SetRawValue({key}, value);
                                              return true;
                                          });
        save.saveId = save.lastId = snapshot.Id;
        return true;
    } catch (...) {
        Storage::LogException(std::current_exception());
        Logic::Storage::KeepAside(file);
        return false;
    }
}

void Store::Replay() {
    try {
        // A journal made anew beside an older snapshot must not hand out ids the snapshot holds.
        if (save.saveId > 0) journal->KeepIdsAbove(save.saveId);
        journal->Replay(save.saveId,
                        [this](std::int64_t id, const std::string& keyPath, const std::string& value) {
                            try {
                                const std::string json = DecryptString(value);
                                Logic::Object parsed = RuvelConvert::Convert::FromJson(json);
                                // Malformed text reads as null; it must not replace what the snapshot holds.
                                if (parsed.IsNull() && json != "null")
                                    throw std::runtime_error("the row's value is not JSON");
                                RuvelData::KeyPath keys = Logic::Storage::SplitKeyPath(keyPath);
                                std::lock_guard guard(rawData->TreeLock());
                                rawData->SetRawValue(keys, parsed);
                                save.lastId = id;
                            } catch (...) {
                                Storage::LogException(std::current_exception());
                            }
                        });
    } catch (...) {
        Storage::LogException(std::current_exception());
    }
}

void Store::Append(const Change& change) {
    if (!journal) {
        needSave = true;
        return;
    }
    try {
        save.lastId = journal->Append(change.keyPath, EncryptString(change.json));
    } catch (...) {
        // The value stays in the tree; a snapshot carries it instead.
        Storage::LogException(std::current_exception());
        needSave = true;
    }
}

void Store::Journal(const Change& change) {
    --queuedWrites;
    Append(change);
    if (IsAutoSave() || (needSave && queuedWrites == 0)) OnSave();
}

void Store::OnSave() {
    const std::int64_t id = save.lastId;
    try {
        // Copying is many times quicker than serialising, so the main thread waits for the
        // tree lock only that long.
        const std::string json = RuvelConvert::Convert::ToJson(
            Logic::Object(Logic::Dictionary{{"id", id}, {"root", rawData->CopyRoot()}}));
        Logic::Storage::WriteSnapshotFileKeepingBackup(jsonFile, EncryptString(json));
        if (journal) journal->DeleteThrough(id);
        save.saveId = id;
        save.saveSeconds = Storage::GetSeconds();
        needSave = false;
    } catch (...) {
        // The previous snapshot and every row stay; the next change tries again.
        Storage::LogException(std::current_exception());
    }
}

}  // namespace detail

namespace {

std::mutex defaultLock;
std::unique_ptr<Storage> defaultStorage;

engine::Routine WaitUntilReady(std::shared_ptr<const detail::Store> store) {
    while (!store->ready) co_yield engine::NextFrame;
}

}  // namespace

std::string Storage::PersistentDataPath() {
    try {
        return QxFramework::FileUtils::InternalPersistentDataPath();
    } catch (...) {
        LogException(std::current_exception());
        return QxFramework::FileUtils::RootPersistentDataPath();
    }
}

Storage& Storage::Default() {
    std::lock_guard guard(defaultLock);
    if (!defaultStorage) defaultStorage = std::make_unique<Storage>();
    return *defaultStorage;
}

void Storage::ResetDefaultForTests() {
    std::lock_guard guard(defaultLock);
    defaultStorage.reset();
}

Storage::Storage(std::optional<std::string> databasePath, std::shared_ptr<const IStringCrypto> crypto) {
    const std::string base = databasePath ? *databasePath : PersistentDataPath() + "/RuvelStorage";
    store_ =
        std::make_shared<detail::Store>(base, crypto ? std::move(crypto) : Logic::AesStringCrypto::Default());
    try {
        store_->conn = std::make_unique<core::sqlite::Database>(base + ".db");
    } catch (...) {
        LogException(std::current_exception());
    }
    std::shared_ptr<detail::Store> store = store_;
    store_->queue.Run([store] {
        store->OnInit();
        return engine::Task::Completed();
    });
    // Owners may keep the observer longer than the store.
    std::weak_ptr<detail::Store> weak = store_;
    store_->data->On({}, [weak](const RuvelData::DataContextPtr&, RuvelData::IDataObserver& observer,
                                const RuvelData::KeyPath& keys) {
        if (std::shared_ptr<detail::Store> alive = weak.lock()) alive->OnChanged(observer, keys);
    });
}

Storage::~Storage() = default;

const std::shared_ptr<RuvelData::IDataObserver>& Storage::Data() const {
    return store_->data;
}
std::atomic<std::int64_t>& Storage::AutoSaveRowCount() {
    return store_->autoSaveRowCount;
}
std::atomic<std::int64_t>& Storage::AutoSaveSeconds() {
    return store_->autoSaveSeconds;
}
bool Storage::IsReady() const {
    return store_->ready;
}

engine::Routine Storage::WaitForReady() const {
    return WaitUntilReady(store_);
}

engine::Routine Storage::WaitForSave() {
    std::shared_ptr<detail::Store> store = store_;
    store_->queue.Run([store] {
        if (store->save.saveId < store->save.lastId || store->needSave) store->OnSave();
        return engine::Task::Completed();
    });
    return store_->queue.WaitForStop();
}

void Storage::Run(RunJob fn) {
    if (!fn) throw std::invalid_argument("RuvelStorage::Storage::Run needs a job");
    std::shared_ptr<detail::Store> store = store_;
    store_->queue.Run([store, fn = std::move(fn)] {
        if (!store->conn) throw std::runtime_error("the journal database is not open");
        return fn(*store->conn, store->crypto.get());
    });
}

std::string Storage::EncryptString(std::string_view text) const {
    return store_->EncryptString(text);
}
std::string Storage::DecryptString(std::string_view text) const {
    return store_->crypto ? store_->crypto->Decrypt(text) : std::string(text);
}
void Storage::Encrypt(StorageTable& row) const {
    row.Value = EncryptString(row.Value);
}
void Storage::Decrypt(StorageTable& row) const {
    row.Value = DecryptString(row.Value);
}

void Storage::LogException(const std::exception_ptr& ex) {
    engine::Debug::LogException(std::make_exception_ptr(
        std::runtime_error("Handled?module=RuvelStorage&ex_msg=" + engine::Debug::Describe(ex))));
}

std::int64_t Storage::GetSeconds() {
    return Logic::Storage::StorageService::GetSeconds();
}

}  // namespace RuvelStorage

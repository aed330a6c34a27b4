#include "core/logic/storage/storage_service.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/context.h"
#include "core/logic/storage/key_path.h"
#include "core/logic/storage/key_path_tree.h"
#include "core/logic/storage/save_policy.h"
#include "core/logic/storage/snapshot_file.h"
#include "core/logic/storage/storage.h"
#include "core/logic/storage/storage_journal.h"
#include "core/logic/storage/storage_table.h"
#include "core/logic/storage/tables.h"
#include "core/logic/storage/value_copy.h"
#include "core/logic/task_queue.h"
#include "core/logic/value.h"
#include "core/sqlite/database.h"
#include "engine/log.h"

namespace Logic::Storage {

namespace {

void Report(std::string_view message, const std::exception_ptr& ex, std::string_view level) {
    Basic::Log::LogManager::LogFatal(message, ex, "Storage", level);
}

// An answer computed on the queue, picked up by a routine on the main thread.
struct Pending {
    std::atomic<bool> done = false;
    Object result;
    std::exception_ptr failure;
};

[[noreturn]] void Refuse(const char* message) {
    throw LogicException(message, LogicException::ErrnoBadRequest);
}

}  // namespace

namespace detail {

struct Store {
    Store(const std::string& databasePath, std::shared_ptr<const IStringCrypto> codec)
        : jsonFile(databasePath + ".json"), crypto(std::move(codec)) {}

    // A set as it was when made: its JSON is taken at once, so later edits of the value do not
    // reach the row. `value` (a private copy) is kept only while the store loads.
    struct Write {
        std::string keyPath;
        std::vector<std::string> keys;
        std::string json;
        Object value;
    };

    const std::filesystem::path jsonFile;
    const std::shared_ptr<const IStringCrypto> crypto;
    std::atomic<std::int64_t> autoSaveRowCount = 20;
    std::atomic<std::int64_t> autoSaveSeconds = 30;
    KeyPathTree tree;
    // Guards the flip of `ready` and the sets made before it, so that every set made while
    // loading is in the tree before any read sees the store ready.
    std::mutex readyLock;
    std::atomic<bool> ready = false;
    std::vector<Write> early;
    // Journal writes queued and not yet started, so that a save after failed rows waits for
    // the end of a burst.
    std::atomic<int> queuedWrites = 0;

    // Used on the queue only.
    std::unique_ptr<core::sqlite::Database> conn;
    std::unique_ptr<StorageJournal> journal;
    Tables tables;
    SaveState save;
    bool needSave = false;  // the tree holds writes that no journal row holds

    TaskQueue queue;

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
        return Logic::Storage::IsAutoSave(save, StorageService::GetSeconds(), autoSaveRowCount,
                                          autoSaveSeconds);
    }
    core::sqlite::Database& Db() {
        if (!conn) throw std::runtime_error("the storage database is not open");
        return *conn;
    }

    void OnInit();
    static engine::Routine OnReady();
    void LoadSnapshot();
    void Replay();
    void OnSave();
    void Append(const Write& write);
    void Journal(const Write& write);
};

void Store::OnInit() {
    if (conn && !tables.Find(StorageTable::Table().Name())) {
        try {
            tables.Create(*conn, StorageTable::Table());
            journal = std::make_unique<StorageJournal>(*conn, StorageTable::Table().Name(), "key");
        } catch (...) {
            Report("Storage.Journal.OpenFailed", std::current_exception(), "P0");
        }
    }
    LoadSnapshot();
    save.saveSeconds = StorageService::GetSeconds();
    if (journal) Replay();
    if (IsAutoSave() || olderKeyRead) OnSave();
    std::vector<Write> changes;
    {
        // The sets made while loading are newer than anything loaded.
        std::lock_guard guard(readyLock);
        for (Write& w : early) tree.AddValue(w.keys, std::exchange(w.value, Object()));
        changes = std::move(early);
        early.clear();
        ready = true;
    }
    if (auto boot = Pb::IBoot::GetInstance()) boot->Post(OnReady());
    if (changes.empty()) return;
    for (const Write& w : changes) Append(w);
    if (IsAutoSave() || needSave) OnSave();
}

// Holds no boot while it waits in the boot's own queue.
engine::Routine Store::OnReady() {
    if (auto boot = Pb::IBoot::GetInstance())
        boot->Emit(boot->NewContext("StorageService.OnReady"), Storage::EventDataReady, nullptr);
    co_return;
}

void Store::LoadSnapshot() {
    std::optional<std::string> text;
    try {
        text = ReadSnapshotFile(jsonFile);
    } catch (...) {
        Report("Storage.Snapshot.ReadFailed", std::current_exception(), "P0");
        return;
    }
    if (!text) return;
    try {
        Object document = Value::FromJson(DecryptString(*text));
        const Dictionary* d = document.As<Dictionary>();
        if (!d || !d->ContainsKey("root") || !d->ContainsKey("id"))
            throw std::runtime_error("the snapshot is not an object with \"id\" and \"root\"");
        tree.Merge(d->Get("root"));
        save.saveId = save.lastId = Value::LongValue(d->Get("id"));
    } catch (...) {
        Report("Storage.Snapshot.Unreadable", std::current_exception(), "P1");
        KeepAside(jsonFile);
    }
}

void Store::Replay() {
    try {
        // A journal made anew beside an older snapshot must not hand out ids the snapshot holds.
        if (save.saveId > 0) journal->KeepIdsAbove(save.saveId);
        journal->Replay(save.saveId,
                        [this](std::int64_t id, const std::string& keyPath, const std::string& value) {
                            try {
                                std::vector<std::string> keys = SplitKeyPath(keyPath);
                                tree.AddValue(keys, Value::FromJson(DecryptString(value)));
                                save.lastId = id;
                            } catch (...) {
                                Report("Storage.Journal.RowUnreadable", std::current_exception(), "P2");
                            }
                        });
    } catch (...) {
        Report("Storage.Journal.ReadFailed", std::current_exception(), "P0");
    }
}

void Store::OnSave() {
    const std::int64_t id = save.lastId;
    try {
        WriteSnapshotFile(jsonFile, EncryptString(tree.SnapshotJson(id)));
    } catch (...) {
        // The old snapshot and every row stay; the next write tries again.
        Report("Storage.Snapshot.SaveFailed", std::current_exception(), "P1");
        return;
    }
    save.saveId = id;
    save.saveSeconds = StorageService::GetSeconds();
    needSave = false;
    if (!journal) return;
    try {
        journal->DeleteThrough(id);
    } catch (...) {
        // Harmless: the load skips rows the snapshot holds, and the next save deletes them.
        Report("Storage.Journal.DeleteFailed", std::current_exception(), "P2");
    }
}

void Store::Append(const Write& write) {
    if (!journal) {
        needSave = true;
        return;
    }
    try {
        save.lastId = journal->Append(write.keyPath, EncryptString(write.json));
    } catch (...) {
        // The value stays in the tree; a snapshot has to carry it instead.
        Report("Storage.Journal.WriteFailed", std::current_exception(), "P1");
        needSave = true;
    }
}

void Store::Journal(const Write& write) {
    --queuedWrites;
    Append(write);
    if (IsAutoSave() || (needSave && queuedWrites == 0)) OnSave();
}

}  // namespace detail

namespace {

using detail::Store;

engine::Routine OnSet(std::shared_ptr<Store> store, std::shared_ptr<Pb::IContext> ctx, std::string uri,
                      Object data, Pb::ResultCallback onResult) {
    std::string keyPath = uri.substr(5);
    if (keyPath.empty()) {
        onResult(nullptr, nullptr);
        co_return;
    }
    std::vector<std::string> keys = SplitKeyPath(keyPath);
    std::string json;
    Object copy;
    try {
        json = Value::ToJson(data);
        copy = CopyValue(data);
    } catch (...) {
        // A value that contains itself can be neither stored nor written.
        onResult(nullptr, std::current_exception());
        co_return;
    }
    bool ready;
    {
        std::lock_guard guard(store->readyLock);
        ready = store->ready;
        if (ready) {
            store->tree.AddValue(keys, copy);
        } else {
            // Applied over the loaded tree, and journaled, when the load ends.
            store->early.push_back(Store::Write{keyPath, keys, json, copy});
        }
    }
    if (auto boot = Pb::IBoot::GetInstance()) {
        List keyList(keys.begin(), keys.end());
        try {
            boot->Emit(
                ctx, Storage::EventDataChanged,
                Object(Dictionary{{"keyPath", keyPath}, {"keys", std::move(keyList)}, {"data", data}}));
        } catch (...) {
            // A failing listener must not cost the value its journal row.
            Report("Storage.DataChanged.ListenerFailed", std::current_exception(), "P1");
        }
    }
    if (ready) {
        ++store->queuedWrites;
        auto write = std::make_shared<Store::Write>(
            Store::Write{std::move(keyPath), std::move(keys), std::move(json), {}});
        store->queue.Run([store, write] {
            store->Journal(*write);
            return engine::Task();
        });
    }
    onResult(nullptr, nullptr);
}

engine::Routine OnGet(std::shared_ptr<Store> store, std::string uri, Pb::ResultCallback onResult) {
    std::vector<std::string> keys = SplitKeyPath(std::string_view(uri).substr(5));
    if (store->ready) {
        Object value;
        std::exception_ptr failure;
        try {
            value = store->tree.Get(keys);
        } catch (...) {
            // A record whose copy fails is not handed out.
            failure = std::current_exception();
        }
        onResult(value, failure);
        co_return;
    }
    // The queue runs the load first, so this read sees the loaded tree.
    auto read = std::make_shared<Pending>();
    store->queue.Run([store, keys, read] {
        try {
            read->result = store->tree.Get(keys);
        } catch (...) {
            read->failure = std::current_exception();
        }
        read->done = true;
        return engine::Task();
    });
    while (!read->done) co_yield engine::NextFrame;
    onResult(read->result, read->failure);
}

using TableJob = std::function<Object(Store& store)>;

// Runs on the queue and answers through the boot on the main thread; the routine itself ends
// a frame later, usually before the job has run.
engine::Routine PostTableJob(std::shared_ptr<Store> store, TableJob job, Pb::ResultCallback onResult) {
    store->queue.Run([store, job = std::move(job), onResult = std::move(onResult)] {
        Object result;
        std::exception_ptr failure;
        try {
            result = job(*store);
        } catch (...) {
            failure = std::current_exception();
        }
        if (auto boot = Pb::IBoot::GetInstance()) boot->Post(onResult, result, failure);
        return engine::Task();
    });
    co_yield engine::NextFrame;
}

// The query answers from its own routine, which waits for the job.
engine::Routine WaitTableJob(std::shared_ptr<Store> store, TableJob job, Pb::ResultCallback onResult) {
    auto pending = std::make_shared<Pending>();
    store->queue.Run([store, job = std::move(job), pending] {
        try {
            pending->result = job(*store);
        } catch (...) {
            pending->failure = std::current_exception();
        }
        pending->done = true;
        return engine::Task();
    });
    while (!pending->done) co_yield engine::NextFrame;
    onResult(pending->result, pending->failure);
}

// A table named by its type, or by the name it was created under.
const TableType* GetTable(const Store& store, const Object& table) {
    if (const TableType* type = table.As<TableType>()) return type;
    if (const std::string* name = table.As<std::string>()) return store.tables.Find(*name);
    return nullptr;
}

const TableType& RowTable(const Store& store, const Object& row) {
    const TableType* type = row.IsNull() ? nullptr : store.tables.FindRowType(row.Type());
    if (!type) Refuse("not found table Type");
    return *type;
}

// "sql" and "args" taken on the main thread, so that the job reads nothing the caller holds.
struct SqlRequest {
    Object sql;
    Object args;
    explicit SqlRequest(const Object& data)
        : sql(Value::Get(data, "sql")), args(CopyValue(Value::Get(data, "args"))) {}
};

}  // namespace

StorageService::StorageService(const std::string& databasePath, std::shared_ptr<const IStringCrypto> crypto)
    : store_(std::make_shared<Store>(databasePath, std::move(crypto))) {
    std::shared_ptr<Store> store = store_;
    Use(core::Regex("^/set/"), [store](std::shared_ptr<Pb::IContext> ctx, const std::string& uri,
                                       const Object& data, Pb::ResultCallback onResult) {
        return OnSet(store, std::move(ctx), uri, data, std::move(onResult));
    });
    Use(core::Regex("^/get/"),
        [store](std::shared_ptr<Pb::IContext>, const std::string& uri, const Object&,
                Pb::ResultCallback onResult) { return OnGet(store, uri, std::move(onResult)); });
    Use(core::Regex("^/table/create"), [store](std::shared_ptr<Pb::IContext>, const std::string&,
                                               const Object& data, Pb::ResultCallback onResult) {
        const TableType* given = data.As<TableType>();
        std::optional<TableType> type = given ? std::optional<TableType>(*given) : std::nullopt;
        return PostTableJob(
            store,
            [type](Store& s) -> Object {
                if (!type) Refuse("not found table Type");
                if (s.tables.Find(type->Name())) return false;
                return s.tables.Create(s.Db(), *type);
            },
            std::move(onResult));
    });
    Use(core::Regex("^/table/query"), [store](std::shared_ptr<Pb::IContext>, const std::string&,
                                              const Object& data, Pb::ResultCallback onResult) {
        SqlRequest statement(data);
        Object table = Value::Get(data, "table");
        return WaitTableJob(
            store,
            [statement, table](Store& s) -> Object {
                const TableType* type = GetTable(s, table);
                const std::string* sql = statement.sql.As<std::string>();
                const List* args = statement.args.As<List>();
                if (!type || !sql || !args) Refuse("not support table/query data");
                return QueryRows(s.Db(), *type, *sql, *args);
            },
            std::move(onResult));
    });
    Use(core::Regex("^/table/exec"), [store](std::shared_ptr<Pb::IContext>, const std::string&,
                                             const Object& data, Pb::ResultCallback onResult) {
        SqlRequest statement(data);
        return PostTableJob(
            store,
            [statement](Store& s) -> Object {
                const std::string* sql = statement.sql.As<std::string>();
                const List* args = statement.args.As<List>();
                if (!sql || !args) Refuse("not support table/exec data");
                return static_cast<std::int32_t>(ExecStatement(s.Db(), *sql, *args));
            },
            std::move(onResult));
    });
    using RowOperation = int (*)(core::sqlite::Database&, const TableType&, const Object&);
    auto rowRoute = [this, store](const char* pattern, RowOperation operation) {
        Use(core::Regex(pattern), [store, operation](std::shared_ptr<Pb::IContext>, const std::string&,
                                                     const Object& data, Pb::ResultCallback onResult) {
            return PostTableJob(
                store,
                [operation, row = data](Store& s) -> Object {
                    return static_cast<std::int32_t>(operation(s.Db(), RowTable(s, row), row));
                },
                std::move(onResult));
        });
    };
    rowRoute("^/table/insert", InsertRow);
    rowRoute("^/table/update", UpdateRow);
    rowRoute("^/table/delete", DeleteRow);

    engine::Debug::Log("[Logic] [Storage] " + databasePath + ".db");
    try {
        store_->conn = std::make_unique<core::sqlite::Database>(databasePath + ".db");
    } catch (...) {
        // The store still loads from its snapshot; every write then goes into snapshots.
        Report("Storage.Database.OpenFailed", std::current_exception(), "P0");
    }
    store_->queue.Run([store] {
        store->OnInit();
        return engine::Task();
    });
}

StorageService::~StorageService() = default;

const std::shared_ptr<const IStringCrypto>& StorageService::Crypto() const {
    return store_->crypto;
}
std::atomic<std::int64_t>& StorageService::AutoSaveRowCount() {
    return store_->autoSaveRowCount;
}
std::atomic<std::int64_t>& StorageService::AutoSaveSeconds() {
    return store_->autoSaveSeconds;
}
bool StorageService::IsReady() const {
    return store_->ready;
}

std::int64_t StorageService::GetSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Logic::Storage

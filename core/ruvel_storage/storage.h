#pragma once
// The second key-path store: the raw data behind the data observer `Data`, kept across
// restarts by an encrypted JSON snapshot (B.json, saved through B.json.tmp and keeping the
// previous one as B.json.bak) and an SQLite journal of the changes since (B.db, table
// "storage", one row per key path between saves). Every change reported by `Data` becomes a
// journal row; the snapshot is rewritten after 20 rows, or on the first row more than 30
// seconds after the load or the last save, and then absorbs the journal.
//
// A snapshot that cannot be read is set aside ("<name>.corrupt") and the backup loaded in its
// place, before the journal is replayed over it. Changes made while the store loads are kept:
// they are applied over the loaded tree and journaled once the load has ended. A journal that
// cannot be opened leaves the store ready from its snapshot alone; changes then reach the disk
// through snapshots.
//
// Threads: `Data` belongs to the main thread, as any data observer; its tree takes a lock of
// its own, so that the queue can load and save meanwhile, and hands out copies. The load,
// journal rows, saves and Run jobs run one at a time on the store's serial queue. The load
// writes the tree directly: it reports no change and journals nothing again. Failures inside
// the store go to the engine log as exception entries "Handled?module=RuvelStorage&ex_msg=<what>"
// and never stop it.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/data_observer.h"
#include "core/logic/aes_string_crypto.h"
#include "core/ruvel_storage/storage_table.h"
#include "core/sqlite/database.h"
#include "engine/routine.h"
#include "engine/task.h"

namespace RuvelStorage {

using IStringCrypto = Logic::IStringCrypto;

namespace detail {
struct Store;
}

class Storage {
public:
    using RunJob =
        std::function<engine::Task(core::sqlite::Database& connection, const IStringCrypto* codec)>;

    // The folder of the default files: the app's internal files folder.
    static std::string PersistentDataPath();
    // The process-wide store at PersistentDataPath() + "/RuvelStorage", made at its first use.
    static Storage& Default();

    // Opens (or creates) databasePath + ".db" and queues the load of databasePath + ".json"
    // and the journal. No path: PersistentDataPath() + "/RuvelStorage"; no codec: the shared
    // AES codec.
    explicit Storage(std::optional<std::string> databasePath = std::nullopt,
                     std::shared_ptr<const IStringCrypto> crypto = nullptr);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The observer over the store's tree (Get, Set, On); shared, so that key schemes can use it
    // as their provider's answer and other observers as their parent.
    const std::shared_ptr<RuvelData::IDataObserver>& Data() const;
    std::atomic<std::int64_t>& AutoSaveRowCount();
    std::atomic<std::int64_t>& AutoSaveSeconds();
    bool IsReady() const;

    // Main thread: ends at its first step once the store is ready, else waits a frame at a
    // time. Safe to keep after the store is gone.
    engine::Routine WaitForReady() const;
    // Main thread: queues a save of what the snapshot lacks and waits until the queue has run
    // every job, that save included.
    engine::Routine WaitForSave();
    // Queues `fn(connection, codec)` and waits for the task it returns. Without a database
    // the job fails and the queue logs it.
    void Run(RunJob fn);

    std::string EncryptString(std::string_view text) const;
    std::string DecryptString(std::string_view text) const;
    void Encrypt(StorageTable& row) const;
    void Decrypt(StorageTable& row) const;

    // An exception entry "Handled?module=RuvelStorage&ex_msg=<what of ex>" in the engine log.
    static void LogException(const std::exception_ptr& ex);
    // Unix time in whole seconds.
    static std::int64_t GetSeconds();

    // Tests only: forgets Default, so that the next use makes it anew (after the data folder
    // moved). Jobs it has queued still run.
    static void ResetDefaultForTests();

private:
    std::shared_ptr<detail::Store> store_;
};

}  // namespace RuvelStorage

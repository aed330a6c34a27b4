#pragma once
// The "storage://" service: a key-path tree of loose values that survives restarts through an
// encrypted JSON snapshot (B.json) and an SQLite journal of the writes since (B.db), plus a
// table facility on the same database.
//
// Routes, as they arrive without the "storage://" alias:
//   "/set/" + path         stores the request data at the path; answers (null, null) at once,
//                          before the journal row is written
//   "/get/" + path         answers a deep copy of the value at the path (the whole tree for
//                          "/get/")
//   "/table/create"        data: a TableType; answers true, or false when already registered
//   "/table/query"         data: {"table": TableType or registered name, "sql", "args": List};
//                          answers a List of rows
//   "/table/exec"          data: {"sql", "args"}; answers the rows changed (int32)
//   "/table/insert", "/table/update", "/table/delete"
//                          data: a row of a registered table; answers the rows affected
// Every set raises "storage.dataChanged" on the boot ({"keyPath", "keys", "data"}); the end of
// the load raises "storage.dataReady" once.
//
// Threads: requests on the main thread; the load, journal rows, saves, table jobs and reads made
// while loading run one at a time on the store's serial queue. Sets made while loading are
// applied over the loaded tree before the store reads as ready, so no read after that answers
// an older value. Failures inside the store go to
// the log manager (module "Storage") and never to the writers of values.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/logic/aes_string_crypto.h"
#include "core/logic/router.h"

namespace Logic::Storage {

namespace detail {
struct Store;
}

class StorageService : public Router {
public:
    // Opens (or creates) databasePath + ".db" and queues the load of databasePath + ".json"
    // and the journal. A null codec keeps both in plain text. Keep it in a shared_ptr.
    explicit StorageService(const std::string& databasePath,
                            std::shared_ptr<const IStringCrypto> crypto = AesStringCrypto::Default());
    ~StorageService() override;

    const std::shared_ptr<const IStringCrypto>& Crypto() const;
    // The save policy: a snapshot after this many journal rows (20), or on the first row more
    // than this many seconds (30) after the load or the last save.
    std::atomic<std::int64_t>& AutoSaveRowCount();
    std::atomic<std::int64_t>& AutoSaveSeconds();
    // Whether the load has completed.
    bool IsReady() const;

    // Unix time in whole seconds.
    static std::int64_t GetSeconds();

private:
    std::shared_ptr<detail::Store> store_;
};

}  // namespace Logic::Storage

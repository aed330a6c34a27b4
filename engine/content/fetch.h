#pragma once
// Internal to the catalog system: fetching what an address holds, up to a size limit. An http or
// https address goes through the web worker (no thread waits on it); any other is a file, read on
// a pool thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::catalog::detail {

struct Fetched {
    bool ok = false;
    std::string body;
    std::string error;
};

// `received` (when given) follows the bytes as they come. `onWorker` gets the outcome on a
// background thread and must queue its answer with ToMain or InBackground.
void StartFetch(const std::string& address, std::int64_t limit, double timeout,
                std::shared_ptr<std::atomic<std::int64_t>> received, std::function<void(Fetched)> onWorker);
// The same, answered on the main thread (and not at all after a reset).
void Fetch(std::string address, std::int64_t limit, double timeout,
           std::shared_ptr<std::atomic<std::int64_t>> received, std::function<void(Fetched)> onMain);

}  // namespace engine::catalog::detail

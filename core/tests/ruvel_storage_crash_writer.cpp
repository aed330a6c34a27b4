// Changes values of a RuvelStorage until it is killed; the RuvelStorage kill test runs it.
// Usage: ruvel_storage_crash_writer BASE GENERATION
// Each round sets every key of kKeys to {"gen", "round", "pad"}, then waits until the queue has
// run every journal row (and save) of the round; only then it prints "journaled ROUND".
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ruvel_storage/storage.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

constexpr int kKeys = 40;
constexpr std::size_t kPad = 8000;  // about 320 KB of tree, so that a save takes a while

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: ruvel_storage_crash_writer BASE GENERATION\n", stderr);
        return 2;
    }
    const std::string base = argv[1];
    const std::int64_t generation = std::atoll(argv[2]);
    engine::Debug::SetConsoleOutput(false);
    engine::Engine engine;
    RuvelStorage::Storage storage(base);
    while (!storage.IsReady()) engine.Tick(1.0 / 60.0);
    Say("ready");

    const std::string pad(kPad, 'p');
    for (std::int64_t round = 1;; ++round) {
        for (int k = 0; k < kKeys; ++k)
            storage.Data()->Set(
                nullptr, {"keys", "k" + std::to_string(k)},
                Logic::Object(Logic::Dictionary{{"gen", generation}, {"round", round}, {"pad", pad}}));
        std::atomic<bool> flushed = false;
        storage.Run([&flushed](core::sqlite::Database&, const Logic::IStringCrypto*) {
            flushed = true;
            return engine::Task::Completed();
        });
        while (!flushed) engine.Tick(1.0 / 60.0);
        Say("journaled " + std::to_string(round));
    }
}

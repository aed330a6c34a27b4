// Writes rounds of values into a store until it is killed; the storage kill tests run it.
// Usage: storage_crash_writer STORE BASE GENERATION, STORE "service" (the Logic storage service)
// or "ruvel" (RuvelStorage).
// Each round sets every key of kKeys to {"gen", "round", "pad"} and then waits until the queue
// has run every journal row (and save) of the round; only then it prints "journaled ROUND".
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage_service.h"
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

// What a round asks of the store.
struct Store {
    std::function<bool()> ready;
    std::function<void(int key, const Logic::Object& value)> set;
    std::function<void(std::function<void()> done)> flush;  // done once the queue has run
};

Store ServiceStore(const std::string& base) {
    Logic::Boot::OnInit();
    auto boot = Logic::Pb::IBoot::GetInstance();
    auto service = std::make_shared<Logic::Storage::StorageService>(base);
    auto ctx = service->NewContext("crash-writer");
    return {[service] { return service->IsReady(); },
            [boot, service, ctx](int key, const Logic::Object& value) {
                boot->Post(
                    service->Send(ctx, "/set/keys.k" + std::to_string(key), value, Logic::Pb::IRouter::Done));
            },
            [boot, service, ctx](std::function<void()> done) {
                Logic::Object flush(Logic::Dictionary{{"sql", "SELECT 1"}, {"args", Logic::List{}}});
                boot->Post(service->Send(ctx, "/table/exec", flush,
                                         [done](const Logic::Object&, std::exception_ptr) { done(); }));
            }};
}

Store RuvelStore(const std::string& base) {
    auto storage = std::make_shared<RuvelStorage::Storage>(base);
    return {[storage] { return storage->IsReady(); },
            [storage](int key, const Logic::Object& value) {
                storage->Data()->Set(nullptr, {"keys", "k" + std::to_string(key)}, value);
            },
            [storage](std::function<void()> done) {
                storage->Run([done](core::sqlite::Database&, const Logic::IStringCrypto*) {
                    done();
                    return engine::Task::Completed();
                });
            }};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "service" && kind != "ruvel") {
        std::fputs("usage: storage_crash_writer service|ruvel BASE GENERATION\n", stderr);
        return 2;
    }
    const std::string base = argv[2];
    const std::int64_t generation = std::atoll(argv[3]);
    engine::Debug::SetConsoleOutput(false);
    engine::Engine engine;
    const Store store = kind == "service" ? ServiceStore(base) : RuvelStore(base);
    while (!store.ready()) engine.Tick(1.0 / 60.0);
    Say("ready");

    const std::string pad(kPad, 'p');
    for (std::int64_t round = 1;; ++round) {
        for (int k = 0; k < kKeys; ++k)
            store.set(k,
                      Logic::Object(Logic::Dictionary{{"gen", generation}, {"round", round}, {"pad", pad}}));
        auto flushed = std::make_shared<std::atomic<bool>>(false);
        store.flush([flushed] { *flushed = true; });
        while (!*flushed) engine.Tick(1.0 / 60.0);
        Say("journaled " + std::to_string(round));
    }
}

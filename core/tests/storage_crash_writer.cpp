// Writes rounds of values into a storage service until it is killed; the storage kill test
// runs it. Usage: storage_crash_writer BASE GENERATION
// Each round sets every key of kKeys to {"gen", "round", "pad"} and then waits until the queue
// has run every journal row (and save) of the round; only then it prints "journaled ROUND".
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage_service.h"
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
        std::fputs("usage: storage_crash_writer BASE GENERATION\n", stderr);
        return 2;
    }
    const std::string base = argv[1];
    const std::int64_t generation = std::atoll(argv[2]);
    engine::Debug::SetConsoleOutput(false);
    engine::Engine engine;
    Logic::Boot::OnInit();
    auto boot = Logic::Pb::IBoot::GetInstance();
    auto service = std::make_shared<Logic::Storage::StorageService>(base);
    auto ctx = service->NewContext("crash-writer");
    while (!service->IsReady()) engine.Tick(1.0 / 60.0);
    Say("ready");

    const std::string pad(kPad, 'p');
    for (std::int64_t round = 1;; ++round) {
        for (int k = 0; k < kKeys; ++k) {
            Logic::Object value(Logic::Dictionary{{"gen", generation}, {"round", round}, {"pad", pad}});
            boot->Post(
                service->Send(ctx, "/set/keys.k" + std::to_string(k), value, Logic::Pb::IRouter::Done));
        }
        bool flushed = false;
        Logic::Object flush(Logic::Dictionary{{"sql", "SELECT 1"}, {"args", Logic::List{}}});
        boot->Post(service->Send(ctx, "/table/exec", flush,
                                 [&flushed](const Logic::Object&, std::exception_ptr) { flushed = true; }));
        while (!flushed) engine.Tick(1.0 / 60.0);
        Say("journaled " + std::to_string(round));
    }
}

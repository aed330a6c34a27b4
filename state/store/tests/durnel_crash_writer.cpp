// Saves round after round of a realistic player-state tree until it is killed; the save kill
// test runs it. Usage: durnel_crash_writer SAVE_PATH GENERATION
// Round r sets the current level to GENERATION * 1000000 + r (with the rest of the tree) and
// prints "saved LEVEL" once a save holding that level is complete on disk.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"

namespace {

namespace Attr = Infrastructure::Durnel::Attr;
using Corvane::ServerData::Durnel;

constexpr int kModules = 40;
constexpr std::size_t kRecordSize = 8000;  // about 320 KB of module records, so a save takes a while

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class WriterActions : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    void Init() override {
        Register("write_round", [](std::int32_t level) {
            auto& root = *Durnel::RootAttr();
            Attr::SetLeaf(*root.mutable_level(), "current_level", level);
            auto& costs = *root.mutable_level()->mutable_per_level_cost();
            for (std::int32_t l = 1; l <= 200; ++l)
                Attr::SetEntry("level.per_level_cost", costs, l, level % 1000 + l);
            auto& bytes = *root.mutable_kvpairs()->mutable_bytes();
            const std::string record(kRecordSize, static_cast<char>('a' + level % 26));
            for (int m = 0; m < kModules; ++m)
                Attr::SetEntry("kvpairs.bytes", bytes, "module" + std::to_string(m), record);
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: durnel_crash_writer SAVE_PATH GENERATION\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    const std::int32_t generation = std::atoi(argv[2]);
    engine::Debug::SetConsoleOutput(false);
    engine::Engine engine;
    Durnel::SetupProtoHierarchy();
    Infrastructure::Durnel::Config config;
    config.PersistentFilePath = path;
    config.RootAttrType = Durnel::RootAttrType();
    config.ActionCollectionType = [] { return std::make_unique<WriterActions>(); };
    Durnel store;
    store.Init(config, nullptr);
    Say("ready " + std::to_string(Durnel::RootAttr()->level().current_level()));

    auto& loop = Infrastructure::Durnel::DurnelLoopThread::Instance();
    for (std::int32_t round = 1;; ++round) {
        const std::int32_t level = generation * 1000000 + round;
        Durnel::DoAction("write_round", Logic::List{Logic::Object(level)});
        if (round % 4 == 0) {
            loop.SaveSync("force", true);
        } else {
            const int before = loop.Strategy()->Handler().WriteToFileCount();
            while (loop.Strategy()->Handler().WriteToFileCount() == before) engine.Tick(1.0 / 60.0);
        }
        Say("saved " + std::to_string(level));
    }
}

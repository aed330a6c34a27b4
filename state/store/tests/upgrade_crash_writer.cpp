// A program of its own that the data-upgrade kill test starts and kills in the middle of the
// migration: it starts the store on the data folder it is given, says "ready", migrates and says
// "done". The ranking events' opponents live in `kvpairs.ints` as "bots.<type>.<key>" -> user id.
#include <unistd.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/file_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "state/store/corvane_durnel.h"
#include "state/store/data_upgrade.h"

namespace {

using Corvane::ServerData::ActivityRankingBotInfo;

// The closing dot keeps types apart: type 1 gives "bots.1.", which is no prefix of "bots.12.7".
std::string Prefix(std::int32_t type) {
    return "bots." + std::to_string(type) + ".";
}

// Bot store over the live attribute tree: RecordBot() writes its keys in the form that LoadBots()
// and ClearBots() find again by prefix.
class KeptBots : public Corvane::ServerData::IActivityRankingBots {
public:
    std::optional<std::map<std::int32_t, ActivityRankingBotInfo>> LoadBots(std::int32_t type) override {
        std::map<std::int32_t, ActivityRankingBotInfo> bots;
        // The bot id comes from the key and the user id from the value: "bots.3.7" -> 12 gives
        // bots[7].BotUserId = 12 for type 3.
        for (const auto& [key, userId] : Ints())
            if (key.starts_with(Prefix(type)))
                bots[std::stoi(key.substr(Prefix(type).size()))].BotUserId = userId;
        if (bots.empty()) return std::nullopt;
        return bots;
    }
    void ClearBots(std::int32_t type) override {
        // Keys are gathered first, since erasing an entry while the loop stands on it would
        // invalidate the loop's iterator.
        std::vector<std::string> keys;
        for (const auto& [key, userId] : Ints())
            if (key.starts_with(Prefix(type))) keys.push_back(key);
        for (const auto& key : keys) Ints().erase(key);
    }
    void RecordBot(std::int32_t type, const ActivityRankingBotInfo& bot) override {
        // The user id is both key and value, so recording the same bot twice leaves one entry.
        Ints()[Prefix(type) + std::to_string(bot.BotUserId)] = bot.BotUserId;
    }

private:
    // The mutable_ accessor creates kvpairs when it is absent, so even a first read has a map to
    // walk.
    static google::protobuf::Map<std::string, std::int32_t>& Ints() {
        return *Corvane::ServerData::Durnel::RootAttr()->mutable_kvpairs()->mutable_ints();
    }
};

void Say(const std::string& line) {
    const std::string out = line + "\n";
    // A direct write() has no stdio buffer, so a line already said is not lost when the process is
    // killed.
    [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, out.data(), out.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    engine::AppPaths::SetDataPath(argv[1]);
    QxFramework::FileUtils::ResetForTests();
    engine::Engine engine;
    Corvane::ServerData::Durnel::SetupProtoHierarchy();
    Infrastructure::Durnel::Config config;
    config.PersistentFilePath = Corvane::ServerData::Durnel::SaveFilePath();
    config.RootAttrType = Corvane::ServerData::Durnel::RootAttrType();
    Corvane::ServerData::Durnel store;
    store.Init(config, nullptr);
    // Said only after Init() has returned, so the migration lies between this line and "done".
    Say("ready");

    Corvane::ServerData::UpgraderMgr upgrader;
    upgrader.AddUpgradeModule(
        std::make_unique<Corvane::ServerData::DurnelUpgradeModule>(std::make_shared<KeptBots>()));
    upgrader.DoUpgrade();
    Say("done");
    return 0;
}

/*
 * Holds the event's saved values, its multiplier ladder and its time text for the module's
 * behaviours. One static scheme gives typed access to single keys, while the milestone table is
 * read and written whole under the same subtree, so both ways reach the same stored data. The
 * ladder comes from the config, with a fallback that keeps it from being empty, and the index
 * lookup relies on that. The two time functions are a pair: the reader accepts the shape that the
 * writer prints.
 */
#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"

#include <charconv>
#include <cstdio>

#include "core/log/log_manager.h"
#include "core/logic/value.h"
#include "core/ruvel_storage/storage.h"
#include "launch/framework/bootstrap/bootstrap.h"

namespace ZurActivityDivoVaruvInterface {

// The quoted strings are the keys of the saved record, odd spellings included. Changing one cuts
// the field off from what players already have stored.
ZurActivityDivoVaruvInterfaceData::ZurActivityDivoVaruvInterfaceData(RuvelData::DataProvider data)
    : CollectitemCunt(data, "collectitemCunt"),
      AddCount(data, "addCount"),
      NeedShowFlow(data, "needShowFlow"),
      JoinRewardNeedShowFlow(data, "joinRewardNeedShowFlow"),
      HasJoin(data, "hasJoin"),
      CurPvpRatioIndex(data, "curPvpRatioIndex"),
      LastRatioIndex(data, "lastRatioIndex"),
      LastIconRatioIndex(data, "lastIconRatioIndex"),
      LastUIRatioIndex(data, "lastUIRatioIndex"),
      RealStartTime(data, "realStartTime"),
      RealEndTime(data, "realEndTime"),
      JoinTime(data, "joinTime"),
      PveTaskStates(data, "pveTaskStates"),
      PvpRankIndex(data, "pvpRankIndex"),
      LastUIPvpRankIndex(data, "lastUIPvpRankIndex"),
      LtStartCount(data, "ltStartCount"),
      LoopId(data, "loopId"),
      ActivityState(data, "activityState"),
      LtRacingStartCount(data, "ltRacingStartCount"),
      RaceStartLevel(data, "raceStartLevel"),
      RacingStartLevelCost(data, "racingStartLevelCost") {}

// A subtree over the default store at each use, so that a store opened again is the one read.
std::shared_ptr<Zur::IZurData> Data() {
    return Zur::ZurDataService::With(RuvelStorage::Storage::Default(),
                                     {"zur", "activity", "ball", "blitz", "interface"});
}

// Built on the first call and kept from then on. It holds a provider that calls Data() instead of
// a store pointer, so it is not tied to the store that was open when it was built.
ZurActivityDivoVaruvInterfaceData& Scheme() {
    static ZurActivityDivoVaruvInterfaceData scheme(
        []() -> std::shared_ptr<RuvelData::IDataObserver> { return Data(); });
    return scheme;
}

std::optional<PveStates> ReadPveTaskStates() {
    const Logic::Object table = Data()->Get({"pveTaskStates"});
    if (table.IsNull()) return std::nullopt;
    PveStates states;
    Logic::Value::EachObject(table, [&states](const std::string& key, const Logic::Object& value) {
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // Both tests are needed: "12" is taken as 12, while "12a" parses as 12 but stops before
        // the end and is dropped. An empty key or one too large for 32 bits fails on the error
        // code.
        if (error == std::errc() && end == key.data() + key.size())
            states.emplace_back(id, Logic::Value::IntValue(value));
        return true;
    });
    return states;
}

// The table is built afresh from `states` and replaces the stored one, so a caller that changes
// one milestone has to pass the others as well.
void WritePveTaskStates(const PveStates& states) {
    Logic::Dictionary map;
    for (const auto& [id, state] : states) map.Set(std::to_string(id), Logic::Object(state));
    Data()->Set(nullptr, {"pveTaskStates"}, Logic::Object(std::move(map)));
}

}  // namespace ZurActivityDivoVaruvInterface

namespace ZurActivityDivoVaruv {

using Config_t = ZurActivityDivoVaruvInterface::Gen::IZurActivityDivoVaruvInterfaceConfig;

Config_t* Config() {
    if (auto* game = Corvane::Assets::Bootstrap::GetComponentInChildren<Config_t>(false)) return game;
    return ZurActivityDivoVaruvInterface::App::Instance().Config();
}

std::vector<std::int32_t> RatioLadder() {
    auto* config = Config();
    std::optional<std::vector<std::int32_t>> ladder = config ? config->PvpRatioConfig() : std::nullopt;
    if (ladder && !ladder->empty()) return *ladder;
    // The flag limits the log to once per run. Later calls still get the fallback, with which
    // RatioAt gives 1 for every index from 0 up.
    static bool logged = false;
    if (!logged) {
        logged = true;
        Basic::Log::LogManager::LogFatal("ball_blitz_ratio is missing or empty; every win counts once",
                                         nullptr, std::string(DivoVaruvConst::LogModule), "P2");
    }
    return {1};
}

std::int32_t RatioAt(std::int32_t index) {
    // This test has to come before the cast below, which would turn -1 into a huge index and so
    // pick the last entry.
    if (index < 0) return 0;
    const std::vector<std::int32_t> ladder = RatioLadder();
    // With a ladder of [1, 2, 5], index 1 gives 2 and index 7 is held at 2, giving 5. RatioLadder
    // returns at least one entry, so size() - 1 cannot wrap round.
    return ladder[std::min<std::size_t>(static_cast<std::size_t>(index), ladder.size() - 1)];
}

std::string TimeText(const QxFramework::DateTime& time) {
    char text[32];
    // Fixed-width, zero-padded fields give the 19 characters that ReadTimeText asks for. Parts of
    // a second are dropped, so a time read back is whole seconds.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

std::optional<QxFramework::DateTime> ReadTimeText(const std::string& text) {
    // Exactly "yyyy-MM-ddTHH:mm:ss": digits where digits go, the separators in place.
    static constexpr const char* Pattern = "dddd-dd-ddTdd:dd:dd";
    // The length test also keeps the index into Pattern, which has 19 characters, in bounds.
    if (text.size() != 19) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (Pattern[i] == 'd' ? !digit : text[i] != Pattern[i]) return std::nullopt;
    }
    auto field = [&text](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
    // The pattern checks the shape and not the values: "2026-13-40T10:00:00" gets this far. An
    // out_of_range from the constructor then becomes none instead of reaching the caller.
    try {
        return QxFramework::DateTime(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2),
                                     field(17, 2), 0, QxFramework::DateTimeKind::Local);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace ZurActivityDivoVaruv

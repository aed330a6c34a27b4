/*
 * Feeds developer requests through the ordinary manage and pack-reward systems and collects the
 * outcome of simulated openings. ParsePairs turns text into level and times pairs, OpenCardPack
 * adds a record per drawn card, and ExportCsv writes the records out. Records pile up over several
 * OpenCardPack calls until ExportCsv or ClearData empties them.
 */
#include "cards/logic/card_debug_system.h"

#include <charconv>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "cards/logic/card_data_manage_system.h"
#include "cards/logic/card_data_query_system.h"
#include "cards/logic/card_pack_reward_system.h"
#include "core/log/log_manager.h"
#include "engine/app_paths.h"

namespace ZurCard::DataSystem {

namespace {

constexpr const char* DebugReason = "QaDebug";
constexpr const char* TestReason = "PmTest";

// The whole item must be one number: "10x" stops early and throws, as do an empty item, a leading
// space and a value beyond 32 bits. `whole` only serves the message.
std::int32_t ParseInt(std::string_view item, std::string_view whole) {
    std::int32_t value = 0;
    const auto* end = item.data() + item.size();
    auto [at, error] = std::from_chars(item.data(), end, value);
    if (item.empty() || error != std::errc() || at != end)
        throw std::invalid_argument("not a number: \"" + std::string(item) + "\" in \"" + std::string(whole) +
                                    "\"");
    return value;
}

// Empty text gives no items, but empty parts are kept: "1||2" gives "1", "" and "2", so the
// parsers can reject a stray separator. The views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    if (text.empty()) return items;
    for (std::size_t start = 0;;) {
        const auto at = text.find(separator, start);
        items.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return items;
}

}  // namespace

// The columns must keep the order in which ExportCsv joins the record's fields.
const std::string& CardDebugSystem::Header() {
    static const std::string header =
        "第几次执行,第几次开包,关卡值,首次集齐卡册 id,卡牌id,是否新卡（1为新卡，0为重复卡）";
    return header;
}

std::filesystem::path CardDebugSystem::ExportPath() {
    return engine::AppPaths::DataPath() / ExportFolder;
}

void CardDebugSystem::AddCard(std::int32_t cardId) {
    Sibling<CardDataManageSystem>().AddCard(cardId, DebugReason);
}

void CardDebugSystem::AddCardBook(std::int32_t cardBookId) {
    // Only cards with a count below 1 are collected, so owned cards gain no duplicates. Each add
    // takes the normal path, so the last missing one can also complete and report the book.
    std::vector<std::int32_t> missing;
    auto& query = Sibling<CardDataQuerySystem>();
    for (const auto& row : Config->CardRawMetasWithBookId(cardBookId))
        if (query.GetCard(row->CardId).Count() < 1) missing.push_back(row->CardId);
    for (std::int32_t cardId : missing) AddCard(cardId);
}

void CardDebugSystem::AddBlueStar(std::int32_t count) {
    Sibling<CardDataManageSystem>().AddBlueStar(count, DebugReason);
}

void CardDebugSystem::OpenCardPack(std::int32_t cardPackId, const std::vector<LevelTimes>& pairs,
                                   std::int32_t executeTimes) {
    auto& manage = Sibling<CardDataManageSystem>();
    auto& packs = Sibling<CardPackRewardSystem>();
    for (std::int32_t execute = 1; execute <= executeTimes; ++execute) {
        // ClearData empties the records as well as the folder, so they are moved out and back to
        // keep earlier repetitions. The player's cards are not reset here, so a later repetition
        // starts from what the earlier ones left.
        auto kept = std::move(_records);
        ClearData();
        _records = std::move(kept);
        for (const auto& [level, times] : pairs) {
            // All packs of the pair are granted before the first is opened; a pair with 0 times
            // opens none.
            manage.AddCardPack(cardPackId, times, TestReason);
            for (std::int32_t i = 0; i < times; ++i) {
                const auto reward = packs.OpenCardPack(cardPackId, level, TestReason);
                for (const auto& item : reward.Items)
                    _records.push_back({execute, reward.OpenIndex, level,
                                        item.IsFirstCompleteCardBook ? item.CardBookId : 0, item.CardId,
                                        item.IsFirstAcquiredCard});
            }
        }
    }
}

void CardDebugSystem::ExportCsv() {
    const auto folder = ExportPath();
    const auto file = folder / FileName;
    std::string lines;
    for (const auto& r : _records)
        lines += std::to_string(r.ExecuteIndex) + "," + std::to_string(r.Index) + "," +
                 std::to_string(r.LevelIndex) + "," + std::to_string(r.BookId) + "," +
                 std::to_string(r.CardId) + "," + (r.IsNewCard ? "1" : "0") + "\n";
    // Emptied before the file is touched, so a failed export drops these rows and the next one
    // does not write them again.
    _records.clear();
    try {
        std::filesystem::create_directories(folder);
        // Must be asked before the stream opens, because opening for append creates the file and
        // the header would then never be written.
        const bool exists = std::filesystem::exists(file);
        // Binary: "\n" stays "\n"; the texts are UTF-8 already and no byte-order mark is written.
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (!out) throw std::runtime_error("cannot open the file");
        if (!exists) out << Header() << "\n";
        out << lines;
        // Pushes buffered text out so that a failed write shows in the check that follows.
        out.flush();
        if (!out) throw std::runtime_error("cannot write the file");
    } catch (...) {
        Basic::Log::LogManager::LogFatal("write file " + file.string() + " error.", std::current_exception(),
                                         "Log", "P1");
    }
}

void CardDebugSystem::ClearData() {
    _records.clear();
    // With the error code, a missing folder or a failed deletion is ignored instead of thrown.
    std::error_code error;
    std::filesystem::remove_all(ExportPath(), error);
}

// "10_3|20_2" gives (10, 3) and (20, 2). Empty text gives no pairs, while "10_3|" throws because
// its empty last item does not split into two parts.
std::vector<CardDebugSystem::LevelTimes> CardDebugSystem::ParsePairs(const std::string& text) {
    std::vector<LevelTimes> pairs;
    for (auto item : Split(text, '|')) {
        const auto parts = Split(item, '_');
        if (parts.size() != 2)
            throw std::invalid_argument("not level_times: \"" + std::string(item) + "\" in \"" + text + "\"");
        const LevelTimes pair{ParseInt(parts[0], text), ParseInt(parts[1], text)};
        if (pair.first < 1 || pair.second < 0)
            throw std::invalid_argument("no level or times below 0: \"" + std::string(item) + "\"");
        pairs.push_back(pair);
    }
    return pairs;
}

// "1,2" gives two ids; "1, 2" throws on the space.
std::vector<std::int32_t> CardDebugSystem::ParseIds(const std::string& text) {
    std::vector<std::int32_t> ids;
    for (auto item : Split(text, ',')) ids.push_back(ParseInt(item, text));
    return ids;
}

}  // namespace ZurCard::DataSystem

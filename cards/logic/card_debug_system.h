#pragma once
// The card module's developer operations: grants of cards, books and blue stars that change the
// record like play does, and pack-opening simulations at chosen levels whose drawn cards are
// exported as a CSV table for balancing. The table goes to "CardLog" inside the app's data folder
// and nowhere else. Main thread only; the file is written synchronously.
//
//   debug.OpenCardPack(1001, CardDebugSystem::ParsePairs("10_3|20_2"), 1);
//   debug.ExportCsv();
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cards/logic/data_abstract_system.h"

namespace ZurCard::DataSystem {

class CardDebugSystem final : public DataAbstractSystem {
public:
    struct CardPackRecord {
        std::int32_t ExecuteIndex = 0;  // from 1
        std::int32_t Index = 0;         // the pack's open index
        std::int32_t LevelIndex = 0;
        std::int32_t BookId = 0;  // the book this card completed, else 0
        std::int32_t CardId = 0;
        bool IsNewCard = false;
    };
    // Level and times.
    using LevelTimes = std::pair<std::int32_t, std::int32_t>;

    static constexpr const char* ExportFolder = "CardLog";
    static constexpr const char* FileName = "open_card_pack_record.csv";
    static const std::string& Header();

    // std::invalid_argument, changing nothing, for a card without a table row.
    void AddCard(std::int32_t cardId);
    // Every card of the book the player does not own.
    void AddCardBook(std::int32_t cardBookId);
    void AddBlueStar(std::int32_t count);
    // For each repetition: the export folder is removed (the records kept), then for each pair in
    // order `times` packs are given and opened at the pair's level, one record per drawn card.
    void OpenCardPack(std::int32_t cardPackId, const std::vector<LevelTimes>& pairs,
                      std::int32_t executeTimes);
    // Appends the records to the file (the header first in a new file) and empties them, also
    // when writing failed (logged).
    void ExportCsv();
    // Empties the records and deletes the export folder.
    void ClearData();

    const std::vector<CardPackRecord>& Records() const { return _records; }
    static std::filesystem::path ExportPath();
    // "level_times" joined by "|"; std::invalid_argument naming the bad item.
    static std::vector<LevelTimes> ParsePairs(const std::string& text);
    // Ids joined by ","; std::invalid_argument naming the bad item.
    static std::vector<std::int32_t> ParseIds(const std::string& text);

private:
    std::vector<CardPackRecord> _records;
};

}  // namespace ZurCard::DataSystem

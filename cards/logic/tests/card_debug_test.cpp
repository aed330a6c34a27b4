/*
 * Tests the card debug tools: filling up a book, simulated pack openings, the csv export of their
 * records, and the parsing of panel texts. OpenCardPack collects records, ExportCsv writes them
 * out and empties the list, and the next simulation removes the folder of the previous export. The
 * fixture points the application's data path at a temporary folder before the module opens, so the
 * files can be checked and stay out of the real one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/logic/card_debug_system.h"
#include "cards/logic/tests/card_support.h"
#include "core/log/log_manager.h"
#include "engine/app_paths.h"
#include "testing/temp_dir.h"

namespace {

using cardtest::CardTest;
using ZurCard::DataSystem::CardDebugSystem;

// Binary mode keeps the bytes as written, so the comparison can tell line ends apart and would
// show a byte-order mark. A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The list lives outside the sink because the log manager takes ownership of the sink. It outlasts
// a single test, so a test clears it before use.
std::vector<std::string>& Fatals() {
    static std::vector<std::string> fatals;
    return fatals;
}

class FatalSink final : public Basic::Log::Interface::ILogger {
public:
    void LogInfo(std::string_view) override {}
    // Joins module, level and message with blanks, and writes "-" for a message without a module.
    void LogFatal(std::string_view msg, Basic::Log::Interface::ModuleTag module, const std::exception_ptr&,
                  std::string_view level) override {
        Fatals().push_back(std::string(module.value_or("-")) + " " + std::string(level) + " " +
                           std::string(msg));
    }
};

class CardDebugTest : public CardTest {
public:
    CardDebugTest() {
        engine::AppPaths::SetDataPath(temp / "data");
        Book(1, 1);
        for (std::int32_t card = 101; card <= 110; ++card) Card(card, 1);
        // Level 15 lies between the levels 10 and 20 of the simulation. The cards of both books
        // have the same weight, so only the unlock level can keep 201 and 202 out of the packs
        // opened at 10.
        Book(2, 15);
        Card(201, 2);
        Card(202, 2);
        for (std::int32_t card = 101; card <= 110; ++card) Weight(1001, card, 10);
        Weight(1001, 201, 10);
        Weight(1001, 202, 10);
        // One card per pack, so the number of records equals the number of packs opened.
        world.targetCounts[1001] = 1;
        Open();
    }
    ~CardDebugTest() override { engine::AppPaths::SetDataPath({}); }
    CardDebugSystem& Debug() { return *entry->DebugSystem(); }

    corvane::testing::TempDir temp{"card-debug"};
};

TEST_F(CardDebugTest, ABookOfTenWithSevenOwnedGainsTheThreeMissingCardsAndCompletesOnce) {
    for (std::int32_t card = 101; card <= 107; ++card) Manage().AddCard(card, "play");
    // Only 108, 109 and 110 are missing. The cards already owned must stay at a count of 1, so the
    // tool may not simply add the whole book.
    Debug().AddCardBook(1);
    for (std::int32_t card = 101; card <= 110; ++card) EXPECT_EQ(Count(card), 1) << card;
    for (std::int32_t card : {108, 109, 110}) EXPECT_TRUE(Query().GetCard(card).IsNew()) << card;
    EXPECT_TRUE(Query().GetCardBook(1).IsCompleted());
    EXPECT_EQ(world.Sent("card_book_complete").size(), 1u);
    Debug().AddCardBook(1);
    EXPECT_EQ(Count(101), 1) << "a whole book gains nothing";
    EXPECT_EQ(world.Sent("card_book_complete").size(), 1u);
    EXPECT_THROW(Debug().AddCard(999), std::invalid_argument);
}

TEST_F(CardDebugTest, ASimulationOpensEachPairsPacksAtItsLevelAndRecordsEveryCard) {
    // Each pair is a level and a number of packs: 3 packs at level 10, then 2 at level 20. The
    // last argument repeats the whole run, so 5 packs twice give 10 records.
    Debug().OpenCardPack(1001, CardDebugSystem::ParsePairs("10_3|20_2"), 2);
    ASSERT_EQ(Debug().Records().size(), 10u) << "5 packs of one card, twice";
    std::vector<std::int32_t> levels, executes, indexes;
    for (const auto& r : Debug().Records()) {
        levels.push_back(r.LevelIndex);
        executes.push_back(r.ExecuteIndex);
        indexes.push_back(r.Index);
    }
    EXPECT_EQ(levels, (std::vector<std::int32_t>{10, 10, 10, 20, 20, 10, 10, 10, 20, 20}));
    EXPECT_EQ(executes, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
    // Index runs on through both repetitions, while ExecuteIndex tells them apart.
    EXPECT_EQ(indexes, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(world.Held(1001), 0) << "every pack given was opened";
    for (const auto& r : Debug().Records())
        if (r.LevelIndex == 10) {
            EXPECT_LT(r.CardId, 200) << "book 2 opens at 15";
        }
}

TEST_F(CardDebugTest, TwoExportsAppendUnderOneHeaderInsideTheDataFolderOnly) {
    Debug().OpenCardPack(1001, {{10, 1}}, 1);
    const auto first = Debug().Records().at(0);
    Debug().ExportCsv();
    EXPECT_TRUE(Debug().Records().empty());
    // The folder is removed at each simulation's start: the second export follows a simulation
    // of two repetitions, whose records are all kept.
    Debug().OpenCardPack(1001, {{10, 1}}, 2);
    ASSERT_EQ(Debug().Records().size(), 2u);
    // A copy, because the export empties the list that Records gives access to.
    const auto second = Debug().Records();
    Debug().ExportCsv();
    Debug().ExportCsv();  // nothing left: no second header

    const auto file = temp / "data" / "CardLog" / "open_card_pack_record.csv";
    // The level column is fixed at 10, since both simulations of this test use that one level.
    const auto line = [](const CardDebugSystem::CardPackRecord& r) {
        return std::to_string(r.ExecuteIndex) + "," + std::to_string(r.Index) + ",10," +
               std::to_string(r.BookId) + "," + std::to_string(r.CardId) + "," + (r.IsNewCard ? "1" : "0") +
               "\n";
    };
    // Written as byte escapes, so the comparison does not depend on the encoding the compiler
    // assumes for this source.
    const std::string header =
        "\xE7\xAC\xAC\xE5\x87\xA0\xE6\xAC\xA1\xE6\x89\xA7\xE8\xA1\x8C,"
        "\xE7\xAC\xAC\xE5\x87\xA0\xE6\xAC\xA1\xE5"
        "\xBC\x80\xE5\x8C\x85,\xE5\x85\xB3\xE5\x8D\xA1\xE5\x80\xBC,"
        "\xE9\xA6\x96\xE6\xAC\xA1\xE9\x9B\x86\xE9\xBD"
        "\x90\xE5\x8D\xA1\xE5\x86\x8C "
        "id,\xE5\x8D\xA1\xE7\x89\x8Cid,\xE6\x98\xAF\xE5\x90\xA6\xE6\x96\xB0\xE5\x8D"
        "\xA1\xEF\xBC\x88\x31\xE4\xB8\xBA\xE6\x96\xB0\xE5\x8D\xA1\xEF\xBC\x8C\x30\xE4\xB8\xBA\xE9\x87\x8D\xE5"
        "\xA4"
        "\x8D\xE5\x8D\xA1\xEF\xBC\x89\n";
    // Just the two lines of the second simulation are expected. The line of the first export went
    // with the folder when that simulation started, and the third export had no records to add.
    EXPECT_EQ(Read(file), header + line(second[0]) + line(second[1]))
        << "no byte-order mark, \"\\n\" line ends";
    EXPECT_EQ(first.Index, 1);
    EXPECT_EQ(first.IsNewCard, true);
    EXPECT_EQ(second[1].ExecuteIndex, 2);
    EXPECT_FALSE(std::filesystem::exists(temp / "CardLog")) << "never above the data folder";

    // The rest of the data folder stays.
    temp.Write("data/keep.txt", "kept");
    Debug().ClearData();
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    EXPECT_EQ(Read(temp / "data" / "keep.txt"), "kept");
}

TEST_F(CardDebugTest, AnUnwritableExportIsLoggedAndLosesOnlyThatExport) {
    Fatals().clear();
    // The logger list is global: it is emptied here so that only the sink listens, and again at
    // the end so that the sink does not stay for later tests.
    Basic::Log::LogManager::Instance().ClearLogger();
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<FatalSink>());
    temp.Write("data/CardLog", "a file where the folder goes");
    Debug().OpenCardPack(1001, {{10, 1}}, 1);  // removes it: make it again
    // A plain file under the folder's name makes the export fail without relying on file
    // permissions, which differ between systems and users.
    temp.Write("data/CardLog", "a file where the folder goes");
    Debug().ExportCsv();
    // The records are dropped although the write failed, so a later export does not try them
    // again.
    EXPECT_TRUE(Debug().Records().empty());
    const auto file = (temp / "data" / "CardLog" / "open_card_pack_record.csv").string();
    // The text has the sink's form: module "Log", level "P1", then the message with the full path.
    EXPECT_EQ(Fatals(), std::vector<std::string>{"Log P1 Log - write file " + file + " error."});
    EXPECT_EQ(Read(temp / "data" / "CardLog"), "a file where the folder goes");
    Basic::Log::LogManager::Instance().ClearLogger();
}

// Both parsers are static, so this test needs neither the fixture nor an open module.
TEST(CardDebugInput, PanelTextsParseOrFailClearly) {
    using Pairs = std::vector<CardDebugSystem::LevelTimes>;
    EXPECT_EQ(CardDebugSystem::ParsePairs("10_3|20_2"), (Pairs{{10, 3}, {20, 2}}));
    EXPECT_EQ(CardDebugSystem::ParsePairs(""), Pairs{});
    EXPECT_EQ(CardDebugSystem::ParseIds("101,102"), (std::vector<std::int32_t>{101, 102}));
    // Each text breaks one rule: a missing part, a separator at the end, a third part, a letter,
    // level 0, a negative count or a blank at the end. An empty text is no error and gives an
    // empty list.
    for (const char* bad : {"10", "10_", "_3", "10_3|", "10_3_1", "a_3", "0_3", "10_-1", "10_3 "})
        EXPECT_THROW(CardDebugSystem::ParsePairs(bad), std::invalid_argument) << bad;
    // Ids are separated by commas only, and a comma at the end counts as a missing id.
    for (const char* bad : {"101,", "x", "101;102"})
        EXPECT_THROW(CardDebugSystem::ParseIds(bad), std::invalid_argument) << bad;
}

}  // namespace

// The card content the game ships, read through the game's card configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "modules/host/zur/card_config.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/config/server_config.h"

namespace {

using Corvane::Launch::Modules::Zur::CardConfig;

// Each test installs its own table source and loads the csv files into it. The destructor resets
// the global configuration and singletons, so a later test in the same process does not see these
// tables.
class CardContentTest : public ::testing::Test {
protected:
    CardContentTest() {
        tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
    }
    ~CardContentTest() override {
        Corvane::Config::ClientConfig::ResetForTests();
        Corvane::Config::ServerConfig::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    CardConfig config;
};

TEST_F(CardContentTest, FourBooksOfUpToNineCardsTheFirstOpenAtLevelOneEachCardDroppingFromEveryPack) {
    const auto books = config.CardBookRawMetas();
    ASSERT_EQ(books.size(), 4u);
    EXPECT_EQ(config.CardBookRawMeta(1)->UnlockLevel, 1);
    EXPECT_TRUE(
        std::any_of(books.begin(), books.end(), [](const auto& b) { return b->CollectDifficulty < 100; }));
    std::map<std::int32_t, int> perBook;
    for (const auto& card : config.CardRawMetas()) {
        ++perBook[card->CardBookId];
        // A missing row converts to false, so a card that points to an unknown book fails here
        // with its id.
        EXPECT_TRUE(config.CardBookRawMeta(card->CardBookId)) << card->CardId << " has a book";
        EXPECT_FALSE(card->Icon.empty());
    }
    for (const auto& book : books) {
        // A book without cards has no entry in perBook; operator[] then gives 0 and this lower
        // bound catches it.
        EXPECT_GE(perBook[book->CardBookId], 1);
        EXPECT_LE(perBook[book->CardBookId], 9);
    }
    std::map<std::int32_t, std::set<std::int32_t>> dropped;
    // Only a positive weight counts as a drop. The set holds a card once, so repeated rows cannot
    // make up for a missing card.
    for (const auto& row : config.CardDropWeightRawMetas())
        if (row->DropWeight > 0) dropped[row->CardPackId].insert(row->CardId);
    // Comparing sizes relies on the drop rows naming cards from the card table.
    for (const std::int32_t pack : config.AllCardPackIds())
        EXPECT_EQ(dropped[pack].size(), config.CardRawMetas().size()) << pack;
}

TEST_F(CardContentTest, ThePacksGiveTwoFourAndSixCardsAndFiftyBlueStarsBuyALowPack) {
    EXPECT_EQ(config.CardPackTargetCount(1001), 2);
    EXPECT_EQ(config.CardPackTargetCount(1002), 4);
    EXPECT_EQ(config.CardPackTargetCount(1003), 6);
    EXPECT_EQ(config.BlueStarExchangeCount(), 50);
    // The part before the underscore is the pack id, which the next call has to return as a
    // number.
    EXPECT_EQ(config.BlueStarExchangeRewardStr(), "1001_1");
    EXPECT_EQ(config.BlueStarExchangeCardPackId(), 1001);
}

}  // namespace

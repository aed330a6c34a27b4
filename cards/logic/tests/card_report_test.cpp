/*
 * Checks the names, order and text form of the analytics events sent for packs, books, cards and
 * the tab. Each test sets the record and player level, triggers a report directly or by opening a
 * pack, and reads the events back from the world's recording sink. Lists travel as text joined by
 * "|", so an empty list is an empty text, while counts and levels are integers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/logic/tests/card_support.h"

namespace {

using cardtest::CardTest;
using cardtest::Int;
using cardtest::Keys;
using cardtest::Text;
using ZurCard::Meta::OtherMeta::CardPackReward;
using ZurCard::Meta::OtherMeta::CardPackRewardItem;

// Sets the two flags by hand, so a test can describe a pack's result without drawing cards; the
// record must be set to match.
CardPackRewardItem Item(std::int32_t card, std::int32_t book, bool first, bool completes,
                        std::int32_t stars) {
    CardPackRewardItem item;
    item.CardId = card;
    item.CardBookId = book;
    item.IsFirstAcquiredCard = first;
    item.IsFirstCompleteCardBook = completes;
    item.BlueStarCount = stars;
    return item;
}

// Books in row order: 1 (unlocks at 5), 2 (at 1), 3 (at 3), 4 (at 50).
class CardReportTest : public CardTest {
public:
    // Integer division gives each card its book: 12 / 10 is book 1 and 41 / 10 is book 4. At level
    // 10 books 1 to 3 are unlocked and book 4, at 50, is not.
    CardReportTest() {
        Book(1, 5);
        Book(2, 1);
        Book(3, 3);
        Book(4, 50);
        for (int c : {11, 12, 21, 22, 31, 41}) Card(c, c / 10, 3);
        world.level = 10;
    }
    // Expects exactly one event of the name. With none it returns an empty dictionary, so the test
    // goes on and later text checks show "<not a text>" instead of crashing.
    Logic::Dictionary Last(const std::string& name) {
        auto sent = world.Sent(name);
        EXPECT_EQ(sent.size(), 1u) << name;
        return sent.empty() ? Logic::Dictionary{} : sent.back();
    }
};

TEST_F(CardReportTest, APackOpenListsNewAndDuplicateCardsStarsAndTheBooksInTheirOrder) {
    Open();
    // Book 3 was complete before; this pack completes book 2 with its last new card.
    Record().CardBook(3).Card(31).SetCount(1);
    Record().CardBook(3).SetIsCompleted();
    // Card 11 stands at 2 because the record is set to its state after the pack, with the
    // duplicate already counted.
    Record().CardBook(1).Card(11).SetCount(2);
    Record().CardBook(2).Card(21).SetCount(1);
    Record().CardBook(2).Card(22).SetCount(1);
    Record().CardBook(2).SetIsCompleted();
    CardPackReward reward(1002, 10, 4);
    // The items' stars 0, 3 and 0 give the sum 3. Ids are listed in item order, and only card 22
    // carries the flag that puts book 2 among the newly completed books.
    reward.Items = {Item(21, 2, true, false, 0), Item(11, 1, false, false, 3), Item(22, 2, true, true, 0)};
    entry->ReportSystem()->ReportCardPackOpen(reward);

    const auto param = Last("card_pack_open");
    EXPECT_EQ(Keys(param, 10),
              (std::vector<std::string>{"level_index", "card_pack_id", "new_card_id", "duplicate_card_id",
                                        "bluestar_sum", "card_pack_index", "new_card_book_ids",
                                        "unlock_card_book_num", "pre_card_book_complete_id_list",
                                        "incomplete_card_book_info"}));
    EXPECT_EQ(Int(param, "level_index"), 10);
    EXPECT_EQ(Int(param, "card_pack_id"), 1002);
    EXPECT_EQ(Text(param, "new_card_id"), "21|22");
    EXPECT_EQ(Text(param, "duplicate_card_id"), "11");
    EXPECT_EQ(Int(param, "bluestar_sum"), 3);
    EXPECT_EQ(Int(param, "card_pack_index"), 4);
    EXPECT_EQ(Text(param, "new_card_book_ids"), "2");
    EXPECT_EQ(Int(param, "unlock_card_book_num"), 3) << "books at 5, 1 and 3; not the one at 50";
    EXPECT_EQ(Text(param, "pre_card_book_complete_id_list"), "3") << "book 2 is this pack's";
    // Book 1 shows 1 although card 11 is held twice: different cards are counted, not copies. Book
    // 4 is incomplete too, but locked, and does not appear.
    EXPECT_EQ(Text(param, "incomplete_card_book_info"), "1_1") << "complete books are left out";
}

TEST_F(CardReportTest, IncompleteBooksAreListedByUnlockLevelWithTheirOwnedCounts) {
    Open();
    Record().CardBook(1).Card(11).SetCount(1);
    Record().CardBook(1).Card(12).SetCount(3);
    // A card entry with count 0 is not owned, so book 3 shows 0. The books then follow unlock
    // levels 1, 3 and 5, not their ids.
    Record().CardBook(3).Card(31).SetCount(0);
    entry->ReportSystem()->ReportCardPackOpen(CardPackReward(1001, 10, 1));
    EXPECT_EQ(Text(Last("card_pack_open"), "incomplete_card_book_info"), "2_0|3_0|1_2");
}

TEST_F(CardReportTest, APackWithoutCardsStillReportsWithEmptyListsAndNoStars) {
    world.assets[1001] = 1;  // no target count: the pack gives nothing
    Open();
    // Goes through the user event path, not the report system directly, so the index 1 comes from
    // the record's own count of openings.
    Events().OnOpenCardPack(1001, "box");
    const auto param = Last("card_pack_open");
    EXPECT_EQ(Text(param, "new_card_id"), "");
    EXPECT_EQ(Text(param, "duplicate_card_id"), "");
    EXPECT_EQ(Text(param, "new_card_book_ids"), "");
    EXPECT_EQ(Int(param, "bluestar_sum"), 0);
    EXPECT_EQ(Int(param, "card_pack_index"), 1);
}

TEST_F(CardReportTest, ABookTapSaysLockedWithEmptyListsElseItsStateAndCards) {
    Open();
    Record().CardBook(4).Card(41).SetCount(1);
    Record().CardBook(4).Card(41).SetIsNew(true);
    Record().CardBook(1).Card(11).SetCount(1);
    // Both cards of book 1 are now owned, but its completed flag is not set, and the status
    // expected below is "in_progress".
    Record().CardBook(1).Card(12).SetCount(1);
    Record().CardBook(1).Card(12).SetIsNew(true);
    entry->ReportSystem()->ReportCardBookClick(4);
    entry->ReportSystem()->ReportCardBookClick(1);
    const auto sent = world.Sent("card_book_click");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Text(sent[0], "card_book_status"), "locked");
    EXPECT_EQ(Text(sent[0], "collected_cards"), "");
    EXPECT_EQ(Text(sent[0], "new_cards"), "");
    EXPECT_EQ(Text(sent[1], "card_book_id"), "1");
    EXPECT_EQ(Text(sent[1], "card_book_status"), "in_progress");
    EXPECT_EQ(Text(sent[1], "collected_cards"), "11|12");
    EXPECT_EQ(Text(sent[1], "new_cards"), "12");
}

TEST_F(CardReportTest, TheOtherEventsCarryTheLevelAndTheirIds) {
    // Must differ from the usual 10 to show that the level is read from the host; it is also below
    // the fake table's start level, which locks the tab.
    world.level = 7;
    Open();
    auto& report = *entry->ReportSystem();
    report.ReportCardTabShow();
    report.ReportCardClick(99);
    report.ReportCardBookRewardClaim(2);
    EXPECT_EQ(Text(Last("card_tab_show"), "entrance_status"), "locked") << "below the start level 10";
    const auto click = Last("card_click");
    EXPECT_EQ(Keys(click, 4),
              (std::vector<std::string>{"level_index", "card_book_id", "card_id", "card_status"}));
    EXPECT_EQ(Text(click, "card_book_id"), "0") << "a card without a row";
    EXPECT_EQ(Int(click, "card_status"), 0);
    const auto claim = Last("card_book_reward_claim");
    EXPECT_EQ(Int(claim, "level_index"), 7);
    EXPECT_EQ(Text(claim, "card_book_id"), "2");
}

}  // namespace

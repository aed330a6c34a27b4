/*
 * Checks what the UI data adapters make of the card tables and the player's record: rows, states,
 * progress, sprite paths and texts. A test fills the tables with Book and Card, calls Open,
 * changes the record where it needs to, and then compares the adapter's output. Some changes go
 * through the systems, as in play, and others are written straight to the record to reach a state
 * quickly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/logic/adapters/card_ui_data_adapters.h"
#include "cards/logic/tests/card_support.h"

namespace {

using cardtest::CardTest;
using ZurCard::LogicSystem::Adapters::CardBookRowItemUiDataAdapter;
using ZurCard::LogicSystem::Adapters::CardBookUiDataAdapter;
using ZurCard::LogicSystem::Adapters::CardItemUiDataAdapter;
using ZurCard::LogicSystem::Adapters::CardPackUiDataAdapter;
using ZurCard::Meta::OtherMeta::CardPackReward;
using ZurCard::Meta::OtherMeta::CardPackRewardItem;

class CardAdapterTest : public CardTest {
public:
    // Level 10 lies between the unlock levels used below, so books at 1 are open and the one at 20
    // is locked.
    CardAdapterTest() { world.level = 10; }
};

TEST_F(CardAdapterTest, FiveBooksMakeThreeRowsInTheirOrderTheLastWithOnlyALeftBook) {
    // The order falls as the id rises: book 1 gets 9 and book 5 gets 5. Sorted by order they come
    // as 5, 4, 3, 2, 1, which makes the rows (5, 4), (3, 2) and (1, nothing).
    for (int id = 1; id <= 5; ++id) Book(id, 1, "100_10", 100, 10 - id);  // orders 9 ... 5
    Open();
    const auto rows = CardBookRowItemUiDataAdapter(*entry).CreateCardBookRowListUiData();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].LeftItem->CardBookId, 5);
    EXPECT_EQ(rows[0].RightItem->CardBookId, 4);
    EXPECT_EQ(rows[1].Index, 1);
    EXPECT_EQ(rows[1].Type, 1);
    EXPECT_EQ(rows[2].LeftItem->CardBookId, 1);
    EXPECT_EQ(rows[2].RightItem, nullptr);
}

TEST_F(CardAdapterTest, ABooksStateFollowsTheLevelThenItsRecord) {
    Book(1, 1);
    Book(2, 20);
    // One card per book, so a single AddCard is enough to complete either of them.
    Card(11, 1);
    Card(21, 2);
    Open();
    CardBookUiDataAdapter books(*entry);
    EXPECT_EQ(books.GetCardBookState(1), "InProgress");
    Manage().AddCard(11, "pack");
    EXPECT_EQ(books.GetCardBookState(1), "Open") << "complete, reward waiting";
    // Owning every card only brings the book to "Open"; the claim is what moves it to "Completed".
    Events().DoClaimCardBookReward(1);
    EXPECT_EQ(books.GetCardBookState(1), "Completed");
    // This completes book 2 in the record, yet the level is looked at first, and 10 is below 20.
    Manage().AddCard(21, "debug");
    EXPECT_EQ(books.GetCardBookState(2), "Lock") << "below its level, whatever its record says";
    EXPECT_EQ(books.CreateCardBookUiData(2).LockText, "Level20");
}

TEST_F(CardAdapterTest, ABookOfTwelveCardsWithFourOwnedAndTwoNewShowsFourOfTwelveAndARedTwo) {
    Book(3, 1);
    for (int c = 1; c <= 12; ++c) Card(300 + c, 3);
    Open();
    for (int c = 1; c <= 4; ++c) Manage().AddCard(300 + c, "pack");
    // An added card starts as new. Clearing the flag on 301 and 302 leaves 303 and 304, which
    // gives the red point its 2 while the progress still counts all four.
    Record().CardBook(3).Card(301).SetIsNew(false);
    Record().CardBook(3).Card(302).SetIsNew(false);
    const auto data = CardBookUiDataAdapter(*entry).CreateCardBookUiData(3);
    EXPECT_EQ(data.ProgressParam.MaxProgress, 12);
    EXPECT_EQ(data.ProgressParam.StartProgress, 4);
    EXPECT_EQ(data.ProgressParam.AnimEndProgress, 4);
    EXPECT_TRUE(data.NeedShowRedPoint);
    EXPECT_EQ(data.RedPointNum, "2");
    EXPECT_EQ(data.CardBookSpritePath,
              "Packages/art.card.collection/Assets/ArtRes/Image/CardBook/book_3.png");
    EXPECT_EQ(data.CompletedText, "<sprite=15>Completed");
}

TEST_F(CardAdapterTest, APacksCardsShowTheirStarsAsOwnedAndItsPartsUnderThePacksFolder) {
    Book(1, 1);
    Card(11, 1, 2);
    Card(12, 1);
    Open();
    Manage().AddCard(11, "pack");
    // The reward is put together by hand and card 12 is not added to the record, so the adapter
    // can learn that it was just acquired only from the reward item.
    CardPackReward reward(1001, 10, 1);
    CardPackRewardItem duplicate;
    duplicate.CardId = 11;
    duplicate.CardBookId = 1;
    duplicate.BlueStarCount = 2;
    CardPackRewardItem first;
    first.CardId = 12;
    first.CardBookId = 1;
    first.IsFirstAcquiredCard = true;
    reward.Items = {duplicate, first};
    // With this flag cleared, card 11 is owned but not new, the opposite case to card 12, whose
    // new mark comes from IsFirstAcquiredCard.
    Record().CardBook(1).Card(11).SetIsNew(false);
    const auto data = CardPackUiDataAdapter(*entry).CreateCardPackUiData(reward);
    const std::string packs = "Packages/art.card.collection/Assets/Prefab/Image/CardPack/";
    EXPECT_EQ(data.CardPackTopSpritePath, packs + "1001/1001_top.png");
    EXPECT_EQ(data.CardPackMidSpritePath, packs + "1001/1001_mid.png");
    EXPECT_EQ(data.CardPackBottomSpritePath, packs + "1001/1001_bottom.png");
    ASSERT_EQ(data.CardItems.size(), 2u);
    const auto& shownDuplicate = data.CardItems[0];
    EXPECT_EQ(shownDuplicate.CardStarNum, "x2");
    EXPECT_TRUE(shownDuplicate.CardHaveGot);
    EXPECT_FALSE(shownDuplicate.CardIsNew);
    const auto& shownFirst = data.CardItems[1];
    EXPECT_EQ(shownFirst.CardStarNum, "x0");
    EXPECT_TRUE(shownFirst.CardHaveGot) << "got in this pack, though the record was not told";
    EXPECT_TRUE(shownFirst.CardIsNew);
    EXPECT_EQ(shownFirst.CardSpritePath,
              "Packages/art.card.collection/Assets/ArtRes/Image/CardItem/card_12.png");
    EXPECT_EQ(shownFirst.CardDuplicateText, "Duplicated");
}

TEST_F(CardAdapterTest, ABooksCardsComeByTheirOrder) {
    Book(1, 1);
    // The last argument is the order within the book. Orders 3, 1 and 2 sort to 12, 13, 11, a
    // sequence that neither the ids nor the order of insertion would give.
    Card(11, 1, 1, 3);
    Card(12, 1, 1, 1);
    Card(13, 1, 1, 2);
    Open();
    std::vector<std::int32_t> ids;
    for (const auto& card : CardItemUiDataAdapter(*entry).CreateCardItemList(1)) ids.push_back(card.CardId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{12, 13, 11}));
}

}  // namespace

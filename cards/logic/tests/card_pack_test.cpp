/*
 * Checks what opening, granting and exchanging card packs does to cards, stars and records, using
 * tables held in the fake world. Most rules sit in one table of cases: each case clears the world,
 * fills its tables, opens the systems over them and turns the outcome into a short text to
 * compare. Separate tests cover packs that must be refused, the claim of a book's reward and the
 * share of draws each weight earns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cards/logic/tests/card_support.h"

namespace {

using cardtest::CardTest;
using ZurCard::Meta::OtherMeta::CardPackReward;

// "card:first/completes/stars" per item.
std::string Items(const CardPackReward& reward) {
    // A first copy of 11 that completes its book reads "11:FC0"; a later copy that pays 3 stars
    // reads "11:--3".
    std::string out;
    for (const auto& item : reward.Items) {
        if (!out.empty()) out += " ";
        out += std::to_string(item.CardId) + ":" + (item.IsFirstAcquiredCard ? "F" : "-") +
               (item.IsFirstCompleteCardBook ? "C" : "-") + std::to_string(item.BlueStarCount);
    }
    return out;
}

// Keeps the order of the list and puts a space after each entry, the last one too, so expected
// texts end in a space.
std::string Weights(const ZurCard::DataSystem::CardPackRewardSystem::CardWeightList& list) {
    std::string out;
    for (const auto& info : list)
        out += std::to_string(info.CardId) + "=" + std::to_string(info.DropWeight) + " ";
    return out;
}

// Adds a reset to the common card fixture, because the case table runs many worlds within a single
// test body.
class CardPackTest : public CardTest {
public:
    void Fresh() {
        // The previous case's module goes first and gets a frame to be destroyed, so its systems
        // are gone before the tables they were built over are emptied.
        if (module) engine::Object::Destroy(module);
        engine.RunFrames(1);
        world.cards.clear();
        world.books.clear();
        world.weights.clear();
        world.targetCounts.clear();
        world.assets.clear();
        world.bytes.clear();
        world.events.clear();
        world.grants.clear();
        world.exchangeCount = 99999;
        world.exchangeReward.clear();
        world.level = 1;
        world.levelAfterGrant = 0;
    }
};

// `tables` runs before the systems are opened and `act` after. Both receive the fixture as an
// argument, so the lambdas in the table capture nothing.
struct PackCase {
    const char* name;
    std::function<void(CardPackTest&)> tables;
    std::function<std::string(CardPackTest&)> act;
    const char* expected;
};

TEST_F(CardPackTest, DrawsAndRewardsOfTheTables) {
    const std::vector<PackCase> cases{
        {"level 5 draws only the book unlocked at 1, not the one at 10",
         [](CardPackTest& t) {
             t.Book(1, 1);
             t.Book(2, 10);
             // Integer division gives the book: 12 / 10 is 1 and 21 / 10 is 2.
             for (int c : {11, 12, 21, 22}) {
                 t.Card(c, c / 10);
                 t.Weight(1001, c, 10);
             }
             // Four cards are asked for and four have weights, so only the unlock level can bring
             // the result down to two.
             t.world.targetCounts[1001] = 4;
             t.world.level = 5;
             t.world.assets[1001] = 1;
         },
         [](CardPackTest& t) {
             std::vector<std::int32_t> ids;
             for (const auto& item : t.Events().OnOpenCardPack(1001, "box").Items) ids.push_back(item.CardId);
             // The order of a draw is random, so the ids are sorted before they are compared.
             std::sort(ids.begin(), ids.end());
             std::string out;
             for (auto id : ids) out += std::to_string(id) + " ";
             return out;
         },
         "11 12 "},
        {"target 3 with two candidates gives two",
         [](CardPackTest& t) {
             t.Book(1, 1);
             t.Book(2, 1);
             t.Card(11, 1);
             t.Card(21, 2);
             // Card 22 gets no weight in pack 1001, which leaves 11 and 21 as the candidates for
             // three places. The draw stops at two and repeats neither.
             t.Card(22, 2);
             t.Weight(1001, 11, 5);
             t.Weight(1001, 21, 5);
             t.world.targetCounts[1001] = 3;
             t.world.assets[1001] = 1;
         },
         [](CardPackTest& t) { return std::to_string(t.Events().OnOpenCardPack(1001, "box").Items.size()); },
         "2"},
        {"all weights 0",
         [](CardPackTest& t) {
             // The last argument is the book's difficulty, a percentage on the weights of cards
             // not yet owned: 50 at 0 percent is 0, so nothing can be drawn.
             t.Book(1, 1, "100_10", 0);
             t.Card(11, 1);
             t.Card(12, 1);
             t.Weight(1001, 11, 50);
             t.Weight(1001, 12, 50);
             t.world.targetCounts[1001] = 2;
             t.world.assets[1001] = 1;
         },
         [](CardPackTest& t) {
             // The pack is still used up as an opening: no items, but an OpenIndex of 1.
             auto reward = t.Events().OnOpenCardPack(1001, "box");
             return "items=" + std::to_string(reward.Items.size()) +
                    " open=" + std::to_string(reward.OpenIndex);
         },
         "items=0 open=1"},
        {"difficulty 50: an unowned weight 5 is 2, an owned one keeps 5",
         [](CardPackTest& t) {
             // 5 at 50 percent is 2.5, which ends up as the whole number 2.
             t.Book(1, 1, "100_10", 50);
             t.Card(11, 1);
             t.Card(12, 1);
             t.Weight(1001, 11, 5);
             t.Weight(1001, 12, 5);
         },
         [](CardPackTest& t) {
             // Card 12 is made owned directly in the record, so its weight is not reduced and
             // stays at 5.
             t.Record().CardBook(1).Card(12).SetCount(1);
             ZurCard::DataSystem::CardPackRewardSystem::CardWeightList list;
             t.Packs().SetCardWeightList(list, 1, 1001);
             return Weights(list);
         },
         "11=2 12=5 "},
        {"a duplicate worth 3 pays 3, a first copy shows 0",
         [](CardPackTest& t) {
             t.Book(1, 1);
             t.Card(11, 1, 3);
             // Card 12 has no weight and is never drawn. It keeps the book incomplete, so the
             // first copy of 11 reads "F-" and not "FC".
             t.Card(12, 1, 3);
             t.Weight(1001, 11, 5);
             t.world.targetCounts[1001] = 1;
             t.world.assets[1001] = 2;
         },
         [](CardPackTest& t) {
             // The two openings are separate statements because C++ does not fix the order in
             // which the operands of one + expression are evaluated, and the first copy must come
             // first.
             std::string out = Items(t.Events().OnOpenCardPack(1001, "box"));
             out += " " + Items(t.Events().OnOpenCardPack(1001, "box"));
             return out + " stars=" + std::to_string(t.world.Held(1000));
         },
         "11:F-0 11:--3 stars=3"},
        {"the card completing its book",
         [](CardPackTest& t) {
             t.Book(1, 1);
             // The book's only card, so its first copy is also the one that completes the book.
             t.Card(11, 1);
             t.Weight(1001, 11, 5);
             t.world.targetCounts[1001] = 1;
             t.world.assets[1001] = 1;
         },
         [](CardPackTest& t) { return Items(t.Events().OnOpenCardPack(1001, "box")); }, "11:FC0"},
        {"OpenIndex 1 then 2, each pack taken", [](CardPackTest& t) { t.world.assets[1001] = 2; },
         [](CardPackTest& t) {
             // Named results keep the openings in order. No card has a weight here, yet both packs
             // are taken and counted.
             const auto first = t.Events().OnOpenCardPack(1001, "box").OpenIndex;
             const auto second = t.Events().OnOpenCardPack(1001, "box").OpenIndex;
             return std::to_string(first) + " " + std::to_string(second) +
                    " held=" + std::to_string(t.world.Held(1001));
         },
         "1 2 held=0"},
        {"two 1002 and one 1001 granted: 1001 first, at the level before the grant",
         [](CardPackTest& t) {
             // The grant itself raises the level from 7 to 8. The rewards must carry 7, so the
             // level has to be read before anything is granted.
             t.world.level = 7;
             t.world.levelAfterGrant = 8;
         },
         [](CardPackTest& t) {
             // The text lists asset and count pairs: two of 1002, one of 1001 and five of 100. The
             // packs come out by rising id, whatever their place in the text, and 100 is simply
             // held as coins.
             std::string out;
             for (const auto& reward :
                  t.Events().SendRewardAndAutoOpenCardPack("1002_2;1001_1;100_5", "gift"))
                 out += std::to_string(reward.CardPackId) + "@" + std::to_string(reward.Level) + " ";
             return out + "coins=" + std::to_string(t.world.Held(100)) +
                    " packs=" + std::to_string(t.world.Held(1001) + t.world.Held(1002));
         },
         "1001@7 1002@7 1002@7 coins=5 packs=0"},
        {"an exchange with 40 of 50 stars",
         [](CardPackTest& t) {
             // 40 is short of the 50 one exchange costs, so no star is spent and nothing is
             // granted.
             t.world.assets[1000] = 40;
             t.world.exchangeCount = 50;
             t.world.exchangeReward = "1001_1";
         },
         [](CardPackTest& t) {
             auto reward = t.Events().DoUseBlueStar();
             return "spent=" + std::to_string(reward.StarCount) +
                    " held=" + std::to_string(t.world.Held(1000)) +
                    " packs=" + std::to_string(reward.CardPackRewards.size()) +
                    " grants=" + std::to_string(t.world.grants.size());
         },
         "spent=0 held=40 packs=0 grants=0"},
        {"an exchange with 120 of 50 stars",
         [](CardPackTest& t) {
             // 120 stars would cover two exchanges, but one call makes one: 120 - 50 leaves 70.
             t.world.assets[1000] = 120;
             t.world.exchangeCount = 50;
             t.world.exchangeReward = "1001_1";
         },
         [](CardPackTest& t) {
             auto reward = t.Events().DoUseBlueStar();
             return "spent=" + std::to_string(reward.StarCount) +
                    " held=" + std::to_string(t.world.Held(1000)) + " reward=" + reward.RewardStr +
                    " packs=" + std::to_string(reward.CardPackRewards.size());
         },
         "spent=50 held=70 reward=1001_1 packs=1"},
        {"no exchange value: 99999 stars per exchange",
         [](CardPackTest& t) {
             // 120 stars are far below 99999, so the exchange is refused like any other that falls
             // short.
             t.world.assets[1000] = 120;
             t.world.exchangeCount = 99999;
         },
         [](CardPackTest& t) {
             auto reward = t.Events().DoUseBlueStar();
             return "spent=" + std::to_string(reward.StarCount) +
                    " held=" + std::to_string(t.world.Held(1000));
         },
         "spent=0 held=120"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, as all cases share the one EXPECT below.
        SCOPED_TRACE(c.name);
        Fresh();
        c.tables(*this);
        Open();
        EXPECT_EQ(c.act(*this), c.expected);
    }
}

TEST_F(CardPackTest, APackNotHeldOrNoCardPackOpensNothingAndIsNotCounted) {
    Book(1, 1);
    Card(11, 1);
    Weight(1001, 11, 5);
    // The stars get a weight row of their own, so a refusal of 1000 cannot be put down to a lack
    // of cards to draw.
    Weight(1000, 11, 5);
    world.targetCounts[1001] = 1;
    world.assets[1000] = 5;
    Open();
    // Three grounds for refusal: 1001 is a pack but none is held, 1000 is held but is the stars'
    // id, and 4242 is not known at all.
    for (const std::int32_t pack : {1001, 1000, 4242}) {
        SCOPED_TRACE(pack);
        const auto reward = Events().OnOpenCardPack(pack, "box");
        // Even a refused opening names the pack asked for; its index of 0 sets it apart from a
        // real opening, which starts at 1.
        EXPECT_EQ(reward.CardPackId, pack);
        EXPECT_TRUE(reward.Items.empty());
        EXPECT_EQ(reward.OpenIndex, 0);
        EXPECT_EQ(Record().GetOpenCardPackCount(pack), 0);
    }
    EXPECT_EQ(Count(11), 0);
    EXPECT_EQ(world.Held(1000), 5) << "the blue stars are not taken as a pack";
    EXPECT_TRUE(world.Sent("card_pack_open").empty());
    // One warning for each of the three refused ids.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3u);
}

TEST_F(CardPackTest, OnlyACompleteUnclaimedBookPaysItsRewardOnceWithItsPacksLeftForTheRewardPopup) {
    // The reward holds a pack as well as coins, to show that a claim grants the pack without
    // opening it.
    Book(1, 1, "1002_1;100_20");
    Card(11, 1);
    Card(12, 1);
    Open();
    Manage().AddCard(11, "pack");
    // With one of two cards held, the claim returns an empty reward and must leave the book open
    // for a later claim.
    EXPECT_EQ(Events().DoClaimCardBookReward(1).RewardStr, "") << "not complete yet";
    Manage().AddCard(12, "pack");
    const auto reward = Events().DoClaimCardBookReward(1);
    EXPECT_EQ(reward.RewardStr, "1002_1;100_20");
    EXPECT_TRUE(reward.CardPackRewards.empty()) << "the reward popup opens them at its claim";
    EXPECT_EQ(world.grants, std::vector<std::string>{"1002_1;100_20 OpenCardBookReward"});
    EXPECT_EQ(world.Held(1002), 1) << "granted, still held";
    // The claim must not add to the opening count, since the pack is still to be opened.
    EXPECT_EQ(Record().GetOpenCardPackCount(1002), 0);
    EXPECT_TRUE(Query().GetCardBook(1).IsRewardClaimed());
    ASSERT_EQ(world.Sent("card_book_reward_claim").size(), 1u);

    EXPECT_EQ(Events().DoClaimCardBookReward(1).RewardStr, "") << "a second claim pays nothing";
    EXPECT_EQ(Events().DoClaimCardBookReward(77).RewardStr, "") << "no such book";
    // Neither the repeated claim nor the unknown book added a grant or an event.
    EXPECT_EQ(world.grants.size(), 1u);
    EXPECT_EQ(world.Sent("card_book_reward_claim").size(), 1u);
}

TEST_F(CardPackTest, SeededOneCardPacksLandWithinTwoPointsOfEachShare) {
    Book(1, 1);
    // The weights add up to 100, so each weight is also the expected share in percent.
    for (const auto& [card, weight] : std::map<int, int>{{1, 60}, {2, 30}, {3, 10}}) {
        Card(card, 1);
        Weight(1001, card, weight);
    }
    world.targetCounts[1001] = 1;
    // With 10000 draws, the standard deviation of a 60 percent share is about 0.49 points, so the
    // allowed 2 points are roughly four deviations wide and chance alone seldom leaves them.
    constexpr int packs = 10000;
    world.assets[1001] = packs;
    Open();
    std::map<std::int32_t, int> drawn;
    for (int i = 0; i < packs; ++i) {
        // The cards become owned early in the run, so the shares have to hold for repeated copies
        // as well as first ones.
        const auto reward = Events().OnOpenCardPack(1001, "test");
        ASSERT_EQ(reward.Items.size(), 1u);
        ++drawn[reward.Items[0].CardId];
    }
    EXPECT_NEAR(drawn[1] * 100.0 / packs, 60, 2);
    EXPECT_NEAR(drawn[2] * 100.0 / packs, 30, 2);
    EXPECT_NEAR(drawn[3] * 100.0 / packs, 10, 2);
    // Each opening was counted, the ones that drew a duplicate too.
    EXPECT_EQ(Record().GetOpenCardPackCount(1001), packs);
}

}  // namespace

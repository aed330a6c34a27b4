/*
 * Tests the changes to the card record and the notices that follow them. The edge cases form a
 * table of small actions, each run on a new player's module and returning one text to compare. The
 * other tests reopen a saved record to watch the repair, and follow observers through removal, a
 * throw and the loss of an owner. Notices are held until a frame runs, so a test has to call
 * RunFrames between a change and its check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/logic/tests/card_support.h"

namespace {

using cardtest::CardTest;
using ZurCard::DataSystem::CardDataManageSystem;

// Puts both flags into text, so that a table case can join them with counts and compare everything
// in one string.
std::string Ret(const CardDataManageSystem::AddCardRet& ret) {
    return std::string("first=") + (ret.IsFirstAcquiredCard ? "1" : "0") +
           " completes=" + (ret.IsFirstCompleteCardBook ? "1" : "0");
}

// Book 1: cards 11 and 12; book 2: card 21.
class CardDataTest : public CardTest {
public:
    CardDataTest() {
        Book(1, 1);
        Book(2, 1);
        Card(11, 1);
        Card(12, 1);
        Card(21, 2);
    }
    // A new player's module, the tables kept.
    void Fresh() {
        // The old module gets a frame to go away before the stores are emptied, so nothing it does
        // while closing ends up in the new player's data.
        if (module) engine::Object::Destroy(module);
        engine.RunFrames(1);
        world.assets.clear();
        world.bytes.clear();
        world.saves.clear();
        world.assetChanges.clear();
        world.events.clear();
        Open();
    }
    // Calls of each observer kind during one frame.
    std::string NoticesOfOneFrame() {
        // Observers added here still hear of changes made earlier in the same frame, because the
        // notices go out when the frame runs.
        std::vector<std::int32_t> books;
        int data = 0;
        Query().AddCardBookObserver([&books](std::int32_t id) { books.push_back(id); });
        Query().AddDataChangeObserver([&data] { ++data; });
        engine.RunFrames(1);
        std::string out = "data=" + std::to_string(data) + " books=";
        for (auto id : books) out += std::to_string(id) + ",";
        return out;
    }
};

// `act` does the work and describes what it saw; `expected` is that whole text, so a failure shows
// every value at once.
struct DataCase {
    const char* name;
    std::function<std::string(CardDataTest&)> act;
    const char* expected;
};

TEST_F(CardDataTest, EdgeCasesOfTheOneWriter) {
    const std::vector<DataCase> cases{
        {"first copy",
         [](CardDataTest& t) {
             // Book 1 also needs card 12, so the first copy of 11 completes nothing.
             auto ret = t.Manage().AddCard(11, "pack");
             return Ret(ret) + " count=" + std::to_string(t.Count(11)) +
                    " new=" + std::to_string(t.Query().GetCard(11).IsNew());
         },
         "first=1 completes=0 count=1 new=1"},
        {"completing add once, then a duplicate",
         [](CardDataTest& t) {
             std::string out = Ret(t.Manage().AddCard(11, "pack"));
             out += " | " + Ret(t.Manage().AddCard(12, "pack"));
             // Card 12 is new from its first add. The new=0 at the end shows that the duplicate
             // added after this call does not raise the flag again.
             t.Manage().MarkCardBookUnread(1);
             out += " | " + Ret(t.Manage().AddCard(12, "pack"));
             out += " count=" + std::to_string(t.Count(12)) +
                    " new=" + std::to_string(t.Query().GetCard(12).IsNew());
             // Three adds but one report: the duplicate finds the book already complete.
             out += " reports=" + std::to_string(t.world.Sent("card_book_complete").size());
             return out;
         },
         "first=1 completes=0 | first=1 completes=1 | first=0 completes=0 count=2 new=0 reports=1"},
        {"two adds in a frame",
         [](CardDataTest& t) {
             // Both cards belong to book 1, so the two adds merge into one data notice and one
             // notice for that book.
             t.Manage().AddCard(11, "pack");
             t.Manage().AddCard(12, "pack");
             return t.NoticesOfOneFrame();
         },
         "data=1 books=1,"},
        {"5 blue stars of 3",
         [](CardDataTest& t) {
             t.world.assets[1000] = 3;
             // Spending stops at what is held: 5 asked of 3 takes 3 and leaves 0. The result is
             // false, and the recorded change is -3, not -5.
             const bool ok = t.Manage().UseBlueStar(5, "exchange");
             return "ok=" + std::to_string(ok) + " held=" + std::to_string(t.world.Held(1000)) + " " +
                    t.world.assetChanges.back();
         },
         "ok=0 held=0 1000 -3 exchange"},
        {"1002 by -2",
         [](CardDataTest& t) {
             // The sign of the amount is dropped, so -2 adds two packs and a caller cannot take
             // packs away with this method.
             const bool ok = t.Manage().AddCardPack(1002, -2, "shop");
             return "ok=" + std::to_string(ok) + " held=" + std::to_string(t.world.Held(1002));
         },
         "ok=1 held=2"},
        {"an id that is no asset",
         [](CardDataTest& t) {
             // An unknown id is refused without any asset change being recorded.
             const bool ok = t.Manage().ChangeAsset(4242, 5, "x");
             return "ok=" + std::to_string(ok) + " changes=" + std::to_string(t.world.assetChanges.size());
         },
         "ok=0 changes=0"},
        {"a pack used while none is held",
         [](CardDataTest& t) {
             // The opened count goes up to 1 even though no pack is held and the call returns
             // false, so the result tells about the asset and not about the count.
             const bool ok = t.Manage().UseCardPack(1001, "box");
             return "ok=" + std::to_string(ok) +
                    " opened=" + std::to_string(t.Record().GetOpenCardPackCount(1001)) +
                    " held=" + std::to_string(t.world.Held(1001));
         },
         "ok=0 opened=1 held=0"},
        {"a second claim",
         [](CardDataTest& t) {
             const bool first = t.Manage().MarkCardBookRewardClaimed(1);
             // This frame uses up the notice of the first claim, so the text built after the
             // second claim shows only what that one caused, which is nothing.
             t.NoticesOfOneFrame();
             const bool second = t.Manage().MarkCardBookRewardClaimed(1);
             return "first=" + std::to_string(first) + " second=" + std::to_string(second) + " then " +
                    t.NoticesOfOneFrame();
         },
         "first=1 second=0 then data=0 books="},
        {"a card without a row",
         [](CardDataTest& t) {
             try {
                 t.Manage().AddCard(99, "debug");
             } catch (const std::invalid_argument&) {
                 // The refusal comes before a book entry is made, so the record is still empty.
                 return "refused books=" + std::to_string(t.Record().CardBookIds().size());
             }
             return std::string("added");
         },
         "refused books=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EXPECT_EQ(c.act(*this), c.expected);
    }
}

TEST_F(CardDataTest, TheRepairGrantsCardsAddedToACompleteBookAndCompletesAFullOneWithoutAReport) {
    // Saved earlier: book 1 complete while it had only card 11; book 2's card owned, not marked.
    {
        Open();
        // These writes go straight to the record and pass by the manage system, so no completion
        // logic runs. That leaves two states for the repair: book 1 marked complete without card
        // 12, and book 2 holding its only card without the mark.
        Record().CardBook(1).Card(11).SetCount(1);
        Record().CardBook(1).SetIsCompleted();
        Record().CardBook(2).Card(21).SetCount(2);
        // One frame runs before the module is destroyed and one after. The saved data in `world`
        // is kept, so the next Open loads this same record.
        engine.RunFrames(1);
        engine::Object::Destroy(module);
        engine.RunFrames(1);
    }
    // Emptied so that the checks below see only what the second Open, and the repair in it, has
    // done.
    world.events.clear();
    world.assetChanges.clear();
    Open();
    EXPECT_EQ(Count(12), 1) << "the card the table gained";
    EXPECT_TRUE(Query().GetCard(12).IsNew());
    EXPECT_TRUE(world.assetChanges.empty()) << "no blue stars for it";
    EXPECT_TRUE(Query().GetCardBook(2).IsCompleted());
    EXPECT_FALSE(Query().GetCardBook(2).IsRewardClaimed()) << "claimable";
    EXPECT_TRUE(world.Sent("card_book_complete").empty());
}

TEST_F(CardDataTest, ObserversGoWithTheirOwnersAndOneThatThrowsLeavesTheOthersRunning) {
    Open();
    struct Owner : engine::Behaviour {};
    // Only the first observer is tied to this component; the others have no owner and outlast it.
    auto* owner = engine::GameObject::Create("tab")->AddComponent<Owner>();
    std::vector<std::string> calls;
    Query().AddCardBookObserver([&calls](std::int32_t) { calls.push_back("owned"); }, owner);
    Query().AddCardBookObserver([](std::int32_t) { throw std::runtime_error("broken view"); });
    Query().AddCardBookObserver([&calls](std::int32_t) { calls.push_back("after"); });
    // Kept in a named variable because the removal below needs the same observer that was added.
    ZurCard::DataSystem::DataChangeObserver removed([&calls] { calls.push_back("removed"); });
    Query().AddDataChangeObserver(removed);
    Query().RemoveDataChangeObserve(removed);

    Manage().AddCard(21, "pack");
    engine.RunFrames(1);
    // The calls keep the order of registration, and the throw between the two does not end the
    // round.
    EXPECT_EQ(calls, (std::vector<std::string>{"owned", "after"}));
    EXPECT_GE(log.Count(engine::LogType::Exception), 1u) << "the throw is logged";

    // The frame after Destroy lets the owner go before the next change, so its observer is already
    // dropped when card 21 is added again.
    engine::Object::Destroy(owner->GetGameObject());
    engine.RunFrames(1);
    calls.clear();
    Manage().AddCard(21, "pack");
    engine.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"})) << "the gone owner's observer is dropped";
}

}  // namespace

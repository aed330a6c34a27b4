/*
 * Drives the card tab controller with real view loading and test views, over the card fakes. Each
 * test sets progress and stars, opens the tab on a page, then plays the user's part by emitting
 * view actions and running frames. It observes the bar's parameters, the touch masks, the pack
 * views, the spent stars and the book ids of the list popup event. Loading takes frames, so a view
 * must be waited for before its data is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/logic/card_list_view_prefabs.h"
#include "cards/logic/card_pack_view_prefab.h"
#include "cards/logic/card_tab_controller.h"
#include "cards/logic/logic_const.h"
#include "cards/logic/tests/card_support.h"
#include "core/logic/value.h"
#include "ui_binding/views/tests/views_fixture.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace {

using ArtCardCollection::Def::ICardBookListPrefab;
using ArtCardCollection::Def::ICardPackViewPrefab;
using ZurCard::LogicSystem::Controllers::CardTabController;

// Adds nothing to the prefab base and the key interface: tests read the data the controller binds
// and emit actions in place of the animations.
class TestBookListView final : public ArtCore::ArtPrefab, public ICardBookListPrefab {};
class TestPackView final : public ArtCore::ArtPrefab, public ICardPackViewPrefab {};

// Builds a view of one root with a UiLogic and the named component. The component name must match
// the one registered in SetUp, such as "TestBookListView".
std::string ViewAsset(const char* name, const char* component) {
    return std::string(R"({"format": 1, "root": {"name": ")") + name +
           R"(", "rect": {}, "components": [{"type": "UiLogic"}, {"type": ")" + component + R"("}]}})";
}

// No instance counts as 0, so tests can ask before any mask was made.
int Masks() {
    auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance();
    return mask ? mask->Count() : 0;
}

class CardTabTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        // Set before anything else here, since the fakes reach their data through it.
        cardtest::World::Current() = &world;
        engine::view::ComponentRegistry::Register<TestBookListView>("TestBookListView", {});
        engine::view::ComponentRegistry::Register<TestPackView>("TestPackView", {});
        ViewsTest::SetUp();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<cardtest::RecordingSink>());
        for (std::int32_t id = 1; id <= 8; ++id) {
            auto book = std::make_shared<Corvane::Config::ConfigCardBookRawMeta>();
            book->CardBookId = id;
            book->Order = id;
            // The player's level is 20, so books 1 to 7 are unlocked and book 8, at 99, is locked.
            book->UnlockLevel = id == 8 ? 99 : 1;
            book->CompleteReward = "100_10";
            book->Icon = "book.png";
            book->CollectDifficulty = 100;
            world.books.push_back(book);
            auto card = std::make_shared<Corvane::Config::ConfigCardRawMeta>();
            // One card per book, 11 for book 1 up to 81 for book 8, so that adding a single card
            // completes its book.
            card->CardId = 10 * id + 1;
            card->CardBookId = id;
            card->Order = 1;
            card->ExchangeBlueStar = 1;
            world.cards.push_back(card);
        }
        auto weight = std::make_shared<Corvane::Config::ConfigCardDropWeightRawMeta>();
        weight->Id = 1;
        weight->CardPackId = 1003;
        // Card 11 is the only one pack 1003 can draw, and the pack gives one card: the first pack
        // brings it as new, a second as a duplicate worth one blue star.
        weight->CardId = 11;
        weight->DropWeight = 10;
        world.weights.push_back(weight);
        world.targetCounts[1003] = 1;
        world.level = 20;
        world.exchangeCount = 50;
        // Lets "1003_2" read as a single reward: two of pack 1003 for 50 stars.
        world.singleRewards = true;
        world.exchangeReward = "1003_2";
        module = engine::GameObject::Create("ZurCard");
        auto* config = engine::GameObject::Create("Config", module);
        auto* dependence = engine::GameObject::Create("Dependence", module);
        auto* data = engine::GameObject::Create("DataLogic", module);
        config->AddComponent<cardtest::TableConfig>();
        dependence->AddComponent<cardtest::FakeDurnel>();
        dependence->AddComponent<cardtest::FakeReward>();
        // With empty load and save functions the record starts empty, and nothing passes through
        // the world's bytes.
        data->AddComponent<ZurCard::DataSystem::CardDataSaver>()->Init({}, {});
        entry = std::make_unique<ZurCard::DataSystem::DataSystemEntry>(*config, *dependence, *data);
        page = engine::GameObject::Create("CardPage");
        boot->On(ZurCard::LogicSystem::LogicConst::EventShowCardListPopup, lists);
    }
    void TearDown() override {
        // Unregistered before the base tears down, while both the host and the callback still
        // exist.
        boot->Off(ZurCard::LogicSystem::LogicConst::EventShowCardListPopup, lists);
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        ViewsTest::TearDown();
    }
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        return {{ICardBookListPrefab::Address, engine::catalog::AssetType::View,
                 ViewAsset("BookList", "TestBookListView"), ""},
                {ICardPackViewPrefab::Address, engine::catalog::AssetType::View,
                 ViewAsset("Pack", "TestPackView"), ""}};
    }
    template <class T>
    T* Shown() {
        // Book lists sit under the page and other views may sit under the host, so both are
        // searched, inactive children included. A view waiting for destruction counts as gone,
        // else a test could pick up the pack it just closed.
        for (engine::GameObject* root : {page, boot->HostObject()})
            for (auto* view : root->GetComponentsInChildren<T>(true))
                if (!view->IsDestroyed() && !view->GetGameObject()->DestroyPending()) return view;
        return nullptr;
    }
    TestBookListView* OpenTab() {
        tab = std::make_shared<CardTabController>(*entry);
        tab->InitCardTabView(page);
        // A non-fatal check, because this method returns a value; callers assert that the result
        // is not null.
        EXPECT_TRUE(Pump([&] { return Shown<TestBookListView>() != nullptr; }));
        return Shown<TestBookListView>();
    }
    ArtView::ProgressParam Bar() {
        // Reads the view's current data on each call, so it follows updates, but it needs a shown
        // list.
        return ICardBookListPrefab::StarProgress.As(*Shown<TestBookListView>()->Data());
    }
    std::vector<std::int32_t> BarOf(const ArtView::ProgressParam& p) {
        return {p.MaxProgress, p.StartProgress, p.AnimEndProgress};
    }
    void Tap(const ArtCore::IArtKey<>& key, std::int32_t cardBookId) {
        Shown<TestBookListView>()->OpenContext()->Emit(
            key, Logic::Object(Logic::Dictionary{{"cardBookId", Logic::Object(cardBookId)}}));
        // Gives the effects of the tap, such as the popup event, a few frames to arrive before the
        // test checks them.
        for (int i = 0; i < 3; ++i) Frame();
    }

    cardtest::World world;
    engine::GameObject* module = nullptr;
    engine::GameObject* page = nullptr;
    std::unique_ptr<ZurCard::DataSystem::DataSystemEntry> entry;
    std::shared_ptr<CardTabController> tab;
    std::vector<std::int32_t> listed;
    Logic::Pb::EventCallback lists{[this](const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                                          const Logic::Object& payload) {
        listed.push_back(Logic::Value::IntValue(Logic::Value::Get(payload, "cardBookId")));
    }};
};

TEST_F(CardTabTest, AFullBarBlocksTouchesExchangesOnceShowsPacksLastFirstThenAnimatesTheRest) {
    // Stars were last shown at 30 and 70 are held now, so the bar starts at 30 and, once the tab
    // appears, runs to its maximum of 50, not to 70.
    entry->DataManageSystem()->MarkPreBlueStarProgress(30);
    world.assets[1000] = 70;
    ASSERT_NE(OpenTab(), nullptr);
    EXPECT_EQ(BarOf(Bar()), (std::vector<std::int32_t>{50, 30, 30}));
    EXPECT_EQ(ICardBookListPrefab::Title.As(*Shown<TestBookListView>()->Data()), "Collections");
    EXPECT_FALSE(ICardBookListPrefab::IsLock.As(*Shown<TestBookListView>()->Data()));

    tab->WillAppear();
    EXPECT_EQ(BarOf(Bar()), (std::vector<std::int32_t>{50, 30, 50}));
    EXPECT_EQ(Masks(), 1) << "touches blocked while the bar fills";
    // Stands in for the end of the fill animation, which the test view does not play; the exchange
    // waits for it.
    Shown<TestBookListView>()->OpenContext()->Emit(ICardBookListPrefab::ActionOnStarProgressEnd);
    ASSERT_TRUE(Pump([&] { return Shown<TestPackView>() != nullptr; }));
    EXPECT_EQ(Masks(), 0);
    // 70 - 50 leaves 20, and the second pack's duplicate of card 11 adds 1.
    EXPECT_EQ(world.Held(1000), 21) << "one exchange; the second pack's card was a duplicate";
    std::vector<std::int32_t> order;
    for (int pack = 0; pack < 2; ++pack) {
        ASSERT_TRUE(Pump([&] { return Shown<TestPackView>() != nullptr; }));
        auto* view = Shown<TestPackView>();
        EXPECT_EQ(ICardPackViewPrefab::StarFlyEndType.As(*view->Data()), 4) << "stars fly to the bar";
        EXPECT_EQ(ICardPackViewPrefab::CardFlyEndType.As(*view->Data()), 5);
        // Records -1 for a view of any other pack, so the comparison below also checks the pack id
        // of both views.
        order.push_back(ICardPackViewPrefab::Item.As(*view->Data()).CardPackId == 1003 ? pack : -1);
        view->OpenContext()->Emit(ICardPackViewPrefab::ActionOnFlyCardItemEnd);
        // The next pack appears only when this view is gone, so the loop closes each one before
        // waiting again.
        engine::Object::Destroy(view->GetGameObject());
        for (int i = 0; i < 2; ++i) Frame();
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, 1}));
    // The rest starts at 0 because the exchange emptied the bar, and it ends at the 21 stars still
    // held.
    ASSERT_TRUE(Pump([&] { return Bar().AnimEndProgress == 21; }));
    EXPECT_EQ(BarOf(Bar()), (std::vector<std::int32_t>{50, 0, 21}));
    EXPECT_EQ(Masks(), 0) << "the rest animates unblocked";
}

TEST_F(CardTabTest, ABarAboveALoweredCountStartsOneShortAndANonPackRewardSpendsNothing) {
    // The last shown 55 is above the needed 50. Starting at 49, one below the maximum, still
    // leaves the bar a step to fill.
    entry->DataManageSystem()->MarkPreBlueStarProgress(55);
    world.assets[1000] = 50;
    // A single reward too, but asset 100 is not a card pack, so all 50 stars stay.
    world.exchangeReward = "100_500";
    ASSERT_NE(OpenTab(), nullptr);
    EXPECT_EQ(BarOf(Bar()), (std::vector<std::int32_t>{50, 49, 49}));
    tab->WillAppear();
    EXPECT_EQ(BarOf(Bar()), (std::vector<std::int32_t>{50, 49, 50}));
    Shown<TestBookListView>()->OpenContext()->Emit(ICardBookListPrefab::ActionOnStarProgressEnd);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(world.Held(1000), 50) << "no card pack: nothing exchanged";
    EXPECT_EQ(Shown<TestPackView>(), nullptr);
    EXPECT_EQ(Masks(), 0);
}

TEST_F(CardTabTest, AMaskOfABarThatNeverEndsGoesWithTheViewOrTheController) {
    world.assets[1000] = 70;
    ASSERT_NE(OpenTab(), nullptr);
    tab->WillAppear();
    EXPECT_EQ(Masks(), 1);
    // The end action is not emitted in this test, so the mask has to go by another way: here with
    // its view, after some frames.
    engine::Object::Destroy(Shown<TestBookListView>()->GetGameObject());
    EXPECT_TRUE(Pump([&] { return Masks() == 0; })) << "view gone";

    // Sets the shown progress back to 0 so that the second list has a bar to fill and blocks
    // touches again.
    entry->DataManageSystem()->MarkPreBlueStarProgress(0);
    ASSERT_NE(OpenTab(), nullptr);
    tab->WillAppear();
    EXPECT_EQ(Masks(), 1);
    // An account sync closes the controller's view and makes a new controller.
    tab->Close();
    tab.reset();
    // Checked without running a frame: the mask is gone as soon as the controller is, while the
    // view below may take frames to go.
    EXPECT_EQ(Masks(), 0) << "controller replaced";
    EXPECT_TRUE(Pump([&] { return Shown<TestBookListView>() == nullptr; }));
}

TEST_F(CardTabTest, BookTapsOpenTheListClaimACompleteBookFirstOrOnlyReportALockedOne) {
    entry->DataManageSystem()->AddCard(21, "test");  // book 2 complete, unclaimed
    ASSERT_NE(OpenTab(), nullptr);
    Tap(ICardBookListPrefab::ActionOnClickCardBook, 1);
    EXPECT_EQ(listed, std::vector<std::int32_t>{1});
    // Book 8 is reported as a click but adds nothing to listed, which is why two click events
    // stand against one opened list.
    Tap(ICardBookListPrefab::ActionOnClickCardBook, 8);
    EXPECT_EQ(listed, std::vector<std::int32_t>{1}) << "locked: nothing opens";
    EXPECT_EQ(world.Sent("card_book_click").size(), 2u);
    // The fake popup taps and closes at once, so popup, claim and list opening all happen within
    // this one tap.
    Tap(ICardBookListPrefab::ActionOnClickCardBook, 2);
    EXPECT_EQ(world.bookRewardPopups.size(), 1u) << "the reward popup first";
    EXPECT_TRUE(entry->QuerySystem()->GetCardBook(2).IsRewardClaimed());
    EXPECT_EQ(listed, (std::vector<std::int32_t>{1, 2})) << "its close opens the list";
    EXPECT_EQ(ICardBookListPrefab::UpdateItem.As(*Shown<TestBookListView>()->Data()).CardBookId, 2);
    Tap(ICardBookListPrefab::ActionOnClickCardBook, 0);
    EXPECT_EQ(listed.size(), 2u) << "no book id";
}

TEST_F(CardTabTest, TheListScrollsToTheFirstRowWithAClaimableBookOverAnEarlierRedPoint) {
    entry->DataManageSystem()->AddCard(11, "test");  // row 0: book 1 complete but claimed below
    entry->DataManageSystem()->MarkCardBookRewardClaimed(1);
    entry->DataManageSystem()->AddCard(71, "test");  // row 3: book 7 complete, unclaimed
    ASSERT_NE(OpenTab(), nullptr);
    // Two books share a row, so book 7 is in row (7 - 1) / 2 = 3. Book 1's new card alone would
    // point to row 0, but a claimable book comes first.
    EXPECT_EQ(ICardBookListPrefab::ScrollIndex.As(*Shown<TestBookListView>()->Data()), 3);
}

TEST_F(CardTabTest, APageThatGoesWhileTheListLoadsTakesTheListWithIt) {
    tab = std::make_shared<CardTabController>(*entry);
    tab->InitCardTabView(page);
    engine::Object::Destroy(page);
    // Replaces the destroyed page so that Shown does not search a dead object; the frames below
    // give the pending load time to finish.
    page = engine::GameObject::Create("NextPage");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Shown<TestBookListView>(), nullptr) << "no list left without its page";
}

}  // namespace

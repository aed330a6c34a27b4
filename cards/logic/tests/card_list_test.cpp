/*
 * Drives the card list popup from its controller through its view to the one-card popup and the
 * shop. The fixture builds the data systems over a fake world in which book 1 has cards 11, 12 and
 * 13 and the player holds the first two. A test opens the list, emits a view action on the view's
 * open context in place of a tap, and pumps frames until the outcome shows. What happened is read
 * back from the views' data keys, the world's sent events, the recorded shop calls and the two
 * callback counters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/logic/card_list_controller.h"
#include "cards/logic/card_list_view_prefabs.h"
#include "cards/logic/tests/card_support.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/strategy/zur_shop_interface.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using ArtCardCollection::Def::ICardListUIPrefab;
using ArtCardCollection::Def::IOneCardPopupPrefab;
using ZurCard::LogicSystem::Controllers::CardListController;

// The popups of the tests: they only hold their keys.
class TestCardListView final : public ArtCore::ArtPrefab, public ICardListUIPrefab {};
class TestOneCardView final : public ArtCore::ArtPrefab, public IOneCardPopupPrefab {};

// Both show methods leave a text in `calls`, in call order, so a test can tell which way the shop
// was entered and with what arguments.
class RecordingShop final : public engine::Component, public ZurShopInterface::Gen::IShopViewService {
public:
    // Throws because there is no app to return a reference to; code that asked for one would fail
    // at once.
    ZurShopInterface::App& App() const override { throw std::logic_error("not used"); }
    void ShowShopView(bool, std::string, std::string, bool) override { calls.push_back("shop"); }
    void ShowShopViewAndScrollToCardPack(bool tabFirst, std::string startPage, std::string source,
                                         bool initiative) override {
        // Each flag adds its word only when true: page "card" from "shop_button" with both flags
        // set gives "tab card shop_button initiative".
        calls.push_back(std::string(tabFirst ? "tab " : "") + startPage + " " + source +
                        (initiative ? " initiative" : ""));
    }
    void MarkTabShopView() override {}
    void SetScrollToGroupId(std::string) override {}
    std::string GetAndResetScrollToGroupId() override { return ""; }
    std::vector<std::string> calls;
};

// Builds the JSON of a one-object view by plain joining, without escaping, so neither argument may
// hold a quote or a backslash.
std::string ViewAsset(const char* name, const char* component) {
    return std::string(R"({"format": 1, "root": {"name": ")") + name +
           R"(", "rect": {}, "components": [{"type": "UiLogic"}, {"type": ")" + component + R"("}]}})";
}

class CardListTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        cardtest::World::Current() = &world;
        // These names must equal the component types that MoreAssets writes into the view layouts.
        engine::view::ComponentRegistry::Register<TestCardListView>("TestCardListView", {});
        engine::view::ComponentRegistry::Register<TestOneCardView>("TestOneCardView", {});
        ViewsTest::SetUp();
        // The log is static state shared by all tests, so it is reset before the recording sink
        // goes in and again in TearDown.
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<cardtest::RecordingSink>());
        // Order repeats the card id, so the expected order of the list is 11, 12, 13. Only 11 and
        // 12 are given to the player below, which leaves one card of the book not owned.
        for (std::int32_t card : {11, 12, 13}) {
            auto row = std::make_shared<Corvane::Config::ConfigCardRawMeta>();
            row->CardId = card;
            row->CardBookId = 1;
            row->Order = card;
            row->Icon = "card.png";
            world.cards.push_back(row);
        }
        auto book = std::make_shared<Corvane::Config::ConfigCardBookRawMeta>();
        book->CardBookId = 1;
        book->UnlockLevel = 1;
        book->CompleteReward = "100_10";
        world.books.push_back(book);
        // The data system entry is built from the three child objects, so their components are
        // added, and the saver initialised, before the entry is made.
        module = engine::GameObject::Create("ZurCard");
        auto* config = engine::GameObject::Create("Config", module);
        auto* dependence = engine::GameObject::Create("Dependence", module);
        auto* data = engine::GameObject::Create("DataLogic", module);
        config->AddComponent<cardtest::TableConfig>();
        dependence->AddComponent<cardtest::FakeDurnel>();
        dependence->AddComponent<cardtest::FakeReward>();
        data->AddComponent<ZurCard::DataSystem::CardDataSaver>()->Init({}, {});
        entry = std::make_unique<ZurCard::DataSystem::DataSystemEntry>(*config, *dependence, *data);
        entry->DataManageSystem()->AddCard(11, "test");
        entry->DataManageSystem()->AddCard(12, "test");
        // The shop hangs under the bootstrap's root object and is handed to nobody; the popup's
        // button has to find it there.
        shop = engine::GameObject::Create("Shop", Corvane::Assets::Bootstrap::RootObject())
                   ->AddComponent<RecordingShop>();
    }
    void TearDown() override {
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        ViewsTest::TearDown();
    }
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        return {{ICardListUIPrefab::Address, engine::catalog::AssetType::View,
                 ViewAsset("CardList", "TestCardListView"), ""},
                {IOneCardPopupPrefab::Address, engine::catalog::AssetType::View,
                 ViewAsset("OneCard", "TestOneCardView"), ""}};
    }
    // Views already destroyed or waiting for it are passed over, so a view counts as gone as soon
    // as its destruction is asked for. Null means none is shown, which is what the tests pump on.
    template <class T>
    T* Shown() {
        for (auto* view : boot->HostObject()->GetComponentsInChildren<T>(true))
            if (!view->IsDestroyed() && !view->GetGameObject()->DestroyPending()) return view;
        return nullptr;
    }
    // Opens book 1's list; the callbacks count into `opened` and `closed`.
    TestCardListView* OpenList() {
        // This temporary pointer is the fixture's only hold on the controller and ends with the
        // statement. The taps that follow still have to work, so the open popup must keep alive
        // whatever it needs.
        std::make_shared<CardListController>(*entry)->OpenCardListPopup(
            1, [this] { ++opened; }, [this] { ++closed; });
        // A fatal ASSERT cannot be used in a function that returns a value. If the view never
        // comes this returns null, and the callers assert on that.
        EXPECT_TRUE(Pump([&] { return Shown<TestCardListView>() != nullptr; }));
        return Shown<TestCardListView>();
    }

    cardtest::World world;
    engine::GameObject* module = nullptr;
    // Declared after `world`, so it is destroyed before the world it was built over.
    std::unique_ptr<ZurCard::DataSystem::DataSystemEntry> entry;
    RecordingShop* shop = nullptr;
    int opened = 0;
    int closed = 0;
};

TEST_F(CardListTest, ATappedCardOpensItsPopupWhoseMoreCardsButtonLeavesForTheShopsCardPacks) {
    TestCardListView* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ICardListUIPrefab::RewardText.As(*list->Data()), "Reward");
    EXPECT_EQ(ICardListUIPrefab::CardBook.As(*list->Data()).CardBookId, 1);
    const auto items = ICardListUIPrefab::CardItems.As(*list->Data());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].CardIsNew) << "shown new one last time";
    EXPECT_EQ(opened, 1);

    // A card the list does not hold opens nothing.
    list->OpenContext()->Emit(ICardListUIPrefab::ActionOnClickCardItem,
                              Logic::Object(Logic::Dictionary{{"id", Logic::Object(std::string("99"))}}));
    // Nothing can be waited for when nothing should happen, so a few frames give a wrongly opened
    // popup the time to appear.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Shown<TestOneCardView>(), nullptr);

    // Action uris carry their parameters as texts.
    list->OpenContext()->Emit(ICardListUIPrefab::ActionOnClickCardItem,
                              Logic::Object(Logic::Dictionary{{"id", Logic::Object(std::string("12"))}}));
    ASSERT_TRUE(Pump([&] { return Shown<TestOneCardView>() != nullptr; }));
    TestOneCardView* card = Shown<TestOneCardView>();
    EXPECT_EQ(IOneCardPopupPrefab::Item.As(*card->Data()).CardId, 12);
    // The tap on 99 is reported too, although it opened nothing: 99 and 12 make two events.
    EXPECT_EQ(world.Sent("card_click").size(), 2u);

    card->OpenContext()->Emit(IOneCardPopupPrefab::ActionOnClickMoreCardsButton);
    ASSERT_TRUE(Pump([&] { return !shop->calls.empty(); }));
    EXPECT_EQ(shop->calls, std::vector<std::string>{"tab card shop_button initiative"});
    EXPECT_EQ(world.Sent("more_cards_shop_click").size(), 1u);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Shown<TestOneCardView>(), nullptr) << "every popup closed before the shop";
    EXPECT_EQ(Shown<TestCardListView>(), nullptr);
    EXPECT_EQ(closed, 0) << "closed by the shop, not by its close button";
}

TEST_F(CardListTest, OnlyTheCloseButtonCallsCloseFinish) {
    TestCardListView* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Destroys the view's object directly, going round the close button and its action.
    engine::Object::Destroy(list->GetGameObject());
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(closed, 0) << "a destroyed list calls nothing";

    list = OpenList();
    ASSERT_NE(list, nullptr);
    list->OpenContext()->Emit(ICardListUIPrefab::ActionOnClickCloseButton);
    ASSERT_TRUE(Pump([&] { return closed == 1; }));
    // Both lists reported their opening, the destroyed one included, while only the second
    // reported a close.
    EXPECT_EQ(opened, 2);
}

}  // namespace

// The card screens on the packaged view assets, driven by the card logic as the game drives them:
// the tab's books and bar, the exchange's pack opening, a book's page and a card's popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/logic/card_list_controller.h"
#include "cards/logic/card_tab_controller.h"
#include "cards/logic/logic_const.h"
#include "cards/logic/tests/card_support.h"
#include "cards/views/art_card_views.h"
#include "core/logic/value.h"
#include "engine/app_paths.h"
#include "testing/files.h"
#include "ui_binding/views/tests/views_fixture.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/views/art_view_components.h"

namespace {

using ArtCardCollection::Art::ArtCardBookListPrefab;
using ArtCardCollection::Art::ArtCardCollectionIntroPrefab;
using ArtCardCollection::Art::ArtCardListUIPrefab;
using ArtCardCollection::Art::ArtCardPackViewPrefab;
using ArtCardCollection::Art::ArtCardStarConversionPrefab;
using ArtCardCollection::Art::ArtOneCardPopupPrefab;
using ArtCardCollection::Def::ICardBookListPrefab;
using ZurCard::LogicSystem::Controllers::CardListController;
using ZurCard::LogicSystem::Controllers::CardTabController;

int Masks() {
    auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance();
    return mask ? mask->Count() : 0;
}

class CardViewsTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        cardtest::World::Current() = &world;
        ViewsTest::SetUp();
        ArtCore::RegisterArtViewComponents();
        ArtCardCollection::Art::RegisterCardViews();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<cardtest::RecordingSink>());
        // Five books, the last locked; the first holds seven cards, the others one each.
        for (std::int32_t id = 1; id <= 5; ++id) {
            auto book = std::make_shared<Corvane::Config::ConfigCardBookRawMeta>();
            book->CardBookId = id;
            book->Order = id;
            book->UnlockLevel = id == 5 ? 99 : 1;
            book->CompleteReward = "100_10";
            book->Icon = "book.png";
            book->CollectDifficulty = 100;
            world.books.push_back(book);
            for (std::int32_t n = 1; n <= (id == 1 ? 7 : 1); ++n) {
                auto card = std::make_shared<Corvane::Config::ConfigCardRawMeta>();
                card->CardId = 10 * id + n;
                card->CardBookId = id;
                card->Order = n;
                card->StarLevel = n % 3 + 1;
                card->ExchangeBlueStar = 1;
                world.cards.push_back(card);
            }
        }
        for (std::int32_t card : {11, 21}) {
            auto weight = std::make_shared<Corvane::Config::ConfigCardDropWeightRawMeta>();
            weight->Id = card;
            weight->CardPackId = 1003;
            weight->CardId = card;
            weight->DropWeight = 10;
            world.weights.push_back(weight);
        }
        world.targetCounts[1003] = 2;
        world.level = 20;
        world.exchangeCount = 50;
        world.singleRewards = true;
        world.exchangeReward = "1003_2";
        module = engine::GameObject::Create("ZurCard");
        auto* config = engine::GameObject::Create("Config", module);
        auto* dependence = engine::GameObject::Create("Dependence", module);
        auto* data = engine::GameObject::Create("DataLogic", module);
        config->AddComponent<cardtest::TableConfig>();
        dependence->AddComponent<cardtest::FakeDurnel>();
        dependence->AddComponent<cardtest::FakeReward>();
        data->AddComponent<ZurCard::DataSystem::CardDataSaver>()->Init({}, {});
        entry = std::make_unique<ZurCard::DataSystem::DataSystemEntry>(*config, *dependence, *data);
        page = engine::GameObject::Create("CardPage");
        boot->On(ZurCard::LogicSystem::LogicConst::EventShowCardListPopup, lists);
    }
    void TearDown() override {
        boot->Off(ZurCard::LogicSystem::LogicConst::EventShowCardListPopup, lists);
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        ViewsTest::TearDown();
    }
    // The packaged assets, served at their addresses.
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        std::vector<corvane::testing::ContentServer::LocalAsset> assets;
        for (const char* address :
             {ICardBookListPrefab::Address, ArtCardCollection::Def::ICardListUIPrefab::Address,
              ArtCardCollection::Def::IOneCardPopupPrefab::Address,
              ArtCardCollection::Def::ICardPackViewPrefab::Address,
              ArtCardCollection::Def::ICardStarConversionPrefab::Address,
              ArtCardCollection::Def::ICardCollectionIntroPrefab::Address})
            assets.push_back(
                {address, engine::catalog::AssetType::View,
                 corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" / address), ""});
        return assets;
    }
    template <class T>
    T* Shown() {
        for (engine::GameObject* root : {page, boot->HostObject()})
            for (auto* view : root->GetComponentsInChildren<T>(true))
                if (!view->IsDestroyed() && !view->GetGameObject()->DestroyPending()) return view;
        return nullptr;
    }
    ArtCardBookListPrefab* OpenTab() {
        tab = std::make_shared<CardTabController>(*entry);
        tab->InitCardTabView(page);
        EXPECT_TRUE(Pump([&] { return Shown<ArtCardBookListPrefab>() != nullptr; }));
        return Shown<ArtCardBookListPrefab>();
    }
    static void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick();
    }
    static void Press(engine::Component* piece) {
        ASSERT_NE(piece, nullptr);
        Press(piece->GetGameObject()->GetComponent<engine::ui::Button>());
    }
    static std::string Text(const std::vector<engine::Ref<engine::ui::Text>>& list) {
        return list.empty() || !list[0] ? "<none>" : list[0]->GetText();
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

TEST_F(CardViewsTest, TheTabShowsFiveBooksInThreeRowsItsTitleAndLockAndABookTapOpensItsList) {
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Text(list->titleSetText), "Collections") << "the logic's writes reach the bindings";
    EXPECT_FALSE(list->lockSetActive[0]->ActiveSelf());
    EXPECT_TRUE(list->unlockSetUnActive[0]->ActiveSelf());

    const auto books = list->Books();
    ASSERT_EQ(books.size(), 6u) << "three rows of two";
    std::vector<std::string> states;
    for (auto* book : books)
        states.push_back(book->GetGameObject()->ActiveSelf() ? book->Book().CardBookState : "hidden");
    EXPECT_EQ(states, (std::vector<std::string>{"InProgress", "InProgress", "InProgress", "InProgress",
                                                "Lock", "hidden"}))
        << "the third row's right book is hidden";
    EXPECT_EQ(books[4]->GetGameObject()->GetComponent<engine::ui::Image>()->GetColor(),
              ArtCardCollection::View::BookStateColor("Lock"));

    Press(books[1]);
    ASSERT_TRUE(Pump([&] { return !listed.empty(); }));
    EXPECT_EQ(listed, std::vector<std::int32_t>{2});

    world.level = 3;
    tab->WillAppear();
    EXPECT_TRUE(list->lockSetActive[0]->ActiveSelf()) << "below the start level the collection is locked";
    EXPECT_EQ(Text(list->lockTextSetText), "Unlock at Level 10");
}

TEST_F(CardViewsTest, AFullBarEndsByItselfAndTheExchangedPacksOpenCardByCard) {
    entry->DataManageSystem()->MarkPreBlueStarProgress(30);
    world.assets[1000] = 70;
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    tab->WillAppear();
    EXPECT_EQ(Masks(), 1);
    EXPECT_TRUE(list->BarMoving());
    // Nothing but the view ends the bar here.
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardPackViewPrefab>() != nullptr; }));
    EXPECT_EQ(Masks(), 0);
    EXPECT_EQ(list->starText->GetText(), "50/50");

    std::vector<std::vector<bool>> flown;
    for (int pack = 0; pack < 2; ++pack) {
        ASSERT_TRUE(Pump([&] { return Shown<ArtCardPackViewPrefab>() != nullptr; }));
        ArtCardPackViewPrefab* view = Shown<ArtCardPackViewPrefab>();
        ASSERT_TRUE(Pump([&] { return view->CurrentState() == ArtCardPackViewPrefab::State::Revealing; }));
        ASSERT_EQ(view->Cards().size(), 2u);
        // The bar of the tab is where stars go.
        auto* bar = list->clickProgressButton->GetGameObject()->GetComponent<engine::ui::RectTransform>();
        auto* grid = view->grid->GetGameObject()->GetComponent<engine::ui::RectTransform>();
        const auto barInGrid = grid->InverseTransformPoint(bar->TransformPoint({0, 0}));
        EXPECT_NEAR(view->StarTarget().x, barInGrid.x, 1e-3);
        EXPECT_NEAR(view->StarTarget().y, barInGrid.y, 1e-3);

        Press(view->screen.Get());  // skip
        EXPECT_EQ(view->CurrentState(), ArtCardPackViewPrefab::State::Changing);
        ASSERT_EQ(view->CardObjects().size(), 2u);
        auto* first = view->CardObjects()[0]->GetComponent<engine::ui::RectTransform>();
        EXPECT_FLOAT_EQ(first->AnchoredPosition().x, -0.5f * view->packGrid.dirX) << "at its place at once";
        Press(view->screen.Get());  // a second tap while changing does nothing
        EXPECT_EQ(view->CurrentState(), ArtCardPackViewPrefab::State::Changing);
        ASSERT_TRUE(Pump([&] { return view->CurrentState() == ArtCardPackViewPrefab::State::Ready; }));
        Press(view->screen.Get());  // collect
        Press(view->screen.Get());  // ignored
        EXPECT_EQ(view->CurrentState(), ArtCardPackViewPrefab::State::Collecting);
        engine::Ref<ArtCardPackViewPrefab> alive(view);
        ASSERT_TRUE(Pump([&] { return view->Flown().size() == 2; }));
        flown.push_back(view->Flown());
        ASSERT_TRUE(Pump([&] { return !alive; })) << "the popup closes itself after the cards landed";
    }
    EXPECT_EQ(flown, (std::vector<std::vector<bool>>{{true, true}, {false, false}}))
        << "the last pack opened shows first: its duplicates fly as stars, the first pack's new cards to "
           "their book";
    // 70 held, 50 exchanged, 2 back from the duplicates.
    ASSERT_TRUE(Pump([&] { return !list->BarMoving() && list->starText->GetText() == "22/50"; }))
        << list->starText->GetText();
    EXPECT_EQ(Masks(), 0);
}

TEST_F(CardViewsTest, ABarOnAnInactivePageEndsAtOnce) {
    world.assets[1000] = 70;
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    page->SetActive(false);
    tab->WillAppear();
    EXPECT_FALSE(list->BarMoving());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Masks(), 0) << "no touch stays blocked";
}

TEST_F(CardViewsTest, ABookPageFillsSevenOfItsNineSlotsAndACardOpensItsPopup) {
    std::make_shared<CardListController>(*entry)->OpenCardListPopup(1, {}, {});
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardListUIPrefab>() != nullptr; }));
    ArtCardListUIPrefab* page = Shown<ArtCardListUIPrefab>();
    const auto slots = page->Slots();
    ASSERT_EQ(slots.size(), 9u);
    std::vector<std::int32_t> ids;
    for (auto* slot : slots) ids.push_back(slot->IsNoneState() ? 0 : slot->Item().CardId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{11, 12, 13, 14, 15, 16, 17, 0, 0}));
    EXPECT_EQ(Text(page->rewardTextSetText), "Reward");

    Press(slots[2]);
    ASSERT_TRUE(Pump([&] { return Shown<ArtOneCardPopupPrefab>() != nullptr; }));
    ArtOneCardPopupPrefab* card = Shown<ArtOneCardPopupPrefab>();
    EXPECT_EQ(card->Face()->Item().CardId, 13);
    Press(card->closeButton.Get());
    EXPECT_TRUE(Pump([&] { return Shown<ArtOneCardPopupPrefab>() == nullptr; }));
    EXPECT_NE(Shown<ArtCardListUIPrefab>(), nullptr) << "the book's page stays";
}

TEST_F(CardViewsTest, TheHelpAndTheExchangeExplanationOpenFromTheTabAndCloseThemselves) {
    entry->DataManageSystem()->MarkPreBlueStarProgress(30);
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    Press(list->clickIntroButton.Get());
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardCollectionIntroPrefab>() != nullptr; }));
    Press(Shown<ArtCardCollectionIntroPrefab>()->tapToClaimButton.Get());
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardCollectionIntroPrefab>() == nullptr; }));

    Press(list->clickProgressButton.Get());
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardStarConversionPrefab>() != nullptr; }));
    ArtCardStarConversionPrefab* explanation = Shown<ArtCardStarConversionPrefab>();
    EXPECT_EQ(explanation->starText->GetText(), "30/50");
    EXPECT_EQ(Text(explanation->cardSpritePathSetText),
              "Packages/art.card.collection/Assets/Prefab/Image/card/1003_small.png");
    Press(explanation->clickCloseButtonButton.Get());
    EXPECT_TRUE(Pump([&] { return Shown<ArtCardStarConversionPrefab>() == nullptr; }));
}

TEST_F(CardViewsTest, ASecondPackStopsTheRunningOpeningFirst) {
    ArtCardCollection::Def::ICardPackViewPrefab* opened = nullptr;
    boot->Post(ArtCore::IArtPrefab::Open<ArtCardCollection::Def::ICardPackViewPrefab>(
        NewOpenContext(), ArtCardCollection::Def::ICardPackViewPrefab::Address,
        Logic::Object(Logic::Dictionary{}),
        [&opened](ArtCardCollection::Def::ICardPackViewPrefab* view, std::exception_ptr) { opened = view; }));
    ASSERT_TRUE(Pump([&] { return opened != nullptr; }));
    auto* view = dynamic_cast<ArtCardPackViewPrefab*>(opened);
    ASSERT_NE(view, nullptr);
    const auto pack = [](std::int32_t id, int cards) {
        ArtCardCollection::Def::CardPackUiData data;
        data.CardPackId = id;
        for (int i = 0; i < cards; ++i) {
            ArtCardCollection::Def::CardItemUiData card;
            card.CardId = id * 10 + i;
            data.CardItems.push_back(card);
        }
        return Logic::Object::Make<ArtCardCollection::Def::CardPackUiData>(data);
    };
    auto ctx = boot->NewContext("test");
    ArtCardCollection::Def::ICardPackViewPrefab::Item.Set(ctx, *view->Data(), pack(1, 3));
    ASSERT_TRUE(Pump([&] { return view->CardObjects().size() == 2; })) << "two of three cards risen";
    ArtCardCollection::Def::ICardPackViewPrefab::Item.Set(ctx, *view->Data(), pack(2, 1));
    ASSERT_TRUE(Pump([&] { return view->CurrentState() == ArtCardPackViewPrefab::State::Ready; }));
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(view->CardObjects().size(), 1u) << "nothing of the first pack goes on";
    EXPECT_EQ(view->Cards()[0].CardId, 20);
}

}  // namespace

// The card screens on the packaged view assets, driven by the card logic as the game drives them:
// the tab's books and bar, the exchange's pack opening, a book's page and a card's popup.
#include <gtest/gtest.h>

#include <cmath>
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
#include "ui_kit/widgets/art_widget_components.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/object_template.h"
#include "ui_kit/widgets/tests/bubble_fixture.h"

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

// How many touch blocks are held now. No mask object yet reads as 0, so a test can ask before
// anything has blocked touches.
int Masks() {
    auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance();
    return mask ? mask->Count() : 0;
}

// Runs the real card logic over a table-driven world and the packaged views. The logic's objects
// hang under `module`, the tab's views under `page`, and popups are looked for under the boot's
// host object as well. Tests change `world`, press buttons and pump frames until the expected view
// or state appears.
class CardViewsTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        cardtest::World::Current() = &world;
        ViewsTest::SetUp();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ArtCardCollection::Art::RegisterCardViews();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<cardtest::RecordingSink>());
        // Five books, the last locked; the first holds seven cards and pays two items, the others one
        // card and one item each.
        for (std::int32_t id = 1; id <= 5; ++id) {
            auto book = std::make_shared<Corvane::Config::ConfigCardBookRawMeta>();
            book->CardBookId = id;
            book->Order = id;
            // The world's level is 20, so level 99 keeps book 5 locked while the others are in
            // progress.
            book->UnlockLevel = id == 5 ? 99 : 1;
            // Items are parted by semicolons and each reads as id_count: "100_10" is ten of 100.
            // Book 1 pays two items because several items take a different path (a box icon and a
            // bubble) from a single one.
            book->CompleteReward = id == 1 ? "100_10;1003_1" : "100_10";
            book->Icon = "book.png";
            book->CollectDifficulty = 100;
            world.books.push_back(book);
            for (std::int32_t n = 1; n <= (id == 1 ? 7 : 1); ++n) {
                auto card = std::make_shared<Corvane::Config::ConfigCardRawMeta>();
                // Card ids carry their book: book 1 holds 11 to 17, book 2 holds 21, and so on up
                // to 51. The expected ids in the tests follow from this.
                card->CardId = 10 * id + n;
                card->CardBookId = id;
                card->Order = n;
                card->StarLevel = n % 3 + 1;
                card->ExchangeBlueStar = 1;
                world.cards.push_back(card);
            }
        }
        // Pack 1003 can drop just these two cards, with equal weight, and deals two. Two packs in
        // a row therefore hold the same cards: new in the first, duplicates in the second. The
        // exchange test depends on that.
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
        // One exchange costs 50 stars and pays two packs of 1003, so a single full bar opens two
        // popups in turn.
        world.exchangeReward = "1003_2";
        module = engine::GameObject::Create("ZurCard");
        auto* config = engine::GameObject::Create("Config", module);
        auto* dependence = engine::GameObject::Create("Dependence", module);
        auto* data = engine::GameObject::Create("DataLogic", module);
        config->AddComponent<cardtest::TableConfig>();
        dependence->AddComponent<cardtest::FakeDurnel>();
        dependence->AddComponent<cardtest::FakeReward>();
        // The saver is initialised before the entry is built on the three objects.
        data->AddComponent<ZurCard::DataSystem::CardDataSaver>()->Init({}, {});
        entry = std::make_unique<ZurCard::DataSystem::DataSystemEntry>(*config, *dependence, *data);
        page = engine::GameObject::Create("CardPage");
        // Records which book each list request names, so a tap can be checked without opening the
        // book's page.
        boot->On(ZurCard::LogicSystem::LogicConst::EventShowCardListPopup, lists);
    }
    void TearDown() override {
        // The callback captures this fixture, so it is taken off while the boot still exists and
        // before the fixture goes.
        boot->Off(ZurCard::LogicSystem::LogicConst::EventShowCardListPopup, lists);
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        ViewsTest::TearDown();
    }
    // The packaged assets, served at their addresses.
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        // Each address is used twice: as the key the content server answers to and as the file's
        // path below the Catalog folder.
        std::vector<corvane::testing::ContentServer::LocalAsset> assets;
        for (const char* address :
             {ICardBookListPrefab::Address, ArtCardCollection::Def::ICardListUIPrefab::Address,
              ArtCardCollection::Def::IOneCardPopupPrefab::Address,
              ArtCardCollection::Def::ICardPackViewPrefab::Address,
              ArtCardCollection::Def::ICardStarConversionPrefab::Address,
              ArtCardCollection::Def::ICardCollectionIntroPrefab::Address,
              ArtCardCollection::Art::ArtCardBookRowItemPrefab::Address,
              ArtCardCollection::Art::ArtCardBookViewPrefab::Address,
              ArtCardCollection::Art::ArtCardItemViewPrefab::Address,
              ArtCardCollection::Def::CardPackItemAddress,
              "Packages/art.card.collection/Assets/Art/CardPackLandPrefab.prefab"})
            assets.push_back(
                {address, engine::catalog::AssetType::View,
                 corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" / address), ""});
        return assets;
    }
    ArtCardPackViewPrefab* OpenPackPopup();
    static Logic::Object Pack(std::int32_t id, int cards);
    // The first live view of type T, inactive ones included, searched under the page and then
    // under the host object. Views already marked for destruction are skipped, so waiting for a
    // null result is how the tests wait for a popup to close.
    template <class T>
    T* Shown() {
        for (engine::GameObject* root : {page, boot->HostObject()})
            for (auto* view : root->GetComponentsInChildren<T>(true))
                if (!view->IsDestroyed() && !view->GetGameObject()->DestroyPending()) return view;
        return nullptr;
    }
    // Builds the tab under `page` and pumps until its list has loaded, since the view does not
    // arrive within the call. On a timeout the result is null, which callers assert against before
    // using it.
    ArtCardBookListPrefab* OpenTab() {
        tab = std::make_shared<CardTabController>(*entry);
        tab->InitCardTabView(page);
        EXPECT_TRUE(Pump([&] { return Shown<ArtCardBookListPrefab>() != nullptr; }));
        return Shown<ArtCardBookListPrefab>();
    }
    // Calls the click handler directly, without a raycast, so a touch mask does not stop it. A
    // null button fails the test but ends just this helper: the assertion returns from here, not
    // from the test body.
    static void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick();
    }
    // For views that are tapped as a whole: the button is expected on the same object as the
    // component.
    static void Press(engine::Component* piece) {
        ASSERT_NE(piece, nullptr);
        Press(piece->GetGameObject()->GetComponent<engine::ui::Button>());
    }
    static std::string Text(const std::vector<engine::Ref<engine::ui::Text>>& list) {
        return list.empty() || !list[0] ? "<none>" : list[0]->GetText();
    }

    // Members are destroyed in reverse order, so the tab goes before the entry it was built on,
    // and both go before the world.
    cardtest::World world;
    engine::GameObject* module = nullptr;
    engine::GameObject* page = nullptr;
    std::unique_ptr<ZurCard::DataSystem::DataSystemEntry> entry;
    std::shared_ptr<CardTabController> tab;
    std::vector<std::int32_t> listed;
    Logic::Pb::EventCallback lists{[this](const std::shared_ptr<Logic::Pb::IContext>&, const std::string&,
                                          const Logic::Object& payload) {
        // The request carries its book as the payload field "cardBookId".
        listed.push_back(Logic::Value::IntValue(Logic::Value::Get(payload, "cardBookId")));
    }};
};

TEST_F(CardViewsTest, TheTabShowsFiveBooksInThreeRowsItsTitleAndLockAndABookTapOpensItsList) {
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Text(list->titleSetText), "Collections") << "the logic's writes reach the bindings";
    EXPECT_FALSE(list->lockSetActive[0]->ActiveSelf());
    EXPECT_TRUE(list->unlockSetUnActive[0]->ActiveSelf());

    // Six cells exist for five books, because cells come in rows of two; the spare one stays as an
    // inactive object and must not be counted as a book.
    const auto books = list->Books();
    ASSERT_EQ(books.size(), 6u) << "three rows of two";
    std::vector<std::string> states;
    for (auto* book : books)
        states.push_back(book->GetGameObject()->ActiveSelf() ? book->Book().CardBookState : "hidden");
    EXPECT_EQ(states, (std::vector<std::string>{"InProgress", "InProgress", "InProgress", "InProgress",
                                                "Lock", "hidden"}))
        << "the third row's right book is hidden";
    // The state decorations follow the state: a locked book shows its lock and locked picture only.
    const auto looks = [](ArtCardCollection::Art::ArtCardBookViewPrefab* book) {
        auto* view =
            book->GetGameObject()->GetComponentInChildren<ArtCardCollection::View::ArtCardBookItemView>(true);
        std::string shown;
        for (const auto* object : {&view->completedGo, &view->openGo, &view->progressGo, &view->lockGo,
                                   &view->defaultBook, &view->lockBook})
            shown += *object && (*object)->ActiveSelf() ? '1' : '0';
        return shown;
    };
    // Digits follow the order of the list above: completed, open, progress, lock, default picture,
    // locked picture. "001010" is progress with the default picture, "000101" the lock with the
    // locked picture.
    EXPECT_EQ(looks(books[0]), "001010");
    EXPECT_EQ(looks(books[4]), "000101");

    // Books follow their Order, so the second cell is book 2.
    Press(books[1]);
    ASSERT_TRUE(Pump([&] { return !listed.empty(); }));
    EXPECT_EQ(listed, std::vector<std::int32_t>{2});

    // The lock is worked out again when the tab appears, so changing the level needs a WillAppear
    // to show. Level 3 is below the start level of 10.
    world.level = 3;
    tab->WillAppear();
    EXPECT_TRUE(list->lockSetActive[0]->ActiveSelf()) << "below the start level the collection is locked";
    EXPECT_EQ(Text(list->lockTextSetText), "Unlock at Level 10");
}

TEST_F(CardViewsTest, AFullBarEndsByItselfAndTheExchangedPacksOpenCardByCard) {
    // The bar moves from the stars last shown to the stars now held. Starting at 30 with 70 held,
    // it fills at 50, and that triggers the exchange.
    entry->DataManageSystem()->MarkPreBlueStarProgress(30);
    world.assets[1000] = 70;
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    tab->WillAppear();
    // One mask is held while the bar moves, and it must be given back before the popup can take
    // taps.
    EXPECT_EQ(Masks(), 1);
    EXPECT_TRUE(list->BarMoving());
    // Nothing but the view ends the bar here.
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardPackViewPrefab>() != nullptr; }));
    EXPECT_EQ(Masks(), 0);
    // The bar rests at its full mark, although 70 stars were held.
    EXPECT_EQ(list->starText->GetText(), "50/50");

    // One entry per popup, in the order they are shown, each with one flag per card.
    std::vector<std::vector<bool>> flown;
    std::vector<std::vector<bool>> changes;
    for (int pack = 0; pack < 2; ++pack) {
        ASSERT_TRUE(Pump([&] { return Shown<ArtCardPackViewPrefab>() != nullptr; }));
        ArtCardPackViewPrefab* view = Shown<ArtCardPackViewPrefab>();
        ASSERT_TRUE(Pump([&] { return view->CurrentState() == ArtCardPackViewPrefab::State::Revealing; }));
        ASSERT_EQ(view->Cards().size(), 2u);
        const std::string parts = "Packages/art.card.collection/Assets/Prefab/Image/CardPack/1003/1003_";
        // The three pictures of the pack are addressed by its id, 1003, as both folder and file
        // prefix.
        EXPECT_EQ(view->cardPackTopSpriteSetSrc[0]->Src(), parts + "top.png");
        EXPECT_EQ(view->cardPackMidSpriteSetSrc[0]->Src(), parts + "mid.png");
        EXPECT_EQ(view->cardPackBottomSpriteSetSrc[0]->Src(), parts + "bottom.png");
        ArtCardCollection::View::ArtCardPackGetView* get = view->getView.Get();
        ASSERT_NE(get, nullptr);
        EXPECT_EQ(get->starEndPos.Get(), list->clickProgressButton->GetGameObject())
            << "the bar of the tab is where stars go";

        // Skipping leads straight to Changing, and the checks below run with no frame between.
        // Whatever the skip finishes must therefore be set inside the tap itself.
        Press(view->screen.Get());  // skip, while the pack still shows
        EXPECT_EQ(view->CurrentState(), ArtCardPackViewPrefab::State::Changing);
        ASSERT_EQ(view->CardObjects().size(), 2u);
        auto* first = view->CardObjects()[0]->GetComponent<engine::ui::RectTransform>();
        // The first of two cards sits half a column left of the centre. The step is read from the
        // view rather than written as a number.
        EXPECT_FLOAT_EQ(first->AnchoredPosition().x, -0.5f * get->dirX) << "at its place at once";
        // The cover and the prompt take their final alpha in the tap too, instead of fading on.
        EXPECT_FLOAT_EQ(get->coverSprite->GetColor().a, 0.8f);
        EXPECT_FLOAT_EQ(get->tapText->GetColor().a, 1.0f);
        // Each card waits at its place; a duplicate turns at once, as the change step follows.
        for (std::size_t i = 0; i < get->CardAnims().size(); ++i) {
            // The same duplicate rule that lengthens the change step: owned and not new.
            const auto& card = view->Cards()[i];
            EXPECT_EQ(get->CardAnims()[i]->Played(), card.CardHaveGot && !card.CardIsNew ? "Change" : "Wait");
        }
        Press(view->screen.Get());  // a second tap while changing does nothing
        EXPECT_EQ(view->CurrentState(), ArtCardPackViewPrefab::State::Changing);
        ASSERT_TRUE(Pump([&] { return view->CurrentState() == ArtCardPackViewPrefab::State::Ready; }));
        // Read once the popup is Ready, when the change step is over, and before the collect tap
        // starts the flights.
        std::vector<bool> changed;
        for (auto* card : view->CardObjects())
            changed.push_back(card->GetComponentInChildren<ArtCardCollection::View::ArtCardItemView>(true)
                                  ->Face()
                                  ->ChangeShown());
        changes.push_back(changed);
        Press(view->screen.Get());  // collect
        // A second collect tap must not start the flights again; the state stays Collecting.
        Press(view->screen.Get());  // ignored
        EXPECT_EQ(view->CurrentState(), ArtCardPackViewPrefab::State::Collecting);
        // The popup destroys itself at the end, so a Ref is kept to see it go. `view` and `get`
        // are plain pointers and must not be read after that wait.
        engine::Ref<ArtCardPackViewPrefab> alive(view);
        ASSERT_TRUE(Pump([&] { return view->Flown().size() == 2; }));
        flown.push_back(view->Flown());
        // Each card's clip must agree with how it flew: true is a star to the bar, false a card to
        // its book.
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(get->CardAnims()[i]->Played(), view->Flown()[i] ? "FlyStar" : "Collect");
        ASSERT_TRUE(Pump([&] { return get->Landed() == 2; })) << "an effect where each one lands";
        ASSERT_TRUE(Pump([&] { return !alive; })) << "the popup closes itself after the cards landed";
    }
    // Both packs were opened by the logic before the first popup showed. Cards 11 and 21 were new
    // in the first pack and duplicates in the second, and the second is shown first, hence the
    // stars in the first row.
    EXPECT_EQ(flown, (std::vector<std::vector<bool>>{{true, true}, {false, false}}))
        << "the last pack opened shows first: its duplicates fly as stars, the first pack's new cards to "
           "their book";
    EXPECT_EQ(changes, flown) << "only duplicates show their blue stars before they fly";
    // 70 held, 50 exchanged, 2 back from the duplicates.
    ASSERT_TRUE(Pump([&] { return !list->BarMoving() && list->starText->GetText() == "22/50"; }))
        << list->starText->GetText();
    EXPECT_EQ(Masks(), 0);
}

TEST_F(CardViewsTest, ABarOnAnInactivePageEndsAtOnce) {
    world.assets[1000] = 70;
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    // The page is hidden before the tab appears, so the bar is asked to move on an inactive
    // object.
    page->SetActive(false);
    tab->WillAppear();
    // Read right after the call with no frame pumped: the bar must not be left waiting for an
    // animation to end it. The frames that follow give the logic time to release its mask.
    EXPECT_FALSE(list->BarMoving());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Masks(), 0) << "no touch stays blocked";
}

TEST_F(CardViewsTest, ABookPageFillsSevenOfItsNineSlotsAndACardOpensItsPopup) {
    // The test keeps no pointer to this controller, so the page has to go on working after the
    // statement ends.
    std::make_shared<CardListController>(*entry)->OpenCardListPopup(1, {}, {});
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardListUIPrefab>() != nullptr; }));
    // This local hides the fixture's `page` inside the test; Shown still searches the fixture's
    // object.
    ArtCardListUIPrefab* page = Shown<ArtCardListUIPrefab>();
    const auto slots = page->Slots();
    ASSERT_EQ(slots.size(), 9u);
    std::vector<std::int32_t> ids;
    // Empty slots are recorded as 0, which no card uses, so one list checks both the order of the
    // cards and that the spare slots come last.
    for (auto* slot : slots) ids.push_back(slot->IsNoneState() ? 0 : slot->Card().CardId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{11, 12, 13, 14, 15, 16, 17, 0, 0}));
    EXPECT_EQ(Text(page->rewardTextSetText), "Reward");
    ASSERT_TRUE(page->intro && page->intro->bookView);
    EXPECT_EQ(page->intro->bookView->Book().CardBookId, 1) << "the book at the top of its page";
    EXPECT_FALSE(page->intro->isCompleteFlag->ActiveSelf()) << "not complete";

    // The third slot holds card 13, the id the popup must show.
    Press(slots[2]);
    ASSERT_TRUE(Pump([&] { return Shown<ArtOneCardPopupPrefab>() != nullptr; }));
    ArtOneCardPopupPrefab* card = Shown<ArtOneCardPopupPrefab>();
    EXPECT_EQ(card->Face()->Card().CardId, 13);
    Press(card->closeButton.Get());
    EXPECT_TRUE(Pump([&] { return Shown<ArtOneCardPopupPrefab>() == nullptr; }));
    // Closing the card's popup must not take the page below it along.
    EXPECT_NE(Shown<ArtCardListUIPrefab>(), nullptr) << "the book's page stays";
}

TEST_F(CardViewsTest, ARewardOfSeveralItemsShowsThemInABubbleFromTheBookAndItsPageAnyOtherNothing) {
    auto bubbles = std::make_shared<ArtCore::testing::CountingProvider>();
    // Bubbles of this name now come from the counting provider, which keeps the ones it made for
    // the checks below.
    Infrastructure::Bubble::BubbleManager::Instance().RegisterPrefabPath("ArtAssetBubble", bubbles);
    const auto shown = [&] {
        std::vector<std::string> rewards;
        // A bubble adds its reward once for each time it was shown, so one that is reused still
        // counts every showing.
        for (auto* bubble : bubbles->made)
            if (auto* param = dynamic_cast<const ArtCore::ArtAssetBubbleParam*>(bubble->param.get()))
                for (int i = 0; i < bubble->shows; ++i) rewards.push_back(param->Reward);
        return rewards;
    };
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    const auto books = list->Books();
    // The one-item book goes first, while the list is still empty. Two frames pass before the
    // check, so that a bubble arriving late would be seen.
    Press(books[1]->rewardBox.Get());
    Frame();
    Frame();
    EXPECT_TRUE(shown().empty()) << "a one-item reward";
    Press(books[0]->rewardBox.Get());
    Frame();
    Frame();
    EXPECT_EQ(shown(), std::vector<std::string>{"100_10;1003_1"});

    std::make_shared<CardListController>(*entry)->OpenCardListPopup(1, {}, {});
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardListUIPrefab>() != nullptr; }));
    Frame();
    Press(Shown<ArtCardListUIPrefab>()->rewardBox.Get());
    // The first entry is the bubble from the book list, so the page's own bubble is the second.
    ASSERT_TRUE(Pump([&] { return shown().size() == 2; })) << "the book's page";
    EXPECT_EQ(shown()[1], "100_10;1003_1");
}

TEST_F(CardViewsTest, TheHelpAndTheExchangeExplanationOpenFromTheTabAndCloseThemselves) {
    // Sets the count the explanation later shows as "30/50".
    entry->DataManageSystem()->MarkPreBlueStarProgress(30);
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    Press(list->clickIntroButton.Get());
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardCollectionIntroPrefab>() != nullptr; }));
    ArtCardCollectionIntroPrefab* intro = Shown<ArtCardCollectionIntroPrefab>();
    Frame();
    // One frame after the popup appears its close control must still be inactive; the next wait
    // ends when the show has switched it on.
    EXPECT_FALSE(intro->closeObj->GetGameObject()->ActiveSelf()) << "no way out while the intro shows";
    ASSERT_TRUE(Pump([&] { return intro->closeObj->GetGameObject()->ActiveSelf(); }))
        << "the close control once the show has played";
    Press(intro->tapToClaimButton.Get());
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardCollectionIntroPrefab>() == nullptr; }));

    Press(list->clickProgressButton.Get());
    ASSERT_TRUE(Pump([&] { return Shown<ArtCardStarConversionPrefab>() != nullptr; }));
    ArtCardStarConversionPrefab* explanation = Shown<ArtCardStarConversionPrefab>();
    EXPECT_EQ(explanation->starText->GetText(), "30/50");
    ASSERT_EQ(explanation->cardSpriteSetSrc.size(), 1u);
    // The picture's id is the pack named by the exchange reward "1003_2".
    EXPECT_EQ(explanation->cardSpriteSetSrc[0]->Src(),
              "Packages/art.card.collection/Assets/Prefab/Image/card/1003_small.png")
        << "the picture of the pack the stars buy";
    Press(explanation->clickCloseButtonButton.Get());
    EXPECT_TRUE(Pump([&] { return Shown<ArtCardStarConversionPrefab>() == nullptr; }));
}

TEST_F(CardViewsTest, ACardFaceFollowsEachWriteOfItsRecordThroughItsBindings) {
    // Takes the card face from the catalog by itself, with no controller behind it, so what it
    // shows can come from nothing but the writes below.
    engine::GameObject* made = ArtCore::ObjectTemplate::InstantiateFromCatalog(
        ArtCardCollection::Art::ArtCardItemViewPrefab::Address, page);
    auto* face = made->GetComponent<ArtCardCollection::Art::ArtCardItemViewPrefab>();
    ASSERT_NE(face, nullptr);
    Frame();
    // Owned and new drive their objects apart: shown, hidden, new mark.
    const struct {
        bool haveGot, isNew;
        const char* looks;
    } cases[] = {{false, false, "010"}, {true, false, "100"}, {true, true, "101"}, {false, true, "011"}};
    for (const auto& c : cases) {
        ArtCardCollection::Def::CardItemUiData card;
        card.CardId = 42;
        card.CardName = c.haveGot ? "Rose" : "Tulip";
        // Star levels run 1, 1, 3, 3 over the cases, so the star row must also grow on a face that
        // already has stars.
        card.CardStarLevel = c.isNew ? 3 : 1;
        card.CardHaveGot = c.haveGot;
        card.CardIsNew = c.isNew;
        // The whole record is written at one key, and the checks follow with no frame between: the
        // bindings must act within the write.
        face->Scheme().item.Set(boot->NewContext("test"), *face->Data(),
                                Logic::Object::Make<ArtCardCollection::Def::CardItemUiData>(card));
        std::string looks;
        for (const auto* list :
             {&face->cardShowSetActive, &face->cardHideSetUnActive, &face->cardIsNewSetActive})
            looks += (*list)[0]->ActiveSelf() ? '1' : '0';
        EXPECT_EQ(looks, c.looks) << c.haveGot << c.isNew;
        EXPECT_EQ(Text(face->nameSetText), card.CardName);
        EXPECT_EQ(face->starLevelSetLevel[0]->Copies().size(), static_cast<std::size_t>(card.CardStarLevel));
    }
}

TEST_F(CardViewsTest, ABooksRewardIconShowsTheRewardsTypeAndCountAndFollowsItsRecord) {
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    const auto books = list->Books();
    // The first reward icon of any book view, or null when the binding list is empty.
    const auto icon = [](auto* book) {
        return book->rewardTypeViewSetCurrencyType.empty() ? nullptr
                                                           : book->rewardTypeViewSetCurrencyType[0].Get();
    };
    ASSERT_NE(icon(books[1]), nullptr);
    EXPECT_EQ(icon(books[1]), books[1]->rewardInfoViewSetInfo[0].Get()) << "one icon takes type and count";
    EXPECT_EQ(icon(books[1])->CurrencyType(), 100);
    // The count comes from the reward string: "100_10" gives type 100 and count 10.
    ASSERT_NE(icon(books[1])->Info(), nullptr);
    EXPECT_EQ(icon(books[1])->Info()->Count, 10);
    // With more than one item there is no single type to show, so type 999 picks the box look.
    EXPECT_EQ(icon(books[0])->CurrencyType(), 999) << "several items show as a box";

    // A copy of the record is changed and written back whole. The type and the count are separate
    // fields, and both must reach the same icon: 101 and 3.
    ArtCardCollection::Def::CardBookUiData record = books[1]->Book();
    record.RewardType = 101;
    record.CurrencyInfo = ArtReward::Def::CurrencyInfo{3};
    books[1]->Scheme().item.Set(boot->NewContext("test"), *books[1]->Data(),
                                Logic::Object::Make<ArtCardCollection::Def::CardBookUiData>(record));
    EXPECT_EQ(icon(books[1])->CurrencyType(), 101);
    ASSERT_NE(icon(books[1])->Info(), nullptr);
    EXPECT_EQ(icon(books[1])->Info()->Count, 3);
}

TEST_F(CardViewsTest, ABookTakesANewRecordWholeInOneWriteAndEachTapCallsTheListListeners) {
    ArtCardBookListPrefab* list = OpenTab();
    ASSERT_NE(list, nullptr);
    auto* book = list->Books()[0];
    ArtCardCollection::Def::CardBookUiData record = book->Book();
    record.CardBookName = "Renamed";
    // The state moves on from in progress, so the decoration has to switch along with the texts.
    record.CardBookState = ArtCardCollection::Def::CardBookUiData::CardBookStateOpen;
    record.OpenText = "Collect it";
    record.NeedShowRedPoint = true;
    record.RedPointNum = "4";
    book->Scheme().item.Set(boot->NewContext("test"), *book->Data(),
                            Logic::Object::Make<ArtCardCollection::Def::CardBookUiData>(record));
    EXPECT_EQ(Text(book->nameSetText), "Renamed");
    EXPECT_EQ(Text(book->openTextSetText), "Collect it");
    EXPECT_TRUE(book->needShowRedPointSetActive[0]->ActiveSelf());
    EXPECT_EQ(Text(book->redPointNumSetText), "4");
    EXPECT_TRUE(book->cardBookViewSetState[0]->openGo->ActiveSelf()) << "the state's decoration";

    int heard = 0;
    // Added on the list and not on the book, since a book's tap is passed up to the list's action.
    list->onClickCardBook.Add([&heard](const auto&, const auto&) { ++heard; });
    Press(book->tap.Get());
    Press(book->tap.Get());
    EXPECT_EQ(heard, 2) << "an action written twice calls its listeners twice";
}

// The pack popup opened alone, and a pack of `cards` cards (id * 10 + i) to write into it.
ArtCardPackViewPrefab* CardViewsTest::OpenPackPopup() {
    // The callback fills this local, so the helper pumps until it has run. The popup opens on an
    // empty dictionary and waits for its pack; the cast yields null if the opening failed.
    ArtCardCollection::Def::ICardPackViewPrefab* opened = nullptr;
    boot->Post(ArtCore::IArtPrefab::Open<ArtCardCollection::Def::ICardPackViewPrefab>(
        NewOpenContext(), ArtCardCollection::Def::ICardPackViewPrefab::Address,
        Logic::Object(Logic::Dictionary{}),
        [&opened](ArtCardCollection::Def::ICardPackViewPrefab* view, std::exception_ptr) { opened = view; }));
    EXPECT_TRUE(Pump([&] { return opened != nullptr; }));
    return dynamic_cast<ArtCardPackViewPrefab*>(opened);
}

Logic::Object CardViewsTest::Pack(std::int32_t id, int cards) {
    ArtCardCollection::Def::CardPackUiData data;
    data.CardPackId = id;
    // Pack 3 with three cards holds 30, 31 and 32. Neither flag is set on them, so none is a
    // duplicate and no change clip plays.
    for (int i = 0; i < cards; ++i) {
        ArtCardCollection::Def::CardItemUiData card;
        card.CardId = id * 10 + i;
        data.CardItems.push_back(card);
    }
    return Logic::Object::Make<ArtCardCollection::Def::CardPackUiData>(data);
}

TEST_F(CardViewsTest, CardsRiseFromTheirSideOfTheGridOntoTheirPlaces) {
    ArtCardPackViewPrefab* view = OpenPackPopup();
    ASSERT_NE(view, nullptr);
    ArtCardCollection::Def::ICardPackViewPrefab::Item.Set(boot->NewContext("test"), *view->Data(),
                                                          Pack(3, 3));
    auto* get = view->getView.Get();
    // Half-way up its clip the first card is on its way from the pack to its place.
    ASSERT_TRUE(Pump([&] { return !view->CardObjects().empty(); }));
    auto* rising = view->CardObjects()[0]->GetComponent<engine::ui::RectTransform>();
    // The start height is taken as soon as the first card object exists, before the card has
    // covered most of its way.
    const float from = rising->AnchoredPosition().y;
    const float to = get->GetCardWaitPosition(1, 3).y;
    for (int i = 0; i < 10; ++i) Frame();
    const float now = rising->AnchoredPosition().y;
    // Ten frames on, the card must have covered between 20 and 80 percent of the way. The lower
    // bound catches a card that stands still, the upper one a card that jumps.
    EXPECT_GT(std::abs(now - from), 0.2f * std::abs(to - from)) << "it moves along the clip";
    EXPECT_LT(std::abs(now - from), 0.8f * std::abs(to - from)) << "not there at once";
    ASSERT_TRUE(Pump([&] { return view->CurrentState() == ArtCardPackViewPrefab::State::Ready; }));
    std::vector<std::string> sides;
    for (std::size_t i = 0; i < 3; ++i) {
        // Without a skip, a card that does not change keeps its rising clip as the last one
        // played. Three cards lie at -1, 0 and 1 columns, which gives left, middle and right.
        sides.push_back(get->CardAnims()[i]->Played());
        const auto at = view->CardObjects()[i]->GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
        EXPECT_NEAR(at.x, get->GetCardWaitPosition(static_cast<int>(i) + 1, 3).x, 1e-3) << i;
        EXPECT_NEAR(at.y, get->GetCardWaitPosition(static_cast<int>(i) + 1, 3).y, 1e-3) << i;
    }
    EXPECT_EQ(sides, (std::vector<std::string>{"ShowLeft", "ShowMid", "ShowRight"}))
        << "new cards play no change";
}

TEST_F(CardViewsTest, AnEmptyPackStillShowsAndClosesOnItsCollectTapAndReportsItsEnd) {
    ArtCardPackViewPrefab* view = OpenPackPopup();
    ASSERT_NE(view, nullptr);
    int ended = 0;
    // Counts the end report, which an empty pack must still send although no card flies; it is
    // expected exactly once.
    view->onFlyCardItemEnd.Add([&ended](const auto&, const auto&) { ++ended; });
    engine::Ref<ArtCardPackViewPrefab> alive(view);
    ArtCardCollection::Def::ICardPackViewPrefab::Item.Set(boot->NewContext("test"), *view->Data(),
                                                          Pack(4, 0));
    // With no cards to reveal or change, the opening must still come to Ready, or the popup could
    // not be closed by a tap.
    ASSERT_TRUE(Pump([&] { return view->CurrentState() == ArtCardPackViewPrefab::State::Ready; }));
    EXPECT_TRUE(view->CardObjects().empty());
    Press(view->screen.Get());
    ASSERT_TRUE(Pump([&] { return !alive; })) << "closed a second after the collect tap";
    EXPECT_EQ(ended, 1);
}

TEST_F(CardViewsTest, ASecondPackStopsTheRunningOpeningFirst) {
    ArtCardPackViewPrefab* view = OpenPackPopup();
    ASSERT_NE(view, nullptr);
    auto ctx = boot->NewContext("test");
    ArtCardCollection::Def::ICardPackViewPrefab::Item.Set(ctx, *view->Data(), Pack(1, 3));
    // Stops in the middle of the opening, with the third card still to come, so that the first
    // pack has work left to cancel.
    ASSERT_TRUE(Pump([&] { return view->CardObjects().size() == 2; })) << "two of three cards risen";
    ArtCardCollection::Def::ICardPackViewPrefab::Item.Set(ctx, *view->Data(), Pack(2, 1));
    ASSERT_TRUE(Pump([&] { return view->CurrentState() == ArtCardPackViewPrefab::State::Ready; }));
    // Ready alone would not show a leftover of the first pack. Thirty more frames give a late card
    // time to appear, which would raise the count above one.
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(view->CardObjects().size(), 1u) << "nothing of the first pack goes on";
    // Pack 2's first card is 2 * 10 + 0 = 20; the first pack's ids begin at 10.
    EXPECT_EQ(view->Cards()[0].CardId, 20);
}

}  // namespace

// The card tab in the whole game, started by the game's own start-up on an empty data folder and
// played with presses through the engine's input: the Cards tab is locked below its start level
// and opens at it, a book opens its page, a card its popup, whose "More cards" leaves for the
// shop's tab; a pack from a reward popup is revealed, skipped and collected, and the tab's mark
// follows the new cards. Headless, and in a window whose screenshots are probed by pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cards/card_unread_controller.h"
#include "cards/i_card_logic_script.h"
#include "cards/logic/card_data_query_system.h"
#include "cards/views/art_card_views.h"
#include "core/logic/pb/boot.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/home_services.h"
#include "home/tab_bar/tab_manage_script.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/app/launch/zur_helper.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/shop_view/iap_art_cells.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_shop_view.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"
#include "testing/files.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/views/art_image_view.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace {

namespace fs = std::filesystem;
using ArtCardCollection::Art::ArtCardBookListPrefab;
using ArtCardCollection::Art::ArtCardListUIPrefab;
using ArtCardCollection::Art::ArtCardPackViewPrefab;
using ArtCardCollection::Art::ArtCardStarConversionPrefab;
using ArtCardCollection::Art::ArtOneCardPopupPrefab;
using Corvane::Home::TabBar::TabManageScript;
using e2e::GameRoad;
using State = ArtCardPackViewPrefab::State;

// Wipes and recreates the road's own folder, so a rerun starts as a new player. The removal takes
// an error code, so a folder that does not exist yet is no problem; the creation takes none and
// throws if it fails.
fs::path EmptyDataFolder(const std::string& road) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / road / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    return data;
}

// The player's road over the card screens; `shot` sees each stage.
class CardTabWalk {
public:
    // Keeps references only, so the engine and the road must outlive the walk. The headless tests
    // pass a callback that does nothing.
    CardTabWalk(engine::Engine& engine, GameRoad& road, std::function<void(const char*)> shot)
        : engine_(engine), road_(road), shot_(std::move(shot)) {}

    // The first live T in any scene or under the boot's host.
    template <class T>
    T* Find() {
        // Objects that are inactive or already marked for destruction are passed over, so a null
        // result also means "closed" and the walk can wait for a popup to go by polling this.
        for (auto* root : Roots())
            for (auto* found : root->GetComponentsInChildren<T>(false))
                if (!found->GetGameObject()->DestroyPending() && found->GetGameObject()->ActiveInHierarchy())
                    return found;
        return nullptr;
    }

    // Every picture of the list has loaded.
    static bool Shows(const std::vector<engine::Ref<ArtCore::ArtImageView>>& pictures) {
        // An empty list counts as not loaded; otherwise a wait on it would pass with nothing
        // checked.
        if (pictures.empty()) return false;
        for (const auto& picture : pictures) {
            auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr;
            if (!image || !image->GetSprite()) return false;
        }
        return true;
    }

    // The order of the steps carries the test: the lock is checked before the level jump, and the
    // unread mark before the gift. A fatal check inside a helper only returns from that helper, so
    // each call is wrapped in ASSERT_NO_FATAL_FAILURE to stop the walk too.
    void Walk() {
        ASSERT_NO_FATAL_FAILURE(road_.StartToHome());

        ASSERT_NO_FATAL_FAILURE(OpenCardsTab());
        ArtCardBookListPrefab* list = Find<ArtCardBookListPrefab>();
        EXPECT_EQ(SelectedTab(), "card");
        EXPECT_TRUE(list->lockSetActive[0]->ActiveSelf()) << "locked at level 1";
        EXPECT_EQ(list->lockTextSetText[0]->GetText(), "Unlock at Level 5");
        shot_("1_books_locked");

        // At the start level, back on the tab: the collection opens.
        ASSERT_TRUE(
            Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(5)}));
        // The tab is left and opened again so that the books are looked at after the jump; the
        // list is then searched for anew instead of reusing the earlier pointer.
        ASSERT_NO_FATAL_FAILURE(Press(TabButton("home")->GetGameObject()));
        ASSERT_NO_FATAL_FAILURE(OpenCardsTab());
        list = Find<ArtCardBookListPrefab>();
        ASSERT_TRUE(list);
        EXPECT_FALSE(list->lockSetActive[0]->ActiveSelf()) << "open at level 5";
        // Guards the indexing that follows: the walk presses book 0, and the probe of "2_books"
        // reads books 0 and 1.
        ASSERT_GE(list->Books().size(), 4u);
        shot_("2_books");

        // The first book pays several items: its reward box shows them in a bubble.
        ASSERT_NO_FATAL_FAILURE(Press(list->Books()[0]->rewardBox->GetGameObject()));
        auto& bubbles = Infrastructure::Bubble::BubbleManager::Instance().Controller();
        ASSERT_TRUE(road_.RunUntil([&] { return bubbles.CurrentBubble() != nullptr; }, 2))
            << "the reward bubble";
        // The cast gives null for a bubble with any other kind of parameter, so the check after it
        // must come before the read of Reward.
        auto* reward =
            dynamic_cast<const ArtCore::ArtAssetBubbleParam*>(bubbles.CurrentBubble()->GetParam().get());
        ASSERT_TRUE(reward);
        // Two rewards joined by a semicolon; the second, "1001_1", is the same single pack that
        // the gift further down grants.
        EXPECT_EQ(reward->Reward, "100_500;1001_1");

        ASSERT_NO_FATAL_FAILURE(Press(list->clickProgressButton->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtCardStarConversionPrefab>() != nullptr; }, 5));
        // A popup can be live before its pictures have their sprites, hence a second wait. Its
        // lambda uses the result of Find without a null check, which relies on the wait before it
        // having succeeded.
        ASSERT_TRUE(road_.RunUntil(
            [this] { return Shows(Find<ArtCardStarConversionPrefab>()->cardSpriteSetSrc); }, 5))
            << "the picture of the pack the stars buy";
        EXPECT_EQ(Find<ArtCardStarConversionPrefab>()->cardSpriteSetSrc[0]->Src(),
                  "Packages/art.card.collection/Assets/Prefab/Image/card/1001_small.png");
        shot_("3_star_conversion");
        ASSERT_NO_FATAL_FAILURE(
            Press(Find<ArtCardStarConversionPrefab>()->clickCloseButtonButton->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtCardStarConversionPrefab>() == nullptr; }, 5));

        ASSERT_NO_FATAL_FAILURE(Press(list->Books()[0]->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtCardListUIPrefab>() != nullptr; }, 5))
            << "the book's page";
        // The wait ends as soon as the page is live; this lets it run on a little before the
        // screenshot.
        road_.RunFor(0.5);
        shot_("4_book_page");
        ArtCardListUIPrefab* page = Find<ArtCardListUIPrefab>();
        ASSERT_FALSE(page->Slots().empty());
        ASSERT_NO_FATAL_FAILURE(Press(page->Slots()[0]->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtOneCardPopupPrefab>() != nullptr; }, 5))
            << "the card";
        road_.RunFor(0.5);
        shot_("5_card");
        ASSERT_NO_FATAL_FAILURE(
            Press(Find<ArtOneCardPopupPrefab>()->clickMoreCardsButtonButton->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return SelectedTab() == "shop"; }, 5)) << "the shop's tab";
        road_.RunFor(1);
        // The press on "More cards" has to take down both layers, the card and the book's page
        // under it, and not only switch the tab.
        EXPECT_EQ(Find<ArtOneCardPopupPrefab>(), nullptr) << "every card popup closed before the shop";
        EXPECT_EQ(Find<ArtCardListUIPrefab>(), nullptr);

        // A reward popup holding a pack: claimed with a press, its pack opens card by card.
        EXPECT_FALSE(Corvane::Cards::ICardUnreadController::Instance().IsTabUnread());
        // The pack is granted to the player's state first; the popup pushed next is given the same
        // reward string, parsed, so that what is shown matches what was granted.
        Corvane::ServerData::Durnel::DoAction("gain_reward_and_report",
                                              Logic::List{Logic::Object("1001_1"), Logic::Object("gift")});
        Corvane::Home::AssetPopupData gift;
        gift.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward("1001_1");
        bool finished = false;
        Corvane::Home::IHomeServices::Instance().PushAssetsPopup(
            gift, [&finished] { finished = true; }, nullptr);
        ArtCardPackViewPrefab* pack = nullptr;
        // Up to six rounds, each running the game first and then looking for the opening. A button
        // is tapped only while there is no pack, and a round without a button just waits. With a
        // single claim button, round 0 taps it, round 1 finds the pack and the loop ends, so the
        // pack itself is not tapped here and is still revealing.
        for (int taps = 0; taps < 6 && !pack; ++taps) {
            road_.RunFor(1);
            pack = Find<ArtCardPackViewPrefab>();
            if (!pack && !PopupButton()) continue;
            if (!pack) {
                ASSERT_NO_FATAL_FAILURE(road_.ClickOn(PopupButton()));
            }
        }
        ASSERT_TRUE(pack) << "the claimed pack shows its opening";
        ASSERT_EQ(pack->CurrentState(), State::Revealing);
        // All three picture lists must be filled and loaded before the screenshot. The state is
        // then checked a second time, since the waiting itself moves the reveal forward.
        ASSERT_TRUE(road_.RunUntil(
            [&] {
                return Shows(pack->cardPackTopSpriteSetSrc) && Shows(pack->cardPackMidSpriteSetSrc) &&
                       Shows(pack->cardPackBottomSpriteSetSrc);
            },
            1))
            << "the pack shows its three pictures";
        road_.RunFor(0.55);  // the pack has come up and opens
        ASSERT_EQ(pack->CurrentState(), State::Revealing);
        shot_("6_pack_revealing");
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(pack->screen->GetGameObject()));  // skip
        // Checked right after the tap, without running the game on: the skip must leave the reveal
        // at once and have an object for every card of the pack.
        EXPECT_NE(pack->CurrentState(), State::Revealing);
        EXPECT_EQ(pack->CardObjects().size(), pack->Cards().size());
        // Collecting needs the Ready state. The next tap lands on the same screen object as the
        // skip did, and the state decides which of the two it means.
        ASSERT_TRUE(road_.RunUntil([&] { return pack->CurrentState() == State::Ready; }, 3));
        shot_("7_pack_ready");
        // The raw pointer cannot tell when its object is destroyed, but the Ref then tests false.
        // After the wait on it, `pack` must not be used again.
        engine::Ref<ArtCardPackViewPrefab> alive(pack);
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(pack->screen->GetGameObject()));  // collect
        EXPECT_EQ(pack->CurrentState(), State::Collecting);
        road_.RunFor(0.55);  // the prompt has faded, the cards are on their way
        shot_("8_pack_collecting");
        ASSERT_TRUE(road_.RunUntil([&] { return !alive; }, 5)) << "the opening closes after the cards flew";
        // The popup's callback sets the flag, so this shows that the popup resumed once the pack's
        // opening had closed.
        ASSERT_TRUE(road_.RunUntil([&finished] { return finished; }, 10)) << "the reward popup goes on";
        EXPECT_TRUE(Corvane::Cards::ICardUnreadController::Instance().IsTabUnread())
            << "the tab marks the new cards";

        // The walk has been on the shop's tab since "More cards", so the tab is opened and the
        // list found again.
        ASSERT_NO_FATAL_FAILURE(OpenCardsTab());
        ASSERT_NO_FATAL_FAILURE(Press(Find<ArtCardBookListPrefab>()->Books()[0]->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtCardListUIPrefab>() != nullptr; }, 5));
        road_.RunFor(0.5);
        // The mark that the pack set is cleared by visiting the page; only the first book is
        // opened here, so no other book may still keep the tab marked.
        EXPECT_FALSE(Corvane::Cards::ICardUnreadController::Instance().IsTabUnread())
            << "seen on the book's page";
        // This walk quits the game itself, while BuyAPackInTheShop leaves that to its test, which
        // still reads the player's state afterwards.
        road_.Quit();
    }

    // At the start level the collection's shop button leads to the shop's tab, where the card-pack
    // cell buys a pack at the store; the pack's opening is tapped through.
    void BuyAPackInTheShop() {
        ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
        ASSERT_TRUE(
            Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(5)}));
        ASSERT_NO_FATAL_FAILURE(OpenCardsTab());
        ASSERT_NO_FATAL_FAILURE(Press(Find<ArtCardBookListPrefab>()->clickShopButton->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return SelectedTab() == "shop"; }, 5)) << "the shop's tab";
        // Searched anew on every call, so it can be polled while the shop builds its list. Cells
        // without meta data are passed over, and null means that the cell is not there yet.
        auto cell = [this]() -> Corvane::IAP::Shop::Cell::IAPCell24* {
            for (auto* root : Roots())
                for (auto* c : root->GetComponentsInChildren<Corvane::IAP::Shop::Cell::IAPCell24>(false))
                    if (c->IapMeta() && c->IapMeta()->ShopRawMeta->GroupId == "cardpack_01") return c;
            return nullptr;
        };
        ASSERT_TRUE(road_.RunUntil([&] { return cell() != nullptr; }, 5))
            << "the card-pack cell is in the list";
        engine::GameObject* buy = nullptr;
        // The loop has no break, so if several children bear this name the last one is taken; with
        // none, `buy` stays null and the check below stops the walk.
        for (auto* t : cell()->GetGameObject()->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name() == "BuyButton") buy = t->GetGameObject();
        ASSERT_TRUE(buy);
        ASSERT_NO_FATAL_FAILURE(Press(buy));
        ArtCardPackViewPrefab* pack = nullptr;
        // The predicate stores what it finds, so `pack` is set as soon as the wait succeeds.
        ASSERT_TRUE(road_.RunUntil([&] { return (pack = Find<ArtCardPackViewPrefab>()) != nullptr; }, 10))
            << "the bought pack shows its opening";
        engine::Ref<ArtCardPackViewPrefab> alive(pack);
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(pack->screen->GetGameObject()));  // skip
        ASSERT_TRUE(road_.RunUntil([&] { return pack->CurrentState() == State::Ready; }, 3));
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(pack->screen->GetGameObject()));  // collect
        ASSERT_TRUE(road_.RunUntil([&] { return !alive; }, 5)) << "the opening closes after the cards flew";
        // Runs on after the closing so that a second opening, if one were queued, would have time
        // to show.
        road_.RunFor(2);
        EXPECT_EQ(Find<ArtCardPackViewPrefab>(), nullptr) << "one opening";
    }

private:
    // Gathered anew on each call, because scenes and their roots can change while the game runs.
    // The boot's host object is added separately, as the pack opening is shown under it and not in
    // a scene.
    std::vector<engine::GameObject*> Roots() {
        std::vector<engine::GameObject*> roots;
        const auto& scenes = engine_.Scenes();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            for (std::size_t r = 0; r < scenes.GetSceneAt(i)->RootCount(); ++r)
                roots.push_back(scenes.GetSceneAt(i)->Root(r));
        if (auto boot = Logic::Pb::IBoot::GetInstance())
            if (boot->HostObject()) roots.push_back(boot->HostObject());
        return roots;
    }
    Corvane::UI::UiSectionButton* TabButton(const std::string& tag) {
        for (auto* root : Roots())
            for (auto* button : root->GetComponentsInChildren<Corvane::UI::UiSectionButton>(false))
                if (button->GetSectionTag() == tag) return button;
        return nullptr;
    }
    // Turns the selected index into the tab's tag. With no live tab bar, a missing manager or an
    // index outside the items, such as -1, it returns an empty string, so a wait for "shop" simply
    // keeps polling.
    std::string SelectedTab() {
        auto* tabs = Find<TabManageScript>();
        if (!tabs || !tabs->homeSectionManager || !tabs->homeSectionManager->uiSectionManager) return "";
        const int index = tabs->homeSectionManager->uiSectionManager->CurrentSelectedIndex();
        return index >= 0 && index < static_cast<int>(tabs->Items().size()) ? tabs->Items()[index].first : "";
    }
    // The first active button under the popup parent, or null while no popup offers one; the gift
    // loop takes null as "wait another round".
    static engine::GameObject* PopupButton() {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        if (!parent) return nullptr;
        for (auto* button : parent->GetComponentsInChildren<engine::ui::Button>(false))
            if (button->GetGameObject()->ActiveInHierarchy()) return button->GetGameObject();
        return nullptr;
    }
    // Clicks and then runs the game for 0.3, giving the interface time to react. Steps that check
    // the state right after a tap, such as skipping the pack's reveal, call ClickOn directly
    // instead.
    void Press(engine::GameObject* object) {
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(object));
        road_.RunFor(0.3);
    }
    // On return a live book list exists, or a fatal failure has been recorded; callers use the
    // list without a null check, so they must wrap this call.
    void OpenCardsTab() {
        auto* cards = TabButton("card");
        ASSERT_TRUE(cards) << "the home bar has a Cards tab";
        ASSERT_NO_FATAL_FAILURE(Press(cards->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtCardBookListPrefab>() != nullptr; }, 10))
            << "the Cards tab shows its books";
        // The books' page can be live while the home page is still selected, as the wide-window
        // test shows, so the wait above may end at once. This run gives the tab time to come into
        // view.
        road_.RunFor(1);
    }

    engine::Engine& engine_;
    GameRoad& road_;
    std::function<void(const char*)> shot_;
};

// Counts the "card_pack_open" events. The log service owns the logger, but the counter stays with
// the test.
class PackOpens final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit PackOpens(int* opens) : opens_(opens) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary&) override {
        // `platform` is a set of bits, so an event sent to several platforms at once still counts
        // once if ES is among them.
        if ((platform & Infrastructure::ServerLogs::ES) && eventName == "card_pack_open") ++*opens_;
    }
    // The overload with a number drops it and forwards, so an event counts the same whichever way
    // it is logged.
    void DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) override {
        DoLog(platform, eventName, param);
    }

private:
    // Not owned; the counter must live as long as the logger can be called.
    int* opens_;
};

TEST(HeadlessCardTab, APackBoughtThroughTheShopsCardPackCellOpensOnceIntoTheCardRecord) {
    engine::AppPaths::SetDataPath(EmptyDataFolder("card_pack_shop"));
    // Declared outside the block of the engine and the road, so the counter outlives both.
    int opens = 0;
    {
        engine::Engine engine;
        GameRoad road(engine);
        CardTabWalk walk(engine, road, [](const char*) {});
        // The game is started inside the walk, so this hook is what gets the logger in before the
        // pack is bought.
        road.afterGameStart = [&opens] {
            Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<PackOpens>(&opens));
        };
        walk.BuyAPackInTheShop();
        // No ASSERT_NO_FATAL_FAILURE around the walk: a failed walk skips these checks but still
        // reaches road.Quit().
        if (!::testing::Test::HasFatalFailure()) {
            EXPECT_EQ(opens, 1) << "the bought pack, opened once";
            EXPECT_EQ(Corvane::ServerData::UserAsset::GetAssetCount(
                          Corvane::ServerData::Actions::AssetEnum::low_card_pack),
                      0)
                << "and spent";
            auto* script = Zur::ZurHelper::GetZurLogic<Corvane::Cards::ICardLogicScript>();
            ASSERT_TRUE(script && script->DataSystemEntry());
            // Adds up copies, not different cards: two different cards give 1 + 1 and the same
            // card drawn twice gives 2, so the expected total does not depend on the draw within
            // the book.
            std::int32_t owned = 0;
            for (const auto* card : script->DataSystemEntry()->QuerySystem()->GetCardBook(1).Cards())
                owned += card->Count();
            EXPECT_EQ(owned, 2) << "the low pack's two cards are in the record";
        }
        road.Quit();
    }
}

// The same walk as in the window but with an empty screenshot callback, so only the checks on the
// game's state run.
TEST(HeadlessCardTab, FromTheCardsTabToABookACardAndTheShopThenAPackOpensCardByCard) {
    engine::AppPaths::SetDataPath(EmptyDataFolder("card_tab"));
    engine::Engine engine;
    GameRoad road(engine);
    CardTabWalk walk(engine, road, [](const char*) {});
    ASSERT_NO_FATAL_FAILURE(walk.Walk());
}

// --- in a window ---

class WindowCardTab : public engine::testing::WindowFixture {
protected:
    // The standard portrait screen, unless a test asks for a wider one.
    WindowCardTab(int width = 360, int height = 640) : windowWidth_(width), windowHeight_(height) {}
    // The sizes are set before the base SetUp, which opens the window. The 1000x1000 screen has
    // room for both window sizes used here, 360x640 and 506x900. If the base skips or fails,
    // `road_` and `walk_` stay null, so the tests check for that before using them.
    void SetUp() override {
        width_ = windowWidth_;
        height_ = windowHeight_;
        screen_ = "1000x1000x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        road_ = std::make_unique<GameRoad>(*engine_);
        walk_ = std::make_unique<CardTabWalk>(*engine_, *road_, [this](const char* stage) { Shoot(stage); });
    }
    // Goes in reverse order of creation: the walk refers to the road and the engine, and the road
    // to the engine, which belongs to the base fixture.
    void TearDown() override {
        walk_.reset();
        road_.reset();
        WindowFixture::TearDown();
    }

    // The shift picks the channel: 16 for red, 8 for green, 0 for blue. For 0x67E67B that gives
    // 103, 230 and 123, the first book's green.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Near an 8-bit colour, per channel.
    static std::function<bool(std::uint32_t)> Near(int r, int g, int b) {
        // The limit is strict, so a channel of 140 accepts 117 to 163. The colour is captured by
        // value, so the returned function can be kept after this call.
        return [=](std::uint32_t rgb) {
            return std::abs(Channel(rgb, 16) - r) < 24 && std::abs(Channel(rgb, 8) - g) < 24 &&
                   std::abs(Channel(rgb, 0) - b) < 24;
        };
    }
    static bool Dark(std::uint32_t rgb) {
        // Blue may go higher than the other two, so a bluish dark such as (80, 80, 100) still
        // passes.
        return Channel(rgb, 16) < 90 && Channel(rgb, 8) < 90 && Channel(rgb, 0) < 110;
    }
    static bool Light(std::uint32_t rgb) {
        // All three channels must be high, which keeps out strong colours: the green cover has 230
        // in green but only 103 in red.
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 200 && Channel(rgb, 0) > 200;
    }
    // How many sampled pixels around `centre` (half sizes `w`, `h`) pass `test`.
    static int Count(const Shot& shot, engine::ui::Vector2 centre, int w, int h,
                     const std::function<bool(std::uint32_t)>& test) {
        // Takes every second pixel both ways, so thresholds count samples and not pixels. Half
        // sizes of 60 and 30 give 61 x 31 = 1891 samples, of which the lock cover needs more than
        // 50.
        int n = 0;
        for (int dx = -w; dx <= w; dx += 2)
            for (int dy = -h; dy <= h; dy += 2)
                n += test(shot.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy)) ? 1 : 0;
        return n;
    }
    // For pieces without one known colour, such as text and pictures: several different colours
    // around the centre show that something is drawn there.
    static std::size_t Colours(const Shot& shot, engine::ui::Vector2 centre, int w, int h) {
        return shot.ColoursAround(static_cast<int>(centre.x), static_cast<int>(centre.y), w, h);
    }
    static engine::ui::Vector2 CentreOf(const engine::Component* piece) {
        // A missing piece gives a point far outside either window instead of a null dereference.
        // Otherwise the world position is used as a pixel position with no conversion, so the
        // probes rely on the two matching.
        if (!piece) return {-1000, -1000};
        const auto at = ArtCore::WorldSpace::Position(piece->GetGameObject()->GetTransform());
        return {at.x, at.y};
    }

    // The screenshot of a stage, kept as an artifact, read back and probed.
    void Shoot(const char* stage) {
        // Lets the latest state be drawn before the capture. It also moves the game on by two
        // frames, which matters for the short pack stages.
        road_->RunFrames(2);
        const fs::path folder = fs::path(CORVANE_E2E_ARTIFACTS) / "card_tab_window";
        fs::create_directories(folder);
        const fs::path file = folder / (std::string(stage) + ".png");
        window_->SaveScreenshot(file);
        // The saved file is decoded again, so the probes judge the same picture that is kept as
        // the artifact.
        auto decoded = engine::DecodeImage(corvane::testing::ReadFile(file));
        // A fatal check here or in Probe ends only this stage: Walk calls the callback unwrapped
        // and goes on, though the test still fails.
        ASSERT_TRUE(decoded) << file;
        Shot shot;
        shot.width = decoded->width;
        shot.height = decoded->height;
        shot.rgba = std::move(decoded->rgba);
        Probe(stage, shot);
    }

    void Probe(const std::string& stage, const Shot& shot) {
        // The stage names must match the strings that Walk passes; an unknown one is not probed.
        // The list may be null at this point, so only the stages that use it assert it.
        auto* list = walk_->Find<ArtCardBookListPrefab>();
        if (stage == "1_books_locked") {
            ASSERT_TRUE(list);
            const auto lock = CentreOf(list->lockTextSetText[0].Get());
            EXPECT_GT(Count(shot, lock, 60, 30, Near(140, 140, 153)), 50) << "the lock cover is drawn";
            EXPECT_GT(Count(shot, lock, 60, 8, Light), 3) << "its text is drawn";
        } else if (stage == "2_books") {
            ASSERT_TRUE(list);
            // Taken at level 5, where the first book is open and the second still locked, so a
            // single picture covers both looks.
            const auto books = list->Books();
            EXPECT_GT(Count(shot, CentreOf(books[0]), 20, 20, Near(103, 230, 123)), 30)
                << "an unlocked book shows its cover, the first book's green";
            EXPECT_GT(Count(shot, CentreOf(books[1]), 20, 20, Near(153, 153, 166)), 30)
                << "a locked book, grey";
            EXPECT_GT(Count(shot, CentreOf(list->clickShopButton.Get()), 20, 6, Near(51, 191, 77)), 10)
                << "the shop button";
        } else if (stage == "3_star_conversion") {
            auto* explanation = walk_->Find<ArtCardStarConversionPrefab>();
            ASSERT_TRUE(explanation);
            EXPECT_GT(Colours(shot, CentreOf(explanation->starText.Get()), 30, 8), 2u)
                << "the bar and its count";
            EXPECT_GT(Colours(shot, CentreOf(explanation->cardSpriteSetSrc[0].Get()), 30, 30), 2u)
                << "the pack's picture";
        } else if (stage == "4_book_page") {
            auto* page = walk_->Find<ArtCardListUIPrefab>();
            ASSERT_TRUE(page);
            // The walk reaches this page before any pack is opened, so the first slot must still
            // be hidden.
            EXPECT_GT(Count(shot, CentreOf(page->Slots()[0]), 14, 14, Near(140, 140, 153)), 20)
                << "a card not owned yet, hidden";
            EXPECT_GT(Colours(shot, CentreOf(page->intro->bookView->nameSetText[0].Get()), 40, 8), 2u)
                << "the book's name";
            EXPECT_GT(Count(shot, CentreOf(page->intro->bookView.Get()), 20, 20, Near(103, 230, 123)), 30)
                << "its cover, the first book's green";
        } else if (stage == "5_card") {
            auto* card = walk_->Find<ArtOneCardPopupPrefab>();
            ASSERT_TRUE(card);
            EXPECT_GT(Count(shot, CentreOf(card->clickMoreCardsButtonButton.Get()), 30, 8, Near(51, 191, 77)),
                      10)
                << "the more-cards button";
        } else if (stage == "6_pack_revealing" || stage == "7_pack_ready" || stage == "8_pack_collecting") {
            auto* pack = walk_->Find<ArtCardPackViewPrefab>();
            ASSERT_TRUE(pack);
            const auto middle = CentreOf(pack->packParts.Get());
            if (stage == "6_pack_revealing") {
                EXPECT_GT(Colours(shot, middle, 60, 60), 3u) << "the pack's pictures";
            }
            // Light samples where the tap prompt stands. It must be there in Ready and wholly
            // absent in the other two stages, where a single light sample fails the check; that is
            // why Walk lets the prompt fade before it takes "8_pack_collecting".
            const int prompt = Count(shot, CentreOf(pack->tapLabel.Get()), 60, 6, Light);
            if (stage == "7_pack_ready") {
                EXPECT_GT(prompt, 3) << "the tap prompt";
                EXPECT_GT(Colours(shot, CentreOf(pack->CardObjects()[0]->GetTransform()), 40, 60), 3u)
                    << "a card at its place, with its name and stars";
            } else {
                EXPECT_EQ(prompt, 0) << stage << ": no prompt";
            }
            if (stage == "7_pack_ready") {
                // A strip near the edge, away from the cards: in the 360-wide window it spans x
                // from 80 to 280 and y from 10 to 30.
                EXPECT_GT(Count(shot, {width_ / 2.0f, 20}, 100, 10, Dark), 30) << "the dim cover";
            }
        }
    }

    // Holds the requested size until SetUp hands it to the base fixture's own fields.
    const int windowWidth_;
    const int windowHeight_;
    std::unique_ptr<GameRoad> road_;
    std::unique_ptr<CardTabWalk> walk_;
};

TEST_F(WindowCardTab, TheCardScreensDrawTheirBooksCardsAndPackOpening) {
    if (IsSkipped() || HasFatalFailure()) return;
    // The engine already exists by now; what counts is that the folder is set before the walk
    // starts the game.
    engine::AppPaths::SetDataPath(EmptyDataFolder("card_tab_window"));
    ASSERT_NO_FATAL_FAILURE(walk_->Walk());
}

// A window wider than the standard screen shows more beside the home page, never the next tab's
// page: the locked card collection stays off screen.
class WideWindowCardTab : public WindowCardTab {
protected:
    WideWindowCardTab() : WindowCardTab(506, 900) {}
};

TEST_F(WideWindowCardTab, TheHomePageShowsNothingOfTheCardsTabBesideIt) {
    if (IsSkipped() || HasFatalFailure()) return;
    engine::AppPaths::SetDataPath(EmptyDataFolder("card_tab_wide_window"));
    ASSERT_NO_FATAL_FAILURE(road_->StartToHome());
    road_->RunFor(1);
    auto* list = walk_->Find<ArtCardBookListPrefab>();
    ASSERT_TRUE(list) << "the cards tab's page is built beside the home page";
    // A precondition for the pixel check: without an active lock cover there would be no grey to
    // find, and the last check would pass without proving anything.
    ASSERT_TRUE(list->lockSetActive[0]->ActiveSelf());
    road_->RunFrames(2);
    // The folder is already there, because EmptyDataFolder created its "data" subfolder.
    const fs::path file = fs::path(CORVANE_E2E_ARTIFACTS) / "card_tab_wide_window" / "home.png";
    window_->SaveScreenshot(file);
    auto decoded = engine::DecodeImage(corvane::testing::ReadFile(file));
    ASSERT_TRUE(decoded) << file;
    Shot shot;
    shot.width = decoded->width;
    shot.height = decoded->height;
    shot.rgba = std::move(decoded->rgba);
    const auto lock = CentreOf(list->lockTextSetText[0].Get());
    // Checks the layout by position; the pixel check after it confirms the same in the picture, in
    // case the cover reaches further than its text.
    EXPECT_LT(lock.x, 0) << "the locked page lies left of the screen";
    // Covers x from 10 to 70 and, at a height of 900, y from 250 to 650. Not one grey sample is
    // allowed.
    EXPECT_EQ(Count(shot, {40, height_ / 2.0f}, 30, 200, Near(140, 140, 153)), 0)
        << "no grey lock cover at the left edge";
}

}  // namespace

// The shipped classic reward popup drawn in a real window under a virtual display: the items
// show their currency pictures on their slots over the dimmed page, and a box lands, opens at
// the first tap to let its items out and goes at the second. A machine without Xvfb skips the
// test, except in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/reward/assets_popup_helper.h"
#include "home/reward/tests/reward_support.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/world_space.h"

namespace rewardtest {
namespace {

using Corvane::Home::Popup::AssetPopupData;
using Corvane::Home::Popup::AssetsPopupHelper;
using Corvane::Home::Popup::PopupManager;
using Corvane::Home::Popup::Assets::AssetsPopupBase;
using Corvane::Home::Popup::Assets::CommonRewardPopup;

// The fixture builds the popup's surroundings on top of the base window: tables, registered
// components, pictures, recording services, a green page and the collect targets. A test then
// pushes a reward, runs a fixed number of frames, takes a shot and counts pixels inside the world
// rectangles of the popup's parts. World units are used directly as shot pixels, so both must keep
// the same scale and the same origin, with y growing upwards.
class ClassicPopupWindowTest : public engine::testing::WindowFixture {
protected:
    ClassicPopupWindowTest() {
        // Several fixed numbers follow from this size: the centre is x 180, and the coin target at
        // y 610 lies 30 below the top edge. Change them together.
        width_ = 360;
        height_ = 640;
    }
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked again here. GoogleTest still calls TearDown afterwards, which therefore must not
        // rely on anything set up below.
        if (IsSkipped() || HasFatalFailure()) return;
        // Runs before anything is installed, so that the test does not start with singletons an
        // earlier test has filled.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        Corvane::Config::CommonRewardManager::ResetForTests();
        // The callback applies none of the fields, so a raycaster named in a prefab can be created
        // but its stored settings are ignored.
        engine::view::ComponentRegistry::Register<engine::ui::GraphicRaycaster>(
            "GraphicRaycaster", [](engine::Component&, const engine::view::ComponentFields&) {});
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        Corvane::Home::Popup::Assets::RegisterRewardPresentationComponents();
        // The generated placeholder pictures of the assets, as the launch preloads them.
        engine::ui::SpriteResources::AddAtlas(engine::ui::SpriteAtlas::Load(
            engine::AppPaths::ContentPath() /
            "PlaceholderArt/Catalog/Packages/art.addressable.image/Assets/"
            "SpriteAtlas/Asset_AddressableResources_SpriteAtlas_Common.spriteatlas"));
        // Initialisation is a coroutine, so the engine has to be run until it reports back. The
        // callback sets the flag on an error too, so a failure shows up with its own message and
        // not as a wait that ran out.
        bool ready = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        ASSERT_TRUE(engine_->RunUntil([&ready] { return ready; }, 600));
        PopupManager::Instance().Init({std::make_shared<ContentProvider>()});
        // Both recorders get the same trace that the callbacks in Push append to, which is what
        // lets a test check the order of a payment against the click and the finish.
        Corvane::Cards::ICardPackService::SetInstance(std::make_shared<RecordingPacks>(trace));
        Corvane::Home::IHomeServices::SetInstance(std::make_shared<RecordingHome>(trace));
        // The page under the popup: green.
        auto* page = engine::ui::RectTransform::Create("Page");
        page->GetGameObject()->AddComponent<engine::ui::Canvas>();
        // Anchors on opposite corners with no extra size stretch the page over the whole canvas.
        page->SetAnchorMin({0, 0});
        page->SetAnchorMax({1, 1});
        page->SetSizeDelta({0, 0});
        // Red and blue are zero on purpose: a black cover lowers only the green, so the pixel
        // counters can tell the page at any dimming by its lack of red and blue.
        page->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({0, 1, 0, 1});
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        UseHomeTargets();
    }
    // The home page's collect targets: the coin counter top left, the booster target below.
    void UseHomeTargets() {
        using Corvane::Home::View::CommonReward::CommonRewardProxy;
        auto proxy = std::make_shared<CommonRewardProxy>();
        auto target = [](const char* name, engine::Vector3 at) {
            auto* object = engine::GameObject::Create(name);
            ArtCore::WorldSpace::SetPosition(object->GetTransform(), at);
            return engine::Ref<engine::GameObject>(object);
        };
        // Only coins and boosters get a target, which covers the reward that is sent home in this
        // file, 100_50 with 502_1. A test that taps away another kind needs a target for it here.
        proxy->RewardCoinCollectGo = target("CoinTarget", {30, 610, 0});
        proxy->RewardPropCollectGo = target("PropTarget", {180, 30, 0});
        Corvane::Home::View::CommonReward::SceneCommonRewardProxy::HomeProxy1() = std::move(proxy);
    }
    // A press and release through the event system on the popup's tap area, below the box and
    // its items (the content is scaled down to a narrow screen).
    void Tap() {
        // In the 360 by 640 window this is the point (180, 192).
        const engine::ui::Vector2 at{engine::ui::Screen::Width() / 2.0f, engine::ui::Screen::Height() * 0.3f};
        events->InjectPointerDown(at);
        // The press gets a tick of its own before the release is injected. Each tap therefore also
        // moves the animations on by two ticks, on top of the frames a test counts.
        engine_->Tick(0.02);
        events->InjectPointerUp(at);
        engine_->Tick(0.02);
    }
    // The targets and recorders go first, as they refer to objects and a trace that end with this
    // test. Tweens and coroutines are stopped before the window closes, and the component registry
    // and singletons are reset only after the base has finished.
    void TearDown() override {
        Corvane::Home::View::CommonReward::SceneCommonRewardProxy::HomeProxy1().reset();
        Corvane::Cards::ICardPackService::SetInstance(nullptr);
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        WindowFixture::TearDown();
        engine::view::ComponentRegistry::ResetForTests();
        Corvane::Config::CommonRewardManager::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    AssetsPopupBase* Shown() {
        // Only active objects are searched, and null means no popup is showing. The popup owns the
        // result, so a test should not use the pointer once the popup has closed.
        auto shown = PopupManager::Instance().PopupParent()->GetComponentsInChildren<AssetsPopupBase>(false);
        return shown.empty() ? nullptr : shown.front();
    }
    void Push(const std::string& reward, bool box, engine::Vector3 from = {}) {
        AssetPopupData data;
        data.Reward = Parse(reward);
        data.IsBox = box;
        data.StartPoint = from;
        // The callbacks capture the fixture. OnClose is left unset and no loaded callback is
        // passed, so the trace starts empty and has no "close" entry, unlike in the other popup
        // tests.
        data.OnClick = [this] { trace.push_back("click"); };
        AssetsPopupHelper::Push(data, [this] { trace.push_back("finish"); });
    }
    // Pixels of a rect on the shot that are neither the dimmed page nor the bare page.
    static int Drawn(const Shot& shot, const engine::Component* on) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(on->GetTransform())->WorldRect();
        int n = 0;
        // Two pixels are left off each side, so that edges blended with the background are not
        // counted.
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
                const std::uint32_t rgb = shot.At(x, y);
                // A dimmed page pixel such as 0x003300 passes as page. So does black, which means
                // very dark parts of a picture are not counted as drawn.
                const bool page = (rgb >> 16) < 8 && (rgb & 0xFF) < 8;  // green at any dimming
                n += !page;
            }
        return n;
    }
    static int Area(const engine::Component* on) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(on->GetTransform())->WorldRect();
        // This is the full rectangle without the inset used by Drawn and Coloured: a 50 by 50
        // picture has area 2500, but at most 46 by 46, or 2116, of its pixels can be counted
        // there. The shares the tests ask for leave room for that.
        return static_cast<int>(r.width * r.height);
    }
    static const engine::Component* Picture(
        const Corvane::Home::View::CommonReward::CommonRewardItemView* item) {
        return item->artCurrencyView.Get();
    }
    // The shift binds tighter than the mask, so 0x003300 gives 0x33, which is 51.
    static std::uint32_t Green(std::uint32_t rgb) { return rgb >> 8 & 0xFF; }
    // Pixels of a rect in a strong colour (not grey, white or the page's green): a picture.
    static int Vivid(const Shot& shot, const engine::Component* on) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(on->GetTransform())->WorldRect();
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const std::uint32_t c = shot.At(x, y);
                const int red = static_cast<int>(c >> 16 & 0xFF), green = static_cast<int>(c >> 8 & 0xFF),
                          blue = static_cast<int>(c & 0xFF);
                const bool page = red < 8 && blue < 8;
                // The spread between the strongest and weakest channel measures colour: 0xD99933
                // gives 217 - 51 = 166 and counts, while any grey gives 0. The page has to be
                // ruled out separately, since bare green has a spread of 255.
                n += !page && std::max({red, green, blue}) - std::min({red, green, blue}) > 80;
            }
        return n;
    }

    // Pixels of a rect on the shot in about the colour `rgb`.
    static int Coloured(const Shot& shot, const engine::Component* on, std::uint32_t rgb) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(on->GetTransform())->WorldRect();
        int n = 0;
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
                const std::uint32_t c = shot.At(x, y);
                bool near = true;
                // Every channel must be less than 24 away, so a red of 140 accepts 117 to 163.
                for (int shift : {16, 8, 0})
                    near = near && std::abs(static_cast<int>((c >> shift) & 0xFF) -
                                            static_cast<int>((rgb >> shift) & 0xFF)) < 24;
                n += near;
            }
        return n;
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    Trace trace;
    // Owned by its game object, and null until SetUp has got as far as creating it.
    engine::ui::EventSystem* events = nullptr;
};

// These two must follow the placeholder art if it is redrawn. Their reds, 140 and 217, are too far
// apart for one pixel to match both within the tolerance of Coloured.
constexpr std::uint32_t BoxBody = 0x8C5426;  // the placeholder box's body colour
constexpr std::uint32_t BoxLid = 0xD99933;   // and its lids'

TEST_F(ClassicPopupWindowTest, TheItemsShowTheirPicturesOnTheirSlotsOverTheDimmedPage) {
    Push("100_50;200_1;502_1", false);
    // Gives the content time to pop in, so the rectangles and the shot show the items at rest.
    engine_->RunFrames(60);
    AssetsPopupBase* shown = Shown();
    ASSERT_TRUE(shown);
    const auto items = shown->Items();
    ASSERT_EQ(items.size(), 3u);
    const Shot shot = Screenshot("classic_reward_items.png");
    // A cover at 0.8 leaves a fifth of the green: 255 * 0.2 = 51. The corner is clear of the
    // items.
    EXPECT_NEAR(Green(shot.At(5, 5)), 51, 4) << "the page under the cover at 0.8";
    for (const auto* item : items) {
        SCOPED_TRACE(item->Item().AssetId);
        ASSERT_TRUE(item->artCurrencyView);
        EXPECT_GT(Drawn(shot, Picture(item)), Area(Picture(item)) / 4) << "the item's picture is drawn";
        EXPECT_GT(Vivid(shot, Picture(item)), Area(Picture(item)) / 8) << "in its asset's colours";
    }
    // Three items stand side by side on the three-slot layout.
    const auto at = [](const engine::Component* c) {
        return dynamic_cast<const engine::ui::RectTransform*>(c->GetTransform())->WorldRect();
    };
    // Left edges must be more than 50 pixels apart, in the order the reward lists the items.
    EXPECT_LT(at(Picture(items[0])).x + 50, at(Picture(items[1])).x);
    EXPECT_LT(at(Picture(items[1])).x + 50, at(Picture(items[2])).x);
    EXPECT_NEAR(at(Picture(items[0])).y, at(Picture(items[2])).y, 1);
}

TEST_F(ClassicPopupWindowTest, TheBoxFliesInOpensAtTheFirstTapAndGoesAtTheSecond) {
    Push("901|100_50;502_1", true, {90, 130, 0});
    // Enough frames for the popup to exist, yet few enough to catch the box early in its flight.
    engine_->RunFrames(3);
    auto* box = dynamic_cast<CommonRewardPopup*>(Shown());
    ASSERT_TRUE(box);
    // The fly group is removed when the box lands, so this pointer and the body found through it
    // are good only for the checks before the next run of frames.
    auto* flying =
        box->flyRewardBox ? box->flyRewardBox->GetGameObject()->FindChild("FlyRewardBox") : nullptr;
    ASSERT_TRUE(flying) << "the box flies in";
    const Shot flight = Screenshot("classic_reward_box_flight.png");
    auto* flyingBody = flying->FindChild("Box")->FindChild("Body");
    const auto at = dynamic_cast<const engine::ui::RectTransform*>(flyingBody->GetTransform())->WorldRect();
    EXPECT_LT(at.x + at.width / 2, 180) << "still near where it was won, left of the centre";
    EXPECT_GT(Coloured(flight, flyingBody->GetComponent<engine::ui::Image>(), BoxBody),
              Area(flyingBody->GetComponent<engine::ui::Image>()) / 3)
        << "the flying box is drawn";

    engine_->RunFrames(60);
    ASSERT_TRUE(box->BoxView()) << "landed";
    // The lid has one sprite for each state, each with its own place. Looking for the lid's colour
    // in both rectangles tells whether the box is shut or open.
    auto* body = box->BoxView()->boxBodySprite.Get();
    auto* openLid = box->BoxView()->boxLidOpenSprite.Get();
    auto* closedLid = box->BoxView()->boxLidCloseSprite.Get();
    ASSERT_TRUE(body && openLid && closedLid);
    const Shot closed = Screenshot("classic_reward_box_closed.png");
    EXPECT_GT(Coloured(closed, body, BoxBody), Area(body) / 2) << "the box is drawn";
    EXPECT_GT(Coloured(closed, closedLid, BoxLid), Area(closedLid) / 2) << "its lid is shut";
    EXPECT_LT(Coloured(closed, openLid, BoxLid), Area(openLid) / 10) << "nothing above it";
    EXPECT_TRUE(box->Items().empty()) << "nothing out before the first tap";

    Tap();
    // Long enough for the lid to be up. The further 75 frames below let the items reach their
    // slots, which the second tap needs: a tap while they are still leaving the box does nothing.
    engine_->RunFrames(15);
    const Shot opening = Screenshot("classic_reward_box_opening.png");
    EXPECT_GT(Coloured(opening, openLid, BoxLid), Area(openLid) / 2) << "the lid is lifted";
    EXPECT_LT(Coloured(opening, closedLid, BoxLid), Area(closedLid) / 10) << "off the box";
    engine_->RunFrames(75);
    const auto items = box->Items();
    ASSERT_EQ(items.size(), 2u);
    const Shot open = Screenshot("classic_reward_box_open.png");
    const auto top = dynamic_cast<const engine::ui::RectTransform*>(openLid->GetTransform())->WorldRect();
    for (const auto* item : items) {
        EXPECT_GT(Vivid(open, Picture(item)), Area(Picture(item)) / 8) << "out of the box, with its picture";
        const auto at =
            dynamic_cast<const engine::ui::RectTransform*>(Picture(item)->GetTransform())->WorldRect();
        // With y growing upwards this compares lower edges: each picture must start higher than
        // the lifted lid does.
        EXPECT_GT(at.y, top.y) << "above the box, on its slot";
    }
    EXPECT_TRUE(trace.empty()) << "the first tap only opens";

    Tap();
    engine_->RunFrames(150);
    // Only the coins add a payment entry; the booster leaves none.
    EXPECT_EQ(trace, (Trace{"click", "coins 50", "finish"}));
    const Shot after = Screenshot("classic_reward_box_done.png");
    // Full green means that the cover has gone too, as under it this pixel would read about 51.
    EXPECT_EQ(Green(after.At(5, 5)), 255u) << "the popup is gone";
}

// The card module's book reward: the book, the player's counters at the top and the items out of
// the book, all on the screen.
TEST_F(ClassicPopupWindowTest, TheCardBookShowsItsBookTheCountersAndTheItems) {
    ArtCore::RegisterArtViewComponents();
    using GameDurnel = Corvane::ServerData::Durnel;
    // The counters read the player's balances, so the store is given a fresh root first. No
    // amounts are set, as only the pictures are checked here.
    Infrastructure::Durnel::DurnelInner::Instance().SetRootAttr(
        Infrastructure::Durnel::DurnelInner::NewRootAttr(GameDurnel::RootAttrType()),
        GameDurnel::RootAttrType());
    Corvane::Home::Popup::Assets::AssetPopupParam param;
    param.PopupType = Corvane::Home::Popup::Assets::AssetsPopupType::CardAssets;
    param.Reward = Parse("502_1;200_1");
    param.CardBookIconPath = "book_1";
    // Pushed straight to the manager, not through the helper, with the presentation chosen by hand
    // in the parameter.
    PopupManager::Instance().Push<Corvane::Home::Popup::Assets::AssetsCardBookPopup>(param);
    engine_->RunFrames(90);
    auto* book = dynamic_cast<Corvane::Home::Popup::Assets::CardAssetsPopup*>(Shown());
    ASSERT_TRUE(book);
    const Shot shot = Screenshot("classic_reward_card_book.png");
    ASSERT_TRUE(book->coinView && book->starView);
    // The casts give both counters one element type, so that a single loop can check them.
    for (const engine::Component* counter : {static_cast<const engine::Component*>(book->coinView.Get()),
                                             static_cast<const engine::Component*>(book->starView.Get())}) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(counter->GetTransform())->WorldRect();
        // A counter still partly above the top edge, or off the bottom, fails here.
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.height, shot.height) << "a counter within the screen";
        EXPECT_GT(Vivid(shot, counter), Area(counter) / 8) << "with its currency's picture";
    }
    const auto items = book->Items();
    ASSERT_EQ(items.size(), 2u);
    for (const auto* item : items) EXPECT_GT(Vivid(shot, Picture(item)), Area(Picture(item)) / 8);
}

}  // namespace
}  // namespace rewardtest

// The tile bubbles' provider: its three view assets, the shipped text bubble made under the given
// parent, and names or assets it cannot make logged rather than thrown into the tap that asked.
#include "home/bubbles/tile_bubble_provider.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/platform/coroutine_util.h"
#include "engine/content/content_catalogs.h"
#include "home/bubbles/team_bubble.h"
#include "home/bubbles/tests/tile_bubble_fixture.h"
#include "home/bubbles/text_bubble.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"

namespace ArtTile::ArtBubble::Bubble {
namespace {

using namespace tilebubble_testing;

class TileBubbleProviderTest : public TileBubbleTest {};

TEST_F(TileBubbleProviderTest, MapsItsThreeBubblesToTheirViewAssets) {
    const std::map<std::string, std::string> expected = {
        {"ArtAssetBubble", "Packages/art.tile/Assets/Prefab/ArtBubble/ArtAssetsBubble.prefab"},
        {"ArtAssetRewardTips", "Packages/art.tile/Assets/Prefab/ArtBubble/ArtAssetRewardTips.prefab"},
        {"ArtTextBubble", tilebubble_testing::kTextBubblePath}};
    // Compares the whole map, so an added, missing or changed entry fails. The team card is not
    // among these three; it is reached through the default provider below.
    EXPECT_EQ(BubblePrefabProvider().PrefabPaths(), expected);
    // The launch's default provider serves the text bubble and the team card from the same assets.
    Infrastructure::Bubble::DefaultPrefabBubbleProvider defaults;
    EXPECT_EQ(defaults.PathOf("ArtTextBubble"), tilebubble_testing::kTextBubblePath);
    EXPECT_EQ(defaults.PathOf("BubbleViewTeam"), tilebubble_testing::kTeamBubblePath);
}

TEST_F(TileBubbleProviderTest, MakesTheShippedTextBubbleUnderTheParent) {
    auto provider = FileProvider();
    // Asks the provider directly, without the manager, so the parent check shows that the provider
    // itself puts the bubble under the object it was given.
    auto* bubble = provider->CreateBubbleByName("ArtTextBubble", Frame());
    ASSERT_NE(dynamic_cast<ArtTextBubble*>(bubble), nullptr);
    EXPECT_EQ(bubble->GetTransform()->Parent(), Frame()->GetTransform());
    EXPECT_TRUE(bubble->Reuse());
    EXPECT_FLOAT_EQ(bubble->GetAutoHideSeconds(), 3);
}

TEST_F(TileBubbleProviderTest, AnUnknownNameIsLoggedAndMakesNothing) {
    auto provider = FileProvider();
    int loads = 0;
    // Counts loads and still passes them on, so a count of 0 means that the name was refused
    // before an asset was touched, not that loading failed.
    provider->SetLoader([&](const std::string& path, engine::GameObject* parent) {
        ++loads;
        return LoadShipped(path, parent);
    });
    const std::size_t children = Frame()->ChildCount();
    // A real bubble's name, but not one in this provider's map. It must return null, add no child
    // to the canvas and log a single fatal line.
    EXPECT_EQ(provider->CreateBubbleByName("BubbleViewTeam", Frame()), nullptr);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Frame()->ChildCount(), children);
    EXPECT_EQ(Fatals("no bubble view asset for the bubble name 'BubbleViewTeam'"), 1);
}

TEST_F(TileBubbleProviderTest, AnAssetThatIsNoBubbleIsLoggedAndRemoved) {
    auto provider = FileProvider();
    engine::GameObject* made = nullptr;
    // Loading succeeds here, but the object has no bubble component. The provider must return null
    // and also remove what the loader made, or a stray object would stay on the canvas.
    provider->SetLoader([&](const std::string&, engine::GameObject* parent) {
        return made = engine::GameObject::Create("plain", parent);
    });
    EXPECT_EQ(provider->CreateBubbleByName("ArtTextBubble", Frame()), nullptr);
    // A frame passes before the children are counted, leaving room for a removal that is carried
    // out at the end of the frame.
    engine.RunFrames(1);
    EXPECT_EQ(Fatals("has no bubble on its root"), 1);
    EXPECT_EQ(Frame()->ChildCount(), 0u) << "the plain object went again";

    // A loader that throws must end as a logged line and a null result, not as an exception in the
    // caller. The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    provider->SetLoader([](const std::string& path, engine::GameObject*) -> engine::GameObject* {
        throw std::runtime_error("the view asset '" + path + "' is in no catalog");
    });
    EXPECT_EQ(provider->CreateBubbleByName("ArtAssetBubble", Frame()), nullptr);
    EXPECT_EQ(Fatals("ArtAssetsBubble.prefab' could not be made"), 1);
}

TEST_F(TileBubbleProviderTest, ATapOnABubbleItCannotMakeShowsNothing) {
    auto& manager = Infrastructure::Bubble::BubbleManager::Instance();
    auto provider = FileProvider();
    // The third way to fail: the loader neither throws nor makes an object.
    provider->SetLoader([](const std::string&, engine::GameObject*) { return nullptr; });
    manager.RegisterPrefabPath("ArtTextBubble", provider);
    EXPECT_NO_THROW(manager.ShowBubble(
        std::make_shared<ArtCore::ArtTextBubbleParam>("hint", 0, 0, AnchorAt({0, 0}), nullptr, 0.35f)));
    // The manager shows a requested bubble on the next frame, so the failure appears only once
    // frames run. The single logged line after two frames shows that the failed request is not
    // tried again.
    engine.RunFrames(2);
    EXPECT_EQ(manager.Controller().CurrentBubble(), nullptr);
    EXPECT_EQ(Fatals("could not be made"), 1);
}

// The game's own path: the launch's providers make both bubbles from the shipped catalog.
class ShippedBubblesTest : public TileBubbleProviderTest {
protected:
    // Starts the real asset system, because this fixture's providers keep their own loaders.
    // Initialisation is a coroutine that moves on as the engine runs, so the constructor pumps
    // frames until the callback comes. The flag is set on an error too, so a failure is reported
    // at once instead of using up the limit of 600.
    ShippedBubblesTest() {
        bool ready = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        EXPECT_TRUE(engine.RunUntil([&ready] { return ready; }, 600));
    }
    // Clears the state that InitializeAsync set up, which the base class's singleton reset does
    // not name. It runs while the engine member still exists.
    ~ShippedBubblesTest() override {
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
    }
};

TEST_F(ShippedBubblesTest, AnInfoButtonOpensTheTextBubbleAndARankingRowTheTeamCard) {
    auto& manager = Infrastructure::Bubble::BubbleManager::Instance();
    // One provider for each name: the team card comes from the default provider, the text bubble
    // from the tile bubbles' own.
    manager.RegisterPrefabPath("BubbleViewTeam",
                               std::make_shared<Infrastructure::Bubble::DefaultPrefabBubbleProvider>());
    manager.RegisterPrefabPath("ArtTextBubble", std::make_shared<BubblePrefabProvider>());
    auto* info = AnchorAt({5.5f, 6});
    auto* displayer = info->GetGameObject()->AddComponent<ArtCore::ArtTextBubbleDisPlayer>();
    displayer->bubbleParent = info;
    displayer->ShowArtAssetBubble("Three equal tiles in the tray vanish");
    // One frame to show the bubble and one to measure its text; without the second the edge check
    // below would read an unfinished body.
    engine.RunFrames(2);
    auto* text = dynamic_cast<ArtTextBubble*>(manager.Controller().CurrentBubble());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->bubble->showText->GetText(), "Three equal tiles in the tray vanish");
    // The anchor at x = 5.5 is close to the right edge, so the body has to stop at 5.85 - 0.35 =
    // 5.5.
    EXPECT_LE(FrameRect(text->bubble.Get()).x + FrameRect(text->bubble.Get()).width,
              HalfWidth() - 0.35f + 1e-3f);

    // Left of 0 and below -4, so the card takes its up variant. It is asked for while the text
    // bubble is still current and must replace it; one frame is enough, as the card has no
    // measuring step to wait for.
    auto* row = AnchorAt({-4, -7});
    auto* teamDisplayer = row->GetGameObject()->AddComponent<ArtCore::ArtTeamBubbleDisPlayer>();
    teamDisplayer->bubbleParent = row;
    teamDisplayer->ShowArtTeamBubble("clan-7");
    engine.RunFrames(1);
    auto* team = dynamic_cast<BubbleViewTeam*>(manager.Controller().CurrentBubble());
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(team->upTipView->ActiveSelf()) << "a low anchor on the left opens the card above it";
}

}  // namespace
}  // namespace ArtTile::ArtBubble::Bubble

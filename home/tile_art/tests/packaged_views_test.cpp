// The packaged view assets of the event icon and of the lead's celebration: instantiated as the
// game does, their generated view classes bind the asset's targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/tile_art/art_activity_icon.h"
#include "home/tile_art/art_lead_ui.h"
#include "home/tile_art/tests/tile_art_fixture.h"
#include "home/tile_art/tile_art_components.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"

namespace {

using engine::GameObject;

// The reward mark's bubble opener belongs to the bubbles above this library.
class BubbleOpenerStub : public engine::Behaviour {};

// Loads the shipped assets and checks that the bindings made from them reach the named children.
// The constructor registers the component types and sets up a canvas, a raycaster and an event
// system; Instantiate places an asset under that canvas, and Tap sends pointer events at its
// centre. The tests write through the view's Scheme keys and read the result from children found
// by name, so renaming a child in an asset breaks them.
class PackagedViewsTest : public tileart_testing::TileArtTest {
protected:
    PackagedViewsTest() {
        // Has to be done before any asset is instantiated, since the view and its targets are
        // created from the registered types.
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtTile::RegisterTileArtComponents();
        // The setup function ignores the asset's fields, so the opener is present on the mark but
        // does nothing.
        engine::view::ComponentRegistry::Register<BubbleOpenerStub>(
            "RewardBubbleOpener", [](engine::Component&, const engine::view::ComponentFields&) {});
        screen = engine::ui::RectTransform::Create("Screen")->GetGameObject();
        screen->AddComponent<engine::ui::Canvas>();
        screen->AddComponent<engine::ui::GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    // The registry is static and would carry the stub and the other registrations over into the
    // next test.
    ~PackagedViewsTest() override { engine::view::ComponentRegistry::ResetForTests(); }

    // The view goes under the screen object because the canvas and raycaster there are what a tap
    // needs to find it. Two frames pass before it is handed out, so tests do not see it in its
    // very first state.
    GameObject* Instantiate(const std::string& address) {
        GameObject* view =
            engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / address)
                ->Instantiate(screen);
        Frames(2);
        return view;
    }
    // Presses and releases at the same point, the centre of the object's world rectangle, so that
    // it counts as a click and not a drag. Each half gets its own frame for the event system to
    // handle it.
    void Tap(GameObject* object) {
        const auto rect = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->WorldRect();
        const engine::ui::Vector2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
        events->InjectPointerDown(at);
        Frames(1);
        events->InjectPointerUp(at);
        Frames(1);
    }

    GameObject* screen = nullptr;
    engine::ui::EventSystem* events = nullptr;
};

TEST_F(PackagedViewsTest, TheEventIconShowsItsDataAndATapReportsIt) {
    using namespace ArtTile::ArtActivityIcon;
    GameObject* object = Instantiate("Packages/art.tile/Assets/Art/ActivityIconUIPrefab.view");
    auto* icon = object->GetComponent<ArtActivityIconUIPrefab>();
    ASSERT_NE(icon, nullptr) << "the asset makes the icon's view class";
    // A size of 1 shows that the asset's target was resolved into the binding list, before any
    // data is written.
    EXPECT_EQ(icon->activityTypePveSetActive.size(), 1u);
    EXPECT_EQ(icon->playCollectAnimationPlayCollectAnimation.size(), 1u);

    IconData d;
    d.Id = 17;
    d.StatusText = "Race";
    d.StatusUiType = IconData::StatusUiTypeOpen;
    d.RewardNumber = 250;
    d.ActivityType = IconData::ActivityTypePve;
    // The checks after this write run no frames, so the bindings must have updated the children
    // within the call.
    icon->Scheme().iconData.Set(nullptr, *icon->Data(), Logic::Object::Make<IconData>(d));
    EXPECT_EQ(object->FindChild("Status")->GetComponent<engine::ui::Text>()->GetText(), "Race");
    EXPECT_TRUE(object->FindChild("Status")->ActiveSelf());
    EXPECT_EQ(object->FindChild("Reward")->GetComponent<engine::ui::Text>()->GetText(), "250");
    EXPECT_TRUE(object->FindChild("Pve")->ActiveSelf());
    EXPECT_FALSE(object->FindChild("Pvp")->ActiveSelf());
    EXPECT_EQ(icon->GetIconData().Id, 17);

    std::vector<int> taps;
    icon->OnClickIcon().Add([&](const auto&, const Logic::Object& value) {
        // As gives null when the payload is not an IconData; recording -1 then makes the
        // comparison fail instead of dereferencing null.
        const IconData* data = value.As<IconData>();
        taps.push_back(data ? data->Id : -1);
    });
    // Goes the whole way through event system, raycaster and click handling, unlike a direct call
    // of ClickIcon. Exactly one report with Id 17 is expected.
    Tap(object);
    EXPECT_EQ(taps, std::vector<int>{17}) << "a tap reports the icon's data";
}

TEST_F(PackagedViewsTest, TheCelebrationShowsItsMarksAndRaisesTheEndOfTheLeadsFlight) {
    using namespace ArtLeadUi;
    GameObject* object = Instantiate("Packages/art.lead.ui/Assets/Art/CelebrateByLeadItemPrefab.view");
    auto* view = object->GetComponent<ArtCelebrateByLeadItemPrefab>();
    ASSERT_NE(view, nullptr) << "the asset makes the celebration's view class";
    ASSERT_TRUE(view->firstPassText);
    EXPECT_EQ(view->firstPassText->GetColor().a, 0) << "the first-pass text starts see-through";
    // The binding to the character must exist here, or the spineAppear write below would reach
    // nobody and no end would come.
    ASSERT_EQ(view->spineAppearPlaySpineAnim.size(), 1u);

    auto& data = *view->Data();
    view->Scheme().isFirstWin.Set(nullptr, data, Logic::Object(true));
    view->Scheme().isShowTapToContinue.Set(nullptr, data, Logic::Object(true));
    EXPECT_TRUE(object->FindChild("FirstWin")->ActiveSelf());
    EXPECT_TRUE(object->FindChild("TapToContinue")->ActiveSelf());

    int ends = 0;
    // Added before spineAppear is written, because the end may be raised at once and a later
    // handler would miss it.
    view->OnFlyCardItemEnd().Add([&](const auto&, const Logic::Object&) { ++ends; });
    // Without a skeleton the character leaves at once and reports it through the view's logic.
    view->Scheme().spineAppear.Set(nullptr, data, Logic::Object(false));
    Frames(2);
    EXPECT_EQ(ends, 1);
}

}  // namespace

// The reward slot view: what its RewardData shows through the bindings, which picture stays, the
// hooks, and a missing record.
#include "home/bubbles/reward_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/log_capture.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"

namespace ArtTile::ArtRewardView {
namespace {

using engine::GameObject;

// Builds a slot by hand, without a view asset, so that each binding target can be read directly.
// Tests call MakeView first; until then the node pointers are null.
class RewardViewTest : public ::testing::Test {
protected:
    // Clears the state UiLogic shares between tests. The body runs before the engine member is
    // destroyed, so the engine is still there for it.
    ~RewardViewTest() override { Logic::Ui::UiLogic::ResetForTests(); }

    static GameObject* Node(const std::string& name, GameObject* parent) {
        return engine::ui::RectTransform::Create(name, parent)->GetGameObject();
    }
    struct Picture {
        engine::ui::Image* image;
        ArtCore::ArtImageView* view;
    };
    static Picture MakePicture(const std::string& name, GameObject* parent) {
        auto* node = Node(name, parent);
        auto* image = node->AddComponent<engine::ui::Image>();
        // The picture starts with a sprite so that a later null proves the view cleared it, and a
        // sprite still there proves the view left it alone.
        image->SetSprite(engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(2, 2), name));
        return {image, node->AddComponent<ArtCore::ArtImageView>()};
    }

    // The view class is a parameter so that a test can put a subclass with its own hooks into the
    // same slot.
    template <class View = Art::ArtRewardViewPrefab>
    View* MakeView() {
        root = Node("slot", nullptr);
        // The slot stays inactive while its parts are added and wired, so the view does not start
        // with empty fields. It is switched on at the end and given one frame to start.
        root->SetActive(false);
        root->AddComponent<Logic::Ui::UiLogic>();
        auto* view = root->AddComponent<View>();
        prop = MakePicture("prop", root);
        box = MakePicture("box", root);
        content = Node("content", root)->AddComponent<engine::ui::Text>();
        red = Node("red", root);
        green = Node("green", root);
        // A picture is wired twice: the Image, whose sprite can be cleared, and the ArtImageView,
        // which receives the path. The other targets are lists, each with one entry here.
        view->propSprite = prop.image;
        view->boxSprite = box.image;
        view->propPathSetSrc = {prop.view};
        view->boxPathSetSrc = {box.view};
        view->propContentSetText = {content};
        view->redStateSetActive = {red};
        view->greenStateSetActive = {green};
        root->SetActive(true);
        engine.RunFrames(1);
        return view;
    }

    // BoxPath is left empty, which is what makes this a record for the prop picture.
    static Def::RewardData Coin() {
        Def::RewardData d;
        d.PropPath = "Art/Icons/coin.png";
        d.PropContent = "x50";
        d.ShowType = Def::RewardData::ShowTypeRed;
        return d;
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    GameObject* root = nullptr;
    Picture prop{}, box{};
    engine::ui::Text* content = nullptr;
    GameObject *red = nullptr, *green = nullptr;
};

// Only PropPath is filled, so the prop picture stays on while the box is switched off and also
// loses its sprite.
TEST_F(RewardViewTest, ACoinShowsItsPictureCountAndRedState) {
    auto* view = MakeView();
    const Def::RewardData coin = Coin();
    view->SetRewardData(&coin);
    EXPECT_EQ(content->GetText(), "x50");
    EXPECT_EQ(prop.view->Src(), "Art/Icons/coin.png");
    EXPECT_TRUE(prop.image->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(box.image->GetGameObject()->ActiveSelf());
    EXPECT_EQ(box.image->GetSprite(), nullptr) << "the box picture is cleared";
    EXPECT_TRUE(red->ActiveSelf());
    EXPECT_FALSE(green->ActiveSelf());
    EXPECT_EQ(view->GetRewardData().PropContent, "x50");

    // The second record goes to the same view, so red has to be switched off as well as green
    // switched on; a view that only switched things on would show both.
    Def::RewardData life;
    life.PropPath = "Art/Icons/life.png";
    life.PropContent = "30m";
    life.ShowType = Def::RewardData::ShowTypeGreen;
    view->SetRewardData(&life);
    EXPECT_FALSE(red->ActiveSelf());
    EXPECT_TRUE(green->ActiveSelf());
    EXPECT_EQ(content->GetText(), "30m");
}

TEST_F(RewardViewTest, ABoxShowsOnlyTheBoxPicture) {
    auto* view = MakeView();
    // Only the box path is set. The default show type lights neither tint and the default content
    // is empty, so the text must be written as empty and not left over.
    Def::RewardData chest;
    chest.BoxPath = "Art/Icons/box_902.png";
    view->SetRewardData(&chest);
    EXPECT_EQ(box.view->Src(), "Art/Icons/box_902.png");
    EXPECT_TRUE(box.image->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(prop.image->GetGameObject()->ActiveSelf());
    EXPECT_EQ(prop.image->GetSprite(), nullptr);
    EXPECT_FALSE(red->ActiveSelf());
    EXPECT_FALSE(green->ActiveSelf());
    EXPECT_EQ(content->GetText(), "");
}

TEST_F(RewardViewTest, NoRecordLeavesTheViewAsItWas) {
    auto* view = MakeView();
    const Def::RewardData coin = Coin();
    view->SetRewardData(&coin);
    // Null means no change, not an empty record: an empty one would blank the text, as the box
    // record does in the test above.
    view->SetRewardData(nullptr);
    EXPECT_EQ(content->GetText(), "x50");
    EXPECT_TRUE(prop.image->GetGameObject()->ActiveSelf());
    EXPECT_NE(prop.image->GetSprite(), nullptr);
}

// A slot that keeps its count text and counts the writes it was offered.
class FixedCountView : public Art::ArtRewardViewPrefab {
public:
    // Raised in the did hook, so it also counts writes that the will hook has refused.
    int offered = 0;
    std::string lastContext;

protected:
    // Returning false stops the write to the text. Only this binding is affected; the tints and
    // pictures have their own.
    bool OnWillPropContentSetText(const ArtCore::ContextPtr&, const std::string&) override { return false; }
    void OnDidPropContentSetText(const ArtCore::ContextPtr& context, const std::string&) override {
        ++offered;
        // The context may be null, in which case the name from the previous write is kept.
        if (context) lastContext = context->Name();
    }
};

TEST_F(RewardViewTest, AWillHookCanKeepTheTextAndTheDidHookStillRuns) {
    auto* view = MakeView<FixedCountView>();
    // Written straight to the text component, past the bindings, so any write by the view would
    // replace it.
    content->SetText("kept");
    // Starting the view in MakeView may already have run the hook, so the test compares against
    // this count and not against zero.
    const int before = view->offered;
    const Def::RewardData coin = Coin();
    view->SetRewardData(&coin);
    EXPECT_EQ(content->GetText(), "kept");
    EXPECT_EQ(view->offered, before + 1);
    EXPECT_EQ(view->lastContext, Art::ArtRewardViewPrefab::SetRewardDataContext);
    EXPECT_TRUE(red->ActiveSelf()) << "the other bindings go on";
}

// The packaged slot asset makes the view class and binds its own pictures, text and tints.
TEST(PackagedRewardView, TheShippedSlotShowsACoinAndThenABox) {
    corvane::testing::LogCapture log;
    engine::Engine engine;
    // The three registrations must come before the asset is instantiated, since its nodes name
    // components that are looked up in the registry.
    Logic::Ui::RegisterUiLogicComponents();
    ArtCore::RegisterArtViewComponents();
    RegisterRewardViewComponents();
    GameObject* slot =
        engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / "Packages" / "art.tile" /
                                      "Assets" / "Art" / "RewardViewPrefab.view")
            ->Instantiate(nullptr);
    engine.RunFrames(1);
    auto* view = slot->GetComponent<Art::ArtRewardViewPrefab>();
    ASSERT_NE(view, nullptr);
    Def::RewardData coin;
    coin.PropPath = "Art/Icons/coin.png";
    coin.PropContent = "x50";
    coin.ShowType = Def::RewardData::ShowTypeRed;
    view->SetRewardData(&coin);
    // The parts are found by their node names in the asset, so renaming a node there breaks these
    // checks even if the bindings still work.
    EXPECT_EQ(slot->FindChild("Content")->GetComponent<engine::ui::Text>()->GetText(), "x50");
    EXPECT_EQ(slot->FindChild("Prop")->GetComponent<ArtCore::ArtImageView>()->Src(), "Art/Icons/coin.png");
    EXPECT_TRUE(slot->FindChild("Red")->ActiveSelf());
    EXPECT_FALSE(slot->FindChild("Green")->ActiveSelf());
    EXPECT_FALSE(slot->FindChild("Box")->ActiveSelf());

    // Reuses the slot that has just shown the coin, so the prop picture and the red tint must be
    // taken back and not merely left unset.
    Def::RewardData chest;
    chest.BoxPath = "Art/Icons/box_902.png";
    view->SetRewardData(&chest);
    EXPECT_TRUE(slot->FindChild("Box")->ActiveSelf());
    EXPECT_FALSE(slot->FindChild("Prop")->ActiveSelf());
    EXPECT_FALSE(slot->FindChild("Red")->ActiveSelf());
    // The registrations are global and this test has no fixture to undo them, so they are cleared
    // here for the tests that follow.
    engine::view::ComponentRegistry::ResetForTests();
}

}  // namespace
}  // namespace ArtTile::ArtRewardView

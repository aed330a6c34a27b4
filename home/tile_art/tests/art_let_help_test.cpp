// The let-help coin offer's view package from its shipped view asset: the button text follows
// "btnText" and the two buttons raise their actions; a view that cannot open reaches the caller.
#include "home/tile_art/art_let_help.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/context.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/data/key_path.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"

namespace {

using ArtLetHelp::Art::ArtLetHelpCoinPopupUIPrefab;

// Instantiates the coin popup from its packaged asset and works it through its data keys and
// buttons. The constructor registers the component types, loads the asset and takes the view class
// from its root, and the tests then write "btnText" or listen to the action keys and press the
// buttons. The last test instead opens a view through the package's Open routine and waits for its
// callback.
class ArtLetHelpTest : public ::testing::Test {
protected:
    ArtLetHelpTest() {
        // The registrations come before the load because the asset's components are created from
        // registered types. The tests that use the view assert it first, so a type that was not
        // bound shows up there and not as a crash.
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtLetHelp::Art::RegisterArtLetHelp();
        root = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                             ArtLetHelp::Art::LetHelpCoinPopupUIAddress)
                   ->Instantiate(nullptr);
        view = root->GetComponent<ArtLetHelpCoinPopupUIPrefab>();
    }
    // Gives null when the panel, the child or its Button is missing, so a test has to check the
    // result before it presses.
    engine::ui::Button* ButtonNamed(const char* name) const {
        auto* panel = root->FindChild("Panel");
        auto* at = panel ? panel->FindChild(name) : nullptr;
        return at ? at->GetComponent<engine::ui::Button>() : nullptr;
    }

    // Members are initialised in declaration order and before the constructor's body, so the
    // engine already exists when the asset is instantiated, and it outlives the other members.
    engine::Engine engine;
    std::shared_ptr<Logic::Context> ctx =
        std::make_shared<Logic::Context>("test", Logic::Context::NewID(), "");
    engine::GameObject* root = nullptr;
    ArtLetHelpCoinPopupUIPrefab* view = nullptr;
};

TEST_F(ArtLetHelpTest, TheButtonTextFollowsItsKeyAtOnce) {
    ASSERT_TRUE(view);
    // No frame runs between this write and the checks, so the binding has to update the label
    // within the call. The second write shows that it keeps following the key.
    view->Data()->SetAndChange(ctx, Logic::Data::SplitKeys("btnText"), std::string("Buy 900"));
    EXPECT_EQ(view->BtnText(), "Buy 900");
    ASSERT_EQ(view->btnTextSetText.size(), 1u);
    EXPECT_EQ(view->btnTextSetText[0]->GetText(), "Buy 900");
    view->Data()->SetAndChange(ctx, Logic::Data::SplitKeys("btnText"), std::string("Buy 1200"));
    EXPECT_EQ(view->btnTextSetText[0]->GetText(), "Buy 1200");
}

TEST_F(ArtLetHelpTest, TheTwoButtonsRaiseTheirActions) {
    ASSERT_TRUE(view);
    std::vector<std::string> raised;
    view->UseState(
        [&raised](const ArtCore::ContextPtr&, ArtCore::IDataObserver&) { raised.push_back("buy"); },
        std::vector<std::string>{"actionOnBuyClick"});
    view->UseState(
        [&raised](const ArtCore::ContextPtr&, ArtCore::IDataObserver&) { raised.push_back("close"); },
        std::vector<std::string>{"actionOnCloseBtnClick"});
    ASSERT_TRUE(ButtonNamed("BuyButton") && ButtonNamed("CloseButton"));
    // Two presses before any frame has run must give two reports, not be merged into one; the
    // expected list also fixes their order against the close button.
    ButtonNamed("BuyButton")->onClick();
    ButtonNamed("BuyButton")->onClick();
    ButtonNamed("CloseButton")->onClick();
    engine.RunFrames(2);
    EXPECT_EQ(raised, (std::vector<std::string>{"buy", "buy", "close"}));
}

TEST_F(ArtLetHelpTest, AViewThatCannotOpenReachesTheCallerAsItsException) {
    bool answered = false;
    std::exception_ptr failure;
    auto open = ArtLetHelp::Art::Open::LetHelpCoinPopupUI(
        nullptr, {}, [&](ArtLetHelp::Gen::ILetHelpCoinPopupUIPrefab* opened, std::exception_ptr error) {
            answered = true;
            EXPECT_FALSE(opened);
            failure = std::move(error);
        });
    // A routine needs a component to run on. This one only serves as that host and is not the view
    // being opened.
    auto* host = engine::GameObject::Create("host")->AddComponent<ArtLetHelpCoinPopupUIPrefab>();
    host->StartRoutine(std::move(open));
    engine.RunFrames(5);
    // Checked apart from the failure, so that a callback that never came can be told from one that
    // came without an exception.
    EXPECT_TRUE(answered);
    EXPECT_TRUE(failure);
}

}  // namespace

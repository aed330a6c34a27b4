/*
 * Checks the manager that shows bubbles and tips as copies of two templates, covering requests
 * made before loading, while the templates are there, and after a failed load. Tests that need the
 * templates call Loaded() first; the others work without them on purpose. A Show call returns the
 * popup, or null when it has no template, and the checks read that popup's Param, items and place
 * under the parent. Destruction is followed through engine::Ref handles, which turn false when
 * their object is gone, so a handle has to be taken before the popup closes.
 */
#include "home/bubbles/assets_show_manager.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/view/view_asset.h"
#include "home/bubbles/assets_bubble_popup.h"
#include "home/bubbles/bubble_opener.h"
#include "home/bubbles/tests/assets_show_fixture.h"

namespace assetsshow_testing {
namespace {

using Corvane::Component::AssetsShowManager;
using Corvane::Home::Popup::Assets::AssetsPopupType;
using Corvane::Home::Popup::Assets::Bubble::AssetsBubblePopup;

// A load that answers at its first step.
engine::Routine Answer(std::exception_ptr error, AssetsShowManager::AssetResult result) {
    // The parameters are taken by value because a coroutine keeps them in its own frame, and the
    // caller's locals may be gone when the body runs. The asset passed on is null in both uses, so
    // only the error separates a failed load from an empty answer.
    result(std::move(error), nullptr);
    co_return;
}

class AssetsShowManagerTest : public AssetsShowTest {
protected:
    AssetsShowManager& Manager() { return *AssetsShowManager::Instance(); }
    // Init with the catalogs and wait for both templates.
    void Loaded() {
        Manager().Init();
        // ASSERT_TRUE leaves only this helper, so if the templates do not arrive in time the
        // calling test goes on and stops at its own assertion on the result.
        ASSERT_TRUE(engine.RunUntil(
            [this] { return Manager().HasBubbleTemplate() && Manager().HasTipTemplate(); }, 600));
    }
};

// Init is not called here, so neither template exists. The tip's callback must still run, and
// before ShowTip returns, as no frame is stepped before the count is read; a caller that waits for
// the tip to end would otherwise never continue.
TEST_F(AssetsShowManagerTest, RequestsBeforeTheTemplatesLoadShowNothingAndStillFinishTheTip) {
    auto* parent = Anchor({540, 960});
    int finished = 0;
    EXPECT_EQ(Manager().ShowTip(parent, Parse("100_50"), {0, 1.2f, 0}, [&finished] { ++finished; }), nullptr);
    EXPECT_EQ(finished, 1) << "at once";
    EXPECT_EQ(Manager().ShowBubble(parent, Parse("900|100_5")), nullptr);
    EXPECT_EQ(parent->GetGameObject()->ChildCount(), 0u);
}

TEST_F(AssetsShowManagerTest, EachBubbleIsItsOwnCopyDestroyedWhenItCloses) {
    Loaded();
    auto* parent = Anchor({300, 1400});
    // The two rewards differ in length on purpose: two items after the bar here and one in the
    // next call, so the item counts below show that the copies do not share their contents.
    auto* first = Manager().ShowBubble(parent, Parse("900|100_5;200_1"));
    auto* second = Manager().ShowBubble(parent, Parse("900|100_5"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->Param->PopupType, AssetsPopupType::AssetBubble);
    const auto at = WorldSpace::Position(parent);
    EXPECT_FLOAT_EQ(first->Param->InputPosition.x, at.x);
    EXPECT_FLOAT_EQ(first->Param->InputPosition.y, at.y);
    EXPECT_EQ(first->bubble->Items().size(), 2u);
    EXPECT_EQ(second->bubble->Items().size(), 1u);
    EXPECT_EQ(parent->GetGameObject()->ChildCount(), 2u);

    // The bubble component sits one level below the root of its copy, so the handle is taken on
    // the parent object. Watching the component's own object would not show whether the whole copy
    // goes.
    engine::Ref<engine::GameObject> firstCopy(first->GetGameObject()->Parent());
    engine::Ref<engine::GameObject> secondCopy(second->GetGameObject()->Parent());
    first->OnClickClose();
    engine.RunFrames(1);
    EXPECT_FALSE(firstCopy);
    ASSERT_TRUE(secondCopy) << "the other bubble stays";
    EXPECT_TRUE(second->GetGameObject()->ActiveInHierarchy());
}

TEST_F(AssetsShowManagerTest, ABubbleWithoutAParentPointsAtTheWorldOrigin) {
    Loaded();
    auto* popup = Manager().ShowBubble(nullptr, Parse("900|100_5"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->Param->InputPosition.x, 0);
    EXPECT_FLOAT_EQ(popup->Param->InputPosition.y, 0);
}

// The offset passed to ShowTip ends up as the local position of targetPos, so a y of 120 is read
// back unchanged.
TEST_F(AssetsShowManagerTest, ATipShowsAtItsPointAndFinishesOnceWhenItHides) {
    Loaded();
    auto* parent = Anchor({540, 960});
    int finished = 0;
    auto* tip = Manager().ShowTip(parent, Parse("100_50;200_1"), {0, 120, 0}, [&finished] { ++finished; });
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Param->PopupType, AssetsPopupType::AssetTip);
    EXPECT_EQ(tip->Items().size(), 2u);
    ASSERT_NE(tip->targetPos, nullptr);
    EXPECT_FLOAT_EQ(tip->targetPos->GetTransform()->localPosition.y, 120);
    // For a tip the component is on the root of the copy, unlike the bubble, so its own object is
    // the one to watch.
    engine::Ref<engine::GameObject> copy(tip->GetGameObject());
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(engine.RunUntil([&finished] { return finished > 0; }, 600));
    // Two further frames give a second callback the chance to show up; without them a count of 1
    // would only prove that the first one came.
    engine.RunFrames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(copy);
}

TEST_F(AssetsShowManagerTest, AnIconSetToTheSharedCopiesOpensOneAtItsAnchorPerTap) {
    Loaded();
    auto* icon = Anchor({800, 1500});
    icon->GetGameObject()->AddComponent<engine::ui::Image>();
    icon->GetGameObject()->AddComponent<engine::ui::Button>();
    auto* opener = icon->GetGameObject()->AddComponent<ArtTile::ArtBubble::Bubble::RewardBubbleOpener>();
    // With this flag set, the copy appears as a child of the icon, which is where the checks look
    // for it.
    opener->showManager = true;
    opener->SetReward("901|100_50;502_1");
    Tap({800, 1500});
    ASSERT_EQ(icon->GetGameObject()->ChildCount(), 1u);
    auto* popup = icon->GetGameObject()->Child(0)->GetComponentInChildren<AssetsBubblePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->Param->InputPosition.x, WorldSpace::Position(icon).x);

    opener->tips = true;
    opener->SetReward("100_50");
    // The bubble from the tap may still be a child of the icon, so only children with a tip
    // component are counted, and the result is compared as a difference.
    int before = 0;
    for (std::size_t i = 0; i < icon->GetGameObject()->ChildCount(); ++i)
        before +=
            icon->GetGameObject()->Child(i)->GetComponent<Corvane::Home::Popup::Assets::AssetsTipPopup>() !=
            nullptr;
    EXPECT_TRUE(opener->Open());
    int after = 0;
    for (std::size_t i = 0; i < icon->GetGameObject()->ChildCount(); ++i)
        after +=
            icon->GetGameObject()->Child(i)->GetComponent<Corvane::Home::Popup::Assets::AssetsTipPopup>() !=
            nullptr;
    EXPECT_EQ(after, before + 1);
}

TEST_F(AssetsShowManagerTest, ATemplateThatFailsToLoadIsLoggedOnceAndRequestsBehaveAsBeforeLoading) {
    int asked = 0;
    // The loader must be replaced before Init, which is what asks for the templates. The lambda
    // itself is not a coroutine: it counts the request and returns the one Answer makes, so its
    // captured reference is not needed once the body runs.
    Manager().SetLoader([&asked](std::string path, AssetsShowManager::AssetResult result) {
        ++asked;
        // The tip's load fails; the bubble's answers without an asset.
        std::exception_ptr error;
        if (path == AssetsShowManager::AssetsTipPath)
            error = std::make_exception_ptr(std::runtime_error("no such asset"));
        return Answer(std::move(error), std::move(result));
    });
    Manager().Init();
    engine.RunFrames(3);
    EXPECT_EQ(asked, 2);
    // The two failures take different ways, an exception for the tip and a null asset without an
    // error for the bubble, yet each has to end in one log line with its own path.
    EXPECT_EQ(Fatals(std::string("LoadGoFailed: ") + AssetsShowManager::AssetsTipPath, "UI", "P1"), 1);
    EXPECT_EQ(Fatals(std::string("LoadGoFailed: ") + AssetsShowManager::FlowerFestivalBubblePath, "UI", "P1"),
              1);
    int finished = 0;
    EXPECT_EQ(Manager().ShowTip(nullptr, Parse("100_50"), {}, [&finished] { ++finished; }), nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Manager().ShowBubble(nullptr, Parse("900|100_5")), nullptr);
}

}  // namespace
}  // namespace assetsshow_testing

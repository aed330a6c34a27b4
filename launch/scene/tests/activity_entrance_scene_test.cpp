// The activity entrance on the shipped home screen: feature-module icons placed in its slots by
// the entrance table, and the page-show flow flying their items in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/entrance/activity_entrance_view.h"
#include "launch/scene/tests/activity_entrance_support.h"

namespace {

using ArtTile::Outlet::ArtTileHomeActivityLocation;
using Corvane::Activity::Entrance::Ui::ActivityEntranceView;
using entrancescene::CollectPlugin;
using entrancescene::IconPlugin;

class ActivityEntranceSceneTest : public ::testing::Test,
                                  protected homescene::HeadlessScreen,
                                  public homescene::HomeSceneHarness,
                                  public entrancescene::EntrancePlugins {
protected:
    // The activity manager tells the entrance of the return home, as the launch installs it.
    ActivityEntranceSceneTest() : HomeSceneHarness(ownEngine) { UseGameActions(); }
    ActivityEntranceView* Entrance() {
        auto* object = Find("ActivityEntrance");
        return object ? object->GetComponent<ActivityEntranceView>() : nullptr;
    }
    engine::GameObject* SlotOf(std::int32_t id) {
        auto* icon = Find("Plugin" + std::to_string(id));
        return icon ? icon->Parent() : nullptr;
    }
    std::vector<float> delays;
};

TEST_F(ActivityEntranceSceneTest, TheHomeScreenPlacesTheEventIconsByTheEntranceTable) {
    // Rows: 95 top, 13 left, 96 top after 95; 96 is off (70 and 5 are the treasures' own icons).
    Plugin<IconPlugin>(13);
    auto* first = Plugin<IconPlugin>(95);
    Plugin<IconPlugin>(96)->enabled = false;
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* entrance = Entrance();
    ASSERT_TRUE(entrance);
    EXPECT_EQ(dynamic_cast<Corvane::Home::View::IHomeAnim*>(view->activityEntrance.Get()),
              static_cast<Corvane::Home::View::IHomeAnim*>(entrance));
    ASSERT_TRUE(SlotOf(95) && SlotOf(13));
    EXPECT_EQ(SlotOf(95)->Name(), "TopSlot1");
    EXPECT_EQ(SlotOf(13)->Name(), "LeftSlot1");
    EXPECT_EQ(SlotOf(96), Find("Parking"));
    EXPECT_EQ(ActivityEntranceView::TopActivityType(), 95);
    EXPECT_GT(first->updates, 0);

    // The plug-in switches its icon off: the entrance hears it and the top row empties.
    first->enabled = false;
    ASSERT_TRUE(first->handler);
    first->handler();
    EXPECT_EQ(SlotOf(95), Find("Parking"));
    EXPECT_FALSE(entrance->top->ActiveSelf());
    EXPECT_FLOAT_EQ(Corvane::Activity::Entrance::Ui::LocalPositionOf(entrance->left.Get()).y,
                    ActivityEntranceView::MoveUpPositionY);
    EXPECT_EQ(ActivityEntranceView::TopActivityType(), 95);
}

// A module relaunch destroys the plug-in's object: the entrance drops its icon at the next
// refresh instead of asking the freed plug-in.
TEST_F(ActivityEntranceSceneTest, APlugInGoneWithItsModuleObjectIsNoLongerAsked) {
    Plugin<IconPlugin>(13);
    Plugin<IconPlugin>(95);
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* entrance = Entrance();
    ASSERT_TRUE(entrance && SlotOf(13) && SlotOf(95));
    EXPECT_EQ(SlotOf(13)->Name(), "LeftSlot1");
    engine::Object::Destroy(objects.front());
    objects.erase(objects.begin());
    RunFor(0.1);
    entrance->UpdateByActivity(
        Corvane::ServerData::Requests::ActivityRelated::ActivityUpdateSource::BackToHome);
    RunFor(0.5);
    EXPECT_EQ(SlotOf(95)->Name(), "TopSlot1") << "the other icon stays";
    auto* left = Find("LeftSlot1");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetComponentsInChildren<engine::ui::Image>(false).size(), 0u)
        << "the gone icon's slot is empty";
}

TEST_F(ActivityEntranceSceneTest, ThePageShowFlowFliesTheItemsInOnceInPlayOrder) {
    auto* left = Plugin<CollectPlugin>(13);
    left->location = ArtTileHomeActivityLocation::Left;
    left->pending = 2;
    left->delays = &delays;
    auto* top = Plugin<CollectPlugin>(5);
    top->pending = 1;
    top->delays = &delays;
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    view->DoPageShowFlow();
    RunFor(3);
    // The top plug-in first; the left one its 0.5 s interval later.
    EXPECT_EQ(delays, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(top->pending, 0);
    EXPECT_EQ(left->pending, 0);
    EXPECT_EQ(MaskCount(), 0);
}

}  // namespace

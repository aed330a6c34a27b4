// The activity entrance on the shipped home screen: feature-module icons placed in its slots by
// the entrance table, and the page-show flow flying their items in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/core/activity_manager.h"
#include "activities/entrance/activity_entrance_view.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "home/flow/flow_chance_manager.h"
#include "home/outlet/art_tile_plugins.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/request.h"

namespace {

using ArtTile::Outlet::ArtTileHomeActivityLocation;
using Corvane::Activity::Entrance::Ui::ActivityEntranceView;

class IconPlugin final : public engine::Behaviour, public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    std::int32_t id = 0;
    bool enabled = true;
    std::int32_t ActivityId() const override { return id; }
    std::string Title() const override { return "Plugin" + std::to_string(id); }
    ArtTileHomeActivityLocation Location() const override { return ArtTileHomeActivityLocation::Left; }
    std::int32_t LocationIndex() const override { return 1; }
    bool ActivityEnabled() const override { return enabled; }
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override {
        auto* rect = engine::ui::RectTransform::Create("Icon", parent);
        rect->SetSizeDelta({1.8f, 1.8f});
        rect->GetGameObject()->AddComponent<engine::ui::Image>();
        onResult(rect->GetGameObject());
    }
    void UpdateGameObject(engine::GameObject*) override { ++updates; }
    std::function<void()> ActiveChangeHandler() const override { return handler; }
    void SetActiveChangeHandler(std::function<void()> h) override { handler = std::move(h); }
    std::function<void()> handler;
    int updates = 0;
};

class CollectPlugin final : public engine::Behaviour,
                            public ArtTile::Outlet::IArtTileHomeActivityCollectPlugin {
public:
    std::int32_t id = 0;
    ArtTileHomeActivityLocation location = ArtTileHomeActivityLocation::Top;
    std::int32_t pending = 0;
    std::vector<float>* delays = nullptr;
    std::int32_t ActivityId() const override { return id; }
    ArtTileHomeActivityLocation Location() const override { return location; }
    std::int32_t LocationIndex() const override { return 1; }
    float Interval() const override { return 0.5f; }
    engine::Routine Load(std::function<void()> finishCb) override {
        if (finishCb) finishCb();
        co_return;
    }
    engine::Routine Play(float delay, std::function<void()>) override {
        delays->push_back(delay);
        co_yield engine::WaitSeconds(delay + 0.2);
        pending = 0;
    }
    std::int32_t GetCollectNumber() override { return pending; }
};

class ActivityEntranceSceneTest : public ::testing::Test,
                                  protected homescene::HeadlessScreen,
                                  public homescene::HomeSceneHarness {
protected:
    // The activity manager tells the entrance of the return home, as the launch installs it.
    ActivityEntranceSceneTest() : HomeSceneHarness(ownEngine) {
        UseGameActions();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
    }
    ~ActivityEntranceSceneTest() override {
        Corvane::ServerData::Requests::ActivityRelated::IActivityUpdates::SetInstance(nullptr);
        Corvane::ServerData::Requests::ActivityRelated::IActivityQueries::SetInstance(nullptr);
        for (auto* object : plugins) engine::Object::Destroy(object);
        ownEngine.RunFrames(1);
        Corvane::Activities::ActivityZurHelper::ResetForTests();
    }
    template <class T>
    T* Plugin(std::int32_t id) {
        auto* object =
            engine::GameObject::Create("P" + std::to_string(id), Corvane::Assets::Bootstrap::RootObject());
        plugins.push_back(object);
        auto* plugin = object->AddComponent<T>();
        plugin->id = id;
        return plugin;
    }
    ActivityEntranceView* Entrance() {
        auto* object = Find("ActivityEntrance");
        return object ? object->GetComponent<ActivityEntranceView>() : nullptr;
    }
    engine::GameObject* SlotOf(std::int32_t id) {
        auto* icon = Find("Plugin" + std::to_string(id));
        return icon ? icon->Parent() : nullptr;
    }
    std::vector<engine::GameObject*> plugins;
    std::vector<float> delays;
};

TEST_F(ActivityEntranceSceneTest, TheHomeScreenPlacesTheEventIconsByTheEntranceTable) {
    // Rows: 51 top, 13 left, 96 top after 51; 96 is off.
    Plugin<IconPlugin>(13);
    auto* first = Plugin<IconPlugin>(51);
    Plugin<IconPlugin>(96)->enabled = false;
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* entrance = Entrance();
    ASSERT_TRUE(entrance);
    EXPECT_EQ(dynamic_cast<Corvane::Home::View::IHomeAnim*>(view->activityEntrance.Get()),
              static_cast<Corvane::Home::View::IHomeAnim*>(entrance));
    ASSERT_TRUE(SlotOf(51) && SlotOf(13));
    EXPECT_EQ(SlotOf(51)->Name(), "TopSlot1");
    EXPECT_EQ(SlotOf(13)->Name(), "LeftSlot1");
    EXPECT_EQ(SlotOf(96), Find("Parking"));
    EXPECT_EQ(ActivityEntranceView::TopActivityType(), 51);
    EXPECT_GT(first->updates, 0);

    // The plug-in switches its icon off: the entrance hears it and the top row empties.
    first->enabled = false;
    ASSERT_TRUE(first->handler);
    first->handler();
    EXPECT_EQ(SlotOf(51), Find("Parking"));
    EXPECT_FALSE(entrance->top->ActiveSelf());
    EXPECT_FLOAT_EQ(Corvane::Activity::Entrance::Ui::LocalPositionOf(entrance->left.Get()).y,
                    ActivityEntranceView::MoveUpPositionY);
    EXPECT_EQ(ActivityEntranceView::TopActivityType(), 51);
}

TEST_F(ActivityEntranceSceneTest, ThePageShowFlowFliesTheItemsInOnceInPlayOrder) {
    auto* left = Plugin<CollectPlugin>(13);
    left->location = ArtTileHomeActivityLocation::Left;
    left->pending = 2;
    left->delays = &delays;
    auto* top = Plugin<CollectPlugin>(51);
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

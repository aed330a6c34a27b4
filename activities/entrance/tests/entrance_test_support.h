/*
 * Supplies the fixture for entrance tests, along with client activities and icons whose answers a
 * test can set. AddIcon registers an activity and makes its icon, Build then assembles the whole
 * entrance around the icons added so far, and Place and ColumnY read back where things ended up.
 * Tables set through SetEntrance and SetExpand replace the text of the whole table. The registry
 * and the log manager are global, so the destructor clears both.
 */
#pragma once
// An entrance built by hand (a top row of three slots, two columns of six) over the activity
// test fixture, with test icons whose activities are client activities in the registry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/core/tests/activity_test_support.h"
#include "activities/entrance/activity_column_view.h"
#include "activities/entrance/activity_entrance_view.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/entrance/i_play_collect_anim.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "remote_config/account/acc_sys.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/animation/animation_script_steps.h"

namespace entrancetest {

using namespace Corvane::Activity::Entrance::Ui;
using Corvane::Activities::ActivityZurHelper;
using Corvane::Activity::ActivityViewFlowHelper;
using Corvane::ServerData::Requests::ActivityRelated::ActivityUpdateSource;

// Column names, types and a third row that carries no data; SetEntrance puts the test's rows of
// three integers straight after it, so each row has to end in its own line break.
inline constexpr const char* kEntranceHead = "ActivityType,Location,Priority\nint,int,int\n-,-,-\n";

// A client activity that is on from level 1.
class ClientSystem final : public Corvane::Activities::ISystemBase {
public:
    explicit ClientSystem(std::int32_t id) : id_(id) {}
    std::int32_t GetActivityId() const override { return id_; }
    std::optional<Corvane::Activities::ActivityBasicRawMeta> GetBasicRawMeta() const override {
        return basic;
    }
    void AddUpdateCallback(const Corvane::Activities::ClientUpdateCallback& c) override {
        callbacks.push_back(c);
    }
    void RemoveUpdateCallback(const Corvane::Activities::ClientUpdateCallback& c) override {
        // Removes every callback equal to the given one, so adding the same callback twice and
        // removing it once leaves none.
        std::erase(callbacks, c);
    }
    Corvane::Activities::ActivityBasicRawMeta basic{true, 1};
    // Public, so a test can see who is subscribed or call them to play an update.
    std::vector<Corvane::Activities::ClientUpdateCallback> callbacks;

private:
    std::int32_t id_;
};

// Keeps its system reachable, so a test can change the activity after it was registered.
class ClientScript final : public Corvane::Activities::IActivitySystemScript {
public:
    explicit ClientScript(std::int32_t id) : system(std::make_shared<ClientSystem>(id)) {}
    std::shared_ptr<Corvane::Activities::ISystemBase> GetSystemBase() override { return system; }
    std::shared_ptr<ClientSystem> system;
};

// Counts the calls the entrance makes and returns what the test put into its fields. Since it is
// both an icon and a collect animation player, one object can follow a whole collect, from the
// pending count to the end call.
class TestIcon final : public BaseActivityIconView,
                       public Corvane::Activity::Icons::Interface::IPlayCollectAnim {
public:
    bool enabled = true;
    bool ab = true;
    std::vector<ActivityUpdateSource> sources;
    int inits = 0, updates = 0, ends = 0;
    std::int32_t pending = 0;
    // With a time, each collect flies one item under the icon for that long, as the icons' fly-ins
    // do; else its group is empty.
    float flySeconds = -1;
    // The group built last, or null before the first collect.
    Corvane::AnimationScript::Base::AnimationScriptGroup* group = nullptr;

    void Init() override { ++inits; }
    void UpdateUi() override { ++updates; }
    bool IconEnabled() override { return enabled; }
    bool IconEnabledAb() override { return ab; }
    std::vector<ActivityUpdateSource> GetNeedUpdateSources() override { return sources; }

    std::int32_t GetCollectNum() override { return pending; }
    // The count passed in is ignored: one item flies whether 1 or 5 are pending. The item's wait
    // script stands for the flight, so the group lasts as long as flySeconds.
    Corvane::AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t) override {
        Corvane::AnimationScript::Base::AnimationScriptGroupBuilder builder(GetGameObject());
        // Zero still makes an item, one that waits no time; a negative value, as by default,
        // leaves the group empty.
        if (flySeconds >= 0) {
            auto* item = engine::ui::RectTransform::Create("FlyItem", GetGameObject())->GetGameObject();
            auto* fly = item->AddComponent<Corvane::AnimationScript::Component::AnimationScriptWait>();
            fly->timeOut = flySeconds;
            builder.AddAs(fly);
        }
        group = builder.BuildComplete();
        return group;
    }
    // Worked out from the icon's present place, so the order changes when the entrance moves the
    // icon.
    std::int32_t GetPlayOrder() override {
        return ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(activityEntranceLocation,
                                                                   activityEntranceIndex);
    }
    void OnEndCollectAnim() override {
        // Mirrors the real icons, where the end of the animation settles what was pending.
        pending = 0;
        ++ends;
    }
};

class EntranceTest : public activitytest::ActivityTest {
protected:
    EntranceTest() {
        // The recorder writes into logs through a pointer, which is why the destructor clears the
        // loggers before that member goes away.
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&logs));
        Launch();
    }
    ~EntranceTest() override {
        // Null when the test did not call Build. The extra frame lets the destruction finish while
        // the registry and the logger are still in place.
        if (root) {
            engine::Object::Destroy(root);
            engine.RunFrames(1);
        }
        ActivityZurHelper::ResetForTests();
        Basic::Log::LogManager::Instance().ClearLogger();
    }

    void SetEntrance(const std::string& rows) {
        tables->SetTableText("config_client_activity_entrance", kEntranceHead + rows);
    }
    void SetExpand(bool on) {
        const std::string value = on ? "true" : "false";
        std::string text =
            "Key,Value,U0_0,U1_0,U2_0,U0_2\n-,-,-,-,-,-\n-,-,-,-,-,-\nhome_activity_entrance_expand";
        // Same value in all five columns, so it holds whichever one is read.
        for (int i = 0; i < 5; ++i) text += "," + value;
        tables->SetTableText("config_client_game", text + "\n");
    }
    // An icon of a client activity, registered under its id.
    TestIcon* AddIcon(std::int32_t id) {
        auto script = std::make_unique<ClientScript>(id);
        ActivityZurHelper::RegisterSystem(script.get());
        // Moving the unique pointer leaves the script at its address, so the pointer just
        // registered stays valid. The map owns it from here on; a second icon with the same id
        // would destroy the first one's script.
        scripts[id] = std::move(script);
        auto* object =
            engine::ui::RectTransform::Create("Icon" + std::to_string(id), nullptr)->GetGameObject();
        auto* icon = object->AddComponent<TestIcon>();
        icon->activityType = id;
        // The icon enters the entrance when Build runs, so icons added after that are not part of
        // it.
        pendingIcons.push_back(icon);
        return icon;
    }

    static engine::GameObject* Node(const std::string& name, engine::GameObject* parent) {
        return engine::ui::RectTransform::Create(name, parent)->GetGameObject();
    }

    // Builds and wakes the entrance with the icons added so far.
    void Build() {
        root = Node("Entrance", nullptr);
        // Kept inactive while the view is wired up, so that it doesn't wake with its references
        // still empty.
        root->SetActive(false);
        auto* parking = Node("Parking", root);
        // Icons under this inactive node are hidden, which is what being parked means here.
        parking->SetActive(false);
        auto* topAni = Node("TopAni", root);
        auto* top = Node("Top", topAni);
        auto* leftAni = Node("LeftAni", root);
        auto* left = Node("Left", leftAni);
        auto* rightAni = Node("RightAni", root);
        auto* right = Node("Right", rightAni);
        view = root->AddComponent<ActivityEntranceView>();
        view->top = top;
        view->left = left;
        view->right = right;
        view->topAni = topAni;
        view->leftAni = leftAni;
        view->rightAni = rightAni;
        view->teamLeftBottom = Node("TeamLeft", root);
        view->teamRightBottom = Node("TeamRight", root);
        view->iconParentView = parking;
        // The slots are added in index order, since their place in the list is what the entrance
        // goes by.
        for (int k = 0; k < 3; ++k) view->topIconViews.emplace_back(Node("T" + std::to_string(k), top));
        for (int k = 0; k < 6; ++k) {
            view->leftIconViews.emplace_back(Node("L" + std::to_string(k), left));
            view->rightIconViews.emplace_back(Node("R" + std::to_string(k), right));
        }
        // Left before right, the same order as the two slot lists.
        view->columnViews.emplace_back(left->AddComponent<ActivityColumnView>());
        view->columnViews.emplace_back(right->AddComponent<ActivityColumnView>());
        // Each icon starts out parked, and the entrance has to place it by itself.
        for (auto* icon : pendingIcons) {
            icon->GetGameObject()->SetParent(parking);
            view->iconViews.emplace_back(icon);
        }
        // Comes last, because it wakes the view, which by now has all its nodes, slots and icons.
        root->SetActive(true);
    }

    static void BackToHome() { Run("back_to_home"); }
    // (location, index) of each icon, or (0, 0) for a parked one.
    std::pair<int, int> Place(TestIcon* icon) const {
        // The parent is looked at first, as a parked icon can still carry the location and index
        // of an earlier place.
        if (icon->GetGameObject()->Parent() == view->iconParentView.Get()) return {0, 0};
        return {static_cast<int>(icon->activityEntranceLocation), icon->activityEntranceIndex};
    }
    // Reads the left column, and needs Build to have run, as view is null before it.
    float ColumnY() const { return LocalPositionOf(view->left.Get()).y; }

    engine::GameObject* root = nullptr;
    ActivityEntranceView* view = nullptr;
    std::vector<TestIcon*> pendingIcons;
    std::map<std::int32_t, std::unique_ptr<ClientScript>> scripts;
    std::vector<corvane::testing::LoggedLine> logs;
};

}  // namespace entrancetest

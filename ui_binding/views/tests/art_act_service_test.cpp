#include "ui_binding/views/art_act_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui_binding/views/act_type.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using ArtConst::ActType;
using ArtConst::ActTypeName;
using ArtConst::ArtAnchorType;
using ArtConst::ArtAnchorTypeName;
using ArtCore::ActSource;
using ArtCore::IArtActService;

class ArtActServiceTest : public viewstest::ViewsTest {
protected:
    // Every "art.act" emitted on the boot.
    void Listen() {
        auto names = std::make_shared<std::vector<std::string>>();
        listener_ = Logic::Pb::EventCallback([names](const std::shared_ptr<Logic::Pb::IContext>&,
                                                     const std::string&, const Logic::Object& data) {
            const auto* fields = data.As<Logic::Dictionary>();
            names->push_back(fields ? Logic::Value::StringValue(fields->Get("actType")).value_or("") : "?");
        });
        boot->On(IArtActService::EventName, listener_);
        emitted_ = names;
    }
    std::shared_ptr<std::vector<std::string>> emitted_;
    Logic::Pb::EventCallback listener_;
};

TEST(ActTypeNames, FollowTheMemberNames) {
    EXPECT_EQ(ActTypeName::Count(), 141u);
    EXPECT_EQ(*ActTypeName::Get(ActType::None), "null");
    EXPECT_EQ(*ActTypeName::Get(ActType::DuzeVezuClickProgressEnd), "duze_vezu_click_progress_end");
    EXPECT_EQ(*ActTypeName::Get(ActType::TripleCoreplayItemClick2), "triple_coreplay_item_click_2");
    EXPECT_EQ(static_cast<int>(ActType::TripleMagnifier), 20029);
    EXPECT_EQ(ActTypeName::Get(static_cast<ActType>(10005)), nullptr);
    EXPECT_EQ(ArtAnchorTypeName::Count(), 32u);
    EXPECT_EQ(*ArtAnchorTypeName::Get(ArtAnchorType::ActivityIconStory9001), "activityIconStory9001");
    EXPECT_EQ(ArtAnchorTypeName::Get(static_cast<ArtAnchorType>(2)), nullptr);
}

TEST_F(ArtActServiceTest, ActsReachObserversOneFrameLaterInOrderAndFiltered) {
    Listen();
    auto service = IArtActService::Instance();
    auto all = service->On();
    auto clicks = service->On({ActType::ButtonClick, ActType::CommonPopupShow});
    std::vector<ActType> seenAll, seenClicks;
    boot->Post(all->Wait([&](ActType act) { seenAll.push_back(act); }));
    boot->Post(clicks->Wait([&](ActType act) { seenClicks.push_back(act); }));

    auto* holder = engine::GameObject::Create("button");
    auto* button = holder->AddComponent<engine::ui::Text>();
    IArtActService::Act(ActType::None, {}, ActSource(button));
    IArtActService::Act(ActType::ButtonClick, Logic::Object(1), ActSource(button));
    IArtActService::Act(ActType::TileHomeEnter, {}, ActSource(Logic::Object("plain")));
    IArtActService::Act(ActType::CommonPopupShow, Logic::Object(3), {});
    EXPECT_TRUE(seenAll.empty()) << "not in the frame of the act";
    EXPECT_EQ(*emitted_, (std::vector<std::string>{"button_click", "tile_home_enter", "common_popup_show"}));

    Frame();
    EXPECT_EQ(seenAll,
              (std::vector<ActType>{ActType::ButtonClick, ActType::TileHomeEnter, ActType::CommonPopupShow}));
    EXPECT_EQ(seenClicks, (std::vector<ActType>{ActType::ButtonClick, ActType::CommonPopupShow}));
    // The last act had no component: no behaviour, object or view, but its data stays.
    EXPECT_EQ(all->Behaviour(), nullptr);
    EXPECT_EQ(all->ViewObject(), nullptr);
    EXPECT_EQ(all->Prefab(), nullptr);
    EXPECT_EQ(Logic::Value::IntValue(all->Data()), 3);

    bool ended = false;
    all->Dispose();
    boot->Post([](std::shared_ptr<ArtCore::IArtActObserver> o, bool& done) -> engine::Routine {
        auto waiting = o->Wait({});
        co_yield std::move(waiting);
        done = true;
    }(all, ended));
    EXPECT_TRUE(ended);
    IArtActService::Act(ActType::ButtonClick, {}, {});
    Frame();
    EXPECT_EQ(seenAll.size(), 3u) << "a disposed observer hears nothing more";
}

TEST_F(ArtActServiceTest, AViewActsThroughItsAppsOwnServiceAndNextHandsOutItsSource) {
    auto own = std::make_shared<ArtCore::ArtActService>();
    auto app = std::make_shared<ArtCore::ArtApp>();
    app->SetService<IArtActService>(own);
    auto* plain = engine::GameObject::Create("plain");

    // A view of a package whose app has its own act service.
    struct OwnAppView : ArtCore::ArtPrefab {
        explicit OwnAppView(std::shared_ptr<ArtCore::IArtApp> a) : ArtPrefab(std::move(a)) {}
    };
    auto* other = engine::GameObject::Create("other");
    auto* otherView = other->AddComponent<OwnAppView>(app);
    ASSERT_EQ(IArtActService::Get(otherView), own);
    EXPECT_EQ(IArtActService::Get(plain), IArtActService::Instance());

    auto observer = own->On();
    ActType got = ActType::ButtonClick;
    boot->Post(observer->Next([&](ActType act) { got = act; }));
    ArtCore::ArtMonoBehaviour::Act(otherView, ActType::TileHomeCoinAdd, Logic::Object(5));
    Frame();
    EXPECT_EQ(got, ActType::TileHomeCoinAdd);
    EXPECT_EQ(observer->Behaviour(), otherView);
    EXPECT_EQ(observer->Prefab(), otherView);
    EXPECT_EQ(observer->ViewObject(), other);

    // Next after Dispose hands out the end marker.
    got = ActType::ButtonClick;
    boot->Post(observer->Next([&](ActType act) { got = act; }));
    observer->Dispose();
    Frame();
    EXPECT_EQ(got, ActType::None);
}

}  // namespace

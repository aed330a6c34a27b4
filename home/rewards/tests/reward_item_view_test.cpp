// How one reward item ends, by asset kind: moved to its target or faded in place, which burst
// plays, and the double buff's collect event just before the item reports its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "home/rewards/reward_views.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using ArtReward::Def::RewardData;
using ArtReward::View::RewardItemView;

// Both the bus listener and the end callback write to the one trace, so their order can be
// compared. The listener captures this, so it is removed in the destructor before the fixture goes
// away.
class RewardItemViewTest : public ::testing::Test {
protected:
    RewardItemViewTest() {
        callback_ = Basic::EventBus::EventCallback(
            [this](Basic::EventBus::EventParam*) { trace.push_back("event"); });
        Basic::EventBus::EventBus::AddListener(RewardItemView::AssetCollectAnimEnd, callback_);
    }
    ~RewardItemViewTest() override {
        Basic::EventBus::EventBus::RemoveListener(RewardItemView::AssetCollectAnimEnd, callback_);
    }

    // An item whose tweens are missing, so each step ends at once; the particles mark the burst.
    RewardItemView* Item(int asset) {
        auto* object = engine::GameObject::Create("Item");
        auto* item = object->AddComponent<RewardItemView>();
        auto particle = [object](const char* name) {
            return engine::GameObject::Create(name, object)->AddComponent<engine::fx::ParticleSystem>();
        };
        item->endCoinParticle = particle("coin");
        item->endLifeParticle = particle("life");
        item->endPropParticle = particle("prop");
        // Switched off before the item ends, so a particle found active afterwards was turned on
        // by the item itself.
        for (auto* p :
             {item->endCoinParticle.Get(), item->endLifeParticle.Get(), item->endPropParticle.Get()})
            p->GetGameObject()->SetActive(false);
        item->Init(RewardData{asset, nullptr}, {});
        return item;
    }
    // Looks in the order coin, life, prop and returns the first active one, so a second burst
    // playing at the same time would not show up here.
    static std::string Burst(RewardItemView& item) {
        for (auto* p : {item.endCoinParticle.Get(), item.endLifeParticle.Get(), item.endPropParticle.Get()})
            if (p->GetGameObject()->ActiveSelf()) return p->GetGameObject()->Name();
        return "none";
    }

    engine::Engine engine;
    std::vector<std::string> trace;

private:
    Basic::EventBus::EventCallback callback_;
};

TEST_F(RewardItemViewTest, EachKindEndsItsOwnWay) {
    struct Case {
        int asset;
        bool coinMoves;
        bool moved;
        const char* burst;
    };
    const engine::Vector3 target{40, 300, 0};
    // Asset 100 appears twice because coinMoves decides its ending: moved with a coin burst, or
    // left in place with none. 1002 stays put even with the flag set, while 201 and 502 move
    // without it.
    for (const Case& c : std::vector<Case>{{100, true, true, "coin"},
                                           {100, false, false, "none"},
                                           {1002, true, false, "none"},
                                           {201, false, true, "life"},
                                           {502, false, true, "prop"},
                                           {810, true, true, "prop"}}) {
        SCOPED_TRACE(std::to_string(c.asset) + (c.coinMoves ? " moving coins" : " still coins"));
        trace.clear();
        auto* item = Item(c.asset);
        item->EndAni(target, c.coinMoves, [this] { trace.push_back("done"); });
        const auto at = ArtCore::WorldSpace::Position(item->GetTransform());
        // Tested both ways: an item that fades in place must not be at the target either.
        EXPECT_EQ(at == target, c.moved);
        EXPECT_EQ(Burst(*item), c.burst);
        // For 810 the order counts as well: the collect event has to reach listeners before the
        // end callback runs.
        const std::vector<std::string> expected =
            c.asset == 810 ? std::vector<std::string>{"event", "done"} : std::vector<std::string>{"done"};
        EXPECT_EQ(trace, expected);
    }
}

// Hidden first, so the final check can pass only if AppearAni switches the object on. No callback
// is given, which must not stop that.
TEST_F(RewardItemViewTest, AppearingWithoutACallbackLeavesTheItemShown) {
    auto* item = Item(502);
    item->GetGameObject()->SetActive(false);
    item->AppearAni();
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
}

}  // namespace

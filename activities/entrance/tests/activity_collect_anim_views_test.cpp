/*
 * Checks the two views behind the collect fly-ins: one copies item templates into a group, the
 * other picks between two ready groups. The fixture gives the multi-item view two left templates
 * and a count text but nothing for the right side, and records in made which template each copy
 * came from.
 */
#include "activities/entrance/activity_collect_anim_views.h"

#include <gtest/gtest.h>

#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "entrance_test_support.h"
#include "ui_kit/animation/animation_script_group.h"

namespace entrancetest {
namespace {

using Corvane::AnimationScript::Base::AnimationScriptBase;

class CollectAnimViewsTest : public EntranceTest {
protected:
    CollectAnimViewsTest() {
        holder = Node("Holder", nullptr);
        view = Node("Fly", holder)->AddComponent<ActivityCollectMultiAnimView>();
        for (int t = 0; t < 2; ++t)
            view->leftAniList.emplace_back([this, t](engine::GameObject* parent, bool) {
                auto* copy = Node("Copy" + std::to_string(t), parent);
                copy->AddComponent<AnimationScriptBase>();
                Node(ActivityCollectMultiAnimView::CollectIcon, copy)
                    ->AddComponent<engine::ui::SpriteRenderer>();
                made.push_back(t);
                return copy;
            });
        view->leftTextAni = Node("Count", view->GetGameObject())->AddComponent<AnimationScriptBase>();
        view->leftText = Node("Text", view->GetGameObject())->AddComponent<engine::ui::Text>();
    }
    // Returns on the first renderer found under the step, as a copy has just one; -1 means none.
    static int OrderOf(AnimationScriptBase* step) {
        for (auto* r : step->GetGameObject()->GetComponentsInChildren<engine::ui::SpriteRenderer>(true))
            return r->SortingOrder();
        return -1;
    }
    engine::GameObject* holder = nullptr;
    ActivityCollectMultiAnimView* view = nullptr;
    std::vector<int> made;
};

TEST_F(CollectAnimViewsTest, FiveItemsTakeTheTemplatesInTurnAfterTheCountStep) {
    int starts = 0;
    auto* group = view->GetPlayAsg(ActivityEntranceLocation::Left, 5, [&starts] { ++starts; });
    ASSERT_TRUE(group);
    // Two templates serve five items: item k takes template k % 2, and with the count step in
    // front the group has six steps.
    EXPECT_EQ(made, (std::vector<int>{0, 1, 0, 1, 0}));
    ASSERT_EQ(group->asList.size(), 6u);
    EXPECT_EQ(group->asList[0].Get(), view->leftTextAni.Get());
    EXPECT_EQ(view->leftText->GetText(), "+5");
    // Starts at 1 to skip the count step, which has no sprite; each item must sort above the one
    // after it.
    for (std::size_t k = 1; k + 1 < group->asList.size(); ++k)
        EXPECT_GT(OrderOf(group->asList[k].Get()), OrderOf(group->asList[k + 1].Get())) << k;
    // Starting the first item, not the count step, runs the callback.
    group->asList[1]->OnStart();
    EXPECT_EQ(starts, 1);
}

TEST_F(CollectAnimViewsTest, OneItemOrAHiddenViewPlaysNoCountStepAndTheOtherSideNeedsItsOwnTemplates) {
    auto* one = view->GetPlayAsg(ActivityEntranceLocation::Left, 1, nullptr);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->asList.size(), 1u);
    // Hides the view through its parent, so its own active flag stays set.
    holder->SetActive(false);
    // Top is served from the left templates, the only ones filled; three items give three steps,
    // without the count.
    auto* hidden = view->GetPlayAsg(ActivityEntranceLocation::Top, 3, nullptr);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->asList.size(), 3u);
    // A side without templates and a count of zero both give null instead of an empty group.
    EXPECT_EQ(view->GetPlayAsg(ActivityEntranceLocation::Right, 3, nullptr), nullptr);
    EXPECT_EQ(view->GetPlayAsg(ActivityEntranceLocation::Left, 0, nullptr), nullptr);
}

TEST_F(CollectAnimViewsTest, ASingleFlyInComesFromTheOtherSideAndNeverForTheTopRow) {
    auto* single = Node("Single", nullptr)->AddComponent<ActivityCollectAnimView>();
    single->leftAsg = Node("L", single->GetGameObject())
                          ->AddComponent<Corvane::AnimationScript::Base::AnimationScriptGroup>();
    single->rightAsg = Node("R", single->GetGameObject())
                           ->AddComponent<Corvane::AnimationScript::Base::AnimationScriptGroup>();
    single->numText = Node("N", single->GetGameObject())->AddComponent<engine::ui::Text>();
    // The group is named for the side the items come from, so an icon on the right gets leftAsg
    // and one on the left gets rightAsg.
    EXPECT_EQ(single->GetPlayAsg(ActivityEntranceLocation::Right), single->leftAsg.Get());
    EXPECT_EQ(single->GetPlayAsg(ActivityEntranceLocation::Left), single->rightAsg.Get());
    EXPECT_EQ(single->GetPlayAsg(ActivityEntranceLocation::Top), nullptr);
    single->SetCollectNum(1);
    EXPECT_FALSE(single->numText->GetGameObject()->ActiveSelf());
    single->SetCollectNum(4);
    EXPECT_TRUE(single->numText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(single->numText->GetText(), "+4");
}

}  // namespace
}  // namespace entrancetest

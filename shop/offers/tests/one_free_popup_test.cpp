/*
 * Builds a one-free popup by hand from bare objects, buys, and measures on the game clock when
 * each reward bubble appears and when the close button takes taps again. A RecordingBubble,
 * registered under the name of the reward bubble, notes the time and text of each show. Frames
 * last 1/60 s, so times are compared with a tolerance of one and a half frames. Coroutines and
 * singletons are shared by the process and are therefore reset before the popup is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "shop/offers/art_iap_offer_popups.h"
#include "ui_kit/views/art_common_button.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace {

using ArtIAPCell::Art::ArtIapOneFreeUIPrefab;
using ArtIAPCell::View::ArtOneFreeRewardView;
using ArtIAPCell::View::RewardData;

// Records when each reward bubble was asked for, in game seconds.
class RecordingBubble final : public Infrastructure::Bubble::IBubble {
public:
    RecordingBubble() : root_(engine::GameObject::Create("Bubble")) {}
    bool IsWorldPointInBubble(engine::ui::Vector2) const override { return false; }
    // Ten seconds is longer than the two seconds the test watches, so hiding by timeout cannot
    // disturb the record.
    float GetAutoHideSeconds() const override { return 10; }
    engine::Transform* GetTransform() const override { return root_->GetTransform(); }
    Infrastructure::Bubble::BubbleParamPtr GetParam() const override { return nullptr; }
    bool CanShow() const override { return true; }
    void DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) override {
        shown.push_back(engine::Time::GameTime());
        // A param of another type adds a time but no text. The test compares both lists with six
        // entries each, so such a show would be noticed.
        if (auto* tips = dynamic_cast<const ArtCore::ArtAssetRewardTipsParam*>(param.get()))
            texts.push_back(tips->Reward);
    }
    void DoHide() override {}
    bool Reuse() const override { return true; }

    std::vector<double> shown;
    std::vector<std::string> texts;

private:
    engine::GameObject* root_;
};

RewardData Reward(std::int32_t type, std::int32_t count) {
    RewardData reward;
    reward.Type = type;
    reward.Info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
    reward.Info->Count = count;
    return reward;
}

// Builds one reward view with all the parts the popup fills. Cells and cellTips grow together, so
// the same index in both means the same object; adding to only one of them would pair a cell with
// the wrong tip.
ArtOneFreeRewardView* Copy(engine::GameObject* parent, const char* name) {
    auto* object = engine::ui::RectTransform::Create(name, parent)->GetGameObject();
    auto* view = object->AddComponent<ArtOneFreeRewardView>();
    view->assetRewardTipsDisPlayer = object->AddComponent<ArtCore::ArtAssetRewardTipsDisPlayer>();
    view->coinCount =
        engine::ui::RectTransform::Create("Coins", object)->GetGameObject()->AddComponent<engine::ui::Text>();
    for (int i = 0; i < 3; ++i) {
        auto* cell = engine::ui::RectTransform::Create("Cell", object)->GetGameObject();
        view->cells.emplace_back(cell->AddComponent<ArtCurrency::View::ArtCurrencyView>());
        view->cellTips.emplace_back(cell->AddComponent<ArtCore::ArtAssetRewardTipsDisPlayer>());
    }
    return view;
}

TEST(OneFreePopup, ABuyPlaysBothCopiesBubblesAndLocksTheCloseFor1_4Seconds) {
    RuvelCoroutine::ResetForTests();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    engine::Engine e;
    auto bubble = std::make_unique<RecordingBubble>();
    // The manager gets a plain pointer and the test keeps ownership, so the bubble must live until
    // the last tick below.
    Infrastructure::Bubble::BubbleManager::Instance().RegisterBubble("ArtAssetRewardTips", bubble.get());

    auto* root = engine::ui::RectTransform::Create("Popup")->GetGameObject();
    auto* popup = root->AddComponent<ArtIapOneFreeUIPrefab>();
    popup->freeView = Copy(root, "Free");
    popup->iapView = Copy(root, "Paid");
    auto* buy = engine::ui::RectTransform::Create("Buy", root)->GetGameObject();
    popup->purchaseButton = buy->AddComponent<ArtCore::ArtCommonButton>();
    auto* end = engine::ui::RectTransform::Create("End", root)->GetGameObject();
    popup->purchaseEndButton = end->AddComponent<ArtCore::ArtCommonButton>();
    popup->closeCollider =
        engine::ui::RectTransform::Create("Close", root)->GetGameObject()->AddComponent<engine::ui::Button>();

    const std::vector<RewardData> rewards{Reward(100, 3000), Reward(502, 1), Reward(503, 2)};
    // The rewards go in before the purchase state, since the bubbles shown after the purchase are
    // made from them. Both copies get the same list, hence 3000 coins in each.
    popup->SetRewardList(Logic::Object::Make<std::vector<RewardData>>(rewards));
    EXPECT_EQ(popup->freeView->coinCount->GetText(), "3000");
    EXPECT_EQ(popup->iapView->coinCount->GetText(), "3000");
    popup->SetPurchaseState(false);
    EXPECT_TRUE(buy->ActiveSelf());
    EXPECT_FALSE(end->ActiveSelf());
    // Gives a bubble started too early, by the reward list or by the unbought state, time to show
    // up before the check.
    e.RunFrames(30);
    EXPECT_TRUE(bubble->shown.empty()) << "no bubbles before the purchase";

    // Taken before the state changes, so that all times below count from the purchase and the
    // first bubble is due at 0.0.
    const double bought = engine::Time::GameTime();
    popup->SetPurchaseState(true);
    EXPECT_FALSE(buy->ActiveSelf());
    EXPECT_TRUE(end->ActiveSelf());
    // Stays -1 if the button never reopens, which fails the check at the end. A button that was
    // never locked fails it too, as the first frame would give about 0.017 s.
    double reopened = -1;
    // Ticks one frame at a time so that the button can be looked at after each. 120 frames make 2
    // s, enough to cover the last bubble at 0.9 s and the reopening at 1.4 s.
    for (int frame = 0; frame < 120; ++frame) {
        e.Tick(1 / 60.0);
        if (reopened < 0 && popup->closeCollider->Interactable())
            reopened = engine::Time::GameTime() - bought;
    }
    // Each copy shows its three bubbles 0.1 s apart, and the second copy starts 0.5 s after the
    // last bubble of the first: 0.2 + 0.5 = 0.7. The tolerance of 0.025 s is well under the 0.1 s
    // gap, so a bubble cannot pass for its neighbour.
    const std::vector<double> expected{0.0, 0.1, 0.2, 0.7, 0.8, 0.9};
    ASSERT_EQ(bubble->shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(bubble->shown[i] - bought, expected[i], 1.5 / 60) << "bubble " << i;
    // A text is the type and the count: Reward(502, 1) gives "502_1". Both copies hold the same
    // rewards, so this proves the order within a copy but not which copy plays first.
    EXPECT_EQ(bubble->texts,
              (std::vector<std::string>{"100_3000", "502_1", "503_2", "100_3000", "502_1", "503_2"}));
    EXPECT_NEAR(reopened, 1.4, 1.5 / 60) << "the close takes taps again after 1.4 s and not before";
    // Drops any coroutine still waiting before the engine and the bubble it might use are
    // destroyed.
    RuvelCoroutine::ResetForTests();
}

}  // namespace

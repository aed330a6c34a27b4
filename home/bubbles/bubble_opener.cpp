/*
 * Opens a reward bubble or tip when a button is clicked, or when code calls Open. Open picks the
 * anchor, then goes by one of two ways: through AssetsShowManager if `showManager` is set,
 * otherwise through the bubble manager with a parameter object. Either way `tips` chooses between
 * tip and contents, and an exception is logged and becomes false.
 */
#include "home/bubbles/bubble_opener.h"

#include <exception>
#include <memory>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "home/bubbles/assets_show_manager.h"
#include "state/rules/reward_helper.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace ArtTile::ArtBubble::Bubble {

// A button assigned beforehand wins over the one on this object. With neither, Open can still be
// called from code.
void RewardBubbleOpener::Awake() {
    if (!button) button = GetGameObject()->GetComponent<engine::ui::Button>();
    if (auto* b = button.Get()) {
        engine::Ref<RewardBubbleOpener> self(this);
        b->onClick.Add([self] {
            if (auto* opener = self.Get()) opener->Open();
        });
    }
}

bool RewardBubbleOpener::Open() {
    if (reward.empty()) return false;  // an icon whose reward is not known yet
    // Null without a button, or when the button's transform is not a RectTransform.
    auto* trigger = button ? dynamic_cast<engine::ui::RectTransform*>(button->GetTransform()) : nullptr;
    // The first that exists is taken: the given parent, the button's rectangle, this object's own
    // transform.
    engine::Transform* anchor = bubbleParent ? bubbleParent.Get() : (trigger ? trigger : GetTransform());
    if (showManager) return OpenThroughShowManager(anchor);
    Infrastructure::Bubble::BubbleParamPtr param;
    if (tips)
        param = std::make_shared<ArtCore::ArtAssetRewardTipsParam>(reward, baseSortingOrderIndex, anchor,
                                                                   trigger);
    else
        param = std::make_shared<ArtCore::ArtAssetBubbleParam>(reward, baseSortingOrderIndex, minPosY, anchor,
                                                               trigger, centerDistanceOffset);
    try {
        Infrastructure::Bubble::BubbleManager::Instance().ShowBubble(param);
        return true;
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal("ShowBubble fail " + param->BubbleName(), std::current_exception(),
                                         "Bubble", "P2");
        return false;
    }
}

bool RewardBubbleOpener::OpenThroughShowManager(engine::Transform* anchor) {
    try {
        auto* shows = Corvane::Component::AssetsShowManager::Instance();
        if (!shows) return false;
        // Parsed inside the try, so a reward string the parser throws on is logged like a failed
        // show.
        const auto parsed = Corvane::ServerData::Helper::RewardHelper::ParseReward(reward);
        // The tip rises above the icon.
        if (tips) return shows->ShowTip(anchor, parsed, {0, 1.2f, 0}, nullptr) != nullptr;
        return shows->ShowBubble(anchor, parsed) != nullptr;
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal("ShowBubble fail " + reward, std::current_exception(), "Bubble",
                                         "P2");
        return false;
    }
}

}  // namespace ArtTile::ArtBubble::Bubble

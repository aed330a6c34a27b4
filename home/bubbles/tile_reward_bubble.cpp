/*
 * Fills one reusable bubble with the items of a reward text, or with an error line when the text
 * does not parse. DoShow clears what the last show left, positions the view and passes the parsed
 * data to SetRewardView; DoHide deactivates the object and releases the same content. The hit test
 * works on the body's rectangle while the object is active.
 */
#include "home/bubbles/tile_reward_bubble.h"

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "launch/language/language_manager.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtTile::ArtBubble::Bubble {

bool ArtAssetBubble::IsWorldPointInBubble(engine::ui::Vector2 worldPoint) const {
    auto* view = bubble.Get();
    auto* image = view ? view->body.Get() : nullptr;
    auto* rect = image ? dynamic_cast<const engine::ui::RectTransform*>(image->GetTransform()) : nullptr;
    return rect && GetGameObject()->ActiveInHierarchy() && rect->ContainsScreenPoint(worldPoint);
}

void ArtAssetBubble::DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) {
    auto typed = std::dynamic_pointer_cast<const ArtCore::ArtAssetBubbleParam>(param);
    // A parameter of another type returns before anything is touched, so the current content and
    // GetParam's result stay.
    if (!typed) return;
    _param = typed;
    // An order of 0 lands one above the manager's base, an order of 4 five above it.
    if (auto* group = SortingGroup.Get())
        group->SetSortingOrder(Infrastructure::Bubble::BubbleManager::SortingOrder + typed->sortingOrder + 1);
    auto* view = bubble.Get();
    if (!view) return;
    view->Release();
    view->midPointY = typed->minPosY;
    view->centerDistanceYOffset = typed->centerDistanceOffset;
    if (auto* anchor = typed->BubbleParent())
        view->SetClickPointPosition(ArtCore::WorldSpace::Position(anchor));
    GetGameObject()->SetActive(true);
    const BubbleData data = RewardHelper::ParseReward(typed->Reward);
    // Set on every show that gets this far, so a readable reward clears the flag of an earlier
    // failed one.
    showsError_ = !data.Ok();
    if (!showsError_) {
        SetRewardView(data);
        return;
    }
    Basic::Log::LogManager::LogFatal("TryGetShowData fail " + typed->Reward, nullptr, "ArtAssetBubble", "P2");
    view->SetError(Basic::Language::LanguageManager::Instance().GetTextWithId(ErrorTextId,
                                                                              "This reward can't be shown"));
}

void ArtAssetBubble::DoHide() {
    GetGameObject()->SetActive(false);
    if (auto* view = bubble.Get()) view->Release();
}

void ArtAssetBubble::SetRewardView(const BubbleData& rewardData) {
    if (auto* view = bubble.Get()) view->SetReward(rewardData, rewardItem);
}

}  // namespace ArtTile::ArtBubble::Bubble

/*
 * Turns one call on a displayer into a bubble request. Each method packs its argument and the
 * displayer's current fields into the param type of its bubble, then hands it to ShowOrLog, which
 * passes it to the bubble manager.
 */
#include "ui_kit/widgets/bubble/bubble_displayers.h"

#include <exception>
#include <memory>

#include "core/log/log_manager.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace ArtCore {

using Infrastructure::Bubble::BubbleManager;

namespace {

// A bubble that cannot be made is the bubble's fault, not the tapped control's.
void ShowOrLog(const Infrastructure::Bubble::BubbleParamPtr& param) {
    // Catches what is thrown while the bubble is found or made, such as BubbleProviderMissing for
    // a name with no provider. The showing itself runs a frame later in the controller's routine,
    // outside this try.
    try {
        BubbleManager::Instance().ShowBubble(param);
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal("ShowBubble fail " + param->BubbleName(), std::current_exception(),
                                         "Bubble", "P2");
    }
}

}  // namespace

void ArtTextBubbleDisPlayer::ShowArtAssetBubble(const std::string& text) {
    ShowOrLog(std::make_shared<ArtTextBubbleParam>(text, baseSortingOrderIndex, minPosY, bubbleParent.Get(),
                                                   triggerBoxCollider2D.Get(), minEdgeDistance));
}

// The team bubble's param takes no sorting index and no minPosY, so this displayer has no such
// fields.
void ArtTeamBubbleDisPlayer::ShowArtTeamBubble(const std::string& teamId) {
    ShowOrLog(std::make_shared<ArtTeamBubbleParam>(teamId, bubbleParent.Get(), triggerBoxCollider2D.Get()));
}

void ArtAssetRewardTipsDisPlayer::ShowArtAssetBubble(const std::string& reward) {
    ShowOrLog(std::make_shared<ArtAssetRewardTipsParam>(reward, baseSortingOrderIndex, bubbleParent.Get(),
                                                        triggerBoxCollider2D.Get()));
}

void ArtAssetBubbleDisPlayer::ShowArtAssetBubble(const std::string& reward) {
    ShowOrLog(std::make_shared<ArtAssetBubbleParam>(reward, baseSortingOrderIndex, minPosY,
                                                    bubbleParent.Get(), triggerBoxCollider2D.Get(),
                                                    centerDistanceOffset));
}

}  // namespace ArtCore

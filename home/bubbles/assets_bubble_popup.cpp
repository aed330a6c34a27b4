/*
 * Turns a popup's reward parameters into the contents of its bubble body. Show stores the
 * parameters, lets TryGetShowData fill RewardData, and leaves the choice of style to
 * ChooseContents, which passes BodyData to the body directly or through a layout routine.
 * `layout_` holds that routine, so a later show or a close can stop it. The body is a Ref and may
 * be null, so it is checked before use.
 */
#include "home/bubbles/assets_bubble_popup.h"

#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "launch/language/language_manager.h"

namespace Corvane::Home::Popup::Assets::Bubble {

using ArtTile::ArtBubble::Bubble::BubbleData;
using ArtTile::ArtBubble::Bubble::RewardBubbleBodyView;

// Draws on RewardData, so it has to be called after TryGetShowData. A fresh CurrencyInfo is made
// per item, with nothing but the count filled in.
BubbleData AssetsBubblePopup::BodyData() const {
    BubbleData data;
    data.Type = RewardData.IsBoxReward() ? ArtTile::ArtBubble::Bubble::RewardType::Box
                                         : ArtTile::ArtBubble::Bubble::RewardType::Multi;
    const std::int32_t n = GetItemCount();
    for (std::int32_t i = 0; i < n; ++i) {
        const auto& item = RewardData.ItemDataList[static_cast<std::size_t>(i)];
        auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
        info->Count = item.Num;
        data.Assets.push_back({item.AssetId, std::move(info)});
    }
    return data;
}

void AssetsBubblePopup::Show(std::shared_ptr<AssetPopupParam> param) {
    Param = std::move(param);
    // Cleared before TryGetShowData, since that call may hide the popup and the check after it
    // must see this show's result, not the last one's.
    hidden_ = false;
    CanClick = false;
    GetGameObject()->SetActive(true);
    TryGetShowData();
    if (hidden_) return;
    if (auto* body = bubble.Get()) {
        // Earlier contents are released before the new point is set and the new ones are chosen.
        body->Release();
        body->SetClickPointPosition(Param ? Param->InputPosition : engine::Vector3{});
    }
    ChooseContents();
}

void AssetsBubblePopup::ChooseContents() {
    auto* body = bubble.Get();
    switch (RewardData.BubbleShowType) {
        case Data::BoxBubbleShowType::BubbleNoText:
            if (body) body->SetReward(BodyData(), rewardItem);
            return;
        case Data::BoxBubbleShowType::BubbleWithText: {
            if (!body) return;
            std::string desc = Basic::Language::LanguageManager::Instance().GetTextWithId(
                RewardData.BubbleDescLanguageId, "");
            // A show that comes before the last one laid out replaces it.
            if (layout_.Running()) body->StopRoutine(layout_);
            // The routine runs on the body and holds a Ref to it. The data and text are handed
            // over by value, so it does not depend on this popup's fields while it runs.
            layout_ = body->StartRoutine(RewardBubbleBodyView::SetRewardAndText(
                engine::Ref<RewardBubbleBodyView>(body), BodyData(), rewardItem, std::move(desc)));
            return;
        }
        default:
            Hide();
    }
}

void AssetsBubblePopup::SetTargetPos(engine::Vector3 point) {
    // The parameters are kept in step with the body, so they name the point the bubble now has.
    if (Param) Param->InputPosition = point;
    auto* body = bubble.Get();
    if (!body) return;
    body->SetClickPointPosition(point);
    // With no items yet there is nothing to lay out again; the stored point serves the coming
    // layout.
    if (!hidden_ && !body->Items().empty()) body->UpdateAll();
}

void AssetsBubblePopup::OnClickClose() {
    if (auto* body = bubble.Get()) {
        // Stopped before the release, or a layout still under way could go on filling a released
        // body.
        if (layout_.Running()) body->StopRoutine(layout_);
        body->Release();
    }
    Hide();
}

void RegisterAssetsBubblePopupComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<AssetsBubblePopup>(
        "AssetsBubblePopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<AssetsBubblePopup&>(c);
            popup.selfPopupType = AssetsPopupType::AssetBubble;
            popup.bubble = f.RefAs<RewardBubbleBodyView>("bubble");
            popup.rewardItem = ArtCore::ObjectTemplate::FromField(f, "rewardItem");
            if (auto* close = f.RefAs<engine::ui::Button>("closeButton")) {
                // The handler holds a Ref rather than the raw pointer, so a click after the popup
                // is destroyed does nothing.
                engine::Ref<AssetsBubblePopup> self = &popup;
                close->onClick.Add([self] {
                    if (self) self->OnClickClose();
                });
            }
        });
}

}  // namespace Corvane::Home::Popup::Assets::Bubble

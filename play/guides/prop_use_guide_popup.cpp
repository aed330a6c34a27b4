/*
 * Lifts objects above a guide popup and runs the booster popup built on that. GuideLift moves each
 * object under the popup one frame after it appears, remembers the old parent, and puts the object
 * back on Restore. The popup copies its input and hooks the target's tap at init, aims the bubble
 * before appearing, lifts afterwards, and undoes the lift and the hook as it closes.
 */
#include "play/guides/prop_use_guide_popup.h"

#include "engine/game_object.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "play/guides/beginner_guide_helper.h"
#include "play/guides/prop_use_guide.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::Guide {

using ServerData::Actions::AssetEnum;

void MoveKeepingPlace(engine::Transform* item, engine::GameObject* parent) {
    if (!item || !parent) return;
    // Read before the parent changes and written back after, since a child's own position is
    // relative to its parent.
    const auto world = ArtCore::WorldSpace::Position(item);
    item->GetGameObject()->SetParent(parent);
    ArtCore::WorldSpace::SetPosition(item, world);
}

void GuideLift::LiftLater(engine::Behaviour& popup, engine::Transform* target,
                          std::vector<engine::Transform*> items) {
    // A repeated call first puts back the earlier objects and cancels a waiting lift, so moved_
    // describes one lift at a time.
    Restore();
    // The routine reaches this object only through the shared cell. Restore and the destructor
    // null it, so a routine waking later finds null instead of a dangling pointer.
    pending_ = std::make_shared<GuideLift*>(this);
    std::vector<engine::Ref<engine::Transform>> refs(items.begin(), items.end());
    popup.StartRoutine(Lift(popup.GetGameObject(), pending_, target, std::move(refs)));
}

engine::Routine GuideLift::Lift(engine::Ref<engine::GameObject> popup, std::shared_ptr<GuideLift*> self,
                                engine::Ref<engine::Transform> target,
                                std::vector<engine::Ref<engine::Transform>> items) {
    co_yield engine::NextFrame;
    // Must come before `**self`: the popup or the lift may have gone during the frame's wait.
    if (!popup || !*self) co_return;
    GuideLift& lift = **self;
    lift.pending_.reset();
    auto move = [&lift, &popup](engine::Transform* item) {
        if (!item) return;
        // The old parent is recorded before the move replaces it.
        lift.moved_.emplace_back(item, item->GetGameObject()->Parent());
        MoveKeepingPlace(item, popup.Get());
        BeginnerGuideHelper::SetSortLayer(true, item);
    };
    move(target.Get());
    for (auto& item : items) move(item.Get());
}

void GuideLift::Restore() {
    if (pending_) *pending_ = nullptr;
    pending_.reset();
    for (auto& [item, parent] : moved_) {
        if (!item) continue;
        BeginnerGuideHelper::ResetSortLayer(item.Get());
        if (parent) MoveKeepingPlace(item.Get(), parent.Get());
    }
    moved_.clear();
}

std::int32_t PropUseGuidePopup::TextIdOf(AssetEnum asset) {
    switch (asset) {
        case AssetEnum::undo:
            return 201021;
        case AssetEnum::propeller:
            return 201022;
        case AssetEnum::magneto:
            return 201023;
        case AssetEnum::extra_space:
            return 201024;
        case AssetEnum::new_undo:
            return 103032;
        case AssetEnum::new_crane:
            return 103033;
        case AssetEnum::new_magnet:
            return 103034;
        case AssetEnum::new_shuffle:
            return 103035;
        default:
            return 0;
    }
}

void PropUseGuidePopup::OnInit() {
    if (auto* input = Param()) _guideUiInput = *input;
    _target = _guideUiInput.input.Target;
    // The tap handler holds a Ref, not `this`, and tests it before popping.
    engine::Ref<PropUseGuidePopup> self = this;
    BeginnerGuideHelper::SetEventTrigger(_target.Get(), [self] {
        if (self) Home::Popup::PopupManager::Instance().Pop(*self);
    });
}

void PropUseGuidePopup::WillAppear() {
    auto* target = _target.Get();
    auto* bubble = tips.Get();
    if (!target || !bubble) return;
    bubble->SetArrowPosition(ArtCore::WorldSpace::Position(target), GuideTips::WorldSize(target));
    // An id of 0 leaves the bubble's text as it was.
    if (const std::int32_t id = TextIdOf(_guideUiInput.assetEnum)) bubble->SetContentText(id);
}

void PropUseGuidePopup::DidAppear() {
    _lift.LiftLater(*this, _target.Get(), _guideUiInput.input.Items);
    if (auto* bubble = tips.Get()) bubble->PlayAnimation();
}

void PropUseGuidePopup::WillDisappear() {
    // Lowers the flag StartStrongGuide raised; otherwise no later guide could start.
    PropUseGuideControl::SetGuiding(false);
    if (auto* bubble = tips.Get()) bubble->StopAnimation();
    _lift.Restore();
}

void PropUseGuidePopup::OnFinish() {
    BeginnerGuideHelper::ResetEventTrigger(_target.Get());
}

}  // namespace Corvane::GamePlayer::Guide

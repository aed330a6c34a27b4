#include "activities/entrance/activity_icon_asset_view.h"

#include <exception>

#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Activity::Entrance::Ui {

void ActivityIconAssetView::Load() {
    if (loaded_) return;
    loaded_ = true;
    engine::GameObject* view = nullptr;
    try {
        view = ArtCore::ObjectTemplate::InstantiateFromCatalog(path, GetGameObject());
    } catch (...) {
        engine::Debug::LogWarning("ActivityIconAssetView " + path + ": " +
                                  engine::ExceptionMessage(std::current_exception()));
    }
    if (!view) return;
    ArtTile::Outlet::PlaceIconInSlot(*view, *GetGameObject());
    inner_ = view->GetComponentInChildren<BaseActivityIconView>(true);
    if (!inner_) {
        engine::Debug::LogWarning("ActivityIconAssetView " + path + ": no entrance icon in the view");
        return;
    }
    // The entrance finds icons by the place's type; the icon inside answers for the same event.
    inner_->activityType = activityType;
}

void ActivityIconAssetView::Init() {
    Load();
    if (inner_) inner_->Init();
}

void ActivityIconAssetView::UpdateUi() {
    if (inner_) inner_->UpdateUi();
}

bool ActivityIconAssetView::IconEnabled() {
    return inner_ && inner_->IconEnabled();
}

std::vector<ActivityUpdateSource> ActivityIconAssetView::GetNeedUpdateSources() {
    return inner_ ? inner_->GetNeedUpdateSources() : std::vector<ActivityUpdateSource>{};
}

}  // namespace Corvane::Activity::Entrance::Ui

#pragma once
// The home scene holds the town home's pass icon; the standard home screen's icon comes from its
// own view asset. This puts the standard one in the town icon's place: the same slot, the same
// entry of the entrance, so the entrance's fly-ins reach it. Test support only.
#include <algorithm>

#include "activities/entrance/activity_entrance_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_icon_view.h"
#include "engine/game_object.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/widgets/object_template.h"

namespace homescene {

inline constexpr const char* StandardDuzeVezuIconAsset =
    "Packages/art.activity.tile.pass/Assets/Art/DuzeVezuIcon.view";

inline Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconView* PlaceStandardDuzeVezuIcon(
    engine::GameObject* town, Corvane::Activity::Entrance::Ui::ActivityEntranceView* entrance) {
    using namespace Corvane::Activity::Systems::DuzeVezu::IconView;
    if (!town || !entrance) return nullptr;
    auto* object = ArtCore::ObjectTemplate::InstantiateFromCatalog(
        StandardDuzeVezuIconAsset, town->GetTransform()->Parent()->GetGameObject());
    if (!object) return nullptr;
    ArtCore::ArtViewExtend::SetLocalPosition(object->GetTransform(),
                                             ArtCore::ArtViewExtend::LocalPosition(town->GetTransform()));
    object->GetTransform()->localScale = town->GetTransform()->localScale;
    auto* icon = object->GetComponent<DuzeVezuIconView>();
    auto* townIcon = town->GetComponent<DuzeVezuIconBase>();
    if (!icon || !townIcon) return nullptr;
    icon->activityEntranceLocation = townIcon->activityEntranceLocation;
    icon->activityEntranceIndex = townIcon->activityEntranceIndex;
    std::replace(entrance->iconViews.begin(), entrance->iconViews.end(),
                 engine::Ref<Corvane::Activity::Entrance::Ui::BaseActivityIconView>(townIcon),
                 engine::Ref<Corvane::Activity::Entrance::Ui::BaseActivityIconView>(icon));
    town->SetActive(false);
    icon->Init();
    return icon;
}

}  // namespace homescene

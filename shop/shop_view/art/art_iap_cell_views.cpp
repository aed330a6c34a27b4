/*
 * Carries records from a cell into the views nested under it and switches the cells' decorations.
 * ForwardTag and ForwardBadge search the cell's children by type and call SetItemData on each
 * match, which ends in WriteItem. That search finds only the hand-written classes, so it depends
 * on RegisterArtIAPCellViews having registered them in place of the generated ones. The
 * card-holder cell works the other way round: a click reads its current record and asks the bubble
 * manager for the card bubble.
 */
#include "shop/shop_view/art/art_iap_cell_views.h"

#include <memory>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shop/shop_view/art/art_card_bubble.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"

namespace ArtIAPCell::Art {

namespace {

template <class View, class Record>
void WriteItem(View& view, const char* context, const Record& record) {
    // A destroyed view is skipped, and the record is dropped when the view has no data to write
    // into.
    if (view.IsDestroyed()) return;
    if (auto data = view.Data())
        view.Scheme().item.Set(ArtCore::ArtListBinding::NewContext(context), *data,
                               Logic::Object::Make<Record>(record));
}

// The views of type T under the cell.
template <class T>
std::vector<T*> Under(engine::GameObject& cell) {
    // The true argument takes in inactive children, which is how a badge that hid itself is found
    // again for its next record.
    return cell.GetComponentsInChildren<T>(true);
}

void SetActive(const engine::Ref<engine::ui::Image>& image, bool active) {
    if (auto* i = image.Get()) i->GetGameObject()->SetActive(active);
}

// Walks up from the image's own node and takes the nearest canvas; no image, or no canvas on the
// way, gives 0. The bubble adds one to this order.
int SortingOrderOf(engine::ui::Image* image) {
    for (auto* node = image ? image->GetTransform() : nullptr; node; node = node->Parent())
        if (auto* canvas = node->GetGameObject()->GetComponent<engine::ui::Canvas>())
            return canvas->SortingOrder();
    return 0;
}

}  // namespace

void ArtIAPTagViewPrefab::SetItemData(const std::optional<Def::IAPTagData>& tag) {
    // None writes nothing, so the tag's earlier record stays.
    if (tag) WriteItem(*this, SetItemDataContext, *tag);
}

void ArtIAPExtraRewardViewPrefab::SetItemData(const std::optional<Def::IAPExtraRewardData>& badge) {
    // A record without a look is the empty badge.
    const bool shown = badge && !badge->ShowType.empty();
    GetGameObject()->SetActive(shown);
    if (shown) WriteItem(*this, SetItemDataContext, *badge);
}

void ArtIAPRewardViewPrefab::SetItemData(const Def::IAPRewardData& item) {
    WriteItem(*this, SetItemDataContext, item);
}

void ForwardTag(engine::GameObject& cell, const Def::IAPTagData& tag) {
    for (auto* view : Under<ArtIAPTagViewPrefab>(cell)) view->SetItemData(tag);
}

// Records without a look are forwarded too, since receiving one is what makes the badge view hide
// itself.
void ForwardBadge(engine::GameObject& cell, const Def::IAPExtraRewardData& badge) {
    for (auto* view : Under<ArtIAPExtraRewardViewPrefab>(cell)) view->SetItemData(badge);
}

void ArtIAPDuzeVezuCellPrefab::SetShowType(const std::string& word) {
    // All four go off first because the cases share images: changing from RightBox to ExtraReward
    // keeps rightType but must drop rightType1. An unknown word leaves them all hidden.
    for (const auto* image : {&leftType, &rightType, &rightType1, &rightType2}) SetActive(*image, false);
    if (word == ShowTypeLeftBox) {
        SetActive(leftType, true);
    } else if (word == ShowTypeRightBox) {
        SetActive(rightType, true);
        SetActive(rightType1, true);
    } else if (word == ShowTypeExtraReward) {
        SetActive(rightType, true);
        SetActive(rightType2, true);
    }
}

void ArtIAPWeekendDealCellPrefab::SetShowType(const std::string& word) {
    // Each image follows its own comparison, so any other word hides both.
    SetActive(typeIcon, word == ShowTypePopcorn);
    SetActive(typeReward, word == ShowTypeExtraReward);
}

void ArtIAPCardHolderCellPrefab::Awake() {
    Gen::IAPCardHolderCellPrefab::Awake();
    onClickCardHolderInfo.Add(
        [self = engine::Ref<ArtIAPCardHolderCellPrefab>(this)](const auto&, const auto&) {
            if (self) self->OnClickIntro();
        });
}

void ArtIAPCardHolderCellPrefab::OnClickIntro() {
    // Read at click time, so the bubble matches the record the cell holds now. The collider is
    // null when there is no trigger or its transform is not a RectTransform; the bubble is
    // requested all the same, with CardHolderType as its book level.
    const Def::IAPCardHolderData record = CardData();
    auto* collider = trigger ? dynamic_cast<engine::ui::RectTransform*>(trigger->GetTransform()) : nullptr;
    Infrastructure::Bubble::BubbleManager::Instance().ShowBubble(
        std::make_shared<ArtCardBubbleParam>(collider, GetGameObject()->GetTransform(), record.CardHolderType,
                                             record.CardCount, SortingOrderOf(sprite.Get())));
}

void RegisterArtIAPCellViews() {
    Gen::IAPTagViewPrefab::Register<ArtIAPTagViewPrefab>();
    Gen::IAPBannerExtraRewardViewPrefab::Register<ArtIAPExtraRewardViewPrefab>();
    Gen::IAPRewardViewPrefab::Register<ArtIAPRewardViewPrefab>();
    // The coin view and coin cell have no subclass here, so their generated classes are registered
    // as they are.
    Gen::IAPCoinViewPrefab::Register();
    Gen::IAPCoinCellPrefab::Register();
    Gen::IAPNormalCellPrefab::Register<ArtIAPNormalCellPrefab>();
    Gen::IAPDuzeVezuCellPrefab::Register<ArtIAPDuzeVezuCellPrefab>();
    Gen::IAPWeekendDealCellPrefab::Register<ArtIAPWeekendDealCellPrefab>();
    Gen::IAPActivityStoryCellPrefab::Register<ArtIAPActivityStoryCellPrefab>();
    Gen::IAPCardHolderCellPrefab::Register<ArtIAPCardHolderCellPrefab>();
}

}  // namespace ArtIAPCell::Art

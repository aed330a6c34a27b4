/*
 * Builds and moves the row of offer cards that the popup shows. ArtEndlessRichesListView takes
 * items as loosely typed values from the popup's keys, unwraps them and makes one
 * ArtRichesItemView for each slot child of positionParent; each card fills itself with
 * ArtRewardView cells. `_richesItems` keeps the cards in slot order, and the claim animation
 * relies on an index there matching a slot. The calls are therefore expected as the row first,
 * then the standby item in the last slot, then the claim, which moves the cards down one slot and
 * drops the first. Taps go from card to list to `onItemClick`.
 */
#include "shop/offers/endless_riches/ui/art_endless_riches_views.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "home/currency/art_currency_view.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"

namespace ArtActivityEndlessRiches::View {

namespace {

// Anchors at the parent's two corners with no size delta make the rect follow the parent's size,
// so the highlight and the lock cover a card of whatever size.
engine::ui::RectTransform* Stretched(const std::string& name, engine::GameObject* parent) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// `raycast` decides whether the image takes taps. Only the image that carries a button should, or
// it would hold back taps meant for the card.
engine::ui::Image* Fill(engine::GameObject* object, engine::ui::Color color, bool raycast) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

// Gives null for a null object and also for one whose transform isn't a RectTransform, so callers
// have to test the result.
engine::ui::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

}  // namespace

void ArtRewardView::SetReward(std::string reward, std::int32_t type) {
    _reward = std::move(reward);
    _type = type;
}

// The answer depends on the type alone: 899 gives false, 900 gives true. The bubble itself needs
// an ArtAssetBubbleDisPlayer on the same object, which SetDataRewards adds to each cell.
bool ArtRewardView::BoxClick() {
    if (!IsRewardBox(_type)) return false;
    if (auto* bubble = GetComponent<ArtCore::ArtAssetBubbleDisPlayer>()) bubble->ShowArtAssetBubble(_reward);
    return true;
}

// Builds the whole card in code, with no asset. The parts are placed as shares of `size`: for 150
// by 200 the rewards get 150 by 120 at 30 above the middle, the title 150 by 50 at 72 below it.
// The card starts without an item, so SetItemData has to follow.
ArtRichesItemView* ArtRichesItemView::Create(engine::GameObject* parent, engine::ui::Vector2 size) {
    auto* root = engine::ui::RectTransform::Create("Card", parent);
    root->SetSizeDelta(size);
    auto* object = root->GetGameObject();
    Fill(object, {0.95f, 0.88f, 0.7f, 1}, true);
    auto* card = object->AddComponent<ArtRichesItemView>();
    // The effect transform is the card's own root, so SetScale shrinks the whole card with its
    // rewards, title and lock.
    card->effectTransform = engine::Ref<engine::Transform>(root);

    auto* light = Stretched("Highlight", object);
    Fill(light->GetGameObject(), {1, 0.8f, 0.2f, 1}, false);
    card->highlight = engine::Ref<engine::GameObject>(light->GetGameObject());

    auto* rewards = engine::ui::RectTransform::Create("Rewards", object);
    rewards->SetSizeDelta({size.x, size.y * 0.6f});
    rewards->SetAnchoredPosition({0, size.y * 0.15f});
    card->rewardParent = engine::Ref<engine::GameObject>(rewards->GetGameObject());

    auto* title = engine::ui::RectTransform::Create("Title", object);
    title->SetSizeDelta({size.x, size.y * 0.25f});
    title->SetAnchoredPosition({0, -size.y * 0.36f});
    auto* text = title->GetGameObject()->AddComponent<engine::ui::Text>();
    text->SetFontSize(26);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    card->btnTitle = engine::Ref<engine::ui::Text>(text);

    auto* lock = Stretched("Lock", object);
    // Lets taps through, so a locked card still gets them and ItemClick can count and forward
    // them.
    Fill(lock->GetGameObject(), {0.2f, 0.2f, 0.25f, 0.55f}, false);
    card->lockGameObject = engine::Ref<engine::GameObject>(lock->GetGameObject());

    auto* button = object->AddComponent<engine::ui::Button>();
    button->onClick.Add([self = engine::Ref<ArtRichesItemView>(card)] {
        if (self) self->ItemClick();
    });
    return card;
}

void ArtRichesItemView::SetItemUi(engine::ui::Vector2 position) {
    if (auto* rect = RectOf(GetGameObject())) rect->SetAnchoredPosition(position);
    GetGameObject()->SetActive(true);
}

// Order matters here: `_item` is stored before the reward cells are built, because SetDataRewards
// reads the reward text from it. A null item leaves the earlier name, cells and title in place.
void ArtRichesItemView::SetItemData(ItemDataPtr item) {
    _item = std::move(item);
    if (_item) GetGameObject()->SetName("Card" + _item->Id);
    if (_item) SetDataRewards(_item->Rewards);
    Refresh();
}

// Writes the flags into the record behind the pointer, not into a copy, so whoever else holds the
// same ItemDataPtr sees them too.
void ArtRichesItemView::UpdateItemData(bool isLock, bool isHighlight) {
    if (!_item) return;
    _item->IsLock = isLock;
    _item->IsHighlight = isHighlight;
    Refresh();
}

void ArtRichesItemView::Refresh() {
    if (!_item) return;
    if (btnTitle) btnTitle->SetText(_item->BtnTitle);
    if (lockGameObject) lockGameObject->SetActive(_item->IsLock);
    if (highlight) highlight->SetActive(_item->IsHighlight);
}

// Reads what is on screen and not `_item->IsLock`.
bool ArtRichesItemView::Locked() const {
    return lockGameObject && lockGameObject->ActiveSelf();
}

bool ArtRichesItemView::Highlighted() const {
    return highlight && highlight->ActiveSelf();
}

// Counts separators plus one: "a;b;c" gives 3 and an empty text 0. A closing ";" counts as one
// more part, so "a;" gives 2. PlayAnimation takes its extra wait from this number.
std::int32_t ArtRichesItemView::GetRewardCount() const {
    if (!_item || _item->Reward.empty()) return 0;
    std::int32_t parts = 1;
    for (char c : _item->Reward) parts += c == ';';
    return parts;
}

// Replaces all reward cells with a centred row. Three rewards make a width of 210 and cell centres
// at -70, 0 and 70. A single reward sits at 0, scaled by 0.7 to an effective 49.
void ArtRichesItemView::SetDataRewards(const std::vector<Def::RewardData>& rewards) {
    if (!rewardParent) return;
    auto* parent = rewardParent.Get();
    // Goes from the last child to the first, so the indices still to come stay valid whether a
    // destroyed child leaves the list at once or later.
    for (std::size_t i = parent->ChildCount(); i > 0; --i) engine::Object::Destroy(parent->Child(i - 1));
    const float scale = rewards.size() == 1 ? SingleRewardScale : 1.0f;
    const float width = static_cast<float>(rewards.size()) * CellSize;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto* cell = engine::ui::RectTransform::Create("Reward" + std::to_string(i), parent);
        cell->SetSizeDelta({CellSize, CellSize});
        cell->SetAnchoredPosition({-width / 2 + CellSize / 2 + static_cast<float>(i) * CellSize, 0});
        cell->localScale = {scale, scale, 1};
        auto* currency = cell->GetGameObject()->AddComponent<ArtCurrency::View::ArtCurrencyView>();
        currency->SetCurrencyViewType("NormalInfo");
        currency->SetCurrencyType(rewards[i].Type);
        currency->SetInfo(rewards[i].Info);
        auto* bubble = cell->GetGameObject()->AddComponent<ArtCore::ArtAssetBubbleDisPlayer>();
        bubble->triggerBoxCollider2D = engine::Ref<engine::ui::RectTransform>(cell);
        auto* reward = cell->GetGameObject()->AddComponent<ArtRewardView>();
        // Each cell gets the offer's whole reward text, so a tapped box shows all of the offer and
        // not just its own part.
        reward->SetReward(_item ? _item->Reward : std::string(), rewards[i].Type);
        if (ArtRewardView::IsRewardBox(rewards[i].Type)) {
            // The image is fully clear but takes raycasts, which gives the button an area to be
            // tapped without hiding the currency view.
            Fill(cell->GetGameObject(), {1, 1, 1, 0}, true);
            auto* button = cell->GetGameObject()->AddComponent<engine::ui::Button>();
            button->onClick.Add([self = engine::Ref<ArtRewardView>(reward)] {
                if (self) self->BoxClick();
            });
        }
    }
}

// The tap is forwarded in both cases, so the receiver has to decide what a locked item means. On
// an unlocked card the lock overlay is hidden at once, without touching the record.
void ArtRichesItemView::ItemClick() {
    if (_item && _item->IsLock) {
        ++_lockTaps;
    } else if (lockGameObject) {
        lockGameObject->SetActive(false);
    }
    if (onClick) onClick(_item);
}

void ArtRichesItemView::SetScale(float scale) {
    if (effectTransform) effectTransform->localScale = {scale, scale, 1};
}

// Places the card at its target in one step. The pace of the claim animation comes only from the
// waits in PlayAnimation.
void ArtRichesItemView::MoveAnimation(engine::ui::Vector2 position) {
    if (auto* rect = RectOf(GetGameObject())) rect->SetAnchoredPosition(position);
}

void ArtRichesItemView::ShowAnimation() {
    SetScale(1);
}

void ArtRichesItemView::HideAnimation() {
    SetScale(0);
}

void ArtRichesItemView::PlayRewardAnimation() {
    if (auto* tips = GetComponent<ArtCore::ArtAssetRewardTipsDisPlayer>())
        if (_item) tips->ShowArtAssetBubble(_item->Reward);
}

// A value of any other type is ignored and the row stays as it is; the two overloads below do the
// same.
void ArtEndlessRichesListView::SetRichesItems(const Logic::Object& items) {
    if (const auto* list = items.As<std::vector<ItemDataPtr>>()) SetRichesItems(*list);
}

void ArtEndlessRichesListView::SetStandbyRichesItem(const Logic::Object& item) {
    if (const auto* one = item.As<ItemDataPtr>()) SetStandbyRichesItem(*one);
}

void ArtEndlessRichesListView::ClaimRichItem(const Logic::Object& item) {
    if (const auto* one = item.As<ItemDataPtr>()) ClaimRichItem(*one);
}

void ArtEndlessRichesListView::SetRichesItems(const std::vector<ItemDataPtr>& items) {
    _richesItems.clear();
    // Items beyond the slots are dropped: nine items on seven slots make seven cards.
    for (std::size_t i = 0; i < items.size() && i < SlotCount(); ++i) CreateItemView(items[i], i);
    if (lineGameObject) lineGameObject->SetActive(true);
}

void ArtEndlessRichesListView::SetStandbyRichesItem(const ItemDataPtr& item) {
    if (SlotCount() == 0) return;
    // Puts the newcomer in the last slot at scale 0. It stays unseen until PlayAnimation calls
    // ShowAnimation on it.
    if (auto* card = CreateItemView(item, SlotCount() - 1)) card->SetScale(0);
}

// Only the front card can be claimed. An empty row, a front card without an item or a different Id
// starts nothing.
void ArtEndlessRichesListView::ClaimRichItem(const ItemDataPtr& item) {
    if (!item || _richesItems.empty() || !_richesItems.front()) return;
    const auto& first = _richesItems.front()->GetItemData();
    if (!first || first->Id != item->Id) return;
    StartRoutine(PlayAnimation(engine::Ref<ArtEndlessRichesListView>(this)));
}

// Appends the card to `_richesItems` whatever `slot` says, so callers must create cards in slot
// order. The card takes the slot's size, or 150 by 200 if the slot has no RectTransform. Returns
// null with no itemParent or a slot out of range.
ArtRichesItemView* ArtEndlessRichesListView::CreateItemView(const ItemDataPtr& item, std::size_t slot) {
    if (!itemParent || slot >= SlotCount()) return nullptr;
    engine::ui::Vector2 size{150, 200};
    if (auto* rect = RectOf(positionParent->Child(slot))) size = rect->SizeDelta();
    auto* card = ArtRichesItemView::Create(itemParent.Get(), size);
    card->onClick = [self = engine::Ref<ArtEndlessRichesListView>(this)](const ItemDataPtr& tapped) {
        if (self && self->onItemClick) self->onItemClick(tapped);
    };
    card->SetItemData(item);
    card->SetItemUi(SlotPosition(slot));
    _richesItems.push_back(engine::Ref<ArtRichesItemView>(card));
    return card;
}

std::size_t ArtEndlessRichesListView::SlotCount() const {
    return positionParent ? positionParent->ChildCount() : 0;
}

engine::ui::Vector2 ArtEndlessRichesListView::SlotPosition(std::size_t slot) const {
    if (slot >= SlotCount()) return {0, 0};
    auto* rect = RectOf(positionParent->Child(slot));
    return rect ? rect->AnchoredPosition() : engine::ui::Vector2{0, 0};
}

std::vector<ArtRichesItemView*> ArtEndlessRichesListView::Cards() const {
    std::vector<ArtRichesItemView*> cards;
    for (const auto& card : _richesItems)
        if (card) cards.push_back(card.Get());
    return cards;
}

// Walks the cards from front to back, with a wait after each. With seven cards, the default delays
// and a three-part reward it takes 1.0 s for the further parts, 0.5 s for the first card, five
// times 0.3 s for the middle ones and 0.5 s for the newcomer, 3.5 s in all. The list or a card can
// be destroyed during a wait, so both are held as Refs and tested again afterwards.
engine::Routine ArtEndlessRichesListView::PlayAnimation(engine::Ref<ArtEndlessRichesListView> self) {
    self->_animating = true;
    if (self->fullScreenMask) self->fullScreenMask->SetActive(true);
    const std::size_t last = self->SlotCount() - 1;
    for (std::size_t i = 0; self && i < self->_richesItems.size(); ++i) {
        auto card = self->_richesItems[i];
        if (!card) continue;
        float wait = self->aniDelay;
        if (i == 0) {
            card->PlayRewardAnimation();
            const auto parts = card->GetRewardCount();
            // One part is covered by the normal first delay; each further part adds another
            // firstAniDelay before the card disappears.
            if (parts > 1) {
                engine::WaitSeconds reward(self->firstAniDelay * static_cast<float>(parts - 1));
                co_yield std::move(reward);
                if (!self || !card) co_return;
            }
            card->HideAnimation();
            wait = self->firstAniDelay;
        } else if (i == 1) {
            // The second card becomes the front one, so it is unlocked and lit as it moves into
            // slot 0.
            card->UpdateItemData(false, true);
            card->MoveAnimation(self->SlotPosition(0));
        } else if (i == last) {
            card->ShowAnimation();
            card->MoveAnimation(self->SlotPosition(i - 1));
            wait = self->endAniDelay;
        } else {
            card->MoveAnimation(self->SlotPosition(i - 1));
        }
        engine::WaitSeconds step(wait);
        co_yield std::move(step);
    }
    if (!self) co_return;
    if (!self->_richesItems.empty()) {
        if (auto first = self->_richesItems.front()) engine::Object::Destroy(first->GetGameObject());
        // Without this the cards would stay one index ahead of their slots, and the next claim
        // would compare against the card already taken.
        self->_richesItems.erase(self->_richesItems.begin());
    }
    if (self->fullScreenMask) self->fullScreenMask->SetActive(false);
    self->_animating = false;
}

void RegisterEndlessRichesViewComponents() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ArtEndlessRichesListView>(
        "ArtEndlessRichesListView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtEndlessRichesListView&>(c);
            // The member's present value is passed as the fallback, so an asset without the field
            // keeps the default from the class.
            view.firstAniDelay = static_cast<float>(f.Number("firstAniDelay", view.firstAniDelay));
            view.aniDelay = static_cast<float>(f.Number("aniDelay", view.aniDelay));
            view.endAniDelay = static_cast<float>(f.Number("endAniDelay", view.endAniDelay));
            view.positionParent = engine::Ref<engine::GameObject>(f.RefObject("positionParent"));
            view.itemParent = engine::Ref<engine::GameObject>(f.RefObject("itemParent"));
            view.fullScreenMask = engine::Ref<engine::GameObject>(f.RefObject("fullScreenMask"));
            view.lineGameObject = engine::Ref<engine::GameObject>(f.RefObject("lineGameObject"));
        });
}

}  // namespace ArtActivityEndlessRiches::View

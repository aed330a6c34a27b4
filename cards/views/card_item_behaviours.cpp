/*
 * Carries card and book records into the views that show them and carries taps back to the card
 * logic. BindData and SetItemData write a record at "item" of a view's data tree, and Card and
 * Book read it back from there. A feeder and its face refer to each other: the feeder fills the
 * face, and the face sends its tap to the feeder, which reports the card last given to SetData.
 * The intro view of a book's page drives both paths for each slot, so a filled slot both shows its
 * card and can report it. The registration functions tie these classes to the names and fields
 * that the view assets use.
 */
#include "cards/views/card_item_behaviours.h"

#include <algorithm>
#include <exception>

#include "cards/views/art_card_item_prefabs.h"
#include "content/Catalog/Packages/art.card.collection/Assets/Art/card_pack_item_prefab_prefab.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "ui_binding/views/art_key.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtCardCollection::View {

namespace {

// The place in a view's data tree that holds its card or book. The face and book classes further
// down read with a key of their own, and both must name the same place.
const ArtCore::ArtKey<Logic::Object> kItem{"item"};

// The engine has no cloning: a star is a new box with the sample's place, size and look.
engine::GameObject* CopyOf(engine::GameObject* sample, engine::ui::Vector2 offset) {
    auto* from = sample->GetComponent<engine::ui::RectTransform>();
    // The copy is a sibling of the sample, so the anchors and position copied below are measured
    // against the same parent.
    auto* copy = engine::ui::RectTransform::Create(sample->Name(), sample->Parent());
    if (from) {
        copy->SetAnchorMin(from->AnchorMin());
        copy->SetAnchorMax(from->AnchorMax());
        copy->SetPivot(from->Pivot());
        copy->SetSizeDelta(from->SizeDelta());
        const auto at = from->AnchoredPosition();
        copy->SetAnchoredPosition({at.x + offset.x, at.y + offset.y});
    }
    // A sample without an image still gives a copy, placed but with nothing to draw.
    if (auto* look = sample->GetComponent<engine::ui::Image>()) {
        auto* image = copy->GetGameObject()->AddComponent<engine::ui::Image>();
        image->SetSprite(look->GetSprite());
        image->SetColor(look->GetColor());
        // A star takes no pointer hits, so it cannot catch a tap meant for the card beneath it.
        image->SetRaycastTarget(false);
    }
    return copy->GetGameObject();
}

}  // namespace

std::vector<float> StarOffsets(int level, float interval) {
    std::vector<float> out;
    for (int i = 1; i <= level; ++i) out.push_back((static_cast<float>(i) - (level + 1) / 2.0f) * interval);
    return out;
}

// ---- ArtCardStarLevelView

void ArtCardStarLevelView::SetLevel(const std::int32_t& level) {
    // The old stars go before the sample is tested, so a level set without a sample leaves none
    // behind.
    ClearAllCopy();
    if (!sample) return;
    // The sample is only a pattern and stays hidden. Level 1 shows a copy on the sample's place,
    // not the sample itself.
    sample->SetActive(false);
    for (float x : StarOffsets(level, interval)) {
        engine::GameObject* copy = CopyOf(sample.Get(), {x, 0});
        copy->SetActive(true);
        _copyGoList.emplace_back(copy);
    }
}

void ArtCardStarLevelView::ClearAllCopy() {
    // A copy may already have gone with its parent, so each reference is tested first. The list is
    // emptied either way, and a second call finds nothing to do.
    for (auto& copy : _copyGoList)
        if (copy) engine::Object::Destroy(copy.Get());
    _copyGoList.clear();
}

// ---- ArtCardIdDebugView

void ArtCardIdDebugView::Start() {
    // Applies the switch even if no id is ever set, so a label left visible in the asset does not
    // stay on screen.
    Show();
}

void ArtCardIdDebugView::SetId(const std::int32_t& id) {
    if (idText) idText->SetText(std::to_string(id));
    Show();
}

void ArtCardIdDebugView::Show() {
    if (idText) idText->GetGameObject()->SetActive(NeedShowId);
}

// ---- ArtCardBookItemView

void ArtCardBookItemView::SetState(const std::string& state) {
    const auto show = [](const engine::Ref<engine::GameObject>& object, bool on) {
        if (object) object->SetActive(on);
    };
    // Each object is switched on or off at every call, so nothing of the former state stays when
    // the same view takes another book.
    show(completedGo, state == Def::CardBookUiData::CardBookStateCompleted);
    show(openGo, state == Def::CardBookUiData::CardBookStateOpen);
    show(progressGo, state == Def::CardBookUiData::CardBookStateInProgress);
    show(lockGo, state == Def::CardBookUiData::CardBookStateLock);
    show(defaultBook, state != Def::CardBookUiData::CardBookStateLock);
    show(lockBook, state == Def::CardBookUiData::CardBookStateLock);
}

// ---- ArtCardItemView

void ArtCardItemView::Awake() {
    engine::Behaviour::Awake();
    // Two cases end here. A face set by the asset only needs its link back to this feeder; with no
    // face and no template there is nothing to make, Face stays null and BindData does nothing.
    if (cardItemView || cardTemplate.empty()) {
        if (cardItemView) cardItemView->extraItemView = engine::Ref<ArtCardItemView>(this);
        return;
    }
    try {
        engine::GameObject* made =
            ArtCore::ObjectTemplate::InstantiateFromCatalog(cardTemplate, GetGameObject());
        auto* face = made ? made->GetComponent<Art::ArtCardItemViewPrefab>() : nullptr;
        if (!face) {
            // An object without the expected view could never be fed, so it is removed instead of
            // staying on screen.
            if (made) engine::Object::Destroy(made);
            engine::Debug::LogError("card face " + cardTemplate + " holds no card view");
            return;
        }
        // The face keeps its own proportions inside the place it is given.
        auto* place = GetGameObject()->GetComponent<engine::ui::RectTransform>();
        auto* rect = made->GetComponent<engine::ui::RectTransform>();
        if (place && rect && rect->SizeDelta().x > 0 && rect->SizeDelta().y > 0) {
            const auto room = place->Size();
            // The smaller ratio keeps the whole face inside: a 200 by 300 face in a 100 by 120
            // place gets min(0.5, 0.4) = 0.4 and shows as 80 by 120.
            const float scale = std::min(room.x / rect->SizeDelta().x, room.y / rect->SizeDelta().y);
            // A place without a size would give scale 0 and make the face vanish, so the face then
            // keeps its own scale.
            if (scale > 0) rect->localScale = engine::Vector3{scale, scale, 1};
        }
        cardItemView = face;
        face->extraItemView = engine::Ref<ArtCardItemView>(this);
    } catch (...) {
        // The failure ends here: the feeder stays without a face, and BindListData passes over
        // such a slot.
        engine::Debug::LogError("card face " + cardTemplate +
                                " not made: " + engine::ExceptionMessage(std::current_exception()));
    }
}

Art::ArtCardItemViewPrefab* ArtCardItemView::Face() const {
    return cardItemView.Get();
}

void ArtCardItemView::BindData(const Logic::Object& card) {
    if (!cardItemView) return;
    // The write goes through the face's own logic. Without that logic or its data the card is
    // dropped, not kept for later.
    auto* logic = Logic::Ui::UiLogic::GetUiLogic(cardItemView->GetGameObject());
    if (!logic || !logic->Data()) return;
    kItem.Set(logic->NewContext("ArtCardItemView.BindData"), *logic->Data(), card);
}

void ArtCardItemView::OnClickForPopup() {
    // The reported card comes from SetData, not from "item". A feeder filled by BindData alone has
    // no card here, and its tap reports nothing.
    if (!uiLogic || !_data) return;
    uiLogic->OnAction("actionOnClickCardItem?id=" + std::to_string(_data->CardId));
}

// ---- ArtCardBookIntroView

void ArtCardBookIntroView::Awake() {
    // A view that is already set wins; otherwise it is looked up on the object named by the asset.
    if (!bookView && bookObject) bookView = bookObject->GetComponent<Art::ArtCardBookViewPrefab>();
    if (slots)
        for (auto* slot : slots->GetComponentsInChildren<ArtCardItemView>(true)) itemList.emplace_back(slot);
}

void ArtCardBookIntroView::BindBookData(const Logic::Object& book) {
    const auto* record = book.As<Def::CardBookUiData>();
    // The tree gets the value whatever it holds, while the flag below needs a real book record:
    // any other value turns the flag off.
    if (bookView)
        if (auto* logic = Logic::Ui::UiLogic::GetUiLogic(bookView->GetGameObject()))
            if (auto data = logic->Data())
                kItem.Set(logic->NewContext("ArtCardBookIntroView.BindBookData"), *data, book);
    if (isCompleteFlag)
        isCompleteFlag->SetActive(record &&
                                  record->CardBookState == Def::CardBookUiData::CardBookStateCompleted);
}

void ArtCardBookIntroView::BindListData(const Logic::Object& value) {
    const auto* cards = value.As<std::vector<Def::CardItemUiData>>();
    // A value that is not a card list gives n = 0, so all slots look empty. With 9 slots, 7 cards
    // fill slots 0 to 6 and leave two empty; of 12 cards the last 3 are not shown.
    const std::size_t n = cards ? std::min(cards->size(), itemList.size()) : 0;
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        auto& slot = itemList[i];
        Art::ArtCardItemViewPrefab* face = slot ? slot->Face() : nullptr;
        if (!face) continue;
        if (i < n) {
            // Both writes are needed. BindData fills the face's data for display, and SetViewData
            // hands the card back to this slot's feeder as the one a tap reports.
            slot->BindData(Logic::Object::Make<Def::CardItemUiData>((*cards)[i]));
            face->SetViewData((*cards)[i]);
            face->HideNoneState();
        } else {
            face->SetNoneState();
        }
    }
}

// Slots without a face are left out, so an index here equals the slot's number only when every
// slot has one.
std::vector<Art::ArtCardItemViewPrefab*> ArtCardBookIntroView::Faces() const {
    std::vector<Art::ArtCardItemViewPrefab*> out;
    for (const auto& slot : itemList)
        if (slot && slot->Face()) out.push_back(slot->Face());
    return out;
}

namespace {

using engine::view::ObjectRef;
using engine::view::RefOf;

}  // namespace

// Each reader copies an asset's fields into a component. The quoted names are those of the assets,
// so renaming a class or member here must leave them as they are.
void RegisterCardItemBehaviours() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<ArtCardStarLevelView>(
        "ArtCardStarLevelView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtCardStarLevelView&>(c);
            view.sample = ObjectRef(f, "sample");
            view.interval = static_cast<float>(f.Number("interval", 1.0));
        });
    ComponentRegistry::Register<ArtCardIdDebugView>(
        "ArtCardIdDebugView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<ArtCardIdDebugView&>(c).idText = RefOf<engine::ui::Text>(f, "idText");
        });
    ComponentRegistry::Register<ArtCardBookItemView>("ArtCardBookItemView",
                                                     [](engine::Component& c, const ComponentFields& f) {
                                                         auto& view = static_cast<ArtCardBookItemView&>(c);
                                                         view.completedGo = ObjectRef(f, "completedGo");
                                                         view.openGo = ObjectRef(f, "openGo");
                                                         view.progressGo = ObjectRef(f, "progressGo");
                                                         view.lockGo = ObjectRef(f, "lockGo");
                                                         view.defaultBook = ObjectRef(f, "defaultBook");
                                                         view.lockBook = ObjectRef(f, "lockBook");
                                                     });
    ComponentRegistry::Register<ArtCardItemView>(
        "ArtCardItemView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtCardItemView&>(c);
            view.cardItemView = RefOf<Art::ArtCardItemViewPrefab>(f, "cardItemView");
            view.uiLogic = RefOf<Logic::Ui::UiLogic>(f, "uiLogic");
            view.cardTemplate = f.String("cardTemplate");
        });
    ComponentRegistry::Register<ArtCardBookIntroView>(
        "ArtCardBookIntroView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtCardBookIntroView&>(c);
            // The asset's "bookView" field gives an object, not the view; Awake looks the view up
            // on it.
            view.bookObject = ObjectRef(f, "bookView");
            view.slots = ObjectRef(f, "slots");
            view.isCompleteFlag = ObjectRef(f, "isCompleteFlag");
        });
    ComponentRegistry::Register<CardIntroShowFinish>("CardIntroShowFinish",
                                                     [](engine::Component&, const ComponentFields&) {});
    // The first two name the hand-written class to use for the generated view; the pack cell is
    // registered without one.
    Gen::CardViewPrefab::Register<Art::ArtCardItemViewPrefab>();
    Gen::CardBookItemPrefab::Register<Art::ArtCardBookViewPrefab>();
    Gen::CardPackItemPrefab::Register();
}

}  // namespace ArtCardCollection::View

namespace ArtCardCollection::Art {

namespace {
// Must name the same place as the key the feeder writes with, or Card and Book would come back as
// default records.
const ArtCore::ArtKey<Logic::Object> kItem{"item"};
}

// ---- ArtCardItemViewPrefab

void ArtCardItemViewPrefab::Awake() {
    if (tap) {
        engine::Ref<ArtCardItemViewPrefab> self(this);
        tap->onClick.Add([self] {
            // The feeder is read at the tap, not when the handler is added, because a feeder links
            // itself only after its face has been made.
            if (self && self->extraItemView) self->extraItemView->OnClickForPopup();
        });
    }
    Gen::CardViewPrefab::Awake();
}

void ArtCardItemViewPrefab::SetViewData(const Def::CardItemUiData& card) {
    if (extraItemView) extraItemView->SetData(card);
}

void ArtCardItemViewPrefab::HideNoneState() {
    if (noneState) noneState->GetGameObject()->SetActive(false);
}

// Changes the looks only. The card last written stays in the face's data, and Card still returns
// it.
void ArtCardItemViewPrefab::SetNoneState() {
    if (showState) showState->GetGameObject()->SetActive(false);
    if (hideState) hideState->GetGameObject()->SetActive(false);
    if (noneState) noneState->GetGameObject()->SetActive(true);
}

void ArtCardItemViewPrefab::ShowChange(bool duplicate) {
    if (changeState) changeState->GetGameObject()->SetActive(duplicate);
}

bool ArtCardItemViewPrefab::ChangeShown() const {
    // Asks for the object's own switch, so the answer does not depend on whether a parent is
    // hidden.
    return changeState && changeState->GetGameObject()->ActiveSelf();
}

bool ArtCardItemViewPrefab::IsNoneState() const {
    return noneState && noneState->GetGameObject()->ActiveSelf();
}

Def::CardItemUiData ArtCardItemViewPrefab::Card() const {
    auto data = Data();
    const Logic::Object value = data ? data->Get(kItem.Keys()) : Logic::Object();
    const auto* card = value.As<Def::CardItemUiData>();
    // Without data, or with a value of another type at "item", the caller gets a default record
    // and needs no null test.
    return card ? *card : Def::CardItemUiData{};
}

// ---- ArtCardBookViewPrefab

void ArtCardBookViewPrefab::Awake() {
    engine::Ref<ArtCardBookViewPrefab> self(this);
    if (tap)
        tap->onClick.Add([self] {
            if (self) self->OnCardBookClick();
        });
    if (claim)
        claim->onClick.Add([self] {
            if (self) self->OnCardBookClaimReward();
        });
    if (rewardBox)
        rewardBox->onClick.Add([self] {
            if (self) self->OnRewardBoxClick();
        });
    Gen::CardBookItemPrefab::Awake();
}

void ArtCardBookViewPrefab::SetItemData(const Logic::Object& book) {
    const auto* record = book.As<Def::CardBookUiData>();
    // A value without a book hides the view and writes nothing, so Book still returns the earlier
    // one.
    if (!record) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Undoes the hiding by an earlier empty value.
    GetGameObject()->SetActive(true);
    auto data = Data();
    if (!data) return;
    kItem.Set(ContextOr("ArtCardBookViewPrefab.SetItemData"), *data, book);
}

Def::CardBookUiData ArtCardBookViewPrefab::Book() const {
    auto data = Data();
    const Logic::Object value = data ? data->Get(kItem.Keys()) : Logic::Object();
    const auto* book = value.As<Def::CardBookUiData>();
    return book ? *book : Def::CardBookUiData{};
}

void ArtCardBookViewPrefab::OnCardBookClick() {
    Report("actionOnClickCardBook", "ArtCardBookViewPrefab.OnCardBookClick");
}

void ArtCardBookViewPrefab::OnCardBookClaimReward() {
    Report("actionOnClickClaimReward", "ArtCardBookViewPrefab.OnCardBookClaimReward");
}

void ArtCardBookViewPrefab::OnRewardBoxClick() {
    // The book is read at the tap, so the bubble fits the book shown now. Nothing is reported to
    // the logic.
    const Def::CardBookUiData book = Book();
    if (book.RewardType == SeveralItemsRewardType && rewardBubble)
        rewardBubble->ShowArtAssetBubble(book.RewardText);
}

void ArtCardBookViewPrefab::Report(const char* action, const char* context) {
    // A report is a write: this view's book is set under the action's name in the root logic's
    // tree. The value itself tells the logic which book was meant. A destroyed view is not asked
    // for its data.
    auto data = IsDestroyed() ? nullptr : Data();
    if (!rootUiLogic || !rootUiLogic->Data() || !data) return;
    // Before its first book the view reports an empty value, in which the logic finds no book.
    ArtCore::ArtKey<Logic::Object>{action}.Set(rootUiLogic->NewContext(context), *rootUiLogic->Data(),
                                               data->Get(kItem.Keys()));
}

}  // namespace ArtCardCollection::Art

void CardIntroShowFinish::Awake() {
    if (auto* animator = GetComponent<engine::anim::Animator>()) {
        engine::Ref<CardIntroShowFinish> self(this);
        // The handler reads finishAction only when the event comes, so the action may be set after
        // Awake. Without an animator on this object no event arrives.
        animator->SetEventHandler(ShowFinishEvent, [self](const std::string&) {
            if (self) self->ShowFinish();
        });
    }
}

void CardIntroShowFinish::ShowFinish() {
    // Calling an empty std::function throws, hence the test.
    if (finishAction) finishAction();
}

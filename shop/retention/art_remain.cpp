/*
 * Opens a card for one or for two items and reports the view, or an error, through a callback.
 * BuildRemainCard picks the prefab by the number of items, waits for it to open, writes the item
 * keys into the view's data tree and then has the view draw the same values directly. Both the
 * keys and the direct drawing take their extra line from ExtraInfoText, so the two agree. The
 * outcome of the asynchronous opening travels in a shared Opened record.
 * RegisterRemainViewComponents ties the generated prefab types to the view classes used here.
 */
#include "shop/retention/art_remain.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "launch/language/language_manager.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_binding/views/i_art_prefab.h"
#include "ui_kit/views/art_list_binding.h"

namespace ArtRemain {

namespace {

// The package's language service where the game installed one, else the game's texts.
std::string NameOf(engine::GameObject* object, const Item& item) {
    // item.Name is a text key for either service, not the text to display.
    if (auto* language = ArtCore::IArtLanguageService::Get(object)) return language->Get(item.Name, "");
    return Basic::Language::LanguageManager::Instance().GetTextWithId(item.Name, "");
}

// A prefab without this slot bound is accepted: that part is skipped and the rest of the card is
// still drawn.
void ShowCurrency(const engine::Ref<ArtCurrency::View::ArtCurrencyView>& view, const Item& item) {
    if (!view) return;
    view->SetCurrencyType(item.Type);
    view->SetInfo(item.Info);
}

void SetName(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The card's keys are written before its bindings have a data tree to follow, so the extra line
// and its event's mark are drawn here too.
void ShowExtraInfo(const std::vector<engine::Ref<engine::ui::Text>>& texts,
                   const std::vector<engine::Ref<engine::GameObject>>& viziReruvMarks,
                   const std::vector<engine::Ref<engine::GameObject>>& divoVaruvMarks, const Item& item) {
    // Text and marks are written on every call, including the empty and inactive cases, so nothing
    // from an earlier item stays. The marks follow the type alone: with a known type but no info,
    // the mark is on beside an empty text.
    const std::string text = ExtraInfoText(item.ExtraInfoType, item.Info);
    for (const auto& label : texts)
        if (label) label->SetText(text);
    const std::string type = item.ExtraInfoType.value_or("");
    for (const auto& mark : viziReruvMarks)
        if (mark) mark->SetActive(type == Item::ExtraInfoTypeViziReruv);
    for (const auto& mark : divoVaruvMarks)
        if (mark) mark->SetActive(type == Item::ExtraInfoTypeDivoVaruv);
}

// Result of one opening, filled by the open callback and read after the wait. The raw view pointer
// may be used only while object still tests true, because the view can be destroyed in between.
struct Opened {
    ArtCore::IArtPrefab* view = nullptr;
    engine::Ref<engine::GameObject> object;
    std::exception_ptr error;
};

template <class T>
engine::Routine OpenCard(OpenContextPtr ctx, const char* address, std::shared_ptr<Opened> opened) {
    // The callback holds its own share of the record, so it has somewhere valid to write even if
    // the waiting routine is already gone.
    engine::Routine opening = ArtCore::IArtPrefab::Open<T>(
        std::move(ctx), address, Logic::Object{}, [opened](T* view, std::exception_ptr error) {
            opened->view = view;
            if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
            opened->error = std::move(error);
        });
    co_yield std::move(opening);
}

}  // namespace

namespace Art {

void ArtContentOnePrefab::ShowItem(const ArtRemain::Item& item) {
    ShowCurrency(currency, item);
    SetName(itemName, NameOf(ViewObject(), item));
    ShowExtraInfo(extraInfoSetText, viziReruvSetActive, divoVaruvSetActive, item);
}

void ArtContentTwoPrefab::ShowItems(const ArtRemain::Item& first, const ArtRemain::Item& second) {
    ShowCurrency(firstCurrency, first);
    ShowCurrency(secondCurrency, second);
    // Both names share one label, joined by a comma without a space.
    SetName(itemNames, NameOf(ViewObject(), first) + "," + NameOf(ViewObject(), second));
    ShowExtraInfo(firstExtraInfoSetText, firstViziReruvSetActive, firstDivoVaruvSetActive, first);
    ShowExtraInfo(secondExtraInfoSetText, secondViziReruvSetActive, secondDivoVaruvSetActive, second);
}

}  // namespace Art

OpenContextPtr NewOpenContext(const std::string& name) {
    return ArtCore::ArtOpenContext::Make(ArtCore::ArtListBinding::NewContext(name));
}

// With whole-number fields, Progress 3 of MaxProgress 10 gives "3/10" and a Count of 5 gives "x5".
// A missing type, missing info or an unknown type gives an empty string.
std::string ExtraInfoText(const std::optional<std::string>& extraInfoType,
                          const ArtCurrency::Def::CurrencyInfoPtr& info) {
    if (!extraInfoType || !info) return {};
    if (*extraInfoType == Item::ExtraInfoTypeViziReruv)
        return std::to_string(info->Progress) + "/" + std::to_string(info->MaxProgress);
    if (*extraInfoType == Item::ExtraInfoTypeDivoVaruv) return "x" + std::to_string(info->Count);
    return {};
}

// The parameters are taken by value so that they live in the coroutine's frame across the waits.
// Each path that returns normally answers the callback once, and failures to open arrive there as
// an exception_ptr with a null view.
engine::Routine BuildRemainCard(ViewCallback cb, OpenContextPtr ctx, std::vector<Item> items) {
    // Capturing cb by reference is sound because it lives in the same frame. Without a callback
    // the card is still opened and filled, and the outcome is dropped.
    auto answer = [&cb](std::exception_ptr error, ArtCore::IArtPrefab* view) {
        if (cb) cb(std::move(error), view);
    };
    if (items.empty()) {
        answer(std::make_exception_ptr(std::runtime_error("none remainResult")), nullptr);
        co_return;
    }
    auto opened = std::make_shared<Opened>();
    if (items.size() == 1) {
        engine::Routine opening = OpenCard<Art::ArtContentOnePrefab>(ctx, ContentOneAddress, opened);
        co_yield std::move(opening);
        // The object is tested before the cast, since dynamic_cast on a destroyed view would be
        // undefined behaviour.
        auto* view = opened->object ? dynamic_cast<Art::ArtContentOnePrefab*>(opened->view) : nullptr;
        if (!view || !view->Data()) {
            // The opener's own error is preferred; the general message covers an opening that gave
            // no error but left no usable view or data tree.
            answer(opened->error
                       ? opened->error
                       : std::make_exception_ptr(std::runtime_error("ArtContentOnePrefab did not open")),
                   nullptr);
            co_return;
        }
        const Item& item = items.front();
        auto& data = *view->Data();
        view->Scheme().item.Set(data, Logic::Object::Make<Item>(item));
        view->Scheme().extraInfoType.Set(data, Logic::Object(item.ExtraInfoType.value_or("")));
        view->Scheme().extraInfo.Set(data, Logic::Object(ExtraInfoText(item.ExtraInfoType, item.Info)));
        view->ShowItem(item);
        answer(nullptr, view);
        co_return;
    }
    // The two-item card opens in a new context of its own, and ctx is not used on this path.
    // Creating it may throw, so the exception is turned into an answer instead of leaving the
    // routine.
    OpenContextPtr twoContext;
    try {
        twoContext = NewOpenContext("RemainFirst_OnePrefab");
    } catch (...) {
        answer(std::current_exception(), nullptr);
        co_return;
    }
    engine::Routine opening = OpenCard<Art::ArtContentTwoPrefab>(twoContext, ContentTwoAddress, opened);
    co_yield std::move(opening);
    auto* view = opened->object ? dynamic_cast<Art::ArtContentTwoPrefab*>(opened->view) : nullptr;
    if (!view || !view->Data()) {
        answer(opened->error
                   ? opened->error
                   : std::make_exception_ptr(std::runtime_error("ArtContentTwoPrefab did not open")),
               nullptr);
        co_return;
    }
    const Item& first = items[0];
    // Index 1 exists because lists of zero and one have returned above. Of a list of three, items
    // 0 and 1 are shown.
    const Item& second = items[1];
    auto& data = *view->Data();
    auto& scheme = view->Scheme();
    scheme.firstExtraInfoType.Set(data, Logic::Object(first.ExtraInfoType.value_or("")));
    scheme.firstExtraInfo.Set(data, Logic::Object(ExtraInfoText(first.ExtraInfoType, first.Info)));
    scheme.secondExtraInfoType.Set(data, Logic::Object(second.ExtraInfoType.value_or("")));
    scheme.secondExtraInfo.Set(data, Logic::Object(ExtraInfoText(second.ExtraInfoType, second.Info)));
    scheme.firstItem.Set(data, Logic::Object::Make<Item>(first));
    scheme.secondItem.Set(data, Logic::Object::Make<Item>(second));
    // Drawing comes after the keys and before the answer, so the callback receives a card that is
    // already filled.
    view->ShowItems(first, second);
    answer(nullptr, view);
}

// Needed before the first card is opened, as BuildRemainCard relies on getting these concrete
// classes.
void RegisterRemainViewComponents() {
    Gen::ContentOnePrefab::Register<Art::ArtContentOnePrefab>();
    Gen::ContentTwoPrefab::Register<Art::ArtContentTwoPrefab>();
}

}  // namespace ArtRemain

/*
 * Keeps one icon object in step with an asset id, a style and a CurrencyInfo. A changed value ends
 * in OnChanged, which drops the old icon and has Show make a new one, at once or after WaitAndShow
 * has seen a service. Nothing is made before Awake, so values set earlier are just stored until
 * then. Scale, mask, sorting and texts are applied anew to the icon in Show.
 */
#include "home/currency/art_currency_view.h"

#include <utility>
#include <vector>

#include "core/evaluate/evaluate_binding.h"
#include "core/logic/value.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_manifest.h"

namespace ArtCurrency::View {

void ArtCurrencyView::SetCurrencyType(std::int32_t assetId) {
    if (assetId == _currencyType) return;
    _currencyType = assetId;
    OnChanged();
}

void ArtCurrencyView::SetCurrencyViewType(const std::string& style) {
    if (style == _currencyViewType) return;
    _currencyViewType = style;
    OnChanged();
}

void ArtCurrencyView::SetInfo(Def::CurrencyInfoPtr info) {
    if (info == _info) return;
    _info = std::move(info);
    OnChanged();
}

void ArtCurrencyView::SetInfo(const Def::CurrencyInfo& info) {
    SetInfo(std::make_shared<Def::CurrencyInfo>(info));
}

void ArtCurrencyView::Awake() {
    _awake = true;
    // Editor previews left in the template.
    if (auto* self = GetGameObject())
        for (auto* preview : self->GetComponentsInChildren<ArtCurrencyManifest>(true))
            engine::Object::Destroy(preview->GetGameObject());
    // Template values fill only what code has not set before Awake: with an id of 100 already set,
    // a template id of 7 is ignored.
    if (_currencyType == 0 && currencyType != 0) _currencyType = currencyType;
    if (_currencyViewType.empty()) _currencyViewType = currencyViewType;
    OnChanged();
}

void ArtCurrencyView::OnDestroy() {
    ReleaseContent();
}

void ArtCurrencyView::ReleaseContent() {
    if (auto* content = _contentView.Get()) engine::Object::Destroy(content);
    _contentView = nullptr;
}

void ArtCurrencyView::OnChanged() {
    if (!_awake || !GetGameObject()) return;
    // Raised before the exits below, so a routine still waiting for an older value finds a
    // different number and ends, even when the id is now 0.
    ++generation_;
    ReleaseContent();
    if (_currencyType == 0) return;
    // A service set on the view wins over the lookup by style and needs no readiness check.
    if (viewService) {
        Show(viewService);
        return;
    }
    if (IArtCurrencyViewService::IsReady()) {
        Show(IArtCurrencyViewService::Get(_currencyViewType));
        return;
    }
    if (IsActiveAndEnabled()) StartRoutine(WaitAndShow(this, generation_));
}

// Static with a Ref, because the view may be destroyed while the routine waits; the test after the
// wait covers that.
engine::Routine ArtCurrencyView::WaitAndShow(engine::Ref<ArtCurrencyView> self, int generation) {
    auto waiting = IArtCurrencyViewService::WaitForReady();
    co_yield std::move(waiting);
    // A later change made its own refresh.
    if (!self || self->generation_ != generation) co_return;
    self->Show(IArtCurrencyViewService::Get(self->_currencyViewType));
}

void ArtCurrencyView::Show(IArtCurrencyViewService* service) {
    if (!service) return;
    engine::GameObject* content = service->GetCurrencyView(_currencyType, GetGameObject());
    if (!content) return;
    _contentView = content;
    ++refreshCount_;
    if (auto* manifest = content->GetComponentInChildren<ArtCurrencyManifest>(true)) {
        manifest->SetScale(currencyViewScale);
        if (isMask) manifest->SetMaskAll();
    }
    // The order starts at -1, so a new icon keeps its own canvas orders until a caller sets 0 or
    // more.
    if (m_sortingOrder >= 0) {
        if (content->GetComponentInChildren<engine::ui::Image>(true)) ApplySortingLayer();
        ShiftOrders(m_sortingOrder);
    }
    if (_info) {
        RuvelEvaluate::EvaluateBinding::Bind(*this, content);
        if (auto* manifest = content->GetComponentInChildren<ArtCurrencyManifest>(true))
            if (auto* label = manifest->countText.Get()) label->SetText(std::to_string(_info->Count));
    }
}

void ArtCurrencyView::SortingLayer(const std::string& layer) {
    m_sortingLayer = layer;
    ApplySortingLayer();
}

void ArtCurrencyView::ApplySortingLayer() {
    if (m_sortingLayer.empty()) return;
    if (auto* self = GetGameObject())
        for (auto* canvas : self->GetComponentsInChildren<engine::ui::Canvas>(true))
            canvas->SetSortingLayerName(m_sortingLayer);
}

void ArtCurrencyView::SortingOrder(int order) {
    m_sortingOrder = order;
    ShiftOrders(order);
}

void ArtCurrencyView::ShiftOrders(int order) {
    auto* self = GetGameObject();
    if (!self) return;
    // Draw order is carried by the canvases below; the first one found sets the shift.
    const auto canvases = self->GetComponentsInChildren<engine::ui::Canvas>(true);
    if (canvases.empty()) return;
    // With canvases at 3 and 5 and an order of 10 the shift is 7, giving 10 and 12; asking for 10
    // again shifts by 0.
    const int shift = order - canvases.front()->SortingOrder();
    for (auto* canvas : canvases) canvas->SetSortingOrder(canvas->SortingOrder() + shift);
}

Logic::Object ArtCurrencyView::Get(const std::vector<std::string>& keys) {
    if (!_info) return {};
    // The lookup walks a copy of the record, so reading a key cannot change _info.
    Logic::Object value = Logic::Object::Make<Def::CurrencyInfo>(*_info);
    return Logic::Value::Get(value, std::span<const std::string>(keys));
}

}  // namespace ArtCurrency::View

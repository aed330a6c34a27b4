#pragma once
// ArtCurrencyView: the icon and numbers of any asset id. It asks a currency view service of its
// style for the icon object, puts it under itself, scales and sorts it and binds the icon's
// texts to its CurrencyInfo.
//
//   view->SetCurrencyType(100);
//   view->SetInfo(std::make_shared<ArtCurrency::Def::CurrencyInfo>(CurrencyInfo{50}));
//
// A refresh runs at once when the services are ready, else once one exists. Main thread only.
#include <cstdint>
#include <string>

#include "core/evaluate/i_evaluate_context.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/currency/art_currency_view_service.h"
#include "home/currency/currency_info.h"

namespace ArtCurrency::View {

class ArtCurrencyView : public engine::Behaviour, public RuvelEvaluate::IEvaluateContext {
public:
    // Set on the view template.
    IArtCurrencyViewService* viewService = nullptr;
    std::int32_t currencyType = 0;
    float currencyViewScale = 1;
    bool isMask = false;
    std::string currencyViewType;

    void SetCurrencyType(std::int32_t assetId);
    void SetCurrencyViewType(const std::string& style);
    // Refreshes only for another object; the same object with new numbers does nothing.
    void SetInfo(Def::CurrencyInfoPtr info);
    // The numbers of a bound record: a copy of its own, so every write refreshes.
    void SetInfo(const Def::CurrencyInfo& info);

    const std::string& SortingLayer() const { return m_sortingLayer; }
    // Gives every canvas below the view the layer.
    void SortingLayer(const std::string& layer);
    int SortingOrder() const { return m_sortingOrder; }
    // Shifts the orders below so that the first one lands on `order`, keeping their distances.
    void SortingOrder(int order);

    Logic::Object Get(const std::vector<std::string>& keys) override;

    std::int32_t CurrencyType() const { return _currencyType; }
    const std::string& CurrencyViewType() const { return _currencyViewType; }
    const Def::CurrencyInfoPtr& Info() const { return _info; }
    // The icon object shown, null when none.
    engine::GameObject* ContentView() const { return _contentView.Get(); }
    // How many refreshes made an icon object.
    int RefreshCount() const { return refreshCount_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChanged();
    void ReleaseContent();
    void Show(IArtCurrencyViewService* service);
    void ApplySortingLayer();
    void ShiftOrders(int order);
    static engine::Routine WaitAndShow(engine::Ref<ArtCurrencyView> self, int generation);

    std::int32_t _currencyType = 0;
    std::string _currencyViewType;
    Def::CurrencyInfoPtr _info;
    std::string m_sortingLayer;
    int m_sortingOrder = -1;
    bool _awake = false;
    engine::Ref<engine::GameObject> _contentView;
    int generation_ = 0;
    int refreshCount_ = 0;
};

}  // namespace ArtCurrency::View

#pragma once
// The holder of the coin counters of a bar: binds each to the coin balance and its changes.
// The fly-ins (CoinView, ArtCoinView) derive from it and step the same counters.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/view/asset_text_view.h"

namespace Corvane::Home::View {

class BaseCoinView : public engine::Behaviour {
public:
    std::vector<engine::Ref<AssetTextView>> AssetTextViews;

    void Init();
    // Every counter shows the balance (the shop and the card reward popup call this too).
    void UpdateCoinCount();

protected:
    void OnDestroy() override;
    void StepCounters(std::int32_t delta);

private:
    // The counters bound to the balance, by address: a counter destroyed before this holder
    // must still be unbound, or the next change of the balance calls into it.
    std::vector<AssetTextView*> bound_;
};

}  // namespace Corvane::Home::View

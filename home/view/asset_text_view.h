#pragma once
// The balance texts of the home bars. A claimed reward is granted before it is seen to arrive,
// so a held counter (HomeAssetTextView) ignores balance changes while a home flow, an assets
// popup or (with the purchase-effect switch on) the shop holds it and is moved only by the
// fly-in's steps (ChangeBy) until the hold ends and it shows the balance again; releasing the
// shop's hold shows nothing new until the next change or step. TopCoinTextView is never held;
// IapShopCoinTextView, the shop's own counter, takes steps only with the purchase-effect switch.
//
//   counter->Init([] { return UserAsset::GetAssetCount(AssetEnum::coin); });
//   counter->OnFlowBegin();  ...  counter->ChangeBy(4);  ...  counter->OnFlowFinish();
//
// Main thread only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace Corvane::Home::Popup {
class IPopup;
}

namespace Corvane::Home::View {

class AssetTextView : public engine::Behaviour {
public:
    using GetCountFunc = std::function<std::int32_t()>;

    // Binds to the function that answers the current balance.
    virtual void Init(GetCountFunc getCountFunc) = 0;
    // A fly-in step.
    virtual void ChangeBy(std::int32_t delta) = 0;
    // The balance became count.
    virtual void OnDataChange(std::int32_t count) = 0;
    virtual void UpdateCount(std::int32_t count) = 0;
    // The number shown.
    virtual std::int32_t DisplayCount() const = 0;
};

class HomeAssetTextView : public AssetTextView {
public:
    engine::Ref<engine::ui::Text> text;

    void Init(GetCountFunc getCountFunc) override;
    void ChangeBy(std::int32_t delta) override;
    void OnDataChange(std::int32_t count) override;
    // Shows count, or 0 for a negative one.
    void UpdateCount(std::int32_t count) override;
    std::int32_t DisplayCount() const override { return _displayCount; }

    // The home flow holds the counter from its first popup to its end.
    void OnFlowBegin();
    void OnFlowFinish();
    bool CanUpdateData() const { return !_isInFlow && !_isInAssetsPopup && !_isInShopPopup; }

protected:
    void OnDestroy() override;

private:
    void OnPopupPushed(Popup::IPopup& popup);
    void OnPopupWillPop(Popup::IPopup& popup);
    std::int32_t Current() const { return _getCountFunc ? _getCountFunc() : 0; }

    std::int32_t _displayCount = 0;
    GetCountFunc _getCountFunc;
    bool _isInFlow = false;
    bool _isInAssetsPopup = false;
    bool _isInShopPopup = false;
    bool listening_ = false;
};

// Shows every change at once, unclamped.
class TopCoinTextView : public AssetTextView {
public:
    engine::Ref<engine::ui::Text> coinText;

    void Init(GetCountFunc getCountFunc) override;
    void ChangeBy(std::int32_t delta) override;
    void OnDataChange(std::int32_t count) override { UpdateCount(count); }
    void UpdateCount(std::int32_t count) override;
    std::int32_t DisplayCount() const override { return _coin; }

private:
    std::int32_t _coin = 0;
};

// The shop's coin counter: steps only with the purchase-effect switch on; a balance change is
// ignored while the shop's purchase effect is due (the effect's steps bring the number there).
class IapShopCoinTextView : public AssetTextView {
public:
    engine::Ref<engine::ui::Text> coinText;

    void Init(GetCountFunc getCountFunc) override;
    void ChangeBy(std::int32_t delta) override;
    void OnDataChange(std::int32_t count) override;
    void UpdateCount(std::int32_t count) override;
    std::int32_t DisplayCount() const override { return _coin; }

private:
    std::int32_t _coin = 0;
};

}  // namespace Corvane::Home::View

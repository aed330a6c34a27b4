#pragma once
// The shop list's cells: product cells that show one product and buy it when tapped, and the
// fixed "more" row. A tap that ends a drag of the list never buys; one cell runs one purchase at
// a time, taps again once the purchase road has answered.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/timer/local_date_time.h"
#include "engine/ref.h"
#include "ui_binding/views/art_view.h"
#include "ui_kit/scroll/base_scroll_cell.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Corvane::IAP::Shop {
class IAPShopView;
}

namespace Corvane::IAP::Shop::Cell {

class IAPCellMeta;

class IAPBaseCell : public UI::BaseScrollCell {
public:
    engine::Ref<engine::ui::Button> cellButton;

    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    void OnCellShow() override;
    void Release() override;
    // The button's callback.
    void OnClick();
    virtual void HandleClick(std::function<void()> enableClick);

    const std::shared_ptr<const IAPCellMeta>& IapMeta() const { return _iapMeta; }
    bool IsClicking() const { return _isClick; }

protected:
    IAPShopView* FindShopView() const;
    // A view's buy action taps the cell; wired once for the cell's life.
    void WireBuyAction(ArtCore::ArtButtonEvent& buy);

    std::shared_ptr<const IAPCellMeta> _iapMeta;
    bool _isClick = false;
    bool _buttonWired = false;
    bool _buyActionWired = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// A product cell's texts: title, coin amount, price, corner tag and purchase-window countdown.
// Serves the coin (101) and pack (102) cell types.
class IAPProductCell : public IAPBaseCell {
public:
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> coin;
    engine::Ref<engine::ui::Text> price;
    engine::Ref<engine::ui::Text> tagText;
    engine::Ref<engine::GameObject> redTag;
    engine::Ref<engine::GameObject> purpleTag;
    engine::Ref<engine::ui::Text> countDown;
    engine::Ref<engine::GameObject> countDownRoot;
    engine::Ref<engine::ui::Text> items;  // the pack's items without coins

    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    void Release() override;

protected:
    void OnDestroy() override;
    // Writes the texts of _iapMeta's product; the countdown is the cell's own.
    virtual void Fill();

private:
    void ShowCountdown(double seconds);
    void TimerTick(core::LocalDateTime now);
    bool _ticking = false;
};

// The row that unfolds the full list.
class IAPMoreCell : public UI::BaseScrollCell {
public:
    engine::Ref<engine::ui::Button> moreButton;

    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;

private:
    bool _wired = false;
};

}  // namespace Corvane::IAP::Shop::Cell

#pragma once
// The sandbox store's confirmation sheet: over every popup it names the product and its price
// and asks Buy or Cancel, as a platform store's purchase sheet would. Main thread only.
//
//   store->SetConfirm(&SandboxConfirmSheet::Ask);
#include <functional>
#include <string>

#include "engine/platform/store.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Shop::Sandbox {

class SandboxConfirmSheetParam : public Home::Popup::PopupNoneParam {
public:
    std::string Product;
    std::string Price;
    std::function<void(bool buy)> Answer;
};

class SandboxConfirmSheet final : public Home::Popup::PopupBaseV2<SandboxConfirmSheetParam> {
public:
    engine::Ref<engine::ui::Text> productText;
    engine::Ref<engine::ui::Text> priceText;

    // Opens the sheet for the product; the answer comes when a button is pressed (a sheet that
    // cannot open answers Cancel).
    static void Ask(const engine::StoreProduct& product, std::function<void(bool buy)> answer);

    void Buy() { Answer(true); }
    void Cancel() { Answer(false); }
    bool CanBeReusable() override { return false; }

protected:
    void WillAppear() override;

private:
    void Answer(bool buy);
    bool answered_ = false;
};

// The view asset component "SandboxConfirmSheet". Once, at start-up.
void RegisterSandboxSheetComponents();

}  // namespace Corvane::Shop::Sandbox

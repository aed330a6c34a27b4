/*
 * Shows the sandbox store's purchase question and brings the player's choice back through a
 * callback. Ask packs the product, the price and the callback into the popup's parameter,
 * WillAppear puts the texts on the sheet, and the two buttons end in Answer, which closes the
 * sheet and then calls back. The component must be registered before a view asset can build the
 * sheet.
 */
#include "shop/purchase/sandbox/sandbox_sheet.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/popup_manager.h"

namespace Corvane::Shop::Sandbox {

void SandboxConfirmSheet::Ask(const engine::StoreProduct& product, std::function<void(bool buy)> answer) {
    auto param = std::make_shared<SandboxConfirmSheetParam>();
    param->Product = product.id;
    param->Price = product.localizedPriceString;
    // A copy, since the local one is still needed below if the sheet does not open.
    param->Answer = answer;
    try {
        if (Home::Popup::PopupManager::Instance().Push<SandboxConfirmSheet>(param)) return;
    } catch (...) {
        Basic::Log::LogManager::LogFatal("the sandbox store's sheet could not open", std::current_exception(),
                                         std::string("IAP"), "P1");
    }
    // Reached when the push gave nothing or threw. The store is waiting for a reply, so a sheet
    // that cannot open counts as Cancel.
    if (answer) answer(false);
}

void SandboxConfirmSheet::WillAppear() {
    PopupBaseV2::WillAppear();
    answered_ = false;
    if (const auto* param = Param()) {
        if (productText) productText->SetText(param->Product);
        if (priceText) priceText->SetText(param->Price);
    }
}

void SandboxConfirmSheet::Answer(bool buy) {
    // Only the first press counts; a second one, or one that comes while the sheet closes, would
    // otherwise answer the same purchase twice.
    if (answered_) return;
    answered_ = true;
    // Copied out before Popup, so the call below does not depend on the parameter outliving the
    // closed sheet.
    auto answer = Param() ? Param()->Answer : nullptr;
    Popup();
    if (answer) answer(buy);
}

void RegisterSandboxSheetComponents() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<SandboxConfirmSheet>(
        "SandboxConfirmSheet", [](engine::Component& c, const ComponentFields& f) {
            auto& sheet = static_cast<SandboxConfirmSheet&>(c);
            sheet.ApplyTemplateFields(f);
            sheet.productText = f.RefAs<engine::ui::Text>("productText");
            sheet.priceText = f.RefAs<engine::ui::Text>("priceText");
            // The handlers hold a Ref and test it before use, rather than keeping a bare pointer
            // to the sheet.
            engine::Ref<SandboxConfirmSheet> self = &sheet;
            if (auto* buy = f.RefAs<engine::ui::Button>("buyButton"))
                buy->onClick.Add([self] {
                    if (self) self->Buy();
                });
            if (auto* cancel = f.RefAs<engine::ui::Button>("cancelButton"))
                cancel->onClick.Add([self] {
                    if (self) self->Cancel();
                });
        });
}

}  // namespace Corvane::Shop::Sandbox

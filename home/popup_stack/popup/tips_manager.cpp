/*
 * Loads one toast object in a coroutine and then shows it by switching that object on and off.
 * Init starts Load, which fills tips_; until then ShowTips returns without doing anything.
 * ShowTips activates the toast and schedules HideTips, and the toast's own active flag is the only
 * record of whether a message is showing.
 */
#include "home/popup_stack/popup/tips_manager.h"

#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "engine/game_object_path.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"

namespace Corvane::Home::Popup {

namespace {

TipsManager::Loader& CurrentLoader() {
    // Built on the first call, so SetLoader works even from another file's static initialisation.
    static TipsManager::Loader loader;
    return loader;
}

}  // namespace

void TipsManager::SetLoader(Loader loader) {
    CurrentLoader() = std::move(loader);
}

void TipsManager::Init() {
    // loading_ covers the frames between this call and the end of the wait, when tips_ is still
    // empty, so a second Init starts no second load.
    if (tips_ || loading_) return;
    loading_ = true;
    QxFramework::CoroutineUtil::StartCoroutine(Load(engine::Ref<TipsManager>(this)));
}

engine::Routine TipsManager::Load(engine::Ref<TipsManager> self) {
    co_yield engine::NextFrame;
    // The manager can be gone after any yield, so its pointer is fetched again from the Ref each
    // time.
    auto* manager = self.Get();
    if (!manager) co_return;
    if (!CurrentLoader()) {
        // The launch may come here before the shipped catalog has loaded.
        double waited = 0;
        // Gives up after CatalogWaitSeconds and tries the load anyway. A custom loader skips this
        // wait.
        while (engine::catalog::ContentCatalogs::Locators().empty() && waited < CatalogWaitSeconds) {
            co_yield engine::NextFrame;
            waited += engine::Time::UnscaledDeltaTime();
        }
        manager = self.Get();
        if (!manager) co_return;
    }
    // Cleared before the outcome is known, so Init can start another load after a failure.
    manager->loading_ = false;
    if (manager->tips_) co_return;
    engine::GameObject* tips = nullptr;
    std::exception_ptr error;
    try {
        const auto& loader = CurrentLoader();
        tips = loader ? loader(TipsPath, manager->GetGameObject())
                      : PopupManager::LoadTemplate(TipsPath, true, manager->GetGameObject());
    } catch (...) {
        error = std::current_exception();
    }
    // Reached by an exception or by a plain null; in the second case error is empty.
    if (!tips) {
        Basic::Log::LogManager::LogFatal(std::string("LoadGoFailed: ") + TipsPath, error, "UI", "P1");
        co_return;
    }
    // Under the manager, which lives across scene loads.
    if (tips->Parent() != manager->GetGameObject()) tips->SetParent(manager->GetGameObject());
    // ShowTips drops messages while the toast is active, so a toast left active here would block
    // the first one.
    tips->SetActive(false);
    manager->tips_ = tips;
}

bool TipsManager::IsShowing() const {
    return tips_ && tips_->ActiveSelf();
}

void TipsManager::ShowTips(const std::string& msg, float duration) {
    auto* tips = tips_.Get();
    if (!tips || tips->ActiveSelf()) return;
    if (auto* label = engine::FindByPath(tips, LabelPath))
        if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetText(msg);
    tips->SetActive(true);
    // A hide still pending from an earlier message would otherwise cut this one short.
    QxFramework::CoroutineUtil::CancelDispatch({this, &TipsManager::HideTips});
    QxFramework::CoroutineUtil::DispatchAfter(duration, {this, &TipsManager::HideTips});
    ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::CommonTipsShow, {});
}

void TipsManager::HideTips() {
    QxFramework::CoroutineUtil::CancelDispatch({this, &TipsManager::HideTips});
    if (auto* tips = tips_.Get()) tips->SetActive(false);
}

}  // namespace Corvane::Home::Popup

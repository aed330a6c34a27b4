#include "launch/modules/common_manager_launch_module.h"

#include <exception>
#include <memory>

#include "core/evaluate/i_evaluate_service.h"
#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "launch/modules/art_language_service.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_binding/views/art_app.h"
#include "ui_binding/views/art_data_format_evaluate_service.h"
#include "ui_binding/views/i_art_language_service.h"

namespace Corvane::Launch {

void CommonManagerLaunchModule::SafelyDoAction(const std::string& name, const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("冷启动异常：" + name, std::current_exception(),
                                         Basic::Log::Interface::LogModules::Launch,
                                         Basic::Log::Interface::FatalLevel::P0);
    }
}

void CommonManagerLaunchModule::InitLanguage() {
    Basic::Language::LanguageManager::Instance().SetCmsProvider(
        [] { return Config::ClientConfig::GetRawMetas<Config::CmsLanguageRawMeta>(); });
    ArtCore::IArtLanguageService::SetInstance(std::make_shared<ArtLanguageService>());
    // The shared view app (which hands open contexts to the views opened in them) and the act
    // service are there before the first view opens or acts.
    ArtCore::ArtApp::Default();
    ArtCore::IArtActService::Instance();
}

void CommonManagerLaunchModule::InitDataFormatEvaluate() {
    // The bootstrap's entry point may carry one; the bindings build their table of evaluators
    // from the root at their first lookup, so it must be there before any view binds.
    Assets::Bootstrap::EnsureRegistered();
    for (auto* service : Assets::Bootstrap::GetComponentsInChildren<RuvelEvaluate::IEvaluateService>())
        if (service->Type() == ArtCore::ArtDataFormatEvaluateService::EvaluateType) return;
    Assets::Bootstrap::RootObject()->AddComponent<ArtCore::ArtDataFormatEvaluateService>();
}

engine::Routine CommonManagerLaunchModule::DoLaunchCoroutine(
    Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    SafelyDoAction("InitLanguage", &InitLanguage);
    SafelyDoAction("InitDataFormatEvaluate", &InitDataFormatEvaluate);
    Finish(callback);
    co_return;
}

}  // namespace Corvane::Launch

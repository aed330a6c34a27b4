/*
 * Brings in a downloaded font for the device language. LanguageDownloadManager waits for the
 * remote package and then starts LanguageRemoteManager, which loads the configuration object, asks
 * it for the language's font name, loads that font and adds it as a fallback. Each step starts
 * only when the one before it succeeded, so a failure leaves the fonts as they were. The start and
 * outcome of both downloads are reported to the server log.
 */
#include "ui_kit/theme/language_remote_manager.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/font.h"
#include "launch/language/language_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_kit/theme/font_remote_config.h"
#include "ui_kit/theme/remote_package_wait.h"

namespace Infrastructure::RemoteLanguage {

namespace {

constexpr int kPlatformEs = 2;
constexpr const char* kConfigSource = "language_config";
constexpr const char* kConfigName = "FontRemoteConfig";
constexpr const char* kFontSource = "language";

// Gives null when there is no boot object, and the callers pass that on as their context.
std::shared_ptr<Logic::Pb::IContext> NewContext(const char* name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    return boot ? std::shared_ptr<Logic::Pb::IContext>(boot->NewContext(name)) : nullptr;
}

}  // namespace

// The name is used for both the folder and the file: "Foo" gives ".../Fonts/Foo/Foo.asset".
std::string LanguageRemoteManager::FontPath(const std::string& fontName) {
    return "Packages/art.remote.language/Assets/Fonts/" + fontName + "/" + fontName + ".asset";
}

void LanguageRemoteManager::ReportDownloadState(const std::string& downloadState, const std::string& source,
                                                const std::string& resourceName) {
    Logic::Dictionary params{{"source", source}, {"resource_name", resourceName}};
    ServerLogs::ServerLog::Log(kPlatformEs, downloadState, params);
}

// The routine gets a Ref and not a bare pointer, so it can tell after each wait whether this
// component still exists.
void LanguageRemoteManager::Init(std::int32_t language) {
    StartRoutine(DownloadLanguageConfig(engine::Ref<LanguageRemoteManager>(this), language));
}

engine::Routine LanguageRemoteManager::DownloadLanguageConfig(engine::Ref<LanguageRemoteManager> self,
                                                              std::int32_t language) {
    auto service = ArtCore::IArtAssetsService::Instance();
    if (!service || !self) co_return;
    auto ctx = NewContext("LanguageRemoteManager.DownloadLanguageConfig");
    ReportDownloadState(DownloadStart, kConfigSource, kConfigName);
    // An error while loading is ignored here, because the Get below shows whether the object can
    // be had.
    engine::Routine preload =
        service->Load<engine::GameObject>(ctx, ConfigPath, {}, [](std::exception_ptr) {});
    co_yield std::move(preload);
    if (!self) co_return;
    // Shared with the callback, which fills it while this routine is suspended. The inner Ref
    // reads as null if the object is destroyed before the routine goes on, and that counts as a
    // failed download.
    auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
    engine::Routine get = service->Get<engine::GameObject>(
        ctx, ConfigPath, [instance](engine::GameObject* made, std::exception_ptr) { *instance = made; },
        self->GetGameObject());
    co_yield std::move(get);
    engine::GameObject* made = instance->Get();
    if (!made) {
        ReportDownloadState(DownloadFail, kConfigSource, kConfigName);
        co_return;
    }
    auto* config = made->GetComponent<FontRemoteConfig>();
    if (!config || !self) co_return;
    ReportDownloadState(DownloadSuccess, kConfigSource, kConfigName);
    // The font name is passed by value, so the second routine does not depend on the configuration
    // object.
    self->StartRoutine(OnSetSrc(self, config->GetFontName(language)));
}

engine::Routine LanguageRemoteManager::OnSetSrc(engine::Ref<LanguageRemoteManager> self,
                                                std::string fontName) {
    // An empty name means the configuration has no font for this language, so nothing is
    // downloaded or reported.
    if (fontName.empty()) co_return;
    auto service = ArtCore::IArtAssetsService::Instance();
    if (!service || !self) co_return;
    auto ctx = NewContext("LanguageRemoteManager.OnSetSrc");
    ReportDownloadState(DownloadStart, kFontSource, fontName);
    const std::string path = FontPath(fontName);
    engine::Routine preload = service->Load<engine::ui::Font>(ctx, path, {}, [](std::exception_ptr) {});
    co_yield std::move(preload);
    if (!self) co_return;
    // The outer pointer is the slot shared with the callback, the inner one the font itself, which
    // stays null if the load fails.
    auto font = std::make_shared<std::shared_ptr<engine::ui::Font>>();
    engine::Routine get = service->Get<engine::ui::Font>(
        ctx, path,
        [font](std::shared_ptr<engine::ui::Font> loaded, std::exception_ptr) { *font = std::move(loaded); },
        self->GetGameObject());
    co_yield std::move(get);
    if (!*font) {
        ReportDownloadState(DownloadFail, kFontSource, path);
        co_return;
    }
    ReportDownloadState(DownloadSuccess, kFontSource, path);
    // The font is added before the event goes out, so whoever refreshes text on "refresh_text" can
    // already use it.
    engine::ui::Font::AddFallbackFont(*font);
    Basic::EventBus::EventBus::Trigger("refresh_text", Basic::EventBus::EventParam{});
}

void LanguageDownloadManager::Init() {
    QxFramework::CoroutineUtil::StartCoroutine(WaitAndStart());
}

engine::Routine LanguageDownloadManager::WaitAndStart() {
    using Infrastructure::Theme::RemotePackageState;
    // Shared because the callback writes the state while this routine is suspended in the wait.
    auto state = std::make_shared<RemotePackageState>();
    engine::Routine wait = Infrastructure::Theme::RemotePackageWait::Run(
        LanguagePackage, "Language", [state](RemotePackageState arrived) { *state = arrived; });
    co_yield std::move(wait);
    // Without the remote package the packaged fonts draw every text.
    if (*state != RemotePackageState::Registered) co_return;
    // Read after the wait, so the language in force when the package arrives decides the font.
    const auto language = Basic::Language::LanguageManager::Instance().GetCurrentSystemLanguage();
    if (auto* manager = LanguageRemoteManager::Instance()) manager->Init(static_cast<std::int32_t>(language));
}

}  // namespace Infrastructure::RemoteLanguage

#pragma once
// The remote font of the device language: after start-up the configuration of the remote
// language package names a font per language; the font of the player's language is downloaded
// and appended to the labels' fallback fonts, and every text that listens for "refresh_text"
// draws itself again. Each step is reported to the log collector. One pass per run; every
// failure ends it quietly and the packaged fonts keep drawing.
//
//   LanguageDownloadManager::Init();   // by the launch manager, after the launch modules
//
// Main thread only; the routines run on the manager and on the shared routine host.
#include <cstdint>
#include <string>

#include "core/pattern/mono_singleton.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Infrastructure::RemoteLanguage {

class LanguageRemoteManager : public QxLib::Basic::Pattern::MonoSingleton<LanguageRemoteManager> {
public:
    static constexpr const char* DownloadStart = "language_download_start";
    static constexpr const char* DownloadSuccess = "language_download_success";
    static constexpr const char* DownloadFail = "language_download_fail";
    static constexpr const char* ConfigPath =
        "Packages/art.remote.language/Assets/Config/FontRemoteConfig.prefab";

    // "Packages/art.remote.language/Assets/Fonts/<name>/<name>.asset"
    static std::string FontPath(const std::string& fontName);

    void Init(std::int32_t language);
    // The analytics event `downloadState` with "source" and "resource_name", to the log
    // collector only.
    static void ReportDownloadState(const std::string& downloadState, const std::string& source,
                                    const std::string& resourceName);

private:
    static engine::Routine DownloadLanguageConfig(engine::Ref<LanguageRemoteManager> self,
                                                  std::int32_t language);
    static engine::Routine OnSetSrc(engine::Ref<LanguageRemoteManager> self, std::string fontName);
};

class LanguageDownloadManager {
public:
    LanguageDownloadManager() = delete;

    static constexpr const char* LanguagePackage = "art.remote.language";

    // Once the remote language package is there, starts the manager with the device language.
    // Without a remote location for it the pass ends at once; an error ends it silently, and a
    // package that does not come within RemotePackageWait::Limit ends it with a fatal line.
    static void Init();

private:
    static engine::Routine WaitAndStart();
};

}  // namespace Infrastructure::RemoteLanguage

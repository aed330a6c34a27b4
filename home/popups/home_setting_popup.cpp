/*
 * Fills the settings popup and carries out its buttons. OnInit writes the support id and the
 * version, then gives each switch its key and title; from there a switch works alone, reading its
 * state from ApplicationSwitchManager once and writing it back on each press. The link buttons
 * open addresses taken from the service policy settings. In test builds, repeated taps on the
 * export button copy the internal files into a folder under the data path, leaving key files out.
 */
#include "home/popups/home_setting_popup.h"

#include <cctype>
#include <exception>
#include <filesystem>

#include "core/platform/file_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/text.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/framework/infrastructure/service_policy_config.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/language/language_manager.h"
#include "remote_config/brindex/qx_brindex.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/vibration_manager.h"

namespace Corvane::Home::Popup {

namespace {

// Puts the value in place of each "{0}". The search goes on behind the inserted text, so a value
// that holds "{0}" itself is not expanded again: "ID: {0}" with "a{0}" gives "ID: a{0}" and the
// loop ends.
std::string Format(std::string format, const std::string& value) {
    for (auto at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

std::string Text(std::int32_t id, const char* fallback) {
    // Id 0 marks a text without a table entry, such as the vibration title; the language manager
    // is not asked for it.
    if (id == 0) return fallback;
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void OpenAddress(const std::string& url) {
    // A policy setting without an address makes the press do nothing.
    if (url.empty()) return;
    engine::UrlOpener::Service().Open(url);
}

}  // namespace

// Has to run before the first press, since it supplies the key that OnSwitchClicked writes to. The
// state is read here once; a change made elsewhere while the popup is open does not reach the
// look.
void SwitchView::Init(const std::string& key, const std::string& title) {
    if (switchText) switchText->SetText(title);
    _key = key;
    _isOn = Basic::Switches::ApplicationSwitchManager::Instance().IsSwitchOn(key);
    UpdateLook();
}

void SwitchView::OnSwitchClicked() {
    _isOn = !_isOn;
    Basic::Switches::ApplicationSwitchManager::Instance().SetSwitch(_key, _isOn);
    UpdateLook();
    ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::ButtonClick, {});
    // Vibrates only when the switch has just been turned on; turning it off stays still.
    if (_isOn)
        Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
            Infrastructure::Vibration::VibrationUtil::GetWeakType(), 0);
}

void SwitchView::UpdateLook() {
    if (onLook) onLook->SetActive(_isOn);
    if (offLook) offLook->SetActive(!_isOn);
}

// With app version 2.4.0, config 31, texts 12 and commit ab12cd this gives "2.4.0-31-12-ab12cd" in
// a test build and "2.4.0-31-12" elsewhere.
std::string HomeSettingPopup::VersionString() {
    using Infrastructure::Brindex::ArchCode::Brindex::QxBrindex;
    std::string version = QxFramework::QxFAppInfo::GetAppVersion();
    version += '-';
    version += std::to_string(QxBrindex::GetConfigVersion());
    version += '-';
    version += std::to_string(QxBrindex::GetCmsVersion());
    auto& config = Basic::Infrastructure::InfrastructureConfigMgr::Instance();
    if (config.IsTestEnv() && !config.GitCommitId().empty()) {
        version += '-';
        version += config.GitCommitId();
    }
    return version;
}

void HomeSettingPopup::OnInit() {
    PopupBaseV2::OnInit();
    // The id is what support asks for: a version that cannot be read must not hide it.
    if (supportId) supportId->SetText(Format(Text(101008, "ID: {0}"), QxFramework::QxFAppInfo::GetUUid()));
    if (versionText) {
        try {
            versionText->SetText(Format(Text(101007, "Version: {0}"), VersionString()));
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("HomeSettingPopup: no version to show: ") + e.what());
        }
    }
    // The keys name the stored settings. Changing one makes the popup show and write a different
    // switch from the one the player set before.
    if (musicSwitch) musicSwitch->Init("setting_music_init_status", Text(101001, "Music"));
    if (soundSwitch) soundSwitch->Init("setting_sound_init_status", Text(101002, "Sound"));
    if (vibrationSwitch) vibrationSwitch->Init("setting_vibration_init_status", Text(0, "Vibration"));
}

void HomeSettingPopup::OnPolicyPressed() {
    OpenAddress(Basic::Infrastructure::ServicePolicyConfig::PrivacyPolicy());
}

void HomeSettingPopup::OnTermsPressed() {
    OpenAddress(Basic::Infrastructure::ServicePolicyConfig::TermsOfService());
}

void HomeSettingPopup::OnClickExportConfigBtn() {
    // A support tool of test builds only: a shipped game never copies its files around.
    if (!TestBuild()) return;
    ++_internalTempCount;
    // Taps one to four end here and the fifth goes on. The count is cleared before the copy, so
    // five more taps export again.
    if (_internalTempCount < ExportTaps) return;
    const std::filesystem::path internal = QxFramework::FileUtils::InternalPersistentDataPath();
    const std::filesystem::path data = QxFramework::FileUtils::RootPersistentDataPath();
    if (internal == data) return;
    _internalTempCount = 0;
    ExportInternalFiles(internal, data / ExportFolderName);
}

// Compares the lower-cased file name, so "Client.PEM" is held back by its ending and
// "my_Secrets.json" by the word in it, while "keys.txt" passes.
bool HomeSettingPopup::IsKeyFile(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // The detour through unsigned char is needed because std::tolower is undefined for negative
    // values, which bytes of a non-ASCII name can be.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* keyExt : {".key", ".pem", ".p12", ".keystore", ".jks"})
        if (name.ends_with(keyExt)) return true;
    return name.find("secret") != std::string::npos;
}

void HomeSettingPopup::ExportInternalFiles(const std::filesystem::path& from,
                                           const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    try {
        const fs::path source = fs::weakly_canonical(from);
        const fs::path target = fs::weakly_canonical(to);
        // Made before the walk starts, because fs::equivalent throws when the folder it compares
        // with does not exist.
        fs::create_directories(target);
        for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator();
             ++it) {
            const fs::path& entry = it->path();
            // The copy may lie inside the folder it copies: never copy it into itself.
            if (fs::equivalent(entry, target)) {
                // Keeps the iterator from entering the target; the increment then moves on to its
                // next sibling.
                it.disable_recursion_pending();
                continue;
            }
            // Keeps the folder layout: "a/b.txt" below the source becomes "a/b.txt" below the
            // target. Both roots were made canonical so that the relative path comes out right.
            const fs::path out = target / fs::relative(entry, source);
            if (it->is_directory()) {
                fs::create_directories(out);
            } else if (it->is_regular_file() && !IsKeyFile(entry)) {
                fs::create_directories(out.parent_path());
                // A repeated export replaces the copies of the one before; without the option an
                // existing file would throw and end the walk.
                fs::copy_file(entry, out, fs::copy_options::overwrite_existing);
            }
        }
    } catch (...) {
        // An error stops the export at that entry and is only logged. Files copied until then stay
        // in the target.
        engine::Debug::LogError("the internal files were not exported: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
}

bool HomeSettingPopup::TestBuild() {
    try {
        return Basic::Infrastructure::InfrastructureConfigMgr::Instance().IsTestEnv();
    } catch (const std::exception&) {
        // When the environment cannot be read, the build counts as a shipped one and the export
        // stays off.
        return false;
    }
}

}  // namespace Corvane::Home::Popup

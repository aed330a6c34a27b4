#pragma once
// The home screen's settings popup: the music, sound and vibration switches, the version and
// support id, the privacy policy and terms links and, in test builds only, a hidden export of
// the internal files (five taps) for support: into the data folder, without key files. SwitchView is one
// named switch of ApplicationSwitchManager with an on and an off look. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Corvane::Home::Popup {

class SwitchView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> onLook;
    engine::Ref<engine::GameObject> offLook;
    engine::Ref<engine::ui::Text> switchText;

    void Init(const std::string& key, const std::string& title);
    void OnSwitchClicked();
    bool IsON() const { return _isOn; }

private:
    void UpdateLook();

    std::string _key;
    bool _isOn = false;
};

class HomeSettingPopup : public PopupBaseV2<PopupNoneParam> {
public:
    static constexpr int ExportTaps = 5;
    static constexpr const char* ExportFolderName = "InternalTemp";

    engine::Ref<SwitchView> musicSwitch;
    engine::Ref<SwitchView> soundSwitch;
    engine::Ref<SwitchView> vibrationSwitch;
    engine::Ref<engine::ui::Text> versionText;
    engine::Ref<engine::ui::Text> supportId;

    bool CanBeReusable() override { return false; }
    void OnCloseButtonClicked() { Popup(); }
    void OnPolicyPressed();
    void OnTermsPressed();
    void OnClickExportConfigBtn();

    // "{app}-{config}-{texts}", with "-{commit}" in a test build that knows its commit.
    static std::string VersionString();
    std::int32_t InternalTempCount() const { return _internalTempCount; }
    // Key material (".key", ".pem", ".p12", ".keystore", ".jks", or "secret" in the name).
    static bool IsKeyFile(const std::filesystem::path& file);

protected:
    void OnInit() override;

private:
    static bool TestBuild();
    static void ExportInternalFiles(const std::filesystem::path& from, const std::filesystem::path& to);

    std::int32_t _internalTempCount = 0;
};

}  // namespace Corvane::Home::Popup

#pragma once
// The player's on/off settings (music, sound, vibration), one preference key per switch.
#include <string>
#include <utility>

namespace Basic::Switches {

class IApplicationSwitch {
public:
    virtual ~IApplicationSwitch() = default;
    virtual bool IsSwitchOn() = 0;
    virtual void SetSwitch(bool on) = 0;
};

// The value lives only in the preferences, stored as 1 (on) or 0 (off): nothing is cached, so
// every reader sees the last write.
class ApplicationSwitch : public IApplicationSwitch {
public:
    ApplicationSwitch(std::string key, bool defaultValue)
        : _key(std::move(key)), _defaultValue(defaultValue) {}

    // With a stored value, whether it is 1; else the default.
    bool IsSwitchOn() override;
    void SetSwitch(bool on) override;

private:
    std::string _key;
    bool _defaultValue;
};

namespace ApplicationSwitchConst {
inline constexpr const char* MusicKey = "setting_music_init_status";
inline constexpr const char* SoundKey = "setting_sound_init_status";
inline constexpr const char* VibrationKey = "setting_vibration_init_status";
}  // namespace ApplicationSwitchConst

}  // namespace Basic::Switches

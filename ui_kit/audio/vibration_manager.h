#pragma once
// Haptic feedback for game code outside the view packages (tile taps, matches, boosters, button
// presses): a weak or a strong pattern, now or after a delay, while the vibration switch is on.
// The switch is named at Init and followed through "ApplicationSwitchChange" events.
//
//   VibrationManager::Instance().PlayVibration(VibrationUtil::GetWeakType(), 0);
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus/event_param.h"
#include "core/pattern/singleton.h"

namespace Infrastructure::Vibration {

// Haptic pattern numbers, shared with the audio service's light and heavy feedback.
enum class VibrationPresetType : std::int32_t {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    MidStrongAndCrisp = 9,
    WeakStrongAndCrisp = 10,
};

// How one pattern is played: amplitude and frequency both 0 play the preset itself.
struct VibrationMeta {
    std::int32_t PresetType = 0;
    float Amplitude = 0;
    float Frequency = 0;

    static VibrationMeta Of(std::int32_t presetType);
};

class IVibrationExecutor {
public:
    virtual ~IVibrationExecutor() = default;
    virtual void Init() = 0;
    virtual void PlayVibration(std::int32_t presetType) = 0;
};

// Plays patterns on the device's haptics.
class HapticExecutor final : public IVibrationExecutor {
public:
    static constexpr const char* HapticClipsDir = "VibrationAssets";

    void Init() override {}
    void PlayVibration(std::int32_t presetType) override;

    // Loads the named haptic clips of the packaged content's "VibrationAssets" folder; a missing
    // one is reported and skipped.
    void LoadResources(const std::vector<std::string>& names);
    bool HasClip(const std::string& name) const { return _hapticClips.contains(name); }

private:
    // Clip name -> its bytes, kept for the haptics that play them.
    std::map<std::string, std::string> _hapticClips;
};

class VibrationUtil {
public:
    static constexpr const char* KeyWeakVibrationType = "KeyWeakVibrationType";
    static constexpr const char* KeyStrongVibrationType = "KeyStrongVibrationType";

    VibrationUtil() = delete;

    static void SetDefaultPresetType(std::int32_t weakType, std::int32_t strongType);
    // -1 until set.
    static std::int32_t GetWeakType();
    static std::int32_t GetStrongType();
    // Stored in the engine's preferences for the developer panel.
    static void SetWeakPresetType(std::int32_t type);
    static void SetStrongPresetType(std::int32_t type);
};

class VibrationManager : public QxLib::Basic::Pattern::Singleton<VibrationManager> {
public:
    VibrationManager();
    ~VibrationManager() override;

    void Init(bool vibrationSwitch, std::string vibrationKey, std::int32_t weakType, std::int32_t strongType);
    // Nothing while the switch is off; a delay above 0 plays it that many seconds later, each
    // call on its own.
    void PlayVibration(std::int32_t presetType, float delay);
    bool IsVibrationOn() const { return _isVibrationOn; }
    void OnApplicationSwitchStateChanged(Basic::EventBus::EventParam* eventParam);

    // Tests: the executor patterns go to.
    void SetExecutorForTests(std::shared_ptr<IVibrationExecutor> executor) {
        _vibrationExecutor = std::move(executor);
    }

private:
    bool _isVibrationOn = false;
    std::string _vibrationKey;
    std::shared_ptr<IVibrationExecutor> _vibrationExecutor;
};

}  // namespace Infrastructure::Vibration

/*
 * Plays haptic patterns by number while a vibration switch is on. The manager receives the
 * switch's state and name at Init, creates its executor there and then follows event bus changes
 * carrying that name; without an executor nothing plays. The executor turns a number into either
 * an emphasis with its own amplitude and frequency or a preset. The weak and strong default
 * numbers are process-wide, and callers fetch one to pass to PlayVibration.
 */
#include "ui_kit/audio/vibration_manager.h"

#include <filesystem>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/platform/coroutine_util.h"
#include "engine/app_paths.h"
#include "engine/platform/haptics.h"
#include "engine/platform/preferences.h"
#include "engine/read_file.h"

namespace Infrastructure::Vibration {
namespace {

std::int32_t& WeakPresetType() {
    static std::int32_t type = -1;
    return type;
}

std::int32_t& StrongPresetType() {
    static std::int32_t type = -1;
    return type;
}

}  // namespace

// Pattern 9 gives 0.45 and 0.95, so the executor plays an emphasis; pattern 4 gives two zeros and
// is played as preset 4.
VibrationMeta VibrationMeta::Of(std::int32_t presetType) {
    if (presetType == static_cast<std::int32_t>(VibrationPresetType::MidStrongAndCrisp))
        return {presetType, 0.45f, 0.95f};
    if (presetType == static_cast<std::int32_t>(VibrationPresetType::WeakStrongAndCrisp))
        return {presetType, 0.22f, 0.95f};
    return {presetType, 0, 0};
}

void HapticExecutor::PlayVibration(std::int32_t presetType) {
    const VibrationMeta meta = VibrationMeta::Of(presetType);
    if (meta.Amplitude != 0 || meta.Frequency != 0)
        engine::Haptics::PlayEmphasis(meta.Amplitude, meta.Frequency);
    else
        engine::Haptics::PlayPreset(meta.PresetType);
}

void HapticExecutor::LoadResources(const std::vector<std::string>& names) {
    const std::filesystem::path dir = engine::AppPaths::ContentPath() / HapticClipsDir;
    for (const auto& name : names) {
        // A clip already held is not read again, while a missing one is looked up and reported on
        // each call.
        if (_hapticClips.contains(name)) continue;
        std::error_code error;
        const std::filesystem::path file = dir / name;
        // The error_code overload returns false instead of throwing when the file can't be
        // queried, so that case counts as missing too.
        if (name.empty() || !std::filesystem::is_regular_file(file, error)) {
            Basic::Log::LogManager::LogFatal("VibrationManager: hapticClip not exist: " + name, nullptr,
                                             Basic::Log::Interface::LogModules::Vibration, "P2");
            continue;
        }
        _hapticClips.emplace(name, engine::ReadWholeFile(file).value_or(std::string()));
    }
}

void VibrationUtil::SetDefaultPresetType(std::int32_t weakType, std::int32_t strongType) {
    WeakPresetType() = weakType;
    StrongPresetType() = strongType;
}

std::int32_t VibrationUtil::GetWeakType() {
    return WeakPresetType();
}

std::int32_t VibrationUtil::GetStrongType() {
    return StrongPresetType();
}

// Writes only the stored preference; GetWeakType keeps answering from the default in memory.
void VibrationUtil::SetWeakPresetType(std::int32_t type) {
    engine::Preferences::EngineStore().SetInt(KeyWeakVibrationType, type);
}

void VibrationUtil::SetStrongPresetType(std::int32_t type) {
    engine::Preferences::EngineStore().SetInt(KeyStrongVibrationType, type);
}

VibrationManager::VibrationManager() {
    Basic::EventBus::EventBus::AddListener(
        Basic::EventBus::EventBusConst::ApplicationSwitchChange,
        Basic::EventBus::EventCallback(this, &VibrationManager::OnApplicationSwitchStateChanged));
}

// The callback is built from the same object and method as in the constructor, so it names the
// listener added there; a listener left behind would point at a destroyed manager.
VibrationManager::~VibrationManager() {
    Basic::EventBus::EventBus::RemoveListener(
        Basic::EventBus::EventBusConst::ApplicationSwitchChange,
        Basic::EventBus::EventCallback(this, &VibrationManager::OnApplicationSwitchStateChanged));
}

// A second call replaces the executor, and delayed plays aimed at the old one lapse once it is
// released.
void VibrationManager::Init(bool vibrationSwitch, std::string vibrationKey, std::int32_t weakType,
                            std::int32_t strongType) {
    _isVibrationOn = vibrationSwitch;
    _vibrationKey = std::move(vibrationKey);
    VibrationUtil::SetDefaultPresetType(weakType, strongType);
    _vibrationExecutor = std::make_shared<HapticExecutor>();
    _vibrationExecutor->Init();
}

void VibrationManager::PlayVibration(std::int32_t presetType, float delay) {
    // The switch is read when the call is made, not again when a delay ends.
    if (!_isVibrationOn || !_vibrationExecutor) return;
    if (delay <= 0) {
        _vibrationExecutor->PlayVibration(presetType);
        return;
    }
    // The executor, not the manager, is held: a pending call outlives neither.
    std::weak_ptr<IVibrationExecutor> executor = _vibrationExecutor;
    QxFramework::CoroutineUtil::DispatchAfter(delay, [executor, presetType] {
        if (auto live = executor.lock()) live->PlayVibration(presetType);
    });
}

void VibrationManager::OnApplicationSwitchStateChanged(Basic::EventBus::EventParam* eventParam) {
    // The cast gives null for a null or differently typed parameter, which is then ignored. P1 is
    // the switch's name and P2 its new state, so changes of other switches pass by.
    auto* change = dynamic_cast<Basic::EventBus::GenericEventParam<std::string, bool>*>(eventParam);
    if (change && change->P1 == _vibrationKey) _isVibrationOn = change->P2;
}

}  // namespace Infrastructure::Vibration

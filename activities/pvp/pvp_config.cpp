/*
 * Fills the race config from the construction dictionary handed over at launch, and registers the
 * component type. Initialize lets the base config read the data first, then applies three levels
 * of strictness: a required key must exist, a duration must also be an integer, and the bot
 * strategy may be absent altogether.
 */
#include "activities/pvp/pvp_config.h"

#include <stdexcept>

#include "core/logic/convert.h"
#include "engine/ui/view/component_registry.h"

namespace ActivityCore::PVP {

namespace {

// Checks presence only; the type is left to the caller. The reference points into the dictionary,
// so it must not outlive it.
const Logic::Object& Required(const Logic::Dictionary& entries, const char* key) {
    const Logic::Object* value = entries.Find(key);
    if (!value)
        throw std::out_of_range(std::string("The given key '") + key +
                                "' was not present in the dictionary.");
    return *value;
}

// Copies the list, so the config does not depend on the dictionary afterwards.
template <class T>
std::optional<T> ListOrNone(const Logic::Object& value) {
    const T* held = value.As<T>();
    return held ? std::optional<T>(*held) : std::nullopt;
}

std::int32_t Minutes(const Logic::Object& value, const char* key) {
    const std::int32_t* held = value.As<std::int32_t>();
    if (!held) throw std::invalid_argument(std::string(key) + " is no integer");
    return *held;
}

}  // namespace

void PvpConfig::Initialize(const Logic::Object& data) {
    Core::Config::Initialize(data);
    const Logic::Dictionary* entries = data.As<Logic::Dictionary>();
    if (!entries) throw std::invalid_argument("the race config needs its construction dictionary");
    pvpRewardRawMetas =
        ListOrNone<std::vector<Raw::PvpRewardRawMeta>>(Required(*entries, "pvpRewardRawMetas"));
    botRawMetas = ListOrNone<std::vector<Raw::ActivityBotRawMeta>>(Required(*entries, "botRawMetas"));
    botCalculateDuration = Minutes(Required(*entries, "botCalculateDuration"), "botCalculateDuration");
    botRefreshDuration = Minutes(Required(*entries, "botRefreshDuration"), "botRefreshDuration");
    botFirstNDifficulty = ListOrNone<std::vector<float>>(Required(*entries, "botFirstNDifficulty"));
    botDifficultyRandom = ListOrNone<std::vector<float>>(Required(*entries, "botDifficultyRandom"));
    // Cleared first so that a second Initialize without a text strategy does not keep the earlier
    // one.
    botModel.reset();
    if (const Logic::Object* model = entries->Find("botModel")) {
        if (const std::string* text = model->As<std::string>()) botModel = *text;
    }
}

void RegisterComponents() {
    // The field handler is empty because the values come through Initialize, not from the view
    // asset's fields.
    engine::view::ComponentRegistry::Register<PvpConfig>(
        PvpConfig::ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
}

}  // namespace ActivityCore::PVP

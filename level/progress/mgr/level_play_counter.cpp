/*
 * Keeps one count for one level as a preference text. Recording reads the old count through
 * GetPlayCount, so a text of another level or a malformed one counts as 0 and the new count is 1.
 */
#include "level/progress/mgr/level_play_counter.h"

#include <string>

#include "core/platform/qx_preferences.h"
#include "state/config/value_utils.h"

namespace Corvane::Home::Level {
namespace {

constexpr std::string_view kSeparator = "+++";

}  // namespace

std::int32_t LevelPlayCounter::GetPlayCount(std::int32_t levelNumber) {
    const std::string stored = QxFramework::QxPreferences::GetString(KeyEnterCount, "");
    // The separator belongs to the prefix, or level 1 would match "12+++3".
    const std::string prefix = std::to_string(levelNumber) + std::string(kSeparator);
    if (stored.empty() || stored.rfind(prefix, 0) != 0) return 0;
    // Exactly two pieces: a second separator spoils the text.
    const std::string_view count = std::string_view(stored).substr(prefix.size());
    if (count.find(kSeparator) != std::string_view::npos) return 0;
    std::int32_t value = 0;
    return Config::ValueUtils::IntTryParse(count, value) ? value : 0;
}

void LevelPlayCounter::RecordPlayCount(std::int32_t levelNumber) {
    const std::int32_t count = GetPlayCount(levelNumber);
    std::string text = std::to_string(levelNumber);
    text += kSeparator;
    // Widened before the addition, so a count at the int32 maximum does not overflow.
    text += std::to_string(static_cast<std::int64_t>(count) + 1);
    QxFramework::QxPreferences::SetString(KeyEnterCount, text);
}

}  // namespace Corvane::Home::Level

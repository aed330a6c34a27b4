#pragma once
// The texts the level popups show, by their text id, with the English text as the fallback.
#include <cstdint>
#include <string>

namespace Corvane::GamePlayer::Popup {

inline constexpr std::int32_t CoinsShortTextId = 103000;
inline constexpr const char* CoinsShortText = "Not enough coins";

std::string Text(std::int32_t id, const std::string& fallback);
// `format` with "{0}" replaced by `value`.
std::string FormatText(std::string format, const std::string& value);
void Toast(const std::string& text);

}  // namespace Corvane::GamePlayer::Popup

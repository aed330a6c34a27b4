/*
 * Looks up texts by id, fills in their placeholder and shows short toasts.
 */
#include "level/popups/popup_texts.h"

#include "home/popup_stack/popup/tips_manager.h"
#include "launch/language/language_manager.h"

namespace Corvane::GamePlayer::Popup {

namespace {
constexpr float ToastSeconds = 3;
}

std::string Text(std::int32_t id, const std::string& fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

std::string FormatText(std::string format, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains "{0}" can't
    // loop forever. "{0}-{0}" with "7" gives "7-7".
    for (auto at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

void Toast(const std::string& text) {
    if (auto* tips = Home::Popup::TipsManager::Instance()) tips->ShowTips(text, ToastSeconds);
}

}  // namespace Corvane::GamePlayer::Popup

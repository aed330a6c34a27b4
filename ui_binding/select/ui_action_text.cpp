/*
 * Splits an animator's action text into its name and the format strings of its query.
 */
#include "ui_binding/select/ui_action_text.h"

#include <algorithm>

#include "core/text.h"

namespace Logic::Ui {
namespace {

// Yields at least one part: text without the separator comes back whole, and empty text gives one
// empty part. The parts are views, so the source text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace

UiActionText ParseUiActionText(std::string_view text) {
    UiActionText action;
    const auto question = text.find('?');
    action.Name = std::string(text.substr(0, question));
    if (question == std::string_view::npos) return action;
    for (auto part : Split(text.substr(question + 1), '&')) {
        const auto pieces = Split(part, '=');
        if (pieces.size() < 2) continue;
        std::string key(pieces[0]);
        // Decoding comes after splitting, so an encoded "%26" or "%3D" ends up in the format
        // instead of separating pairs. Only the value is decoded; the key is used as written.
        Data::DataFormat format(core::UrlDecode(pieces[1]));
        auto same = std::find_if(action.Formats.begin(), action.Formats.end(),
                                 [&](const auto& entry) { return entry.first == key; });
        if (same != action.Formats.end())
            same->second = std::move(format);
        else
            action.Formats.emplace_back(std::move(key), std::move(format));
    }
    return action;
}

}  // namespace Logic::Ui

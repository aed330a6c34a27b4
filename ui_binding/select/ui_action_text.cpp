#include "ui_binding/select/ui_action_text.h"

#include <algorithm>
#include <optional>

namespace Logic::Ui {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::string UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) && HexDigit(text[i + 2])) {
            out.push_back(static_cast<char>(*HexDigit(text[i + 1]) * 16 + *HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

UiActionText ParseUiActionText(std::string_view text) {
    UiActionText action;
    const auto question = text.find('?');
    action.Name = std::string(text.substr(0, question));
    if (question == std::string_view::npos) return action;
    for (auto part : Split(text.substr(question + 1), '&')) {
        const auto pieces = Split(part, '=');
        if (pieces.size() < 2) continue;
        std::string key(pieces[0]);
        Data::DataFormat format(UrlDecode(pieces[1]));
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

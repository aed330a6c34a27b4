/*
 * Turns stored text, a language key and parameter values into the string a label shows. In
 * ArtTextView, setters and Awake fill two optionals, the raw text and the format; RenderText
 * combines them and pushes the result to the labels, after which VertexScaler components get a
 * reset. In ArtLanguageView, SetLanguageKey looks the text up, fills its placeholders and then
 * applies the line spacing and font sizes of the config matching the language code. Those configs
 * must exist before typography is applied, so both Awake and SaveToText see to PrepareTypography
 * first.
 */
#include "ui_kit/views/art_text_view.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/log/log_manager.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_binding/views/i_art_prefab.h"
#include "ui_kit/views/vertex_scaler.h"

namespace ArtCore {

namespace {

bool IsDigit(char c) {
    // std::isdigit is undefined for negative values, which a plain char can hold for the bytes of
    // non-ASCII text, hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

engine::ui::Text* ArtTextView::TextView() {
    // Only a found label is cached; while none exists, each call searches again.
    if (!_textView && GetGameObject())
        _textView = GetGameObject()->GetComponentInChildren<engine::ui::Text>(true);
    return _textView;
}

void ArtTextView::Awake() {
    ArtView::Awake();
    auto* global = IArtLanguageService::Instance();
    // Text set before Awake wins. Otherwise the order is language key, then the authored text,
    // then whatever the label already shows.
    if (!_text) {
        if (textLanguageKey != 0 && global)
            _text = global->Get(textLanguageKey, text);
        else if (!text.empty())
            _text = text;
        else
            _text = TextView() ? TextView()->GetText() : std::string();
    }
    // An unset format falls back to the authored one when there is no key or no language service.
    if (!_format)
        _format = formatLanguageKey != 0 && global ? global->Get(formatLanguageKey, format) : format;
    RenderText();
}

void ArtTextView::SetText(const std::string& v) {
    if (_text && *_text == v) {
        BendLabels();
        return;
    }
    _text = v;
    RenderText();
}

void ArtTextView::SetFormat(const std::string& v) {
    // An unset format differs from an empty one, so the first call renders even for an empty
    // string.
    if (_format && *_format == v) return;
    _format = v;
    RenderText();
}

// Empty pieces are kept: "3,,10" gives "3", "" and "10", and an empty text gives one empty piece.
// Positions therefore stay aligned with placeholder numbers.
std::vector<std::string> ArtTextView::Split(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {text};
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Scans once from left to right, so braces inside an inserted argument are not expanded again. In
// "Level {0}" the brace is at 6 and end stops at 8, giving the digits "0" and resuming at 9. "{}"
// and "{x}" are copied as they stand.
std::string ArtTextView::Render(const std::string& format, const std::vector<std::string>& arguments) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        std::size_t end = i + 1;
        if (format[i] == '{') {
            while (end < format.size() && IsDigit(format[end])) ++end;
        }
        if (format[i] == '{' && end > i + 1 && end < format.size() && format[end] == '}') {
            const std::string digits = format.substr(i + 1, end - i - 1);
            // Too many digits for any argument list: no argument, so nothing.
            const std::size_t n = digits.size() > 9 ? arguments.size() : std::stoul(digits);
            if (n < arguments.size()) out += arguments[n];
            i = end + 1;
            continue;
        }
        out += format[i];
        ++i;
    }
    return out;
}

void ArtTextView::RenderText() {
    std::string result;
    // Without a format the raw text is shown whole, separators included.
    if (!_format || _format->empty()) {
        result = _text ? *_text : std::string();
    } else {
        const std::vector<std::string> arguments =
            _text ? Split(*_text, argumentSplit) : std::vector<std::string>{};
        result = Render(*_format, arguments);
    }
    if (auto* own = GetComponent<engine::ui::Text>()) own->SetText(result);
    // A flag, not an empty list, marks the search as done, so a view without labels searches once.
    // Labels added below it later are not picked up.
    if (!childTextsCollected_) {
        childTextsCollected_ = true;
        if (GetGameObject()) childTexts = GetGameObject()->GetComponentsInChildren<engine::ui::Text>(true);
    }
    for (auto* label : childTexts) label->SetText(result);
    BendLabels();
}

// The label list is filled by the first RenderText, so before that this does nothing.
void ArtTextView::BendLabels() {
    for (auto* label : childTexts)
        if (auto* scaler = label->GetComponent<VertexScaler>()) scaler->ResetTextMeshVertex();
}

// The target picks from its own config list, so an edit shows only when this config is the one
// chosen there.
void TextConfig::OnValueChange() const {
    if (target) target->SaveToText();
}

engine::ui::Text* ArtLanguageView::TextView() {
    if (!_textView) _textView = GetComponent<engine::ui::Text>();
    return _textView;
}

// Counts occurrences, not distinct numbers: "{0} of {0}" gives 2, while "{12}" gives 0. Comparing
// i + 2 with the size avoids unsigned underflow on short texts.
int ArtLanguageView::CountParams(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && IsDigit(text[i + 1]) && text[i + 2] == '}') ++count;
    return count;
}

std::string ArtLanguageView::Format(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && text[i] == '{' && IsDigit(text[i + 1]) && text[i + 2] == '}') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '0');
            if (n >= values.size())
                throw std::out_of_range("text placeholder {" + std::to_string(n) + "} has no value");
            out += values[n];
            // Together with the loop's own increment this passes the three characters of the
            // placeholder.
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

void ArtLanguageView::Awake() {
    ArtView::Awake();
    TextView();
    // Runs before the key is shown, because the sizes are taken from the label as it was authored.
    PrepareTypography();
    try {
        SetLanguageKey(_languageKey);
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal("多语言传入参数数量错误", std::current_exception(), "ArtLanguage",
                                         "P1");
    }
}

void ArtLanguageView::OnEnable() {
    ArtView::OnEnable();
    PrepareTypography();
}

std::string ArtLanguageView::GetLanguageValueByKey() {
    if (_languageKey == 0) return "";
    const std::string current = TextView() ? TextView()->GetText() : std::string();
    auto* service = IArtLanguageService::Get(GetGameObject());
    // Without a service the label keeps what it shows.
    return service ? service->Get(_languageKey, current) : current;
}

// Key 0 means no text and leaves the label alone. The key is stored first because ShowText looks
// it up; if formatting throws, the new key stays and the typography step is skipped.
void ArtLanguageView::SetLanguageKey(int key) {
    if (key == 0) return;
    _languageKey = key;
    ShowText();
    SaveToText();
}

void ArtLanguageView::ShowText() {
    const std::string text = GetLanguageValueByKey();
    const int count = CountParams(text);
    paramCount = count;
    if (count == 0) {
        hasParamsValue = false;
        paramValues.clear();
        SetText(text);
        return;
    }
    hasParamsValue = true;
    // Keeps values already given, pads with empty strings and cuts extras: two placeholders with
    // {"12"} become {"12", ""}. A text holding only "{1}" counts one value, so Format throws.
    paramValues.resize(static_cast<std::size_t>(count));
    // Formatted first, so a failure leaves the label as it was.
    SetText(Format(text, paramValues));
}

void ArtLanguageView::SetParamsValue(const std::vector<std::string>& values) {
    // Values are dropped, not remembered, unless the text last shown had placeholders.
    if (!hasParamsValue) return;
    paramValues = values;
    try {
        SetLanguageKey(_languageKey);
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal("多语言传入参数数量错误", std::current_exception(), "ArtLanguage",
                                         "P1");
    }
}

void ArtLanguageView::SetText(const std::string& value) {
    if (auto* label = TextView()) label->SetText(value);
}

// Existing configs only receive their missing target. With none, one is derived from the label:
// font size 24 with factor 10 is stored as 240, and SaveToText divides it back to 24. Equal
// minimum and maximum stand for a fixed size.
void ArtLanguageView::PrepareTypography() {
    if (!languageConfigs.empty()) {
        for (auto& config : languageConfigs)
            if (!config.target) config.target = this;
        return;
    }
    auto* label = TextView();
    if (!label) return;
    TextConfig config;
    config.lineSpacing = label->LineSpacing();
    if (label->ResizeTextForBestFit()) {
        config.minSize = static_cast<int>(static_cast<float>(label->ResizeTextMinSize()) * _psToLabelOffset);
        config.maxSize = static_cast<int>(static_cast<float>(label->ResizeTextMaxSize()) * _psToLabelOffset);
    } else {
        config.minSize = config.maxSize =
            static_cast<int>(static_cast<float>(label->FontSize()) * _psToLabelOffset);
    }
    languageConfigs.push_back(config);
}

void ArtLanguageView::SaveToText() {
    if (languageConfigs.empty()) PrepareTypography();
    auto* label = TextView();
    if (!label || languageConfigs.empty()) return;
    // The first config is the fallback when no languageType matches, so the order of the list
    // matters.
    const TextConfig* chosen = &languageConfigs.front();
    for (const auto& config : languageConfigs) {
        if (config.languageType == _languageCode) {
            chosen = &config;
            break;
        }
    }
    label->SetLineSpacing(chosen->lineSpacing);
    // A zero factor has no label sizes to give: the sizes are left alone.
    if (_psToLabelOffset == 0) return;
    // Rounds to the nearest label size, halves away from zero: 245 with factor 10 gives 25.
    const int minSize = static_cast<int>(std::lround(static_cast<float>(chosen->minSize) / _psToLabelOffset));
    const int maxSize = static_cast<int>(std::lround(static_cast<float>(chosen->maxSize) / _psToLabelOffset));
    const bool autoSize =
        std::abs(static_cast<float>(chosen->maxSize - chosen->minSize)) > 0.001f * std::abs(_psToLabelOffset);
    label->SetResizeTextMinSize(minSize);
    label->SetResizeTextMaxSize(maxSize);
    label->SetResizeTextForBestFit(autoSize);
    // With a fixed size the minimum and maximum agree, so either could serve as the font size.
    if (!autoSize) label->SetFontSize(maxSize);
}

void ArtLanguageView::OnAddLanguageConfig() {
    if (!languageConfigs.empty()) languageConfigs.back().target = this;
}

}  // namespace ArtCore

#pragma once
// The views that show texts: ArtTextView fills a format's numbered placeholders ("Level {0}")
// from a raw text split at a separator ("3,10") and mirrors the result into every label below
// it; ArtLanguageView shows a localised text by id, fills its one-digit placeholders from
// parameter values and applies per-language typography.
//
//   title->SetLanguageKey(1203);         // "Reach level {0} to unlock"
//   title->SetParamsValue({"12"});
//
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtTextView : public ArtView {
public:
    // A number in braces.
    static constexpr const char* Pattern = "{(\\d+)}";

    // The first label on the object or below it.
    engine::ui::Text* TextView();
    // The same text again only bends the labels again.
    void SetText(const std::string& v);
    void SetFormat(const std::string& v);
    const std::optional<std::string>& CurrentText() const { return _text; }

    // `format`'s "{n}" replaced by the n-th of the arguments; a number without one gives nothing.
    static std::string Render(const std::string& format, const std::vector<std::string>& arguments);
    // `text` split at `separator` (an empty separator keeps it whole).
    static std::vector<std::string> Split(const std::string& text, const std::string& separator);

    std::string text;
    std::string format;
    int textLanguageKey = 0;
    int formatLanguageKey = 0;
    std::string argumentSplit = ",";

protected:
    void Awake() override;

private:
    void RenderText();
    void BendLabels();

    engine::ui::Text* _textView = nullptr;
    std::optional<std::string> _text;
    std::optional<std::string> _format;
    std::vector<engine::ui::Text*> childTexts;
    bool childTextsCollected_ = false;
};

class ArtLanguageView;

struct TextConfig {
    ArtLanguageView* target = nullptr;
    int languageType = 0;
    // Design font sizes (label sizes times the view's factor).
    int minSize = 0;
    int maxSize = 0;
    float characterSpacing = 0;
    float lineSpacing = 1;

    // Makes the target apply its typography.
    void OnValueChange() const;
};

class ArtLanguageView : public ArtView {
public:
    // One digit in braces.
    static constexpr const char* pattern = "\\{\\d\\}";

    engine::ui::Text* TextView();
    int LanguageKey() const { return _languageKey; }
    // Stores the id without showing it.
    void LanguageKey(int key) { _languageKey = key; }
    void SetLanguageKey(int key);
    void SetParamsValue(const std::vector<std::string>& values);
    void SetText(const std::string& value);
    std::string GetLanguageValueByKey();
    void SaveToText();
    void OnAddLanguageConfig();

    const std::vector<std::string>& ParamValues() const { return paramValues; }
    bool HasParamsValue() const { return hasParamsValue; }
    int ParamCount() const { return paramCount; }

    // `text`'s "{d}" replaced by the d-th value; throws std::out_of_range for a digit without one.
    static std::string Format(const std::string& text, const std::vector<std::string>& values);
    // How many "{d}" `text` holds.
    static int CountParams(const std::string& text);

    int _languageKey = 0;
    int _languageCode = 0;
    std::vector<std::string> paramValues;
    bool hasParamsValue = false;
    int paramCount = 0;
    float _psToLabelOffset = 10;
    std::vector<TextConfig> languageConfigs;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void PrepareTypography();
    void ShowText();

    engine::ui::Text* _textView = nullptr;
};

}  // namespace ArtCore

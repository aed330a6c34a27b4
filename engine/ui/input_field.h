#pragma once
// A single-line text field. Selecting it (a press on it) focuses it; typed text and keys then
// go into it at the caret, each character first through the character limit and the validation
// hook. Return submits and ends the edit, Escape restores the text of the start of the edit and
// ends it, selecting something else ends it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/signal.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    // Gets the text so far, the caret's character index and the character typed; returns the
    // character to insert, or 0 to refuse it.
    using OnValidateInput =
        std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onSubmit;
    Signal<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; tells onValueChanged when it changed. The caret goes to the end.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    // In characters (code points); 0 or less: no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    const OnValidateInput& GetOnValidateInput() const { return onValidateInput_; }
    void SetOnValidateInput(OnValidateInput hook) { onValidateInput_ = std::move(hook); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }

    // The label that shows the text (its rich-text tags are turned off: typed text is shown as
    // typed) and the graphic shown while the text is empty.
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    // The caret as a character index (0 to the character count).
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(Key key) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    bool Append(char32_t ch);
    void UpdateLabel();
    void EndEdit();

    std::string text_;
    std::string textAtFocus_;
    int characterLimit_ = 0;
    OnValidateInput onValidateInput_;
    bool readOnly_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    int caret_ = 0;
};

}  // namespace engine::ui

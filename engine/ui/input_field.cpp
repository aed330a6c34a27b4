/*
 * Edits one line of text, stored as UTF-8 but decoded to code points for each edit, so the caret
 * and the character limit count code points rather than bytes. Assigned text goes through Set,
 * typed text through OnTextInput and Append, and editing keys through OnKey. Each path refreshes
 * the label and placeholder before raising onValueChanged. Focus brackets an edit:
 * ActivateInputField remembers the text for Escape, and DeactivateInputField raises onEndEdit.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {
// Decodes UTF-8; a malformed sequence yields U+FFFD and skips one byte.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length, and 0 marks a byte that cannot start a
        // sequence. E2 82 AC has length 3 and builds up 0x2, 0x82, then 0x20AC.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point allowed for each length, which rejects overlong forms: C0 80 would
        // decode to 0, below 0x80, and yields two U+FFFD instead. Surrogates and values above
        // 0x10FFFF are refused as well.
        constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Does no checking of its own: its input comes from Decode or has passed Insertable. 0xE9 becomes
// C3 A9.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool Insertable(char32_t ch) {
    // Control characters (line breaks included: the field is one line) and invalid code points.
    return ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0) && ch <= 0x10FFFF &&
           !(ch >= 0xD800 && ch <= 0xDFFF);
}
}  // namespace

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit;
    // Cuts text that is now too long, with a notification if anything was lost; the caret moves to
    // the end either way.
    Set(text_, true);
}

void InputField::Set(std::string text, bool notify) {
    std::u32string chars = Decode(text);
    if (characterLimit_ > 0 && chars.size() > static_cast<std::size_t>(characterLimit_))
        chars.resize(characterLimit_);
    std::string next = Encode(chars);
    // Set before the comparison, so assigning the same text still moves the caret to the end.
    caret_ = static_cast<int>(chars.size());
    if (next == text_) return;
    text_ = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    // Typed markup should appear as plain characters.
    if (text) text->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(Decode(text_).size()));
}

void InputField::UpdateLabel() {
    if (auto* t = textComponent_.Get()) t->SetText(text_);
    if (auto* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Focus is recorded before Select, so an OnSelect arriving from it returns at the check above.
    focused_ = true;
    textAtFocus_ = text_;
    caret_ = static_cast<int>(Decode(text_).size());
    if (auto* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetGameObject()) Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a handler that ends the edit again does not raise onEndEdit
    // twice.
    focused_ = false;
    onEndEdit(text_);
}

void InputField::EndEdit() {
    // Ending the edit first means a later OnDeselect finds nothing left to end.
    DeactivateInputField();
    if (auto* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject())
        es->SetSelectedGameObject(nullptr);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

bool InputField::Append(char32_t ch) {
    if (!Insertable(ch)) return false;
    std::u32string chars = Decode(text_);
    // A limit of 0 or less means no limit.
    if (characterLimit_ > 0 && chars.size() >= static_cast<std::size_t>(characterLimit_)) return false;
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    if (onValidateInput_) {
        // The callback sees the text before the insertion and may replace the character or return
        // 0 to refuse it. Its answer is checked again, since it could be a control character.
        ch = onValidateInput_(text_, caret_, ch);
        if (ch == 0 || !Insertable(ch)) return false;
    }
    chars.insert(chars.begin() + caret_, ch);
    ++caret_;
    text_ = Encode(chars);
    return true;
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || readOnly_ || !IsInteractable()) return;
    for (char32_t ch : Decode(utf8)) {
        // A refused character does not stop the rest: "a", a line break and "b" give two
        // insertions and two notifications. Append decodes text_ afresh each time, so it picks up
        // text set by a handler in between.
        if (!Append(ch)) continue;
        UpdateLabel();
        onValueChanged(text_);
    }
}

void InputField::OnKey(Key key) {
    if (!focused_) return;
    std::u32string chars = Decode(text_);
    int count = static_cast<int>(chars.size());
    caret_ = std::clamp(caret_, 0, count);
    bool editable = !readOnly_ && IsInteractable();
    switch (key) {
        case Key::Backspace:
        case Key::Delete: {
            // With "abc" and the caret at 1, Backspace removes index 0 and moves the caret there,
            // while Delete removes index 1 and leaves it. Backspace at the start gives -1 and
            // Delete at the end gives count; both do nothing.
            int at = key == Key::Backspace ? caret_ - 1 : caret_;
            if (!editable || at < 0 || at >= count) return;
            chars.erase(chars.begin() + at);
            caret_ = at;
            text_ = Encode(chars);
            UpdateLabel();
            onValueChanged(text_);
            return;
        }
        case Key::Left:
            caret_ = std::max(0, caret_ - 1);
            return;
        case Key::Right:
            caret_ = std::min(count, caret_ + 1);
            return;
        case Key::Home:
            caret_ = 0;
            return;
        case Key::End:
            caret_ = count;
            return;
        case Key::Return:
            // Submission is raised while the field is still focused, ahead of onEndEdit.
            onSubmit(text_);
            EndEdit();
            return;
        case Key::Escape:
            if (text_ != textAtFocus_) {
                // The text from when focus began comes back before the edit ends, so onEndEdit
                // receives the restored text.
                text_ = textAtFocus_;
                UpdateLabel();
                onValueChanged(text_);
            }
            EndEdit();
            return;
        default:
            return;
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Brings the label and placeholder in line with the stored text.
    UpdateLabel();
}

void InputField::OnDisable() {
    // Hidden while editing: the edit ends with what was typed.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine::ui

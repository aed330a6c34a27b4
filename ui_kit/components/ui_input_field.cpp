/*
 * Wires an engine input field to a change callback, a placeholder, a length limit and, for names,
 * a character filter. Init does the wiring and reads maxCharCount and validatorEnum at that
 * moment, so they must be set before it. The validator edits a string itself, and a lambda in Init
 * translates that into the field's own protocol of returning the character to insert.
 */
#include "ui_kit/components/ui_input_field.h"

#include "engine/log.h"

namespace Infrastructure::Component::InputField {

namespace InputValidator {

char32_t BaseInputValidator::Validate(std::string&, int&, char32_t) {
    engine::Debug::LogError("You must override this func!");
    return 0;
}

namespace {

// Characters, not bytes: only ASCII is ever accepted, but a pasted name may hold more.
int CharacterCount(const std::string& text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "José" is five bytes but
    // counts as four.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// The byte offset of character index pos.
std::size_t ByteOffset(const std::string& text, int pos) {
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // In "José" position 3 gives byte 3 and position 4 runs off the loop, giving the size 5,
        // which appends.
        if (seen == pos) return i;
        ++seen;
    }
    return text.size();
}

}  // namespace

char32_t NameInputValidator::Validate(std::string& text, int& pos, char32_t ch) {
    // A limit of 0 or less skips the check; a full text refuses even valid letters.
    if (characterLimit >= 1 && CharacterCount(text) >= characterLimit) return 0;
    const bool letter = (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z');
    if (ch != U' ' && !letter) return 0;
    if (pos < 0) pos = 0;
    text.insert(ByteOffset(text, pos), 1, static_cast<char>(ch));
    ++pos;
    // Zero is returned on success too, because the character is already in text and a caller
    // inserting the result would double it.
    return 0;
}

}  // namespace InputValidator

void UiInputField::Init(const std::string& defaultShow, std::function<void(const std::string&)> onChange) {
    _onChange = std::move(onChange);
    if (placeholderText) placeholderText->SetText(defaultShow);
    if (!inputField) return;
    inputField->SetCharacterLimit(maxCharCount);
    // Calling Init again on the same field only swaps _onChange; a second listener would report
    // each change twice.
    if (listened_.Get() != inputField) {
        if (auto* old = listened_.Get()) old->onValueChanged.Remove(token_);
        token_ = inputField->onValueChanged.Add([this](const std::string& text) {
            if (_onChange) _onChange(text);
        });
        listened_ = inputField;
    }
    if (validatorEnum != InputValidatorEnum::Name) return;
    auto validator = std::make_shared<InputValidator::NameInputValidator>();
    validator->characterLimit = maxCharCount;
    validator_ = validator;
    // The field inserts what it is given, so a character the validator took is handed back.
    inputField->SetOnValidateInput(
        [validator](const std::string& text, int charIndex, char32_t added) -> char32_t {
            // The validator works on a copy, since the field does the real insertion. An accepted
            // character always lengthens the copy, so a difference means it was taken.
            std::string edited = text;
            int pos = charIndex;
            validator->Validate(edited, pos, added);
            return edited != text ? added : 0;
        });
}

std::string UiInputField::GetInputString() const {
    return inputField ? inputField->GetText() : std::string();
}

void UiInputField::SetInputString(const std::string& inputString) {
    if (inputField) inputField->SetText(inputString);
}

void UiInputField::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (auto* field = listened_.Get()) field->onValueChanged.Remove(token_);
    listened_ = nullptr;
}

}  // namespace Infrastructure::Component::InputField

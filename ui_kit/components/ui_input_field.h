#pragma once
// Text entry with a placeholder, a character limit and an optional character validator.
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Infrastructure::Component::InputField {

namespace InputValidator {

class BaseInputValidator {
public:
    virtual ~BaseInputValidator() = default;
    // 0 or less: no limit.
    int characterLimit = 0;
    // The character the field should insert (0: none); text and pos are updated in place when
    // the validator inserts the character itself.
    virtual char32_t Validate(std::string& text, int& pos, char32_t ch);
};

// Names take Latin letters and spaces only, up to the limit.
class NameInputValidator final : public BaseInputValidator {
public:
    char32_t Validate(std::string& text, int& pos, char32_t ch) override;
};

}  // namespace InputValidator

enum class InputValidatorEnum { None = 0, Name = 1 };

class UiInputField : public engine::Behaviour {
public:
    engine::ui::InputField* inputField = nullptr;
    engine::ui::Text* placeholderText = nullptr;
    int maxCharCount = 0;
    InputValidatorEnum validatorEnum = InputValidatorEnum::None;

    void Init(const std::string& defaultShow, std::function<void(const std::string&)> onChange);
    std::string GetInputString() const;
    void SetInputString(const std::string& inputString);

protected:
    void OnDestroy() override;

private:
    std::function<void(const std::string&)> _onChange;
    std::shared_ptr<InputValidator::BaseInputValidator> validator_;
    engine::Ref<engine::ui::InputField> listened_;
    std::size_t token_ = 0;
};

}  // namespace Infrastructure::Component::InputField

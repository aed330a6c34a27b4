#pragma once
// A level template that cannot be used: broken bytes, or content that does not fit the board
// (positions outside the grid, unknown ids, debuff indices out of range). The message names the
// template.
#include <stdexcept>
#include <string>

namespace Corvane::Persist {

class LevelTemplateError : public std::runtime_error {
public:
    LevelTemplateError(const std::string& templateName, const std::string& reason)
        : std::runtime_error("level template '" + templateName + "': " + reason),
          templateName_(templateName), reason_(reason) {}

    const std::string& TemplateName() const { return templateName_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string templateName_;
    std::string reason_;
};

}  // namespace Corvane::Persist

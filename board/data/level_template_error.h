#pragma once
// A level template that cannot be used: broken bytes, or content that does not fit the board
// (positions outside the grid, unknown ids, debuff indices out of range). The message names the
// file the template was read from, else the template.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Corvane::Persist {

class LevelTemplateError : public std::runtime_error {
public:
    LevelTemplateError(const std::string& templateName, const std::string& reason)
        : std::runtime_error("level template '" + templateName + "': " + reason),
          templateName_(templateName),
          reason_(reason) {}
    // `problem` completes "level template file <file> ...", e.g. "is empty".
    LevelTemplateError(const std::string& templateName, const std::filesystem::path& file,
                       const std::string& problem)
        : std::runtime_error("level template file " + file.string() + " " + problem),
          templateName_(templateName),
          reason_(problem),
          file_(file) {}

    const std::string& TemplateName() const { return templateName_; }
    const std::string& Reason() const { return reason_; }
    // Empty for bytes that came from no file.
    const std::filesystem::path& File() const { return file_; }

private:
    std::string templateName_;
    std::string reason_;
    std::filesystem::path file_;
};

}  // namespace Corvane::Persist

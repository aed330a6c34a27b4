#pragma once
// Where a game finds its level templates. The board opens no file: a source hands it a
// template's bytes and names where they came from, for the errors about them.
#include <filesystem>
#include <optional>
#include <string>

namespace Corvane::Persist {

struct LevelTemplateBytes {
    std::string Bytes;
    // Named in errors; empty for bytes that came from no file.
    std::filesystem::path Origin;
};

class ILevelTemplateSource {
public:
    virtual ~ILevelTemplateSource() = default;
    // None when there is no template of this id; LevelTemplateError when there is one that cannot
    // be read, or the id cannot name one.
    virtual std::optional<LevelTemplateBytes> FindTemplate(const std::string& templateId) const = 0;
};

}  // namespace Corvane::Persist

#pragma once
// Where the models' texts come from. The board reads no file: it is given the texts of each model
// kind (format in board/config/model_reader.h), each named for the errors about it.
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Config {

struct ModelText {
    // Names the text's source in errors (a file, for packaged content).
    std::string Name;
    std::string Text;
};

class IModelSource {
public:
    virtual ~IModelSource() = default;
    // Each in the order later models replace earlier ones; a text that cannot be had throws
    // ModelFormatError naming it.
    virtual std::vector<ModelText> NormalModelTexts() const = 0;
    virtual std::vector<ModelText> BlockerModelTexts() const = 0;
    virtual std::vector<ModelText> SkillModelTexts(const std::string& skillSet) const = 0;
    virtual std::vector<ModelText> DebuffModelTexts() const = 0;
};

}  // namespace Corvane::Config

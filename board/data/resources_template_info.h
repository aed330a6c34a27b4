#pragma once
// The list of packaged template ids ("CorvaneLevelData/AllTemplates.json": {"Templates": [ids]});
// the packaged file is read by level/loading.
#include <set>
#include <string>
#include <string_view>

namespace Corvane::Persist {

class ResourcesTemplateInfo {
public:
    static constexpr const char* TemplatesJsonName = "AllTemplates.json";
    static constexpr const char* TemplatesJsonNameWithoutExtension = "AllTemplates";

    // Empty: the list made without the file.
    ResourcesTemplateInfo() = default;

    // std::runtime_error naming `source` when the text is not an object whose "Templates" is an
    // array of strings.
    static ResourcesTemplateInfo FromJson(std::string_view text, std::string_view source);

    std::set<std::string> Templates;
};

}  // namespace Corvane::Persist

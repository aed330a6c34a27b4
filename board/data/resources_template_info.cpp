#include "board/data/resources_template_info.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/config/packaged_resources.h"
#include "board/data/data_persist_helper.h"
#include "engine/log.h"

namespace Corvane::Persist {

ResourcesTemplateInfo ResourcesTemplateInfo::FromJson(std::string_view text, std::string_view source) {
    auto fail = [&](const std::string& reason) {
        throw std::runtime_error("template list " + std::string(source) + ": " + reason);
    };
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        fail(std::string("not JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("Templates") || !root["Templates"].is_array()) {
        fail("expected an object whose \"Templates\" is a list");
    }
    ResourcesTemplateInfo info;
    for (const auto& id : root["Templates"]) {
        if (!id.is_string()) fail("a template id is not a string");
        info.Templates.insert(id.get<std::string>());
    }
    return info;
}

ResourcesTemplateInfo ResourcesTemplateInfo::LoadPackaged() {
    auto file = PackagedResources::FindFile(std::filesystem::path(DataPersistHelper::LevelDataFolderName) /
                                            TemplatesJsonName);
    if (!file) return {};
    auto text = PackagedResources::ReadAll(*file);
    try {
        if (!text) throw std::runtime_error("template list " + file->string() + ": cannot be read");
        return FromJson(*text, file->string());
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return {};
    }
}

}  // namespace Corvane::Persist

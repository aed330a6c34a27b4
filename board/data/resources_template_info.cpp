/*
 * Parses the template list strictly into a set of ids; the first fault throws, so no partly filled
 * list is returned.
 */
#include "board/data/resources_template_info.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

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
    // The type is tested first because contains is false and operator[] throws on a non-object.
    if (!root.is_object() || !root.contains("Templates") || !root["Templates"].is_array()) {
        fail("expected an object whose \"Templates\" is a list");
    }
    ResourcesTemplateInfo info;
    for (const auto& id : root["Templates"]) {
        if (!id.is_string()) fail("a template id is not a string");
        // The set merges repeated ids and drops the file's order.
        info.Templates.insert(id.get<std::string>());
    }
    return info;
}

}  // namespace Corvane::Persist

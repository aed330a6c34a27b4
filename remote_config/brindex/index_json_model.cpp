/*
 * Parses the remote index into a version and a list of CSV files with their MD5s. The ordered JSON
 * type lets ResDic keep the order of the text. Structural errors are thrown inside the try block
 * and end in one catch that logs the whole text; a bad file name and a missing "Data" log their
 * own record and return directly. A caller therefore gets either a complete model or nullopt,
 * never a partly filled one.
 */
#include "remote_config/brindex/index_json_model.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/json/json_read.h"
#include "engine/file_name.h"
#include "remote_config/brindex/brindex_log.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

using Json = nlohmann::ordered_json;

// ASCII letters only and independent of the locale; other bytes compare as they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The member of that name: the exact name first, else the first one equal ignoring case.
const Json* Member(const Json& object, std::string_view name) {
    auto exact = object.find(name);
    if (exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (IEquals(it.key(), name)) return &*it;
    return nullptr;
}

std::int32_t ReadVersion(const Json& value) {
    // Null counts as version 0, as a missing member does; a fraction or a text throws and so
    // refuses the whole index.
    if (value.is_null()) return 0;
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    throw std::invalid_argument("\"version\" is not a 32-bit integer");
}

}  // namespace

const IndexJsonFileItem* IndexJsonModel::Find(std::string_view fileName) const {
    // Case-sensitive linear search; the returned pointer holds only while ResDic is unchanged.
    for (const auto& [name, item] : ResDic)
        if (name == fileName) return &item;
    return nullptr;
}

std::optional<IndexJsonModel> IndexJsonModel::ParseIndexJsonModel(std::string_view text) {
    if (text.empty()) return std::nullopt;
    IndexJsonModel model;
    try {
        Json json = core::ReadJson<Json>(text);
        if (!json.is_object()) throw std::invalid_argument("the index is not a JSON object");
        // A null "Data" counts as missing: it passes here and is refused by the IsValid check
        // after parsing.
        if (auto data = json.find("Data"); data != json.end() && !data->is_null()) {
            if (!data->is_object()) throw std::invalid_argument("\"Data\" is not an object");
            IndexJsonDataModel d;
            if (const Json* version = Member(*data, "version")) d.Version = ReadVersion(*version);
            model.Data = d;
        }
        if (auto resource = json.find("Resource"); resource != json.end() && !resource->is_null()) {
            if (!resource->is_object()) throw std::invalid_argument("\"Resource\" is not an object");
            for (auto it = resource->begin(); it != resource->end(); ++it) {
                const std::string& name = it.key();
                // Other entries are skipped before any check, so an odd name or value among them
                // does not refuse the index.
                if (!name.ends_with(".csv")) continue;
                if (!it->is_object())
                    throw std::invalid_argument("the entry of " + name + " is not an object");
                IndexJsonFileItem item;
                // A missing or null "md5" leaves Md5 empty; one that is not a text makes get
                // throw, which refuses the index.
                if (const Json* md5 = Member(*it, "md5"); md5 && !md5->is_null())
                    item.Md5 = md5->get<std::string>();
                if (!engine::IsPlainFileName(name)) {
                    BrindexFatal("ParseIndexJsonModel bad file name " + name);
                    return std::nullopt;
                }
                model.ResDic.emplace_back(name, std::move(item));
            }
        }
    } catch (const std::exception&) {
        BrindexFatal("ParseIndexJsonModel fail " + std::string(text), std::current_exception());
        return std::nullopt;
    }
    if (!model.IsValid()) {
        BrindexFatal("ParseIndexJsonModel error " + std::string(text));
        return std::nullopt;
    }
    return model;
}

bool Md5Equals(std::string_view a, std::string_view b) {
    return IEquals(a, b);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex

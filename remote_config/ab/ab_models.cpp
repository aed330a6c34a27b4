/*
 * Turns the text of feature files, packaged defaults and service answers into typed values, and
 * feature maps back into text. The readers parse the whole text first and then pick out members
 * through shared helpers, which treat an absent or null member as missing and throw on a wrong
 * kind. A text of just null gives nullopt, which callers can tell from an error and from an empty
 * object. FeatureMap keeps the order of its entries, so a written file lists them as they were
 * first put.
 */
#include "remote_config/ab/ab_models.h"

#include <limits>
#include <stdexcept>

#include "core/json/json_read.h"

namespace Infrastructure::Brindex::ArchCode::ABTest {

namespace {

// Only ASCII letters are folded, whatever the locale: 'F' (70) becomes 70 - 65 + 97 = 102, which
// is 'f'. Other bytes pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The member of that name, the exact spelling first; null when absent or JSON null.
const Json* Member(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const Json* found = nullptr;
    if (auto exact = object.find(name); exact != object.end()) {
        found = &*exact;
    } else {
        // Reached just when the exact spelling is missing; the first match in document order wins.
        // For "meta", {"META":1,"Meta":2} gives 1, whereas an exact "meta" set to null counts as
        // absent without trying other spellings.
        for (const auto& [key, value] : object.items())
            if (IEquals(key, name)) {
                found = &value;
                break;
            }
    }
    return found && !found->is_null() ? found : nullptr;
}

std::string Text(const Json& object, std::string_view name) {
    const Json* value = Member(object, name);
    if (!value) return {};
    if (!value->is_string()) throw std::runtime_error(std::string(name) + " is not a text");
    return value->get<std::string>();
}

std::int64_t Integer(const Json& object, std::string_view name, std::int64_t low, std::int64_t high) {
    const Json* value = Member(object, name);
    if (!value) return 0;
    if (!value->is_number_integer()) throw std::runtime_error(std::string(name) + " is not an integer");
    std::int64_t number = value->get<std::int64_t>();
    // Checked in 64 bits before callers narrow the value: 3000000000 exceeds the int32 limit
    // 2147483647 and throws, where a bare cast would change the number.
    if (number < low || number > high) throw std::runtime_error(std::string(name) + " is out of range");
    return number;
}

std::vector<FeatureModel> FeatureList(const Json& list) {
    if (!list.is_array()) throw std::runtime_error("Features is not a list");
    std::vector<FeatureModel> features;
    // One bad feature throws out of the loop, so no partial list is returned.
    for (const Json& feature : list) features.push_back(FeatureFromJson(feature));
    return features;
}

Json Parse(std::string_view text) {
    return core::ReadJson<Json>(text);
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

// The pointer leads into entries_; a Put may move or overwrite the feature, so look it up again
// after a change.
const FeatureModel* FeatureMap::Find(std::string_view id) const {
    for (const auto& [key, feature] : entries_)
        if (key == id) return &feature;
    return nullptr;
}

// A replaced feature keeps its place: putting a new B into A, B, D leaves the order A, B, D. The
// scan also keeps ids unique.
void FeatureMap::Put(const std::string& id, FeatureModel feature) {
    for (auto& [key, existing] : entries_)
        if (key == id) {
            existing = std::move(feature);
            return;
        }
    entries_.emplace_back(id, std::move(feature));
}

FeatureModel FeatureFromJson(const Json& json) {
    if (!json.is_object()) throw std::runtime_error("a feature is not an object");
    FeatureModel feature;
    // Missing ids read as empty text and do not throw here; HandleResponse and
    // GetAssetsFeatureConfig skip features with an empty comb id.
    feature.FeatureId = Text(json, "FeatureId");
    feature.CombId = Text(json, "CombId");
    feature.FeatureName = Text(json, "FeatureName");
    feature.FeatureType = Text(json, "FeatureType");
    if (const Json* supports = Member(json, "Supports")) {
        if (!supports->is_object()) throw std::runtime_error("Supports is not an object");
        for (const auto& [name, value] : supports->items()) {
            if (!value.is_object()) throw std::runtime_error("parameter " + name + " is not an object");
            Support support;
            if (const Json* values = Member(value, "values")) {
                if (!values->is_array()) throw std::runtime_error("values of " + name + " is not a list");
                support.values = *values;
            }
            support.type = Text(value, "type");
            feature.Supports.emplace_back(name, std::move(support));
        }
    }
    return feature;
}

Json FeatureToJson(const FeatureModel& feature) {
    Json supports = Json::object();
    for (const auto& [name, support] : feature.Supports)
        supports[name] = Json{{"values", support.values}, {"type", support.type}};
    // The library reads a brace list of pairs that each start with a string as an object, not an
    // array. The names are spelled as the reader looks them up first.
    return Json{{"FeatureId", feature.FeatureId},
                {"CombId", feature.CombId},
                {"FeatureName", feature.FeatureName},
                {"FeatureType", feature.FeatureType},
                {"Supports", std::move(supports)}};
}

std::optional<FeatureMap> FeatureMapFromText(std::string_view text) {
    Json root = Parse(text);
    if (root.is_null()) return std::nullopt;
    if (!root.is_object()) throw std::runtime_error("a feature file is not an object");
    FeatureMap map;
    // The member's key becomes the id in the map; a FeatureId inside the feature is not compared
    // with it.
    for (const auto& [id, feature] : root.items()) map.Put(id, FeatureFromJson(feature));
    return map;
}

std::string FeatureMapToText(const FeatureMap& map) {
    Json root = Json::object();
    for (const auto& [id, feature] : map) root[id] = FeatureToJson(feature);
    return root.dump();
}

std::optional<RootModel> RootModelFromText(std::string_view text) {
    Json root = Parse(text);
    if (root.is_null()) return std::nullopt;
    if (!root.is_object()) throw std::runtime_error("the packaged AB file is not an object");
    RootModel model;
    model.AbtestCode = static_cast<std::int32_t>(Integer(root, "AbtestCode", kInt32Min, kInt32Max));
    model.AbconfigId = Text(root, "AbconfigId");
    if (const Json* features = Member(root, "Features")) model.Features = FeatureList(*features);
    return model;
}

std::optional<ResponseRootModel> ResponseFromText(std::string_view text) {
    Json root = Parse(text);
    if (root.is_null()) return std::nullopt;
    if (!root.is_object()) throw std::runtime_error("the answer is not an object");
    ResponseRootModel model;
    if (const Json* data = Member(root, "data")) {
        if (!data->is_object()) throw std::runtime_error("data is not an object");
        model.hasData = true;
        if (const Json* blob = Member(*data, "Blob")) {
            if (!blob->is_object()) throw std::runtime_error("Blob is not an object");
            model.ServerTimestamp =
                Integer(*blob, "ServerTimestamp", std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max());
        }
        // Features stays unset when absent or null, which differs from an empty list:
        // HandleResponse turns the first into Fail and the second into SuccessNotUpdate.
        if (const Json* features = Member(*data, "Features")) model.Features = FeatureList(*features);
    }
    if (const Json* meta = Member(root, "meta")) {
        if (!meta->is_object()) throw std::runtime_error("meta is not an object");
        // Tells a missing meta from one without a code, which reads as 0.
        model.hasMeta = true;
        model.code = static_cast<std::int32_t>(Integer(*meta, "code", kInt32Min, kInt32Max));
    }
    return model;
}

}  // namespace Infrastructure::Brindex::ArchCode::ABTest

#pragma once
// The AB-test client's data: features with their parameters, the feature files, the packaged
// default features and the service's answer. Readers are strict: a member of the wrong kind
// throws std::runtime_error, so a malformed file or answer is refused as a whole.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Infrastructure::Brindex::ArchCode::ABTest {

using Json = nlohmann::ordered_json;

// One parameter of a feature.
struct Support {
    Json values = Json::array();
    std::string type;
};

struct FeatureModel {
    std::string FeatureId;
    std::string CombId;
    std::string FeatureName;
    std::string FeatureType;
    // Parameter name → parameter, in the order given.
    std::vector<std::pair<std::string, Support>> Supports;

    friend bool operator==(const FeatureModel&, const FeatureModel&) = default;
};

// Feature id → feature, in insertion order.
class FeatureMap {
public:
    const FeatureModel* Find(std::string_view id) const;
    // Replaces the feature of that id in place, or appends it.
    void Put(const std::string& id, FeatureModel feature);
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const FeatureMap&, const FeatureMap&) = default;

private:
    std::vector<std::pair<std::string, FeatureModel>> entries_;
};

FeatureModel FeatureFromJson(const Json& json);
Json FeatureToJson(const FeatureModel& feature);
// A feature file: one object of feature id → feature. `null` reads as none.
std::optional<FeatureMap> FeatureMapFromText(std::string_view text);
std::string FeatureMapToText(const FeatureMap& map);

// The packaged default features.
struct RootModel {
    std::int32_t AbtestCode = 0;
    std::string AbconfigId;
    std::vector<FeatureModel> Features;
};
std::optional<RootModel> RootModelFromText(std::string_view text);

// The AB service's answer; members are matched without regard to case.
struct ResponseRootModel {
    bool hasData = false;
    std::int64_t ServerTimestamp = 0;
    std::optional<std::vector<FeatureModel>> Features;
    bool hasMeta = false;
    std::int32_t code = 0;
};
std::optional<ResponseRootModel> ResponseFromText(std::string_view text);

}  // namespace Infrastructure::Brindex::ArchCode::ABTest

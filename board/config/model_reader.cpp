/*
 * Turns the JSON text of a model file into typed model objects and rejects fields it does not
 * know. Each public reader gives ReadModels a callback that fills a table from field name to
 * setter for one model. ReadObject walks the JSON object and calls the setter for each key, and
 * nested objects take the same path with tables of their own. An At travels along with each value,
 * so an error can name its place in the file. The first failure is thrown as ModelFormatError and
 * ends the read with no models returned; optional fields left out keep their struct defaults.
 */
#include "board/config/model_reader.h"

#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace Corvane::Config {
namespace {

using Json = nlohmann::json;

// Where in the file a value sits, for messages ("Models[2].Size").
struct At {
    // A reference, not a copy: the caller's file name must outlive each At made from it.
    const std::string& file;
    std::string path;

    [[noreturn]] void Fail(const std::string& reason) const {
        throw ModelFormatError(file, path.empty() ? reason : path + ": " + reason);
    }
    // Key and Index return a longer path and leave this At unchanged: from the empty root come
    // Models, Models[2], Models[2].Size and Models[2].Size[0].
    At Key(const std::string& key) const { return {file, path.empty() ? key : path + "." + key}; }
    At Index(std::size_t i) const { return {file, path + "[" + std::to_string(i) + "]"}; }
};

// Accepts JSON integers that fit 32 bits; 3.0 is parsed as a floating-point number and fails.
std::int32_t Int(const Json& v, const At& at) {
    if (!v.is_number_integer()) at.Fail("expected an integer");
    // The parser stores non-negative integers as unsigned, and these may exceed the signed 64-bit
    // range, so they are checked before any signed read: 2147483647 passes and 2147483648 fails.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            at.Fail("integer out of range");
        return static_cast<std::int32_t>(u);
    }
    auto i = v.get<std::int64_t>();
    // Parsed values that get here are negative, so the lower bound decides: -2147483648 passes and
    // -2147483649 fails.
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
        at.Fail("integer out of range");
    }
    return static_cast<std::int32_t>(i);
}

std::string Text(const Json& v, const At& at) {
    if (!v.is_string()) at.Fail("expected a string");
    return v.get<std::string>();
}

Vector2Int Size(const Json& v, const At& at) {
    if (!v.is_array() || v.size() != 2) at.Fail("expected [x, y]");
    // The elements of a braced list are evaluated left to right, so with both values bad the error
    // names index 0.
    Vector2Int size{Int(v[0], at.Index(0)), Int(v[1], at.Index(1))};
    // A footprint is at least one tile; larger than 16 would break the footprint cache key.
    if (size.x < 1 || size.y < 1 || size.x > 15 || size.y > 15) at.Fail("size must be 1 to 15 on each axis");
    return size;
}

// Matches the name exactly, case included, and returns the value paired with it. Names passed over
// are collected on the way, so a miss can list them all, such as None, Up, Down, Both for a
// StackLimit.
template <class E>
E Enum(const Json& v, const At& at, std::initializer_list<std::pair<const char*, E>> names) {
    if (!v.is_string()) at.Fail("expected an enumeration name");
    std::string name = v.get<std::string>();
    std::string known;
    for (const auto& [n, e] : names) {
        if (name == n) return e;
        known += known.empty() ? n : std::string(", ") + n;
    }
    at.Fail("unknown name \"" + name + "\" (one of " + known + ")");
}

// The enumerations are written as names only; the number 1 in place of Auto fails. A new
// enumerator cannot be read from files until it gets an entry in its table here.
MatchType ReadMatchType(const Json& v, const At& at) {
    return Enum<MatchType>(
        v, at,
        {{"Normal", MatchType::Normal}, {"Auto", MatchType::Auto}, {"Conditional", MatchType::Conditional}});
}
MoveType ReadMoveType(const Json& v, const At& at) {
    return Enum<MoveType>(v, at,
                          {{"None", MoveType::None}, {"Click", MoveType::Click}, {"Match", MoveType::Match}});
}
AreaEnum ReadArea(const Json& v, const At& at) {
    return Enum<AreaEnum>(v, at,
                          {{"None", AreaEnum::None},
                           {"RabbitArea", AreaEnum::RabbitArea},
                           {"CoreArea", AreaEnum::CoreArea},
                           {"StageArea", AreaEnum::StageArea},
                           {"BagArea", AreaEnum::BagArea},
                           {"TopArea", AreaEnum::TopArea}});
}
StackLimit ReadStackLimit(const Json& v, const At& at) {
    return Enum<StackLimit>(v, at,
                            {{"None", StackLimit::None},
                             {"Up", StackLimit::Up},
                             {"Down", StackLimit::Down},
                             {"Both", StackLimit::Both}});
}
SkillType ReadSkillType(const Json& v, const At& at) {
    return Enum<SkillType>(v, at,
                           {{"Base", SkillType::Base},
                            {"Bomb", SkillType::Bomb},
                            {"Propeller", SkillType::Propeller},
                            {"Spring", SkillType::Spring},
                            {"BagBomb", SkillType::BagBomb},
                            {"MagicTile", SkillType::MagicTile},
                            {"SuperMagnetoTile", SkillType::SuperMagnetoTile}});
}
DispelType ReadDispelType(const Json& v, const At& at) {
    return Enum<DispelType>(v, at,
                            {{"Auto", DispelType::Auto},
                             {"ToBag", DispelType::ToBag},
                             {"Explode", DispelType::Explode},
                             {"StateChange", DispelType::StateChange}});
}

using FieldReaders = std::map<std::string, std::function<void(const Json&, const At&)>>;

// Every key must be a known field; each known field present is read.
void ReadObject(const Json& v, const At& at, const FieldReaders& fields,
                std::initializer_list<const char*> required = {}) {
    if (!v.is_object()) at.Fail("expected an object");
    // The parsed object iterates in sorted key order, not file order, so no setter may rely on
    // another field of the file having been read first.
    for (const auto& [key, value] : v.items()) {
        auto it = fields.find(key);
        if (it == fields.end()) at.Key(key).Fail("unknown field");
        it->second(value, at.Key(key));
    }
    // Checked after the walk, so a misspelt TileID is reported as an unknown field rather than as
    // a missing TileId.
    for (const char* key : required) {
        if (!v.contains(key)) at.Key(key).Fail("missing");
    }
}

// Reads the elements in order, each with its index added to the path; an empty list is valid and
// gives an empty vector. Callers name T explicitly, since it cannot be deduced from a lambda
// passed as a std::function.
template <class T>
std::vector<T> List(const Json& v, const At& at, const std::function<T(const Json&, const At&)>& item) {
    if (!v.is_array()) at.Fail("expected a list");
    std::vector<T> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(item(v[i], at.Index(i)));
    return out;
}

// The setters write into the local out through references, which works because ReadObject has run
// them before out is returned. Both lists are optional and stay at their defaults when absent.
MatchOutput ReadMatchOutput(const Json& v, const At& at) {
    MatchOutput out;
    ReadObject(
        v, at,
        {{"PrizeTiles",
          [&](const Json& j, const At& a) {
              out.PrizeTiles = List<AcquireTile>(j, a, [](const Json& e, const At& ea) {
                  AcquireTile t;
                  // Only TileId is required; a prize without TileCount or ToArea keeps the values
                  // AcquireTile starts with.
                  ReadObject(e, ea,
                             {{"TileId", [&](const Json& x, const At& xa) { t.TileId = Int(x, xa); }},
                              {"TileCount", [&](const Json& x, const At& xa) { t.TileCount = Int(x, xa); }},
                              {"ToArea", [&](const Json& x, const At& xa) { t.ToArea = ReadArea(x, xa); }}},
                             {"TileId"});
                  return t;
              });
          }},
         {"PrizeAssets", [&](const Json& j, const At& a) {
              out.PrizeAssets = List<AcquireAsset>(j, a, [](const Json& e, const At& ea) {
                  AcquireAsset t;
                  ReadObject(
                      e, ea,
                      {{"AssetId", [&](const Json& x, const At& xa) { t.AssetId = Int(x, xa); }},
                       {"AssetCount", [&](const Json& x, const At& xa) { t.AssetCount = Int(x, xa); }}},
                      {"AssetId"});
                  return t;
              });
          }}});
    return out;
}

MatchCondition ReadMatchCondition(const Json& v, const At& at) {
    MatchCondition out;
    ReadObject(v, at,
               {{"MatchType", [&](const Json& j, const At& a) { out.MatchType = ReadMatchType(j, a); }},
                {"ConditionTiles", [&](const Json& j, const At& a) {
                     out.ConditionTiles = List<ConditionTile>(j, a, [](const Json& e, const At& ea) {
                         ConditionTile t;
                         ReadObject(
                             e, ea,
                             {{"TileId", [&](const Json& x, const At& xa) { t.TileId = Int(x, xa); }},
                              {"TileCount", [&](const Json& x, const At& xa) { t.TileCount = Int(x, xa); }}},
                             {"TileId"});
                         return t;
                     });
                 }}});
    return out;
}

// Adds the setters shared by normal, blocker and skill models. They go on referring to m after
// this function has returned, so the table must not be used once the model is gone.
void AddNormalFields(FieldReaders& fields, TileModelSoNormal& m) {
    fields["TileId"] = [&](const Json& j, const At& a) { m.TileId = Int(j, a); };
    fields["Des"] = [&](const Json& j, const At& a) { m.Des = Text(j, a); };
    fields["Board"] = [&](const Json& j, const At& a) { m.Board = Text(j, a); };
    fields["Icon"] = [&](const Json& j, const At& a) { m.Icon = Text(j, a); };
    fields["IconType"] = [&](const Json& j, const At& a) { m.IconType = Int(j, a); };
    fields["Size"] = [&](const Json& j, const At& a) { m.Size = Size(j, a); };
    fields["StackLimit"] = [&](const Json& j, const At& a) { m.StackLimit = ReadStackLimit(j, a); };
}

Json Parse(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Translated so that callers meet one exception type for both broken syntax and wrong
        // content.
        throw ModelFormatError(file, std::string("not JSON: ") + e.what());
    }
}

// The "Models" list of a file, each entry read by `one`.
template <class M>
std::vector<std::shared_ptr<M>> ReadModels(std::string_view text, const std::string& file, const char* idKey,
                                           const std::function<void(FieldReaders&, M&)>& fieldsOf,
                                           FieldReaders topExtra = {}) {
    Json root = Parse(text, file);
    At at{file, ""};
    std::vector<std::shared_ptr<M>> models;
    // The caller's extra top-level setters join the table; without them ReadObject would reject
    // their keys as unknown.
    FieldReaders top = std::move(topExtra);
    top["Models"] = [&](const Json& list, const At& la) {
        if (!list.is_array()) la.Fail("expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Each entry needs a fresh model and table, as the setters are bound to one object.
            auto model = std::make_shared<M>();
            FieldReaders fields;
            fieldsOf(fields, *model);
            ReadObject(list[i], la.Index(i), fields, {idKey});
            // Reached only when the entry was read without error. Moving the pointer leaves the
            // object where it is, so the setters' references still hold.
            models.push_back(std::move(model));
        }
    };
    // This call runs the setter registered above. Models must be present, though its list may be
    // empty.
    ReadObject(root, at, top, {"Models"});
    return models;
}

}  // namespace

ModelFormatError::ModelFormatError(const std::string& file, const std::string& reason)
    : std::runtime_error("model file " + file + ": " + reason), file_(file) {}

std::vector<std::shared_ptr<TileModelSoNormal>> ModelReader::ReadNormalModels(std::string_view json,
                                                                              const std::string& file) {
    return ReadModels<TileModelSoNormal>(
        json, file, "TileId", [](FieldReaders& f, TileModelSoNormal& m) { AddNormalFields(f, m); });
}

std::vector<std::shared_ptr<TileModelSoBlocker>> ModelReader::ReadBlockerModels(std::string_view json,
                                                                                const std::string& file) {
    return ReadModels<TileModelSoBlocker>(json, file, "TileId", [](FieldReaders& f, TileModelSoBlocker& m) {
        // The common fields go in first and the blocker's own setters join the same table, so one
        // ReadObject pass reads both.
        AddNormalFields(f, m);
        f["MoveType"] = [&](const Json& j, const At& a) { m.MoveType = ReadMoveType(j, a); };
        f["MatchCondition"] = [&](const Json& j, const At& a) {
            m.MatchCondition = ReadMatchCondition(j, a);
        };
        f["MatchOutput"] = [&](const Json& j, const At& a) { m.MatchOutput = ReadMatchOutput(j, a); };
        f["StatusList"] = [&](const Json& j, const At& a) {
            m.StatusList = List<BlockerStatus>(j, a, [](const Json& e, const At& ea) {
                BlockerStatus s;
                ReadObject(e, ea,
                           {{"StatusId", [&](const Json& x, const At& xa) { s.StatusId = Int(x, xa); }},
                            {"Des", [&](const Json& x, const At& xa) { s.Des = Text(x, xa); }},
                            {"Icon", [&](const Json& x, const At& xa) { s.Icon = Text(x, xa); }}},
                           {"StatusId"});
                return s;
            });
        };
    });
}

std::vector<std::shared_ptr<TileModelSoSkill>> ModelReader::ReadSkillModels(std::string_view json,
                                                                            const std::string& file) {
    // None of the skill fields is required, so an entry with only a TileId is read with defaults
    // for the rest.
    return ReadModels<TileModelSoSkill>(json, file, "TileId", [](FieldReaders& f, TileModelSoSkill& m) {
        AddNormalFields(f, m);
        f["NeedBaseCount"] = [&](const Json& j, const At& a) { m.NeedBaseCount = Int(j, a); };
        f["TargetTileCount"] = [&](const Json& j, const At& a) { m.TargetTileCount = Int(j, a); };
        f["SkillType"] = [&](const Json& j, const At& a) { m.SkillType = ReadSkillType(j, a); };
    });
}

// The two top-level keys go to different places: ReadModels returns the models, while the setter
// for the counts writes straight into out.
DebuffModelFile ModelReader::ReadDebuffModels(std::string_view json, const std::string& file) {
    DebuffModelFile out;
    FieldReaders top;
    top["PrizeCountsByState"] = [&](const Json& j, const At& a) {
        // Exactly one count per state, by position: in [1, 1, 2, 2, 3] state 4 gets 3.
        if (!j.is_array() || j.size() != 5) a.Fail("expected a list of 5 counts");
        DebuffPrizeCounts counts{};
        for (std::size_t i = 0; i < 5; ++i) {
            counts[i] = Int(j[i], a.Index(i));
            if (counts[i] < 0) a.Index(i).Fail("a count cannot be negative");
        }
        // Stays unset when the file lacks this key, and BoardModels::Load then keeps the counts it
        // has.
        out.PrizeCountsByState = counts;
    };
    out.Models = ReadModels<DebuffModelSo>(
        json, file, "Id",
        [](FieldReaders& f, DebuffModelSo& m) {
            f["Id"] = [&](const Json& j, const At& a) { m.Id = Int(j, a); };
            f["Des"] = [&](const Json& j, const At& a) { m.Des = Text(j, a); };
            f["Icon"] = [&](const Json& j, const At& a) { m.Icon = Text(j, a); };
            f["Size"] = [&](const Json& j, const At& a) { m.Size = Size(j, a); };
            f["DispelType"] = [&](const Json& j, const At& a) { m.DispelType = ReadDispelType(j, a); };
            f["InitialState"] = [&](const Json& j, const At& a) {
                m.InitialState = Int(j, a);
                if (m.InitialState < 0) a.Fail("cannot be negative");
            };
            f["MatchOutput"] = [&](const Json& j, const At& a) { m.MatchOutput = ReadMatchOutput(j, a); };
        },
        std::move(top));
    return out;
}

}  // namespace Corvane::Config

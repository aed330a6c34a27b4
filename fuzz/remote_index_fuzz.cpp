// Feeds arbitrary text to the remote index reader and to the grammar of typed configuration values.
// An index is either refused (none) or valid, names only plain ".csv" file names, each once, and
// reads back unchanged once written again. A value converts the same through the remote
// configuration's grammar and through the configuration tables' one, and numbers that convert
// read back from their text. Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/file_name.h"
#include "remote_config/brindex/index_json_model.h"
#include "remote_config/brindex/value_parse.h"
#include "state/config/game_value.h"

namespace {

using Corvane::Config::GameValue;
using Infrastructure::Brindex::ArchCode::Brindex::IndexJsonModel;
using Infrastructure::Brindex::ArchCode::Brindex::ValueParse;

void Check(bool holds) {
    if (!holds) std::abort();
}

std::string WriteIndex(const IndexJsonModel& model) {
    nlohmann::ordered_json json;
    json["Data"]["version"] = model.Data->Version;
    json["Resource"] = nlohmann::ordered_json::object();
    for (const auto& [name, item] : model.ResDic) json["Resource"][name]["md5"] = item.Md5;
    // The JSON reader takes only UTF-8 texts, so names and MD5 texts always write.
    return json.dump();
}

void CheckIndex(std::string_view text) {
    auto model = IndexJsonModel::ParseIndexJsonModel(text);
    if (!model) return;
    Check(model->IsValid());
    std::set<std::string> names;
    for (const auto& [name, item] : model->ResDic) {
        Check(name.ends_with(".csv") && engine::IsPlainFileName(name));
        Check(names.insert(name).second);
        Check(model->Find(name) == &item);
    }
    auto again = IndexJsonModel::ParseIndexJsonModel(WriteIndex(*model));
    Check(again && again->Version() == model->Version() && again->ResDic.size() == model->ResDic.size());
    for (std::size_t i = 0; i < model->ResDic.size(); ++i) {
        Check(again->ResDic[i].first == model->ResDic[i].first);
        Check(again->ResDic[i].second.Md5 == model->ResDic[i].second.Md5);
    }
}

bool SameValue(const GameValue& a, const GameValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    if (auto* fs = std::get_if<std::vector<float>>(&a)) {
        const auto& gs = std::get<std::vector<float>>(b);
        return fs->size() == gs.size() && std::memcmp(fs->data(), gs.data(), fs->size() * sizeof(float)) == 0;
    }
    return a == b;
}

void CheckValues(std::string_view text) {
    // A default no text converts to by accident.
    const GameValue defaults[] = {GameValue(false),
                                  GameValue(std::int32_t{-7}),
                                  GameValue(-7.5f),
                                  GameValue(std::vector<std::int32_t>{-7}),
                                  GameValue(std::vector<float>{-7.5f}),
                                  GameValue(std::string("\x01")),
                                  GameValue(std::vector<std::string>{"\x01"})};
    for (const GameValue& fallback : defaults) {
        const GameValue remote = ValueParse::GetValueWithStr(text, fallback);
        const GameValue table = Corvane::Config::ConvertGameValue(text, fallback).value_or(fallback);
        Check(SameValue(remote, table));
    }

    if (auto value = ValueParse::ParseInt(text))
        Check(ValueParse::ParseInt(std::to_string(*value)) == *value);
    if (auto value = ValueParse::ParseFloat(text)) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.9g", static_cast<double>(*value));
        // Values beyond a float read as infinity, which has no text of its own.
        if (std::string_view(printed).find_first_of("ni") == std::string_view::npos) {
            auto back = ValueParse::ParseFloat(printed);
            Check(back && std::memcmp(&*back, &*value, sizeof(float)) == 0);
        }
    }
    std::size_t pieces = 1;
    for (char c : text) pieces += c == '|';
    if (auto values = ValueParse::ParseIntArray(text)) Check(values->size() == pieces);
    if (auto values = ValueParse::ParseFloatArray(text)) Check(values->size() == pieces);
    const auto strings = ValueParse::ParseStringArray(text);
    Check(strings.size() <= pieces);
    for (const auto& s : strings) Check(!s.empty() && s.find('|') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckIndex(text);
    CheckValues(text);
    return 0;
}

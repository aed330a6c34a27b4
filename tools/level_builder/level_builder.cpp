// Converts the readable level sources (content/level_sources/*.json) into the packaged template
// files "<id>_m.bytes" and their list "AllTemplates.json".
//
//   level_builder --content CONTENT_DIR --out OUT_DIR SOURCE.json...
//
// The tile and debuff models are read from CONTENT_DIR, so every id is checked. Each template is
// decoded again with the game's own reader before it is written; any error stops the build with
// a message naming the source.
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "board/data/data_persist_helper.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "board/data/resources_template_info.h"
#include "board/data/tile_type_values.h"
#include "engine/app_paths.h"
#include "engine/atomic_file.h"
#include "engine/file_name.h"
#include "engine/read_file.h"
#include "level/loading/level_template_files.h"
#include "level/loading/packaged_model_source.h"
#include "level/loading/packaged_resources.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace Corvane;

namespace {

// A fault in one level source. The text leaves out the file, since main puts the source's path in
// front of it.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads through 64 bits so that a value such as 3000000000 is refused rather than wrapped into 32.
// A number written as 3.0 is refused too, because the JSON library holds it as floating point. The
// what argument tells the reader where in the source the value stands.
std::int32_t Int(const Json& v, const std::string& what) {
    if (!v.is_number_integer()) throw SourceError(what + ": expected an integer");
    auto i = v.get<std::int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) throw SourceError(what + ": integer out of range");
    return static_cast<std::int32_t>(i);
}

std::int32_t Direction(const Json& v, const std::string& what) {
    static const std::map<std::string, std::int32_t> names{{"Up", Data::TileTowerData::DirectionUp},
                                                           {"Left", Data::TileTowerData::DirectionLeft},
                                                           {"Down", Data::TileTowerData::DirectionDown},
                                                           {"Right", Data::TileTowerData::DirectionRight}};
    // The type is tested first because get<std::string> throws the JSON library's own error on any
    // other kind. Names are case-sensitive: "up" is refused.
    if (!v.is_string() || !names.contains(v.get<std::string>())) {
        throw SourceError(what + ": expected one of Up, Left, Down, Right");
    }
    return names.at(v.get<std::string>());
}

std::string ReadText(const fs::path& file) {
    std::optional<std::string> text = engine::ReadWholeFile(file);
    // ReadSource catches only JSON exceptions around this call, so this error passes through
    // without the "not JSON" prefix.
    if (!text) throw SourceError("cannot be read");
    return std::move(*text);
}

void WriteAtomically(const fs::path& file, const std::string& bytes) {
    // A build output: made again by the next build, so no flush to the disk.
    if (auto failure = engine::TryWriteFileAtomically(file, bytes, {engine::Durability::Unsynced})) {
        // A returned value means failure and says which step failed. A failed rename becomes a
        // filesystem_error, whose message includes the system's reason; other steps report just
        // the path.
        if (failure->step != "rename") throw std::runtime_error("cannot write " + failure->path.string());
        throw fs::filesystem_error("rename", file, failure->error);
    }
}

// Turns one source into the record that main encodes. It throws at the first fault, so a returned
// record has passed every check here. The models go to each debuff and tile as it is constructed.
Persist::LevelSaveData ReadSource(const fs::path& file, const Config::BoardModelsPtr& models) {
    Json root;
    try {
        root = Json::parse(ReadText(file));
    } catch (const Json::exception& e) {
        throw SourceError(std::string("not JSON: ") + e.what());
    }
    // The full set of accepted keys. Refusing others makes a misspelt optional key such as "Tower"
    // stop the build instead of silently dropping the towers. Note is accepted but not read, so a
    // source can carry a remark.
    static const std::set<std::string> keys{"TemplateId", "Version", "LevelWidth", "LevelHeight",
                                            "Debuffs",    "Towers",  "Tiles",      "Note"};
    if (!root.is_object()) throw SourceError("expected an object");
    for (const auto& [key, value] : root.items()) {
        if (!keys.contains(key)) throw SourceError("unknown key \"" + key + "\"");
    }
    // Must come before the reads below: operator[] on a non-const object would insert a null for
    // an absent key. The optional keys are guarded by contains instead.
    for (const char* key : {"TemplateId", "LevelWidth", "LevelHeight", "Tiles"}) {
        if (!root.contains(key)) throw SourceError(std::string("missing \"") + key + "\"");
    }

    Persist::LevelSaveData record;
    if (!root["TemplateId"].is_string()) throw SourceError("TemplateId: expected a string");
    record.TemplateId = root["TemplateId"].get<std::string>();
    // main builds the output file name from this id, so it must not carry a path. A source named
    // a1.json must hold the id "a1".
    if (!engine::IsPlainFileName(record.TemplateId) || record.TemplateId != file.stem().string()) {
        throw SourceError("TemplateId must be a plain name equal to the file name without .json");
    }
    record.Version = root.contains("Version") ? Int(root["Version"], "Version") : 1;
    record.LevelWidth = Int(root["LevelWidth"], "LevelWidth");
    record.LevelHeight = Int(root["LevelHeight"], "LevelHeight");

    if (root.contains("Debuffs")) {
        const Json& list = root["Debuffs"];
        if (!list.is_array()) throw SourceError("Debuffs: expected a list of debuff ids");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The index goes into the error text, so a bad third entry is reported as Debuffs[2].
            record.DebuffDatas.push_back(std::make_shared<Data::DebuffData>(
                Int(list[i], "Debuffs[" + std::to_string(i) + "]"), models));
        }
    }
    if (root.contains("Towers")) {
        const Json& list = root["Towers"];
        if (!list.is_array()) throw SourceError("Towers: expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = "Towers[" + std::to_string(i) + "]";
            const Json& t = list[i];
            // With all three keys present, a size of 3 rules out any further key.
            if (!t.is_object() || !t.contains("X") || !t.contains("Y") || !t.contains("Direction") ||
                t.size() != 3) {
                throw SourceError(at + ": expected {\"X\", \"Y\", \"Direction\"}");
            }
            record.StackData.push_back(
                std::make_shared<Data::TileTowerData>(Int(t["X"], at + ".X"), Int(t["Y"], at + ".Y"),
                                                      Direction(t["Direction"], at + ".Direction")));
        }
    }

    const Json& tiles = root["Tiles"];
    if (!tiles.is_array())
        throw SourceError("Tiles: expected a list of [X, Y, Z, TileId] or [X, Y, Z, TileId, Debuff]");
    // Tiles may share X and Y as long as Z differs; only a repeat of all three is refused.
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> places;
    std::map<std::int32_t, int> normalCounts;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        std::string at = "Tiles[" + std::to_string(i) + "]";
        const Json& t = tiles[i];
        if (!t.is_array() || (t.size() != 4 && t.size() != 5))
            throw SourceError(at + ": expected [X, Y, Z, TileId(, Debuff)]");
        std::int32_t x = Int(t[0], at), y = Int(t[1], at), z = Int(t[2], at), id = Int(t[3], at);
        if (!places.insert({x, y, z}).second)
            throw SourceError(at + ": a second tile at the same X, Y and Z");
        std::shared_ptr<Data::TileData> tile;
        try {
            tile = std::make_shared<Data::TileData>(x, y, z, id, models);
        } catch (const std::exception& e) {
            // Rethrown with the tile's position, so that whatever the constructor reports can be
            // found in the source.
            throw SourceError(at + ": " + e.what());
        }
        // The fifth number is optional; without it the tile keeps the debuff index it was
        // constructed with.
        if (t.size() == 5) tile->UpdateDebuffIndex(Int(t[4], at));
        // Ids of other types are left out of the counts, so the multiple-of-3 rule does not reach
        // them.
        if (Data::TileTypeValues::IsNormalType(id)) ++normalCounts[id];
        record.LevelData.push_back(std::move(tile));
    }
    // Every kind must come in threes, or the level cannot be cleared; a placeholder group is
    // turned into whole triples by the variant.
    for (const auto& [id, count] : normalCounts) {
        // Seven tiles of one id leave a remainder of 1 and are refused. The map is ordered, so the
        // lowest offending id is the one reported.
        if (count % 3 != 0) {
            throw SourceError("tile id " + std::to_string(id) + " appears " + std::to_string(count) +
                              " times, not a multiple of 3");
        }
    }
    return record;
}

}  // namespace

// Loads the models, builds and writes each template, then removes old templates and writes the
// list. Returns 2 for wrong arguments and 1 for a failed build. A faulty source ends the run at
// once: templates written before it stay, and neither the removal nor the list is reached.
int main(int argc, char** argv) {
    fs::path content;
    fs::path out;
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            sources.emplace_back(arg);
        }
    }
    // An empty source list is accepted, and then every template in the output folder is removed
    // and an empty list written.
    if (content.empty() || out.empty()) {
        std::cerr << "usage: level_builder --content CONTENT_DIR --out OUT_DIR SOURCE.json...\n";
        return 2;
    }
    // Both paths must be set before LoadModels, which takes no path of its own.
    engine::AppPaths::SetContentPath(content);
    // Only the models are read; the templates being built must not be found as packaged ones.
    PackagedResources::SetBuiltContentPath(content);
    Config::BoardModelsPtr models;
    try {
        models = Config::PackagedModelSource::LoadModels();
    } catch (const std::exception& e) {
        std::cerr << "level_builder: the models do not read: " << e.what() << "\n";
        return 1;
    }

    // Used to detect repeated ids, to tell current templates from old ones, and to fill the list.
    // Being sorted, it gives the list the same order whatever the order of the arguments.
    std::set<std::string> ids;
    try {
        fs::create_directories(out);
        for (const auto& source : sources) {
            try {
                Persist::LevelSaveData record = ReadSource(source, models);
                std::string bytes = Persist::LevelTemplateCodec::Encode(record);
                // Decodes the bytes just made, before anything is written, so a template that
                // fails here does not reach the folder. The comparison covers the number of tiles,
                // not their contents.
                auto board =
                    Persist::DataPersistHelper::LevelPlayDataWithBytes(bytes, models, record.TemplateId);
                if (!board || board->TileDatas().size() != record.LevelData.size()) {
                    throw SourceError("the built template does not read back as the same board");
                }
                // Two sources in different folders can have the same file name and so the same id.
                // The insertion comes before the write, so the second cannot replace the first
                // one's template.
                if (!ids.insert(record.TemplateId).second)
                    throw SourceError("a second source with this TemplateId");
                WriteAtomically(out / (record.TemplateId + Persist::LevelTemplateFiles::TemplateFileSuffix),
                                bytes);
            } catch (const std::exception& e) {
                std::cerr << "level source " << source.string() << ": " << e.what() << "\n";
                return 1;
            }
        }
        // Templates whose source is gone go too, so the folder matches its list.
        for (const auto& entry : fs::directory_iterator(out)) {
            std::string name = entry.path().filename().string();
            const std::string suffix = Persist::LevelTemplateFiles::TemplateFileSuffix;
            // Only names with something before the suffix are candidates, so other files in the
            // folder, the list among them, stay. The part before the suffix is the id looked up.
            if (name.size() > suffix.size() && name.ends_with(suffix) &&
                !ids.contains(name.substr(0, name.size() - suffix.size()))) {
                fs::remove(entry.path());
            }
        }
        // Starts as an explicit array so that a run without sources writes an empty list rather
        // than null.
        Json list{{"Templates", Json::array()}};
        for (const auto& id : ids) list["Templates"].push_back(id);
        // Written last, so the list names only templates already in place.
        WriteAtomically(out / Persist::ResourcesTemplateInfo::TemplatesJsonName, list.dump(2) + "\n");
    } catch (const std::exception& e) {
        std::cerr << "level_builder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

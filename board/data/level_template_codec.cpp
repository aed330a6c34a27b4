/*
 * Turns template bytes into a record of tile, tower and debuff objects, and a record back into
 * bytes. Decoding parses the message, checks the board size and list lengths, then walks debuffs,
 * towers and tiles; debuffs precede tiles because tile indices are checked against their count.
 * The first broken rule throws, so a caller gets a whole record or none. Encoding checks no values
 * and keeps the order of the lists.
 */
#include "board/data/level_template_codec.h"

#include <limits>
#include <stdexcept>

#include "board/data/helper.h"
#include "board/data/level_template.pb.h"

namespace Corvane::Persist {
namespace {

std::string Cell(std::int64_t x, std::int64_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

LevelSaveData LevelTemplateCodec::Decode(std::string_view bytes, const Config::BoardModelsPtr& models,
                                         std::string_view templateName) {
    if (!models) throw std::invalid_argument("a level template is decoded with the models of a game");
    std::string name(templateName);
    Pb::LevelSaveData pb;
    // ParseFromArray takes its length as an int, so a longer buffer is turned away before the cast
    // could change its size.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !pb.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        throw LevelTemplateError(name.empty() ? std::string("<bytes>") : name,
                                 "the bytes do not decode as a template");
    }
    if (name.empty()) name = pb.templateid().empty() ? std::string("<bytes>") : pb.templateid();
    // Throws on every call, so the code after a failed check never runs. It captures the name by
    // reference, which is why the fallback name is settled first.
    auto fail = [&](const std::string& reason) { throw LevelTemplateError(name, reason); };

    const std::int32_t width = pb.levelwidth();
    const std::int32_t height = pb.levelheight();
    if (width < 0 || height < 0 || width > MaxLevelSide || height > MaxLevelSide) {
        fail("board size " + std::to_string(width) + " x " + std::to_string(height) + " outside 0 to " +
             std::to_string(MaxLevelSide));
    }

    // Tested ahead of the reserves and loops below, so no list makes them handle more than
    // MaxTileCount entries.
    if (pb.leveldata_size() > MaxTileCount || pb.debuffdatas_size() > MaxTileCount ||
        pb.stackdata_size() > MaxTileCount) {
        fail(std::to_string(pb.leveldata_size()) + " tiles, " + std::to_string(pb.debuffdatas_size()) +
             " debuffs and " + std::to_string(pb.stackdata_size()) + " towers: more than the " +
             std::to_string(MaxTileCount) + " of each a board may hold");
    }

    LevelSaveData record;
    record.Version = pb.version();
    record.TemplateId = pb.templateid();
    record.DuplicateId = pb.duplicateid();
    record.LevelWidth = width;
    record.LevelHeight = height;

    record.DebuffDatas.reserve(static_cast<std::size_t>(pb.debuffdatas_size()));
    for (int i = 0; i < pb.debuffdatas_size(); ++i) {
        std::int32_t id = pb.debuffdatas(i).debuffid();
        if (!models->IsDebuffExist(id))
            fail("debuff " + std::to_string(i) + " has the unknown debuff id " + std::to_string(id));
        record.DebuffDatas.push_back(std::make_shared<Data::DebuffData>(id, models));
    }

    for (int i = 0; i < pb.stackdata_size(); ++i) {
        const auto& t = pb.stackdata(i);
        // Towers sit in a width x height array, one smaller per side than the grid, so x equal to
        // width is already outside. A board with a side of 0 can hold no tower.
        if (t.x() < 0 || t.y() < 0 || t.x() >= width || t.y() >= height) {
            fail("tower " + std::to_string(i) + " at " + Cell(t.x(), t.y()) + " lies outside the " +
                 std::to_string(width) + " x " + std::to_string(height) + " board");
        }
        // A plain range test, which holds only while DirectionUp is the lowest direction value and
        // DirectionRight the highest.
        if (t.direction() < Data::TileTowerData::DirectionUp ||
            t.direction() > Data::TileTowerData::DirectionRight) {
            fail("tower " + std::to_string(i) + " has the unknown direction " +
                 std::to_string(t.direction()));
        }
        record.StackData.push_back(std::make_shared<Data::TileTowerData>(t.x(), t.y(), t.direction()));
    }

    const auto debuffCount = static_cast<std::int64_t>(record.DebuffDatas.size());
    record.LevelData.reserve(static_cast<std::size_t>(pb.leveldata_size()));
    for (int i = 0; i < pb.leveldata_size(); ++i) {
        const auto& t = pb.leveldata(i);
        const std::string tileName = "tile " + std::to_string(i);
        if (!models->IsExist(t.tileid()))
            fail(tileName + " has the unknown tile id " + std::to_string(t.tileid()));
        // Needs the id check above, since the model is dereferenced at once. The sums that follow
        // use 64 bits so that extreme coordinates cannot overflow before they are compared.
        Vector2Int size = models->GetTileModel(t.tileid())->Size;
        // The footprint must lie inside the grid of (width + 1) x (height + 1) cells.
        std::int64_t left = static_cast<std::int64_t>(t.x()) + 1 - size.x;
        std::int64_t right = static_cast<std::int64_t>(t.x()) + size.x;
        std::int64_t top = static_cast<std::int64_t>(t.y()) + 1 - size.y;
        std::int64_t bottom = static_cast<std::int64_t>(t.y()) + size.y;
        // Both ends are inclusive cell indices and the last index equals the width, hence > and
        // not >=. On a width of 8, a tile of size 1 covers x to x + 1 and fits at 0 to 7, while
        // size 2 covers x - 1 to x + 2 and fits at 1 to 6.
        if (left < 0 || top < 0 || right > width || bottom > height) {
            fail(tileName + " at " + Cell(t.x(), t.y()) + " lies outside the " + std::to_string(width) +
                 " x " + std::to_string(height) + " board");
        }
        if (t.z() < 0 || t.z() > MaxLayer) {
            fail(tileName + " has the layer " + std::to_string(t.z()) + " outside 0 to " +
                 std::to_string(MaxLayer));
        }
        std::int32_t debuffIndex = t.debuffdataindex();
        if (debuffIndex != Data::TileData::NoDebuffDataIndex &&
            (debuffIndex < 0 || debuffIndex >= debuffCount)) {
            fail(tileName + " has the debuff index " + std::to_string(debuffIndex) +
                 " but the template has " + std::to_string(debuffCount) + " debuffs");
        }
        auto tile = std::make_shared<Data::TileData>(t.x(), t.y(), t.z(), t.tileid(), models);
        // The tile gets only the position of its debuff in the list; the DebuffData object is not
        // attached here.
        tile->UpdateDebuffIndex(debuffIndex);
        record.LevelData.push_back(std::move(tile));
    }
    return record;
}

// Entries must not be null. List order has to survive, because a tile's debuff index counts
// positions in the debuff list.
std::string LevelTemplateCodec::Encode(const LevelSaveData& record) {
    Pb::LevelSaveData pb;
    if (record.Version != 0) pb.set_version(record.Version);
    if (!record.TemplateId.empty()) pb.set_templateid(record.TemplateId);
    if (!record.DuplicateId.empty()) pb.set_duplicateid(record.DuplicateId);
    if (record.LevelWidth != 0) pb.set_levelwidth(record.LevelWidth);
    if (record.LevelHeight != 0) pb.set_levelheight(record.LevelHeight);
    for (const auto& tile : record.LevelData) {
        auto* t = pb.add_leveldata();
        t->set_x(tile->X());
        t->set_y(tile->Y());
        t->set_z(tile->Z());
        t->set_tileid(tile->TileId());
        // An omitted field reads back as the schema's default, so a round trip depends on that
        // default being NoDebuffDataIndex.
        if (tile->DebuffDataIndex() != Data::TileData::NoDebuffDataIndex)
            t->set_debuffdataindex(tile->DebuffDataIndex());
    }
    for (const auto& tower : record.StackData) {
        auto* t = pb.add_stackdata();
        if (tower->X() != 0) t->set_x(tower->X());
        if (tower->Y() != 0) t->set_y(tower->Y());
        if (tower->Direction() != 0) t->set_direction(tower->Direction());
    }
    for (const auto& debuff : record.DebuffDatas) pb.add_debuffdatas()->set_debuffid(debuff->DebuffId());
    return pb.SerializeAsString();
}

}  // namespace Corvane::Persist

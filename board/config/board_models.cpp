/*
 * Builds the set of tile and debuff models and answers lookups in it by id. Load reads the source
 * texts into one list per kind, while the With methods copy a set, change the copy's lists and
 * hand it out as const. The lists are the master data and tiles_ is an index over them, so each of
 * these methods ends with EnterTiles. Copying a set copies pointers, so unchanged model objects
 * are shared between sets.
 */
#include "board/config/board_models.h"

#include <type_traits>
#include <typeinfo>

#include "state/config/client_config.h"

namespace Corvane::Config {
namespace {

// Joins the models of all texts in source order, which is what lets a later text win an id in the
// index. An exception from the reader ends the whole load.
template <class M, class Read>
BoardModels::List<M> ReadAll(const std::vector<ModelText>& texts, Read read) {
    BoardModels::List<M> all;
    for (const auto& text : texts) {
        auto models = read(text.Text, text.Name);
        all.insert(all.end(), models.begin(), models.end());
    }
    return all;
}

}  // namespace

UnknownTileModel::UnknownTileModel(std::int32_t tileId)
    : std::out_of_range("no tile model for tile id " + std::to_string(tileId)), tileId_(tileId) {}

UnknownDebuffModel::UnknownDebuffModel(std::int32_t debuffId)
    : std::out_of_range("no debuff model for debuff id " + std::to_string(debuffId)), debuffId_(debuffId) {}

std::shared_ptr<const BoardModels> BoardModels::Load(const IModelSource* source,
                                                     const std::string& skillSet) {
    auto made = std::make_shared<BoardModels>();
    if (source) {
        made->normals_ =
            ReadAll<TileModelSoNormal>(source->NormalModelTexts(), ModelReader::ReadNormalModels);
        made->skills_ =
            ReadAll<TileModelSoSkill>(source->SkillModelTexts(skillSet), ModelReader::ReadSkillModels);
        made->blockers_ =
            ReadAll<TileModelSoBlocker>(source->BlockerModelTexts(), ModelReader::ReadBlockerModels);
        for (const auto& text : source->DebuffModelTexts()) {
            auto read = ModelReader::ReadDebuffModels(text.Text, text.Name);
            for (auto& model : read.Models) {
                std::shared_ptr<const DebuffModelSo> stored = std::move(model);
                // When an id comes twice the list keeps both models, while the map below keeps the
                // later one.
                made->allDebuffs_.push_back(stored);
                made->debuffs_[stored->Id] = stored;
            }
            // A file without counts leaves those of an earlier file, or the initial ones, in
            // place.
            if (read.PrizeCountsByState) made->prizeCounts_ = *read.PrizeCountsByState;
        }
    }
    made->placeholders_ = {TileModelSoNormal::GenerateRandomTile(), TileModelSoNormal::GenerateRandomTile2()};
    made->EnterTiles();
    return made;
}

std::shared_ptr<const BoardModels> BoardModels::WithClientTiles() const {
    auto made = std::make_shared<BoardModels>(*this);
    made->baseNormals_.clear();
    for (auto& model : made->normals_) {
        // A copy: the models of running games stay as they were.
        auto overlaid = std::make_shared<TileModelSoNormal>(*model);
        auto row = ClientConfig::GetRawMeta<ConfigClientTileRawMeta>(PrimaryKey{overlaid->TileId});
        if (row) {
            overlaid->SetBoard(row->Board);
            overlaid->SetIcon(row->Icon);
            overlaid->SetIconType(row->IconType);
        } else {
            overlaid->SetIconType(-1);
        }
        // The same object goes into both lists, which is why WithTileModel has to replace it in
        // each of them.
        if (row && row->IconType == 0) made->baseNormals_.push_back(overlaid);
        model = std::move(overlaid);
    }
    made->EnterTiles();
    return made;
}

std::shared_ptr<const BoardModels> BoardModels::WithSkillSet(const IModelSource* source,
                                                             const std::string& skillSet) const {
    // A null source gives no skill models, so ids held only by the old skill set stop resolving.
    auto skills =
        source ? ReadAll<TileModelSoSkill>(source->SkillModelTexts(skillSet), ModelReader::ReadSkillModels)
               : List<TileModelSoSkill>{};
    auto made = std::make_shared<BoardModels>(*this);
    made->skills_ = std::move(skills);
    made->EnterTiles();
    return made;
}

std::shared_ptr<const BoardModels> BoardModels::WithTileModel(
    const std::shared_ptr<const TileModelSoNormal>& model) const {
    auto made = std::make_shared<BoardModels>(*this);
    bool replaced = false;
    auto replace = [&](auto& list) {
        using M = typename std::decay_t<decltype(list)>::value_type::element_type;
        // Null when the model is not of this list's kind, such as a plain normal model tried
        // against skills_; the list is then skipped.
        auto typed = std::dynamic_pointer_cast<M>(model);
        if (!typed) return;
        for (auto& entry : list) {
            if (entry->TileId != model->TileId) continue;
            // A skill or blocker model also casts to the normal base type, so the exact type is
            // compared to keep it from taking over a normal entry with the same id.
            if (typeid(*entry) != typeid(*model)) continue;
            entry = typed;
            replaced = true;
        }
    };
    replace(made->normals_);
    replace(made->baseNormals_);
    replace(made->skills_);
    replace(made->blockers_);
    replace(made->placeholders_);
    if (!replaced) throw UnknownTileModel(model->TileId);
    made->EnterTiles();
    return made;
}

void BoardModels::EnterTiles() {
    // Without this, skill ids dropped by WithSkillSet would linger in the copied index.
    tiles_.clear();
    auto enter = [this](const auto& models) {
        for (const auto& m : models) tiles_[m->TileId] = m;
    };
    enter(normals_);
    enter(skills_);
    enter(blockers_);
    enter(placeholders_);
}

// The reference points into this set's index, so it lasts only while the set does.
const std::shared_ptr<const TileModelSoNormal>& BoardModels::GetTileModel(std::int32_t tileId) const {
    auto it = tiles_.find(tileId);
    if (it == tiles_.end()) throw UnknownTileModel(tileId);
    return it->second;
}

const std::shared_ptr<const DebuffModelSo>& BoardModels::GetDebuffModel(std::int32_t debuffId) const {
    auto it = debuffs_.find(debuffId);
    if (it == debuffs_.end()) throw UnknownDebuffModel(debuffId);
    return it->second;
}

std::optional<std::int32_t> BoardModels::GetPrizeCount(std::int32_t state) const {
    // The range check comes before the cast, as a negative state would turn into a huge index.
    // With five counts, 4 is the last state answered and 5 gives nothing.
    if (state < 0 || state >= static_cast<std::int32_t>(prizeCounts_.size())) return std::nullopt;
    return prizeCounts_[static_cast<std::size_t>(state)];
}

}  // namespace Corvane::Config

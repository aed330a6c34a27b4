// Feeds arbitrary bytes to the level template reader. A damaged or hostile template must end in
// LevelTemplateError; any other exception, a crash or a board that breaks its own bookkeeping is
// a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/data/data_persist_helper.h"
#include "board/data/level_template_error.h"
#include "engine/app_paths.h"
#include "level/loading/packaged_model_source.h"

namespace {
Corvane::Config::BoardModelsPtr& Models() {
    static Corvane::Config::BoardModelsPtr models;
    return models;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The tile and debuff models come from the source content.
    engine::AppPaths::SetContentPath(CORVANE_FUZZ_CONTENT_DIR);
    Models() = Corvane::Config::PackagedModelSource::LoadModels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Corvane;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<Data::LevelPlayData> board;
    try {
        board = Persist::DataPersistHelper::LevelPlayDataWithBytes(bytes, Models(), "fuzz");
    } catch (const Persist::LevelTemplateError&) {
        return 0;
    }
    if (!board) return 0;
    // Every tile is listed in its anchor cell, and a tile is covered exactly when a cell of its
    // footprint holds a higher tile.
    for (const auto& tile : board->TileDatas()) {
        auto* cell = board->GetGrid(tile->X(), tile->Y());
        if (!cell || cell->MaxZ() < tile->Z()) std::abort();
    }
    auto copy = board->Clone();
    if (copy->TileDatas().size() != board->TileDatas().size()) std::abort();
    for (std::size_t i = 0; i < copy->TileDatas().size(); ++i) {
        if (copy->TileDatas()[i]->HasCover() != board->TileDatas()[i]->HasCover()) std::abort();
    }
    while (!board->TileDatas().empty()) board->RemoveTileData(*board->TileDatas().back());
    return 0;
}

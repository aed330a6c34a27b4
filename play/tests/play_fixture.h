/*
 * Stands up a complete board screen in the constructor and takes it down in the destructor,
 * swapping the process-wide art services for recording ones in between. The working order for a
 * test is LayOut, so that the layout helper has figures, then Create for a view, then Tap or Run
 * to move time on. Requests for sprites end in SpriteShelf and acts in ActLog, where a test can
 * read them. Nothing advances by itself: sprite routines, tweens and pointer input wait for the
 * engine's next tick.
 */
#pragma once
// What the play screen's tests share: an engine on the manual clock, a canvas taking pointer
// input with a board area on it, the packaged tile view asset behind the tile view pool, sprites
// served at once (or held back on request), acts recorded and fresh client tables.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/config/board_models.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/view_asset.h"
#include "play/board_view/layout_helper.h"
#include "play/board_view/tile_view.h"
#include "play/view/game_player_view_helper.h"
#include "state/config/csv_table_source.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"

namespace playtest {

using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::View::GamePlayerViewHelper;
using Corvane::GamePlayer::View::CorePlay::Dori::TileView;
using Corvane::GamePlayer::View::CorePlay::Dori::TileViewHelper;
using Corvane::GamePlayer::View::CorePlay::Layout::LayoutHelper;

// Sprites by address, each a small texture of its name; addresses in `held` wait until released.
class SpriteShelf final : public ArtCore::IArtAssetsService {
public:
    bool IsSupport(const ArtCore::ArtAssetType&, const std::string&) override { return true; }
    bool Has(const ArtCore::ArtAssetType&, const std::string&) override { return false; }
    engine::Routine Get(const ArtCore::ArtAssetType&, Context, std::string key, Progress, AssetResult result,
                        engine::GameObject*) override {
        // Noted in a plain function, so the request shows as soon as Get is called, whether or not
        // the returned routine has run yet.
        requests.push_back(key);
        return Serve(this, std::move(key), std::move(result));
    }
    // Ends at once and leaves its result callback uncalled.
    engine::Routine Load(const ArtCore::ArtAssetType&, Context, std::string, Progress, LoadResult) override {
        co_return;
    }
    // Takes the key and callback by value because a coroutine outlives the call that made it. The
    // key is looked up again each frame, so erasing it from `held` lets the sprite through on a
    // later frame.
    static engine::Routine Serve(SpriteShelf* self, std::string key, AssetResult result) {
        while (self->held.contains(key)) co_yield engine::NextFrame;
        // Checked after the wait, so a key in both sets fails late, once it is released.
        if (self->missing.contains(key)) {
            result(nullptr, std::make_exception_ptr(std::runtime_error("no sprite " + key)));
            co_return;
        }
        auto sprite = engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(2, 2, key), key);
        result(ArtCore::ArtAsset(sprite), nullptr);
    }
    std::vector<std::string> requests;
    std::set<std::string> held;
    std::set<std::string> missing;
};

// Keeps the type of each act and drops its context, object and source. The using line keeps the
// base's other Act overloads visible, which the override here would hide.
class ActLog final : public ArtCore::IArtActService {
public:
    using IArtActService::Act;
    void Act(const ArtCore::ContextPtr&, ArtCore::ActType actType, const Logic::Object&,
             const ArtCore::ActSource&) override {
        acts.push_back(actType);
    }
    std::shared_ptr<ArtCore::IArtActObserver> On(const std::vector<ArtCore::ActType>&) override {
        return nullptr;
    }
    std::shared_ptr<ArtCore::IArtActObserver> On() override { return nullptr; }
    std::vector<ArtCore::ActType> acts;
};

// Puts two filler lines under the header, so data starts on the fourth line: "Key,Value" with the
// row "a,1" gives "Key,Value", "types", "notes", "a,1". Cells are not quoted, so a comma in a
// value would shift the columns.
inline std::string Csv(const std::string& header, const std::vector<std::string>& rows) {
    std::string text = header + "\ntypes\nnotes\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

inline std::shared_ptr<const engine::view::ViewAsset> PackagedTileViewAsset() {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                         TileViewHelper::TileViewPrefabPath);
}

class PlayTest : public ::testing::Test {
protected:
    static constexpr float PixelsPerUnit = 40;

    PlayTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        tables_ = Corvane::Config::CsvTableSource::Install();
        Corvane::GamePlayer::View::CorePlay::Dori::RegisterTileViewComponents();
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        GamePlayerViewHelper::ResetForTests();
        LayoutHelper::ResetForTests();
        TileViewHelper::TileCoverAlpha = 0.5f;
        TileViewHelper::SetLevelWidthAndHeight(16, 16);
        // The service in place is read before it is replaced, so the destructor can put it back.
        oldActs_ = ArtCore::IArtActService::Instance();
        ArtCore::IArtActService::Instance(acts);
        oldAssets_ = ArtCore::IArtAssetsService::Instance();
        ArtCore::IArtAssetsService::Instance(sprites);
        engine::ui::Screen::SetSize(800, 1200);
        auto* canvasRect = engine::ui::RectTransform::Create("Canvas");
        canvas = canvasRect->GetGameObject();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        auto* boardRect = engine::ui::RectTransform::Create("Board", canvas);
        boardRect->SetAnchorMin({0.5f, 0.5f});
        boardRect->SetAnchorMax({0.5f, 0.5f});
        boardRect->SetSizeDelta({11, 14});
        // Board units become pixels here: 11 x 14 units at 40 cover 440 x 560 pixels in the middle
        // of the 800 x 1200 screen. ScreenOf relies on these same figures.
        boardRect->localScale = {PixelsPerUnit, PixelsPerUnit, 1};
        board = boardRect->GetGameObject();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        models = Corvane::Config::BoardModels::Load(nullptr, "");
        // EXPECT rather than ASSERT, because ASSERT returns from the function and does not compile
        // in a constructor.
        EXPECT_TRUE(TileViewHelper::InitTileViewPool(PackagedTileViewAsset(), 30));
    }
    // Runs before the members are destroyed, so the layout and tweens are cleared while the
    // engine, the views and `parts_` still exist.
    ~PlayTest() override {
        GamePlayerViewHelper::ResetForTests();
        LayoutHelper::ResetForTests();
        engine::tween::Tweens::Clear();
        ArtCore::IArtActService::Instance(oldActs_);
        ArtCore::IArtAssetsService::Instance(oldAssets_);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    void SetGameValues(const std::vector<std::pair<std::string, std::string>>& values) {
        std::vector<std::string> rows;
        // Repeats the value in all five value columns, so it reads the same whichever column is
        // picked: ("a", "5") gives "a,5,5,5,5,5".
        for (const auto& [key, value] : values)
            rows.push_back(key + "," + value + "," + value + "," + value + "," + value + "," + value);
        tables_->SetTableText("config_client_game", Csv("Key,Value,U0_0,U1_0,U2_0,U0_2", rows));
    }

    // A placeholder-kind tile (the models need no table for it).
    TileDataPtr Tile(int x, int y, int z) const { return std::make_shared<TileData>(x, y, z, -10, models); }

    // A part laid out on the board area, so tiles get their places and scale.
    void LayOut(const std::vector<TileDataPtr>& tiles, engine::ui::Vector2 area = {11, 14}) {
        parts_.clear();
        // The grid array takes one more than the 24 cells each way, the tower array exactly 24.
        auto part = std::make_unique<Corvane::Data::LevelPlayData>(
            1, "test", 24, 24, Corvane::Data::DebuffDataList{}, Corvane::Data::TileDataList{},
            Corvane::Data::GridArray(25, 25), Corvane::Data::TowerArray(24, 24), models);
        for (const auto& t : tiles) part->AddTileData(t);
        parts_.push_back(std::move(part));
        LayoutHelper::InitWithCorePlaySize(parts_, area);
    }

    // Creates the tile's view on the board and runs frames until it is set up.
    TileView* Create(const TileDataPtr& tile, TileView::ClickCallBack click = {}) {
        TileViewHelper::AddTileView(tile, board, std::move(click), nullptr);
        // A sprite whose address is in `held` is still outstanding after these frames.
        engine.RunFrames(3);
        return GamePlayerViewHelper::GetTileView(tile);
    }

    // The screen point of a local board position.
    engine::ui::Vector2 ScreenOf(engine::Vector3 local) const {
        // 400 and 600 are half the screen size set in the constructor. Local (1, 2) gives (440,
        // 680), with y growing upwards.
        return {400 + local.x * PixelsPerUnit, 600 + local.y * PixelsPerUnit};
    }

    void Tap(engine::ui::Vector2 at) {
        // Ticks around each event, so press and release fall into different frames.
        engine.Tick(1 / 60.0);
        events->InjectPointerDown(at);
        engine.Tick(1 / 60.0);
        events->InjectPointerUp(at);
        engine.Tick(1 / 60.0);
    }

    // Runs the manual clock for `seconds` in frames of 1/100 s.
    void Run(double seconds) {
        // The added 0.5 rounds to the nearest frame: 0.29 * 100 comes out just under 29 and would
        // otherwise be cut to 28.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) engine.Tick(0.01);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine engine;
    std::shared_ptr<ActLog> acts = std::make_shared<ActLog>();
    std::shared_ptr<SpriteShelf> sprites = std::make_shared<SpriteShelf>();
    Corvane::Config::BoardModelsPtr models;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* board = nullptr;
    engine::ui::EventSystem* events = nullptr;

private:
    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    std::shared_ptr<ArtCore::IArtActService> oldActs_;
    std::shared_ptr<ArtCore::IArtAssetsService> oldAssets_;
    Corvane::GamePlayer::Data::LevelPlayDataList parts_;
};

}  // namespace playtest

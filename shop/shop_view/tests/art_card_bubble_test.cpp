// The card-pack bubble from its shipped view asset through the bubble manager: the count text,
// the picture of the level, the body beside the cell and the threshold of short screens.
#include "shop/shop_view/art/art_card_bubble.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/view/view_asset.h"
#include "launch/language/language_manager.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtIAPCell::Art {
namespace {

using Infrastructure::Bubble::BubbleManager;
using Infrastructure::Layout::LayoutControl;

// Serves as the provider's loader: the path is taken relative to the content's Catalog folder, and
// the new object hangs under the given parent.
engine::GameObject* LoadShipped(const std::string& path, engine::GameObject* parent) {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
        ->Instantiate(parent);
}

class ArtCardBubbleTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs and destroyed after the destructor's body,
    // so both singleton resets happen while the engine exists. The reset comes first here, or the
    // tables, provider and manager set up below would be thrown away again.
    ArtCardBubbleTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::ui::Screen::SetSize(1080, 1920);
        auto tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        ArtCore::RegisterArtViewComponents();
        RegisterArtCardBubbleComponent();
        auto provider = std::make_shared<Infrastructure::Bubble::DefaultPrefabBubbleProvider>();
        provider->SetLoader(&LoadShipped);
        BubbleManager::Instance().RegisterPrefabPath(ArtCardBubble::BubbleName, provider);
        BubbleManager::Instance().Initialize([] {});
    }
    ~ArtCardBubbleTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // A cell at a point of the layout (units from the screen's centre).
    engine::Transform* CellAt(float x, float y) {
        // The cell hangs under the bubble controller, but its place is set in world space after a
        // conversion from layout units, so the parent's own offset does not shift it.
        auto* cell =
            engine::ui::RectTransform::Create("cell", BubbleManager::Instance().Controller().GetGameObject());
        ArtCore::WorldSpace::SetPosition(cell, LayoutControl::LayoutToScreen({x, y, 0}));
        return cell;
    }
    ArtCardBubble* Show(engine::Transform* cell, int level, int count, int sortingOrder = 7) {
        BubbleManager::Instance().ShowBubble(
            std::make_shared<ArtCardBubbleParam>(nullptr, cell, level, count, sortingOrder));
        // One frame lets the bubble come up before it is read. The cast gives null when no card
        // bubble is current, which is why callers assert on the result first.
        engine.RunFrames(1);
        return dynamic_cast<ArtCardBubble*>(BubbleManager::Instance().Controller().CurrentBubble());
    }

    engine::Engine engine;
};

// The rows probe the edges of each choice. An x of -1, 0 or 1 takes the middle position, while
// -1.5 takes index 2 and 1.5 index 0. A y of 2.9 still has the arrow up, and 3 turns it down.
// Levels 1 to 3 pick sprite level minus 1; levels 0 and 5 fall back to sprite 0.
TEST_F(ArtCardBubbleTest, ShowsTheCountAndThePictureBesideTheCell) {
    struct Case {
        float x, y;
        int level;
        std::size_t xIndex;
        bool arrowUp;
        int sprite;
    };
    for (const auto& c : std::vector<Case>{{-1.5f, 0, 2, 2, true, 1},
                                           {-1, 2.9f, 3, 1, true, 2},
                                           {0, 3, 1, 1, false, 0},
                                           {1, 4, 0, 1, false, 0},
                                           {1.5f, -2, 5, 0, true, 0}}) {
        auto* bubble = Show(CellAt(c.x, c.y), c.level, 12);
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->GetGameObject()->ActiveSelf());
        EXPECT_EQ(bubble->getCardsText->GetText(), "Get 12 cards");
        EXPECT_EQ(bubble->ShownCardSprite(), bubble->cardSprites[c.sprite]) << c.level;
        // Show passes 7 by default and the bubble sorts one above it, giving 8.
        EXPECT_EQ(bubble->sortingGroup->SortingOrder(), 8);
        const auto body = ArtCore::WorldSpace::LocalPosition(bubble->rootTrans.Get());
        EXPECT_FLOAT_EQ(body.x, bubble->rootPositionsX[c.xIndex]) << c.x << "," << c.y;
        // The same distance serves both directions: only its sign changes with the arrow.
        EXPECT_FLOAT_EQ(body.y, c.arrowUp ? bubble->rootPositionY : -bubble->rootPositionY)
            << c.x << "," << c.y;
        EXPECT_EQ(bubble->arrowUpObj->ActiveSelf(), c.arrowUp) << c.x << "," << c.y;
        EXPECT_EQ(bubble->arrowDownObj->ActiveSelf(), !c.arrowUp) << c.x << "," << c.y;
        // Hidden between rows, so each row tests a fresh opening; moving an open bubble is left to
        // the next test.
        bubble->DoHide();
        engine.RunFrames(1);
    }
}

// The first bubble is deliberately not hidden. The second cell differs in side, height, level and
// count, so a value left over from the first would show: level 3 needs sprite 2, x 1.5 needs
// position 0 and y 4 needs the lower arrow.
TEST_F(ArtCardBubbleTest, ASecondCellMovesTheSameBubble) {
    auto* first = Show(CellAt(-1.5f, 0), 2, 12);
    ASSERT_NE(first, nullptr);
    auto* second = Show(CellAt(1.5f, 4), 3, 30);
    ASSERT_EQ(second, first) << "one bubble object, reused";
    EXPECT_EQ(second->getCardsText->GetText(), "Get 30 cards");
    EXPECT_EQ(second->ShownCardSprite(), second->cardSprites[2]);
    EXPECT_FLOAT_EQ(ArtCore::WorldSpace::LocalPosition(second->rootTrans.Get()).x, second->rootPositionsX[0]);
    EXPECT_TRUE(second->arrowDownObj->ActiveSelf());
}

TEST_F(ArtCardBubbleTest, AnotherBubblesParamLeavesItAsItWas) {
    auto* bubble = Show(CellAt(0, 0), 2, 12);
    ASSERT_NE(bubble, nullptr);
    // DoShow is called directly, past the manager, with a parameter of another type. The bubble
    // has to ignore it: had it stored it, the cast below would give null instead of the record
    // with count 12.
    bubble->DoShow(
        std::make_shared<Infrastructure::Bubble::BubbleParam<int>>("ArtTextBubble", nullptr, nullptr, 1));
    EXPECT_EQ(std::dynamic_pointer_cast<const ArtCardBubbleParam>(bubble->GetParam())->CardCount, 12);
    EXPECT_EQ(bubble->getCardsText->GetText(), "Get 12 cards");
    // The point is the centre of the 1080 by 1920 screen, where the cell itself was placed.
    EXPECT_FALSE(bubble->IsWorldPointInBubble({540, 960})) << "any press hides it";
}

TEST_F(ArtCardBubbleTest, AShortLayoutLowersTheThreshold) {
    LayoutControl::SetData(0.5f, 0.5f, {10.8f, 17.0f}, 17.0f, 0.9f);
    auto* bubble = Show(CellAt(0, 2.9f), 1, 12);
    ASSERT_NE(bubble, nullptr);
    // With this layout the threshold is 1.72, so a cell at 2.9 lies above it and gets the lower
    // arrow. In the first test the same height still had the arrow up.
    EXPECT_FLOAT_EQ(bubble->ToDownPosition(), 1.72f);
    EXPECT_TRUE(bubble->arrowDownObj->ActiveSelf());
    EXPECT_FLOAT_EQ(ArtCore::WorldSpace::LocalPosition(bubble->rootTrans.Get()).y, -bubble->rootPositionY);
}

}  // namespace
}  // namespace ArtIAPCell::Art

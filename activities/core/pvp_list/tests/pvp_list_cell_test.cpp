// Ranking rows: a tap on a row opens its team's bubble, and nothing for a row without a team or
// without a bound player; the cell binds only ranking metas.
#include "activities/core/pvp_list/pvp_list_cell.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/widgets/tests/bubble_fixture.h"

namespace {

using Corvane::Activity::Systems::Pvp::IPvpCellMeta;
using Corvane::Activity::Systems::Pvp::IPvpUserInfo;
using Corvane::Activity::Systems::Pvp::PvpListCellBase;
using Corvane::Activity::Systems::Pvp::PvpListCellShowBubbleViewTeam;
using Infrastructure::Bubble::BubbleManager;
using Infrastructure::Bubble::BubbleParam;

// Only the team id varies between players, because it is the value the tests follow from the meta
// to the bubble. The other answers are constants that no test checks.
class Player final : public IPvpUserInfo {
public:
    explicit Player(std::string team) : team_(std::move(team)) {}
    std::string GetName() override { return "Ana"; }
    std::int32_t GetCupCount() override { return 3; }
    bool IsCurrentUser() override { return false; }
    std::string GetTeamName() override { return "Gulls"; }
    std::string GetTeamLogo() override { return "4"; }
    bool IsVip() override { return false; }
    std::string GetTeamId() override { return team_; }

private:
    std::string team_;
};

// Joins the two bases a ranking row needs: the scroll meta that InitUi takes and the interface
// through which the cell reaches the player. A plain BaseScrollCellMeta has only the first, which
// is why the last test sees it refused.
class RowMeta final : public Corvane::UI::BaseScrollCellMeta, public IPvpCellMeta {
public:
    explicit RowMeta(std::string team)
        : BaseScrollCellMeta(1), player_(std::make_shared<Player>(std::move(team))) {}
    std::shared_ptr<IPvpUserInfo> GetUserInfo() override { return player_; }

private:
    std::shared_ptr<IPvpUserInfo> player_;
};

class PvpListCellTest : public ::testing::Test, public ArtCore::testing::BubbleFixture {
protected:
    void SetUp() override {
        MakeScreen();
        BubbleManager::Instance().RegisterPrefabPath("BubbleViewTeam", provider);
        auto* rect = engine::ui::RectTransform::Create("Row", canvas);
        rect->SetSizeDelta({300, 80});
        rect->GetGameObject()->AddComponent<engine::ui::Image>();
        row = rect;
        // Cell and tap component share the row's game object, so the tap test can expect the row
        // itself as both the bubble's parent and its trigger.
        cell = rect->GetGameObject()->AddComponent<PvpListCellBase>();
        tap = rect->GetGameObject()->AddComponent<PvpListCellShowBubbleViewTeam>();
    }
    // Null covers two outcomes: no bubble is showing, or one is showing whose parameter does not
    // carry a string.
    const BubbleParam<std::string>* Shown() const {
        auto* bubble = Showing();
        return bubble ? dynamic_cast<const BubbleParam<std::string>*>(bubble->param.get()) : nullptr;
    }
    engine::Engine engine;
    engine::ui::RectTransform* row = nullptr;
    PvpListCellBase* cell = nullptr;
    PvpListCellShowBubbleViewTeam* tap = nullptr;
};

TEST_F(PvpListCellTest, ATapShowsTheRowsTeamAndNothingWithoutOne) {
    struct Case {
        const char* team;  // null: the cell is unbound
        bool shown;
    };
    for (const Case c : {Case{"clan-7", true}, Case{"", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.team ? c.team : "unbound");
        // The singleton manager keeps its bubble between cases. Without this, the bubble of
        // "clan-7" would still be up when the two cases that expect none are checked.
        BubbleManager::Instance().Controller()._HideBubble();
        engine.RunFrames(1);
        // The empty text binds a player whose team id is empty, while a null text binds no meta at
        // all.
        cell->InitUi(c.team ? std::make_shared<RowMeta>(c.team) : nullptr);
        Tap(engine, ScreenPoint(row));
        engine.RunFrames(1);
        // An ASSERT rather than an EXPECT, since the lines below dereference Shown().
        ASSERT_EQ(Shown() != nullptr, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(Shown()->BubbleName(), "BubbleViewTeam");
        EXPECT_EQ(Shown()->Data, c.team);
        EXPECT_EQ(Shown()->BubbleParent(), row) << "the row itself anchors it when the asset names no anchor";
        EXPECT_EQ(Shown()->TriggerCollider(), row);
    }
}

TEST_F(PvpListCellTest, TheCellBindsOnlyRankingMetas) {
    cell->InitUi(std::make_shared<RowMeta>("clan-2"));
    EXPECT_THROW(cell->InitUi(std::make_shared<Corvane::UI::BaseScrollCellMeta>(1)), std::invalid_argument);
    EXPECT_EQ(cell->GetClanId(), "clan-2") << "a refused meta leaves the row bound";
    // A null meta is accepted, unlike one of the wrong type, and clears the id.
    cell->InitUi(nullptr);
    EXPECT_EQ(cell->GetClanId(), "");
}

}  // namespace

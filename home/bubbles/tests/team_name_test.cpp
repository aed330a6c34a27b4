// The team name and logo views: what SetTeamNameInfo shows, which logo ids it takes, the logo's
// atlas address, and the chooser's tap that reports "chooseLogoId" unless a listener unbound it.
#include "home/bubbles/team_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/bubbles/team_logo.h"
#include "testing/log_capture.h"
#include "ui_binding/logic/ui_logic.h"

namespace ArtTile::Team {
namespace {

using engine::GameObject;

class TeamNameTest : public ::testing::Test {
protected:
    // Builds the row by hand instead of loading an asset. The root stays inactive while components
    // are added and references filled, so whatever runs on activation finds the view fully wired;
    // the frame at the end lets that work finish before a test begins.
    TeamNameTest() {
        root = Node("row", nullptr);
        root->SetActive(false);
        // Sits on the root because Chosen() looks up the chooser's data through this object.
        root->AddComponent<Logic::Ui::UiLogic>();
        view = root->AddComponent<TeamNameView>();
        auto* logoNode = Node("logo", root);
        logoNode->AddComponent<engine::ui::Image>();
        image = logoNode->AddComponent<ArtCore::ArtImageView>();
        logo = logoNode->AddComponent<TeamLogoItemView>();
        view->_teamLogoItemView = logo;
        view->teamNameTMP = Node("team", root)->AddComponent<engine::ui::Text>();
        // Two labels for one player name: SetTeamNameInfo has to fill both entries of NameText.
        for (int i = 0; i < 2; ++i) names.push_back(Node("name", root)->AddComponent<engine::ui::Text>());
        view->NameText = {names[0], names[1]};
        vipShow = Node("vipShow", root);
        vipHide = Node("vipHide", root);
        teamShow = Node("teamShow", root);
        teamHide = Node("teamHide", root);
        view->VipShowGameObject = {vipShow};
        view->VipHideGameObject = {vipHide};
        view->TeamShowGameObject = {teamShow};
        view->TeamHideGameObject = {teamHide};
        root->SetActive(true);
        engine.RunFrames(1);
    }
    // Clears UiLogic's static state so that a chooseLogoId reported in one test can't be read in
    // the next. It runs before the members are destroyed, so the engine and the row still exist.
    ~TeamNameTest() override { Logic::Ui::UiLogic::ResetForTests(); }

    static GameObject* Node(const std::string& name, GameObject* parent) {
        return engine::ui::RectTransform::Create(name, parent)->GetGameObject();
    }
    // Null until a tap has reported a logo, which the tests use as proof that nothing was sent.
    Logic::Object Chosen() const { return Logic::Ui::UiLogic::GetData(root)->Get({"chooseLogoId"}); }

    // Declared before the engine and therefore destroyed after it, so the capture outlives the
    // engine's teardown.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    GameObject* root = nullptr;
    TeamNameView* view = nullptr;
    TeamLogoItemView* logo = nullptr;
    ArtCore::ArtImageView* image = nullptr;
    std::vector<engine::ui::Text*> names;
    GameObject *vipShow = nullptr, *vipHide = nullptr, *teamShow = nullptr, *teamHide = nullptr;
};

TEST_F(TeamNameTest, APlayerWithoutATeam) {
    // The id arrives as text: "12" becomes the number 12, then the name "team_logo_gq12", and the
    // image source is the atlas path, a '#' and that name. The empty team name selects the
    // teamHide objects, and false selects the vipHide ones.
    view->SetTeamNameInfo("12", "Ann", "", false);
    EXPECT_EQ(logo->LogoId(), 12);
    EXPECT_EQ(logo->ItemData()->logoName, "team_logo_gq12");
    EXPECT_EQ(image->Src(),
              "Packages/art.team/Assets/UI/Addressable/SpriteAtlas/TeamImage.spriteatlas#team_logo_gq12");
    EXPECT_EQ(names[0]->GetText(), "Ann");
    EXPECT_EQ(names[1]->GetText(), "Ann");
    EXPECT_EQ(view->teamNameTMP->GetText(), "");
    EXPECT_TRUE(teamHide->ActiveSelf());
    EXPECT_FALSE(teamShow->ActiveSelf());
    EXPECT_TRUE(vipHide->ActiveSelf());
    EXPECT_FALSE(vipShow->ActiveSelf());
}

// The mirror of the case above: a non-empty team name and true must flip both pairs, so that
// neither pair shows its two sides together.
TEST_F(TeamNameTest, AVipPlayerWithATeam) {
    view->SetTeamNameInfo("3", "Bo", "Blue Owls", true);
    EXPECT_EQ(view->teamNameTMP->GetText(), "Blue Owls");
    EXPECT_TRUE(teamShow->ActiveSelf());
    EXPECT_FALSE(teamHide->ActiveSelf());
    EXPECT_TRUE(vipShow->ActiveSelf());
    EXPECT_FALSE(vipHide->ActiveSelf());
}

// An expected value of 12 marks a text that is refused, since logo 12 is shown first.
struct LogoIdCase {
    const char* name;
    const char* text;
    int shown;  // after logo 12 was shown
    friend void PrintTo(const LogoIdCase& c, std::ostream* os) { *os << c.name; }
};

class TeamLogoIdTest : public TeamNameTest, public ::testing::WithParamInterface<LogoIdCase> {};

TEST_P(TeamLogoIdTest, OnlyAWholeNumberChangesTheLogo) {
    view->SetTeamNameInfo("12", "Ann", "", false);
    // Holds the bound record itself, so the later comparison is by identity: a refused text must
    // not bind a new record, even an equal one with id 12.
    const auto before = logo->ItemData();
    view->SetTeamNameInfo(GetParam().text, "Ann", "", false);
    EXPECT_EQ(logo->LogoId(), GetParam().shown);
    if (GetParam().shown == 12) {
        EXPECT_EQ(logo->ItemData(), before) << "the old record stays bound";
    }
}

// Blanks around a number are accepted, but "9a" is refused as a whole rather than read as 9.
// 99999999999 is above 2147483647, the largest 32-bit int, and must be refused instead of wrapping
// round. "0" parses, yet it leaves logo 12 in place as well.
INSTANTIATE_TEST_SUITE_P(Texts, TeamLogoIdTest,
                         ::testing::Values(LogoIdCase{"Number", "7", 7}, LogoIdCase{"Blanks", " 8 ", 8},
                                           LogoIdCase{"Empty", "", 12}, LogoIdCase{"Word", "owl", 12},
                                           LogoIdCase{"Trailing", "9a", 12},
                                           LogoIdCase{"TooLarge", "99999999999", 12},
                                           LogoIdCase{"ZeroKeepsTheOldLogo", "0", 12}),
                         [](const ::testing::TestParamInfo<LogoIdCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TeamNameTest, ATapReportsTheLogoToTheChooser) {
    auto data = std::make_shared<TeamLogoItemData>(5, "team_logo_gq5");
    int raised = 0;
    // The listener is stored inside the record and captures the shared pointer by reference; a
    // captured copy would make the record own itself and never be freed. The address check shows
    // that listeners get the bound record, not a copy.
    data->OnItemClick.emplace_back([&](TeamLogoItemData& d) {
        EXPECT_EQ(&d, data.get());
        ++raised;
    });
    logo->BindItemData(data);
    logo->OnClick();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Logic::Value::IntValue(Chosen()), 5);
}

TEST_F(TeamNameTest, AListenerThatUnbindsTheLogoStopsTheReport) {
    auto data = std::make_shared<TeamLogoItemData>(5, "team_logo_gq5");
    // Calling LogoId(6) binds another record in the middle of the click. OnClick must notice this
    // after its listeners have run and report neither 5 nor 6. The local `data` keeps the old
    // record alive while its listener list is still being walked.
    data->OnItemClick.emplace_back([this](TeamLogoItemData&) { logo->LogoId(6); });
    logo->BindItemData(data);
    logo->OnClick();
    EXPECT_EQ(logo->LogoId(), 6);
    EXPECT_TRUE(Chosen().IsNull());
}

// A view that was never bound has no record: the tap must pass without a report, and LogoId reads
// 0. Binding null is accepted too and leaves the record null.
TEST_F(TeamNameTest, ATapWithoutALogoDoesNothing) {
    logo->OnClick();
    EXPECT_TRUE(Chosen().IsNull());
    EXPECT_EQ(logo->LogoId(), 0);
    logo->BindItemData(nullptr);
    EXPECT_EQ(logo->ItemData(), nullptr);
}

}  // namespace
}  // namespace ArtTile::Team

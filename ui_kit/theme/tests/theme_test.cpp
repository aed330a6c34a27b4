// Themes: the period and priority lookup, the refresh of the marked places, the stored loading
// theme and the reuse of a loaded register.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/theme/tests/theme_fixture.h"
#include "ui_kit/theme/theme_components.h"
#include "ui_kit/theme/theme_config_manager.h"
#include "ui_kit/theme/theme_nodes.h"

namespace {

using namespace Infrastructure::Theme;
using theme_test::ThemeTest;

// Three themes of the same key: the row further down the table wins where periods overlap.
constexpr const char* kSeason =
    "1,Summer,1,2024/06/01,2024/09/01,1\n"
    "2,Winter,1,2024/12/01,2024/12/31,1\n"
    "3,Festive,1,2024/12/20,2025/01/05,1\n"
    "4,Spring,0,2024/01/01,2030/01/01,1\n";

struct Screen {
    engine::GameObject* root;
    engine::ui::Image* image;
};

// Builds a screen with one themed image that starts out showing "default". The root stays inactive
// until the control, the key and `refreshOnAwake` are set, because components that wake on being
// added would do so with their fields still unset.
Screen MarkedScreen(const std::string& key, bool refreshOnAwake = false) {
    auto* root = engine::GameObject::Create("screen");
    root->SetActive(false);
    root->AddComponent<ThemeUiControl>()->enableRegister = true;
    auto* place = engine::GameObject::Create("place", root);
    auto* image = place->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(2, 2), "default"));
    place->AddComponent<ResourceIndentity>()->key = key;
    place->AddComponent<ThemeSprite>()->refreshOnAwake = refreshOnAwake;
    root->SetActive(true);
    return {root, image};
}

// Gives an empty string for an image without a sprite.
std::string Shown(const Screen& screen) {
    return screen.image->GetSprite() ? screen.image->GetSprite()->Name() : "";
}

struct DayCase {
    const char* name;
    int year, month, day;
    const char* sprite;  // empty: none
};

// Each case loads the same four themes and changes only the day, so a different result comes from
// the periods, the switch and the row order alone.
class ThemeDayTest : public ThemeTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ThemeDayTest, TheThemeOfTheDayWithTheHighestPriorityHasTheKey) {
    const DayCase& c = GetParam();
    Today(c.year, c.month, c.day);
    Table(kSeason);
    // All four themes offer the same key, and each sprite bears its theme's name, so the name
    // shows which theme won.
    for (const char* name : {"Summer", "Winter", "Festive", "Spring"}) Theme(name, {"home_bg"});
    ThemeConfigManager::Init();
    engine.RunFrames(3);
    auto sprite = ThemeManager::Instance()->GetThemeSprite("home_bg");
    // A null sprite is compared as an empty string, which is how a case says that no theme is due.
    EXPECT_EQ(sprite ? sprite->Name() : "", c.sprite);
    // A key that no register holds gives null even on a day with a theme.
    EXPECT_EQ(ThemeManager::Instance()->GetThemeSprite("other_key"), nullptr);
}

// On 25 December both Winter (1 to 31 December) and Festive (20 December to 5 January) are due,
// and the lower row wins. The start day counts and the end day does not, so 5 January has no
// theme. Spring's period covers 1 March, but its switch is 0.
INSTANTIATE_TEST_SUITE_P(Days, ThemeDayTest,
                         ::testing::Values(DayCase{"Summer", 2024, 7, 1, "Summer"},
                                           DayCase{"WinterAlone", 2024, 12, 10, "Winter"},
                                           DayCase{"OverlapGoesToTheLaterRow", 2024, 12, 25, "Festive"},
                                           DayCase{"StartDayIsIn", 2024, 12, 20, "Festive"},
                                           DayCase{"EndDayIsOut", 2025, 1, 5, ""},
                                           DayCase{"SwitchedOffNeverShows", 2024, 3, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The end date stands for 00:00 of that day, so 30 December is the last day of a period ending on
// the 31st. Only the clock moves between the two lookups and nothing is reloaded: the period is
// checked at each lookup, not just at loading.
TEST_F(ThemeTest, APeriodEndingOnADayIsOverAtItsMidnight) {
    Today(2024, 12, 30);
    Table("1,Winter,1,2024/12/01,2024/12/31,1\n");
    Theme("Winter", {"home_bg"});
    ThemeConfigManager::Init();
    engine.RunFrames(3);
    EXPECT_NE(ThemeManager::Instance()->GetThemeSprite("home_bg"), nullptr);
    Today(2024, 12, 31);
    EXPECT_EQ(ThemeManager::Instance()->GetThemeSprite("home_bg"), nullptr);
}

TEST_F(ThemeTest, MarkedPlacesKeepTheirSpriteUntilTheThemeArrivesAndThenChange) {
    Today(2024, 12, 25);
    Table(kSeason);
    Theme("Festive", {"home_bg"});
    // Made without `refreshOnAwake`, so this screen can change only through its registered
    // control.
    const Screen screen = MarkedScreen("home_bg");
    EXPECT_EQ(ThemeManager::Instance()->GetThemeSprite("home_bg"), nullptr) << "before any theme arrived";
    EXPECT_EQ(Shown(screen), "default");
    ThemeConfigManager::Init();
    // Init has asked for the register but no frame has run, so the answer is still to come and the
    // image must be untouched.
    EXPECT_EQ(Shown(screen), "default");
    engine.RunFrames(3);
    EXPECT_EQ(Shown(screen), "Festive") << "the arrival refreshed the registered control";
    // A place made later refreshes its control when it wakes.
    const Screen later = MarkedScreen("home_bg", true);
    // No frame runs after this screen is made: the theme is already loaded, and waking is enough
    // to fetch its sprite.
    EXPECT_EQ(Shown(later), "Festive");
    // Once the period is over a refresh finds nothing and keeps what is shown.
    Today(2025, 2, 1);
    // Festive ended on 5 January, so the lookup gives null; the refresh must skip the image and
    // not clear it.
    ThemeManager::Instance()->RefreshThemeUiControl();
    EXPECT_EQ(Shown(screen), "Festive");
}

TEST_F(ThemeTest, AMarkedObjectIsReplacedOnceByACopyOfTheThemesObject) {
    Today(2024, 12, 25);
    Table("1,Festive,1,2024/12/20,2025/01/05,1\n");
    // The smallest object a register can hold here: a named root without components. Its name
    // differs from "deco", so the check of the copy's name below proves that the name was taken
    // over.
    auto tree = engine::view::ViewAsset::Parse(R"({"format": 1, "root": {"name": "tree", "components": []}})",
                                               "tree");
    Theme("Festive", {}, {{"home_deco", tree}});
    ThemeConfigManager::Init();
    engine.RunFrames(3);

    auto* root = engine::GameObject::Create("screen");
    auto* deco = engine::GameObject::Create("deco", root);
    deco->GetTransform()->localPosition = {1, 2, 0};
    deco->AddComponent<ResourceIndentity>()->key = "home_deco";
    auto* node = deco->AddComponent<ThemeGameObject>();
    // A sibling after the deco, there to show where the copy is inserted: at the end of the list
    // it would be drawn over this one.
    auto* front = engine::GameObject::Create("drawn over the deco", root);
    auto* control = root->AddComponent<ThemeUiControl>();
    // Called by hand and twice, as a control may be initialised again; the second call must find
    // the replacement already made.
    control->OnInit();
    control->OnInit();
    // Three children are the deco, its copy and the front object; a second replacement would make
    // four.
    ASSERT_EQ(root->ChildCount(), 3u) << "replaced at most once";
    engine::GameObject* copy = root->Child(1);
    EXPECT_EQ(root->Child(2), front) << "the copy takes the deco's place in the drawing order";
    // Despite its name the field refers to the new copy, not to the object that was replaced.
    EXPECT_EQ(node->_oldGameObject.Get(), copy);
    EXPECT_EQ(copy->Name(), "deco");
    EXPECT_EQ(copy->GetTransform()->localPosition, (engine::Vector3{1, 2, 0}));
    // The original is only switched off and stays in the tree as the first child.
    EXPECT_FALSE(deco->ActiveSelf());
}

TEST_F(ThemeTest, ALoadingThemeIsStoredWithItsPeriodsForTheNextStart) {
    Today(2024, 12, 25);
    // Two rows share one theme name, for this year and the next. Only the first is due today, yet
    // both periods have to be stored.
    Table(
        "1,Loading_Xmas,1,2024/12/20,2025/01/05,1\n"
        "2,Loading_Xmas,1,2025/12/20,2026/01/05,1\n");
    Theme("Loading_Xmas", {"splash"});
    ThemeConfigManager::Init();
    engine.RunFrames(3);
    std::string stored;
    ASSERT_TRUE(ThemeConfigManager::TryGetLoadingTheme(stored));
    // What is stored is the path of the register, not the name of the theme.
    EXPECT_EQ(stored, "Packages/art.theme/Assets/Theme/Loading_Xmas/register.prefab");
    // The table writes dates with slashes, the stored data in ISO form with a time, so the two
    // texts cannot be compared directly.
    EXPECT_NE(Pref(ThemeManager::LoadingThemeData).find(R"("StartTime":"2024-12-20T00:00:00")"),
              std::string::npos);

    auto periods = ThemeConfigManager::GetThemeDataDic();
    // The periods are looked up by the Key column of their rows, 1 and 2, not by position.
    ASSERT_TRUE(periods);
    ASSERT_EQ(periods->size(), 2u);
    EXPECT_EQ(periods->at(1).StartTime, *ThemeConfigManager::GetDateTime("2024/12/20"));
    EXPECT_EQ(periods->at(2).EndTime, *ThemeConfigManager::GetDateTime("2026/01/05"));
    // Periods read back from the preferences carry no loaded register.
    EXPECT_FALSE(periods->at(1).ThemeRegister);
}

// `cleared` tells whether the stored loading theme is gone after Init.
struct SwitchOffCase {
    const char* name;
    const char* rows;
    bool cleared;
};

class ThemeSwitchOffTest : public ThemeTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(ThemeSwitchOffTest, ASwitchedOffRowClearsOnlyTheStoredThemeItself) {
    Today(2024, 12, 25);
    // The stored theme is Loading_Xmas2 in each case, written directly as if left by an earlier
    // run.
    engine::Preferences::EngineStore().SetString(ThemeManager::LoadingTheme,
                                                 ThemeManager::RegisterPath("Loading_Xmas2"));
    Table(GetParam().rows);
    ThemeConfigManager::Init();
    std::string stored;
    // No frame has run since Init, so clearing because of a switched-off row cannot depend on a
    // theme arriving.
    EXPECT_EQ(!ThemeConfigManager::TryGetLoadingTheme(stored), GetParam().cleared);
}

// Loading_Xmas is the beginning of Loading_Xmas2, so a comparison by prefix or by part of the path
// would wrongly clear the stored theme in the second case. The third row names the stored theme
// itself but is switched on, so it stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, ThemeSwitchOffTest,
    ::testing::Values(SwitchOffCase{"TheStoredTheme", "1,Loading_Xmas2,0,2024/12/20,2025/01/05,1\n", true},
                      SwitchOffCase{"APrefixOfItsName", "1,Loading_Xmas,0,2024/12/20,2025/01/05,1\n", false},
                      SwitchOffCase{"SwitchedOn", "1,Loading_Xmas2,1,2024/12/20,2025/01/05,0\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeTest, ARunWithoutLoadingThemeClearsTheStoredOneWhenAThemeArrives) {
    Today(2024, 12, 25);
    engine::Preferences::EngineStore().SetString(ThemeManager::LoadingTheme,
                                                 ThemeManager::RegisterPath("Loading_Old"));
    Table("1,Festive,1,2024/12/20,2025/01/05,1\n");
    Theme("Festive", {"home_bg"});
    ThemeConfigManager::Init();
    // Init alone leaves the stored value in place; it is cleared only once a theme has arrived,
    // which takes the frames below.
    EXPECT_FALSE(Pref(ThemeManager::LoadingTheme).empty());
    engine.RunFrames(3);
    EXPECT_TRUE(Pref(ThemeManager::LoadingTheme).empty());
}

TEST_F(ThemeTest, LoadingAThemeAgainReusesItsRegister) {
    Today(2024, 12, 25);
    Table("1,Festive,1,2024/12/20,2025/01/05,1\n");
    Theme("Festive", {"home_bg"});
    ThemeConfigManager::Init();
    ThemeConfigManager::Init();  // a second load while the first is in flight
    engine.RunFrames(3);
    ThemeConfigManager::Init();  // and one after it has arrived
    engine.RunFrames(3);
    auto* holder = ThemeManager::Instance()->GetGameObject();
    // Each load that was not reused would leave one more register under the manager's object, so a
    // count of one covers both the load in flight and the finished one.
    EXPECT_EQ(holder->GetComponentsInChildren<ThemeRegister>(true).size(), 1u);
    EXPECT_NE(ThemeManager::Instance()->GetThemeSprite("home_bg"), nullptr);
}

TEST_F(ThemeTest, AMissingThemeOrABadDateFallsThroughToTheOthers) {
    Today(2024, 12, 25);
    // Broken stands lowest and its register does hold the key, so it would win if its dashed date
    // were accepted. Festive is next but has no asset, which leaves Winter.
    Table(
        "1,Winter,1,2024/12/01,2025/01/31,1\n"
        "2,Festive,1,2024/12/20,2025/01/05,1\n"
        "3,Broken,1,2024-12-20,2025/01/05,1\n");
    Theme("Winter", {"home_bg"});  // Festive cannot be loaded
    Theme("Broken", {"home_bg"});
    ThemeConfigManager::Init();
    engine.RunFrames(3);
    auto sprite = ThemeManager::Instance()->GetThemeSprite("home_bg");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "Winter");
    // Exactly one line: the bad date is logged with its row, while the theme that cannot be loaded
    // adds none.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].msg.find("theme row 3"), std::string::npos) << lines[0].msg;
}

}  // namespace

namespace {

// Reads the register from the game's content folder instead of the fixture's maps, so renaming the
// key or the object in that file breaks this test.
TEST_F(ThemeTest, TheShippedWinterRegisterNamesItsObjects) {
    RegisterThemeComponents();
    const auto file =
        engine::AppPaths::ContentPath() / "Catalog/Packages/art.theme/Assets/Theme/Winter/register.prefab";
    auto* made = engine::view::ViewAsset::Load(file)->Instantiate(nullptr);
    auto* themeRegister = made->GetComponent<ThemeRegister>();
    ASSERT_NE(themeRegister, nullptr);
    auto garland = themeRegister->GetGameObject("home_festive");
    ASSERT_NE(garland, nullptr);
    // The register hands out an asset, so it has to be instantiated before the object's name can
    // be seen.
    EXPECT_EQ(garland->Instantiate(nullptr)->Name(), "WinterGarland");
    EXPECT_EQ(themeRegister->GetSprite("home_festive"), nullptr) << "an object, not a sprite";
}

// The entry has a key but neither a sprite nor an object. Parsing accepts it, which is why Parse
// stands outside the try block; the refusal comes when the register is instantiated.
TEST_F(ThemeTest, ARegisterEntryNamingNothingIsRefusedWithItsKey) {
    RegisterThemeComponents();
    auto asset = engine::view::ViewAsset::Parse(
        R"({"format": 1, "root": {"name": "r", "components": [{"type": "ThemeRegister", "fields":
            {"objects": [{"key": "home_bg"}]}}]}})",
        "broken");
    try {
        asset->Instantiate(nullptr);
        FAIL() << "a broken register was made";
    } catch (const engine::view::ViewAssetError& e) {
        // The message must name the key, so that the faulty entry can be found in a long register.
        EXPECT_NE(std::string(e.what()).find("home_bg"), std::string::npos) << e.what();
    }
}

// The mark is listed before the text on purpose: it has to take effect although the label does not
// exist yet when the mark is added.
TEST_F(ThemeTest, ALabelMarkedForItsMaskComparesWithTheMasksStencil) {
    RegisterThemeComponents();
    auto* made = engine::view::ViewAsset::Parse(
                     R"({"format": 1, "root": {"name": "place", "components": [], "children": [
                         {"name": "masked", "components": [{"type": "ThemeTextMask"}, {"type": "Text"}]},
                         {"name": "plain", "components": [{"type": "Text"}]}]}})",
                     "place")
                     ->Instantiate(nullptr);
    auto* masked = made->FindChild("masked")->GetComponent<engine::ui::Text>();
    auto* plain = made->FindChild("plain")->GetComponent<engine::ui::Text>();
    ASSERT_TRUE(masked && plain);
    EXPECT_FLOAT_EQ(masked->GetMaterialFloat("_StencilComp", -1), 6) << "the mark comes before the label";
    // The -1 is the fallback passed to the call, so getting it back means the value was never set:
    // the mark does not reach a sibling's label.
    EXPECT_FLOAT_EQ(plain->GetMaterialFloat("_StencilComp", -1), -1);
}

}  // namespace

// The home tab bar: the configured tab order or the default after one log line, the button widths
// and masks of the style, the tab anchors and the page views of the selected tab.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/logic/value.h"
#include "core/pattern/singleton_registry.h"
#include "engine/tests/test_support.h"
#include "engine/ui/rect_transform.h"
#include "home/popup_stack/tab_bar_config.h"
#include "home/tab_bar/tab_manage_script.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/scroll/ui_section_view.h"

namespace Corvane::Home::TabBar {
namespace {

using Config::ClientConfig;
using Config::GameValue;
using engine::ui::RectTransform;

// Feeds the client configuration from a map that a test can change at any point, even between two
// reads.
class Values : public Config::IGameConfigInterceptor {
public:
    // The transparent comparison lets `find` take the string_view key without building a string.
    std::map<std::string, GameValue, std::less<>> values;
    std::int32_t GetPriority() override { return 0; }
    std::optional<GameValue> GetConfigValue(std::string_view key) override {
        const auto found = values.find(key);
        // A key that was not set answers nullopt rather than an empty value, so the reader's own
        // default applies, as the test of the defaults expects.
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
};

// Records the page views sent to the log collector.
class PageViews : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit PageViews(std::vector<std::string>* sent) : sent_(sent) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        if (eventName == TabManageScript::PageShowEvent)
            sent_->push_back(std::to_string(platform) + " " +
                             Logic::Value::StringValue(param["source"]).value_or("<none>"));
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<std::string>* sent_;
};

// The order expected whenever the configured one is unset or refused. Home is at index 2, which
// the selection test below relies on.
const std::vector<std::string> kDefault{"shop", "leaderboard", "home", "teams", "settings"};
// The default with "card" put in before "home": six tabs instead of five.
const std::vector<std::string> kWithCards{"shop", "leaderboard", "card", "home", "teams", "settings"};

// Installs the config source, the interceptor and the log recorder for each test and takes them
// down again afterwards, since they are shared by the whole process and would otherwise leak into
// the next test.
class TabBarTest : public engine::testing::EngineTest {
protected:
    TabBarTest() {
        Config::CsvTableSource::Install();
        ClientConfig::RegisterGameConfigInterceptor(config);
        // The recorder is given the address of `logged`. The destructor's body runs before the
        // members are destroyed, so the resets there happen while that vector still exists.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    ~TabBarTest() override {
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Logic::Boot::ResetForTests();
        ClientConfig::UnRegisterGameConfigInterceptor(config);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // Makes one section for each type, with a factory that creates a bare page under the given
    // parent.
    static std::vector<UI::UiSectionViewData> Sections(const std::vector<std::string>& types) {
        std::vector<UI::UiSectionViewData> out;
        for (const auto& type : types) {
            UI::UiSectionViewData d;
            d.Type = type;
            // Only "teams" has a tag that differs from its type, so a test can tell whether code
            // went by the type or by the tag.
            d.sectionTag = type == "teams" ? "team" : type;
            d.SectionPrefab = [](engine::GameObject* parent) {
                return RectTransform::Create("page", parent)
                    ->GetGameObject()
                    ->AddComponent<UI::UiSectionPage>();
            };
            out.push_back(d);
        }
        return out;
    }

    // Counts the log lines that match in all four respects: fatal, message, module and level "P2".
    // The condition adds 0 or 1 for each line, so a line logged at another level or by another
    // module does not count.
    std::size_t InvalidLines() const {
        std::size_t n = 0;
        for (const auto& line : logged)
            n += line.fatal && line.msg.find(TabManageScript::InvalidConfigMessage) != std::string::npos &&
                 line.module == TabManageScript::InvalidConfigModule && line.level == "P2";
        return n;
    }

    // A section manager with its pager and bar, and the tab bar scripts over it, all awake.
    TabManageScript* MakeBar(std::vector<float> large = {3.7f}, std::vector<float> small = {2}) {
        auto* root = RectTransform::Create("tabs")->GetGameObject();
        // The root stays inactive while the components are added and wired, so none of them wakes
        // with its references still unset. Activating it at the end wakes them together.
        root->SetActive(false);
        auto* pagerRect = RectTransform::Create("pager", root);
        auto* scrollRect = RectTransform::Create("scroll", pagerRect->GetGameObject());
        RectTransform::Create("content", scrollRect->GetGameObject());
        auto* scroll = scrollRect->GetGameObject()->AddComponent<UI::UiSectionViewScrollView>();
        auto* pager = pagerRect->GetGameObject()->AddComponent<UI::UiSectionView>();
        pager->uiScrollView = scroll;
        bar = RectTransform::Create("bar", root)->GetGameObject()->AddComponent<UI::UiSectionBar>();
        // The bar makes its buttons through this factory, which stands in for a button template
        // from an asset.
        bar->tempSectionButton = [](engine::GameObject* parent) {
            return RectTransform::Create("button", parent)
                ->GetGameObject()
                ->AddComponent<UI::UiSectionButton>();
        };
        sections = root->AddComponent<UI::UiSectionManager>();
        sections->_sectionView = pager;
        sections->_uiSectionBar = bar;
        layout = root->AddComponent<Infrastructure::Layout::AutoLayout>();
        layout->BottomOffsetEnable = true;
        home = root->AddComponent<HomeSectionManager>();
        home->uiSectionManager = sections;
        home->tabBarAutoLayout = layout;
        // One width for each style, with style 1 at index 0. The default arguments hold a single
        // entry, so they fit the default style only; a test that sets style 2 or 3 passes longer
        // lists.
        home->largeButtonWidths = std::move(large);
        home->smallButtonWidths = std::move(small);
        auto* script = root->AddComponent<TabManageScript>();
        script->homeSectionManager = home;
        script->allSectionViewDatas = Sections(kDefault);
        // Icon names by style: style 1 takes the first and style 2 the second.
        script->iconDataList = {{"home", {"home_style1", "home_style2"}}};
        root->SetActive(true);
        // One frame lets the work that waits for the first update run before a test looks at the
        // result.
        engine.Tick(1.0 / 60);
        return script;
    }

    std::shared_ptr<Values> config = std::make_shared<Values>();
    std::vector<corvane::testing::LoggedLine> logged;
    UI::UiSectionManager* sections = nullptr;
    UI::UiSectionBar* bar = nullptr;
    HomeSectionManager* home = nullptr;
    Infrastructure::Layout::AutoLayout* layout = nullptr;
};

// One configuration and what must come of it. `configured` tells two cases apart: nullopt means
// the key is not set, which is no error, while an empty list is a configured value that is refused
// with a log line.
struct OrderCase {
    const char* name;
    std::optional<std::vector<std::string>> configured;
    std::vector<std::string> expected;
    std::size_t logLines;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const OrderCase& c) {
    return os << c.name;
}

class TabOrder : public TabBarTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TabOrder, TakesTheConfiguredOrderOrFallsBackWithOneLogLine) {
    const auto& c = GetParam();
    // The key is written only when the case has a list, so "Unset" really reads the configuration
    // without it.
    if (c.configured) config->values[TabBarConfig::TabEntranceLocationKey] = *c.configured;
    const auto order =
        TabManageScript::GetTabEntranceLocation(TabBarConfig::TabEntranceLocation(), Sections(kWithCards));
    EXPECT_EQ(order, c.expected);
    EXPECT_EQ(InvalidLines(), c.logLines);
}

// Accepted are a five-tab order of known sections and the six-tab order that includes "card".
// Refused, each with one log line, are four entries, seven entries, none at all, "home" twice, the
// unknown "cards", and six entries without "card". A refused list is replaced as a whole by the
// default; it is not repaired entry by entry.
INSTANTIATE_TEST_SUITE_P(
    Configurations, TabOrder,
    ::testing::Values(
        OrderCase{"Unset", std::nullopt, kDefault, 0},
        OrderCase{"Reordered",
                  std::vector<std::string>{"home", "shop", "teams", "leaderboard", "settings"},
                  {"home", "shop", "teams", "leaderboard", "settings"},
                  0},
        OrderCase{"FourEntries", std::vector<std::string>{"shop", "home", "teams", "settings"}, kDefault, 1},
        OrderCase{"HomeTwice", std::vector<std::string>{"shop", "home", "home", "teams", "settings"},
                  kDefault, 1},
        OrderCase{"UnknownSection", std::vector<std::string>{"shop", "cards", "home", "teams", "settings"},
                  kDefault, 1},
        OrderCase{"Empty", std::vector<std::string>{}, kDefault, 1},
        OrderCase{"WithTheCardTab", kWithCards, kWithCards, 0},
        OrderCase{"SixWithoutTheCardTab",
                  std::vector<std::string>{"shop", "leaderboard", "home", "teams", "settings", "shop"},
                  kDefault, 1},
        OrderCase{
            "SevenEntries",
            std::vector<std::string>{"shop", "leaderboard", "card", "home", "teams", "settings", "cards"},
            kDefault, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabBarTest, ConfigurationValuesHaveTheirDefaultsAndReadTheClientValues) {
    EXPECT_EQ(TabBarConfig::TabBarStyle(), 1);
    EXPECT_EQ(TabBarConfig::NoTabEntranceLocation(), (std::vector<std::string>{"leaderboard", "teams"}));
    // Both values were already read once above, so the new ones show up only if the getters ask
    // the configuration again instead of keeping the first answer.
    config->values[TabBarConfig::TabStyleKey] = 3;
    config->values[TabBarConfig::NoTabEntranceLocationKey] = std::vector<std::string>{"teams"};
    EXPECT_EQ(TabBarConfig::TabBarStyle(), 3);
    EXPECT_EQ(TabBarConfig::NoTabEntranceLocation(), std::vector<std::string>{"teams"});
}

// The widths keep their ratio and are scaled to fill the bar. With 3 and 1 for four buttons the
// raw sum is 3 + 3 * 1 = 6; the bar is 11.7 wide, so the factor is 1.95 and the result is 5.85 and
// 1.95. The first case already adds up, 3.7 + 4 * 2 = 11.7, and stays as it is.
TEST_F(TabBarTest, ButtonWidthsFillTheBarWithOneLargeButton) {
    struct Case {
        float large, small;
        int count;
        float wantLarge, wantSmall;
    };
    for (const Case c : {Case{3.7f, 2, 5, 3.7f, 2}, Case{3, 1, 4, 5.85f, 1.95f}, Case{2, 2, 3, 3.9f, 3.9f}}) {
        const auto [large, small] = HomeSectionManager::ButtonWidths(c.large, c.small, c.count);
        EXPECT_NEAR(large, c.wantLarge, 1e-4) << c.count;
        EXPECT_NEAR(small, c.wantSmall, 1e-4) << c.count;
        // One large button and count - 1 small ones must cover the bar exactly, whatever the input
        // widths were.
        EXPECT_NEAR(large + small * static_cast<float>(c.count - 1), HomeSectionManager::SectionBarWidth,
                    1e-4);
    }
}

// Style 2 must pick the second entry of the widths and of the icons. The first width entries are
// 1, so reading the wrong index would show at once.
TEST_F(TabBarTest, BuildsTheSectionsInConfiguredOrderWithTheStyleIcons) {
    config->values[TabBarConfig::TabEntranceLocationKey] =
        std::vector<std::string>{"home", "shop", "teams", "leaderboard", "settings"};
    config->values[TabBarConfig::TabStyleKey] = 2;
    auto* script = MakeBar({1, 3.7f}, {1, 2});
    ASSERT_EQ(sections->SectionViewDatas().size(), 5u);
    std::vector<std::string> tags;
    for (const auto& d : sections->SectionViewDatas()) tags.push_back(d.sectionTag);
    // The configured list names types, while the sections carry tags, so "teams" appears here as
    // "team".
    EXPECT_EQ(tags, (std::vector<std::string>{"home", "shop", "team", "leaderboard", "settings"}));
    EXPECT_EQ(script->Items()[0].second.BarIcon, "home_style2");
    EXPECT_EQ(bar->largeButtonWidth, 3.7f);
    // Compared with a tolerance, as the width may have gone through the scaling, here with a
    // factor of about 1: 3.7 + 4 * 2 is the full bar.
    EXPECT_NEAR(bar->smallButtonWidth, 2.0f, 1e-4);
    EXPECT_TRUE(layout->BottomOffsetEnable) << "style 2 keeps the bottom offset";
    EXPECT_EQ(InvalidLines(), 0u);
}

TEST_F(TabBarTest, StyleThreeTurnsTheBottomOffsetOffAndNoTabBarChangesNothing) {
    config->values[TabBarConfig::TabStyleKey] = 3;
    MakeBar({1, 1, 3.7f}, {1, 1, 2});
    EXPECT_FALSE(layout->BottomOffsetEnable);

    // From here on the home has no tab bar. The offset is turned on and the widths are set to 9,
    // which no style gives, so any change made by Init, still under style 3, would be seen.
    config->values[TabBarConfig::HomeUiStyleKey] = 2;
    layout->BottomOffsetEnable = true;
    bar->SetButtonWidth(9, 9);
    home->Init(kDefault);
    EXPECT_TRUE(layout->BottomOffsetEnable);
    EXPECT_EQ(bar->largeButtonWidth, 9);
}

// The script sits on the very object it hides: with "home_ui_style" at 2 it turns its root off and
// builds no items, although the section data is there.
TEST_F(TabBarTest, TheHomeWithoutTheTabBarHidesTheBar) {
    config->values[TabBarConfig::HomeUiStyleKey] = 2;
    auto* holder = RectTransform::Create("bar")->GetGameObject();
    // Kept inactive until the root and the sections are set, because the script acts on them when
    // it wakes.
    holder->SetActive(false);
    auto* script = holder->AddComponent<TabManageScript>();
    script->tabBarRoot = holder;
    script->allSectionViewDatas = Sections(kDefault);
    holder->SetActive(true);
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_TRUE(script->Items().empty());
}

// Exactly the button tagged "home" carries the anchor, and looking up the HomeTabView anchor leads
// to that same button object.
TEST_F(TabBarTest, TheHomeTabButtonBecomesTheHomeTabAnchor) {
    MakeBar();
    // The buttons can be checked only once the section manager has finished setting up, so the
    // test stops here otherwise.
    ASSERT_TRUE(sections->InitFinished());
    engine::GameObject* homeButton = nullptr;
    for (auto* b : sections->SectionButtons()) {
        const bool isHome = b->GetSectionTag() == "home";
        EXPECT_EQ(b->GetGameObject()->GetComponent<TabAnchorView>() != nullptr, isHome) << b->GetSectionTag();
        if (isHome) homeButton = b->GetGameObject();
    }
    EXPECT_EQ(ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(ArtConst::ArtAnchorType::HomeTabView),
              homeButton);
}

// The expected strings join the platform, 2, and the source, "tab_" with the tab's name.
TEST_F(TabBarTest, ReportsThePageOfTheSelectedTabAndSelectsATabByTheHomeTabEvent) {
    Logic::Boot::OnInit();
    std::vector<std::string> sent;
    // Added before the bar is built, since the first page view is sent during the start and would
    // be missed later.
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<PageViews>(&sent));
    MakeBar();
    engine.Tick(1.0 / 60);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "2 tab_shop") << "the first tab, selected at the start";
    // Forgets the views from the start, so the checks below see only what the events cause.
    sent.clear();
    auto boot = Logic::Pb::IBoot::GetInstance();
    boot->Emit(nullptr, TabManageScript::HomeTabEvent, Logic::Object(42));
    // Sixty frames of 1/60 second, one second in all, give a selection time to take effect, so an
    // unwanted one would show as well.
    for (int i = 0; i < 60; ++i) engine.Tick(1.0 / 60);
    EXPECT_TRUE(sent.empty()) << "a payload that is no text is ignored";
    EXPECT_EQ(sections->CurrentSelectedIndex(), 0);
    boot->Emit(nullptr, TabManageScript::HomeTabEvent, Logic::Object("home"));
    for (int i = 0; i < 60; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(sections->CurrentSelectedIndex(), 2);
    // Comparing the whole list shows that the move from index 0 to 2 reports just the target; the
    // leaderboard tab between them sends no view.
    EXPECT_EQ(sent, std::vector<std::string>{"2 tab_home"});
}

// Style 2 asks for the second entry of each list. Where a list has only one, the current value
// must stay, and each axis is decided by itself: the width has a second entry and becomes 6, the
// height has none and stays 1.
TEST_F(TabBarTest, AStyleWithoutEntriesKeepsTheObjectsAsTheyAre) {
    config->values[TabBarConfig::TabStyleKey] = 2;
    auto* go = RectTransform::Create("icon")->GetGameObject();
    go->SetActive(false);
    auto* icon = go->AddComponent<TabBarIcon>();
    icon->posYArray = {0.5f};
    auto* image = RectTransform::Create("bg", go)->GetGameObject()->AddComponent<engine::ui::Image>();
    // A known size to start from, so an untouched height can be recognised by its 1.
    dynamic_cast<RectTransform*>(image->GetTransform())->SetSizeDelta({4, 1});
    auto* state = go->AddComponent<TabBarState>();
    state->spriteRenderer = image;
    state->sizeXArray = {5, 6};
    state->sizeYArray = {7};
    go->SetActive(true);
    EXPECT_EQ(go->GetTransform()->localPosition.y, 0) << "no second entry";
    const auto size = dynamic_cast<RectTransform*>(image->GetTransform())->SizeDelta();
    EXPECT_EQ(size.x, 6);
    EXPECT_EQ(size.y, 1);
}

}  // namespace
}  // namespace Corvane::Home::TabBar

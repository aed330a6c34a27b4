// The remote font of the device language: the configuration, the font, the reports of each
// step and the fallback font list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/logic/value.h"
#include "remote_config/server_logs/server_log.h"
#include "ui_kit/theme/font_remote_config.h"
#include "ui_kit/theme/language_remote_manager.h"
#include "ui_kit/theme/tests/theme_fixture.h"

namespace {

using namespace Infrastructure::RemoteLanguage;

struct Report {
    int platform;
    std::string name, source, resource;
    friend bool operator==(const Report&, const Report&) = default;
};

// Keeps only the events whose name starts with "language_download", so that other log traffic
// cannot disturb the tests' exact comparisons of the list.
class Reports final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit Reports(std::vector<Report>* out) : out_(out) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        if (!eventName.starts_with("language_download")) return;
        out_->push_back({platform, eventName, Logic::Value::StringValue(param["source"]).value_or(""),
                         Logic::Value::StringValue(param["resource_name"]).value_or("")});
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<Report>* out_;
};

constexpr std::int32_t kGreek = 16;
constexpr std::int32_t kFrench = 14;

// The base constructor has already installed `assets` as the asset service; this one fills the
// same shared object, so its entries are found by the requests that Init starts later.
class LanguageTest : public theme_test::ThemeTest {
protected:
    LanguageTest() {
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<Reports>(&reports));
        Basic::EventBus::EventBus::AddListener(
            "refresh_text",
            Basic::EventBus::EventCallback([this](Basic::EventBus::EventParam*) { ++refreshed; }));
        assets->views[LanguageRemoteManager::ConfigPath] = [](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create("config", parent);
            // French is given a font name for which no font is entered below, so its configuration
            // loads and its font request then fails.
            root->AddComponent<FontRemoteConfig>()->fontConfigDic = {{kGreek, "Greek"}, {kFrench, "Missing"}};
            return root;
        };
        assets->fonts[LanguageRemoteManager::FontPath("Greek")] = font;
    }
    ~LanguageTest() override {
        // The logger and the listener point into this object, so both are dropped here, before
        // `reports` and `refreshed` are destroyed.
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Basic::EventBus::EventBus::ResetForTests();
        engine::ui::Font::ClearFallbackFonts();
    }

    // The configuration and then the font are each answered a frame after they are asked for; five
    // frames leave room for both steps.
    void Run(std::int32_t language) {
        LanguageRemoteManager::Instance()->Init(language);
        engine.RunFrames(5);
    }

    static Report Config(const char* name) { return {2, name, "language_config", "FontRemoteConfig"}; }

    std::shared_ptr<engine::ui::Font> font = engine::ui::Font::Default();
    std::vector<Report> reports;
    int refreshed = 0;
};

TEST_F(LanguageTest, TheLanguagesFontJoinsTheFallbacksAndTextsAreToldToRedraw) {
    Run(kGreek);
    const std::string path = "Packages/art.remote.language/Assets/Fonts/Greek/Greek.asset";
    // The start report carries the short font name and the success report the full asset path; the
    // configuration uses one resource name for both.
    EXPECT_EQ(reports, (std::vector<Report>{Config("language_download_start"),
                                            Config("language_download_success"),
                                            {2, "language_download_start", "language", "Greek"},
                                            {2, "language_download_success", "language", path}}));
    ASSERT_EQ(engine::ui::Font::FallbackFonts().size(), 1u);
    EXPECT_EQ(engine::ui::Font::FallbackFonts().back(), font);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(LanguageTest, ALanguageWithoutRemoteFontAsksForNone) {
    // The dictionary has no entry for 0. The configuration itself still counts as a success, and
    // the single entry in `asked` shows that no font was requested.
    Run(0);
    EXPECT_EQ(reports,
              (std::vector<Report>{Config("language_download_start"), Config("language_download_success")}));
    EXPECT_EQ(assets->asked, (std::vector<std::string>{LanguageRemoteManager::ConfigPath}));
    EXPECT_TRUE(engine::ui::Font::FallbackFonts().empty());
}

TEST_F(LanguageTest, AFailedFontIsReportedWithItsFullPathAndNothingIsAdded) {
    Run(kFrench);
    // Asserted, not expected, because the lines below index into the list.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[2], (Report{2, "language_download_start", "language", "Missing"}));
    EXPECT_EQ(reports[3], (Report{2, "language_download_fail", "language",
                                  "Packages/art.remote.language/Assets/Fonts/Missing/Missing.asset"}));
    EXPECT_TRUE(engine::ui::Font::FallbackFonts().empty());
    EXPECT_EQ(refreshed, 0);
}

TEST_F(LanguageTest, AConfigurationThatCannotBeLoadedEndsThePass) {
    // With the views gone the configuration's path matches nothing, so the asset service answers
    // with an error and the pass stops before any font report.
    assets->views.clear();
    Run(kGreek);
    EXPECT_EQ(reports,
              (std::vector<Report>{Config("language_download_start"), Config("language_download_fail")}));
}

// Needs no engine or fixture, as the lookup works on the plain list: 16 appears as "Old" and then
// "New" and gives "New", while 3 has no entry and gives an empty string.
TEST(LanguageRemoteConfigTest, ALaterEntryOfALanguageWins) {
    LanguageRemoteConfig config;
    config.FontConfigs = {{kGreek, "Old"}, {kFrench, "Latin"}, {kGreek, "New"}};
    EXPECT_EQ(config.GetFontName(kGreek), "New");
    EXPECT_EQ(config.GetFontName(3), "");
}

}  // namespace

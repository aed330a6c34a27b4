/*
 * Checks the text lookups against tables held in memory: the column a device language reads, how
 * escapes, gaps and repeated ids come out, when the table is read again, and what stays after a
 * broken or failed read. The fixture sets the device's language, the provider and a recording
 * logger; a test then loads a table and looks up ids. The last test reads the packaged tables
 * instead.
 */
#include "launch/language/language_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/platform/device_info.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"

namespace {

using Basic::Language::LanguageManager;
using Basic::Language::SystemLanguage;
using Corvane::Config::ClientConfig;
using Corvane::Config::CmsLanguageRawMeta;
using Corvane::Config::CsvTableSource;
using ::testing::HasSubstr;

// Three heading lines (names, types, dashes) come before the rows. In row 1 the cells from "en" on
// hold their own column's name, so the text found tells which column was read. Row 2 carries the
// escapes, row 3 has English only, and id 4 comes twice.
constexpr const char* kTable =
    "TextId,zh-CN,en,jp,idn,pt,es,th,vi,ru,fr,de,it,ko,ko_new,jp_new\n"
    "int,string,string,string,string,string,string,string,string,string,string,string,string,string,string,"
    "string\n"
    "-,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-\n"
    "1,zh,en,jp,idn,pt,es,th,vi,ru,fr,de,it,ko,ko_new,jp_new\n"
    "2,,Out of lives!\\mWait^ or ask,,,,,,,,Plus de vies !\\mAttends^ ou demande,,,,,\n"
    "3,,Only English,,,,,,,,,,,,,\n"
    "4,,First,,,,,,,,Premier,,,,,\n"
    "4,,Second,,,,,,,,Second,,,,,\n";

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        Device("English");
        // The rows are asked for at each read, so a table set later is seen by the next one.
        Texts().SetCmsProvider([] { return ClientConfig::GetRawMetas<CmsLanguageRawMeta>(); });
    }
    void TearDown() override {
        // The manager would otherwise carry its texts into the next test and not read again.
        // TearDown runs before the fixture's members are destroyed, so the recorder's pointer to
        // `lines` is still good here.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Corvane::Config::ConfigTableSource::Set(nullptr);
        engine::DeviceInfo::ClearOverrides();
    }

    static LanguageManager& Texts() { return LanguageManager::Instance(); }
    // The manager asks for the language only when it reads the table, so call this before the
    // first lookup or follow it with a reset.
    static void Device(const std::string& language) {
        engine::DeviceFacts facts;
        facts.systemLanguage = language;
        engine::DeviceInfo::SetOverrides(facts);
    }
    void Load(const char* table = kTable) { tables->SetTableText("cms_language", table); }

    // Member initialisers run before SetUp, so the source is in place before any lookup.
    std::shared_ptr<CsvTableSource> tables = CsvTableSource::Install();
    std::vector<corvane::testing::LoggedLine> lines;
};

struct ColumnCase {
    const char* device;
    const char* text;
    SystemLanguage language;
};

// GoogleTest finds this by argument-dependent lookup and names the device in a failure, where it
// would otherwise print the struct's bytes.
void PrintTo(const ColumnCase& c, std::ostream* out) {
    *out << c.device;
}

class LanguageColumnTest : public LanguageManagerTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(LanguageColumnTest, TheDevicesLanguagePicksTheColumnAndOthersReadEnglish) {
    Device(GetParam().device);
    Load();
    EXPECT_EQ(Texts().GetTextWithId(1, "default"), GetParam().text);
    EXPECT_EQ(Texts().GetCurrentSystemLanguage(), GetParam().language);
    // The English map is filled whatever the device's language is.
    EXPECT_EQ(Texts().GetEnTextWithId(1, "default"), "en");
}

// Thai, Vietnamese and Indonesian have columns in the table, yet GetContent has no case for them
// and falls back to English. "Klingon" is in no list, so it gives Unknown and English texts. The
// device also names the test case, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Devices, LanguageColumnTest,
                         ::testing::Values(ColumnCase{"French", "fr", SystemLanguage::French},
                                           ColumnCase{"German", "de", SystemLanguage::German},
                                           ColumnCase{"Italian", "it", SystemLanguage::Italian},
                                           ColumnCase{"Japanese", "jp_new", SystemLanguage::Japanese},
                                           ColumnCase{"Korean", "ko_new", SystemLanguage::Korean},
                                           ColumnCase{"Portuguese", "pt", SystemLanguage::Portuguese},
                                           ColumnCase{"Russian", "ru", SystemLanguage::Russian},
                                           ColumnCase{"Spanish", "es", SystemLanguage::Spanish},
                                           ColumnCase{"English", "en", SystemLanguage::English},
                                           ColumnCase{"ChineseSimplified", "en",
                                                      SystemLanguage::ChineseSimplified},
                                           ColumnCase{"Thai", "en", SystemLanguage::Thai},
                                           ColumnCase{"Vietnamese", "en", SystemLanguage::Vietnamese},
                                           ColumnCase{"Indonesian", "en", SystemLanguage::Indonesian},
                                           ColumnCase{"Klingon", "en", SystemLanguage::Unknown}),
                         [](const auto& info) { return std::string(info.param.device); });

TEST_F(LanguageManagerTest, EscapesBecomeLineBreaksAndCommasButEnglishKeepsThem) {
    Device("French");
    Load();
    EXPECT_EQ(Texts().GetTextWithId(2, ""), "Plus de vies !\nAttends, ou demande");
    // The English map stores the cell as it is, without DisplayText.
    EXPECT_EQ(Texts().GetEnTextWithId(2, ""), "Out of lives!\\mWait^ or ask");
}

TEST_F(LanguageManagerTest, MissingIdsAndEmptyCellsAnswerTheDefaultAndTheLaterRowWins) {
    Device("French");
    Load();
    EXPECT_EQ(Texts().GetTextWithId(99, "fallback"), "fallback");
    EXPECT_EQ(Texts().GetTextWithId(3, "fallback"), "fallback");  // English has one, French none
    EXPECT_EQ(Texts().GetEnTextWithId(99, "fallback"), "fallback");
    // The rows of id 4 read "Premier" and then "Second".
    EXPECT_EQ(Texts().GetTextWithId(4, ""), "Second");
}

// During the splash the remote configuration has not delivered the tables yet.
TEST_F(LanguageManagerTest, BeforeTheTablesAreLoadedLookupsAnswerTheDefaultAndKeepNothing) {
    EXPECT_EQ(Texts().GetTextWithId(1, "default"), "default");
    // Afrikaans, number 0, is what the manager starts with: the load returned before it asked for
    // the device's language.
    EXPECT_EQ(Texts().GetCurrentSystemLanguage(), SystemLanguage::Afrikaans);
    Load();
    EXPECT_EQ(Texts().GetTextWithId(1, "default"), "en");
}

TEST_F(LanguageManagerTest, TheTableIsReadOnceUntilReset) {
    Load();
    EXPECT_EQ(Texts().GetTextWithId(4, ""), "Second");
    // A new table alone changes nothing while texts are held and no reset was asked for.
    Load("TextId,en\nint,string\n-,-\n4,Changed\n");
    EXPECT_EQ(Texts().GetTextWithId(4, ""), "Second");
    Texts().ClearAndResetUserData();
    EXPECT_EQ(Texts().GetTextWithId(4, ""), "Changed");
    // The new table lacks id 1, and the texts of the current language are replaced as a whole.
    EXPECT_EQ(Texts().GetTextWithId(1, "gone"), "gone");
    EXPECT_EQ(Texts().GetEnTextWithId(1, "gone"), "en");  // English texts are only ever added
}

// The reader drops and reports each broken row; a table left without a text keeps the old ones.
TEST_F(LanguageManagerTest, ABrokenTableIsReportedAndTheTextsReadBeforeStay) {
    Load();
    ASSERT_EQ(Texts().GetTextWithId(1, ""), "en");
    // "ten" is no number, and the row of 11 has three cells for two columns. Both are logged as
    // the table is set, before any lookup.
    Load("TextId,en\nint,string\n-,-\nten,Broken\n11,Cut,short\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0].msg, HasSubstr("cms_language.csv"));
    EXPECT_THAT(lines[1].msg, HasSubstr("cms_language.csv"));
    Texts().ClearAndResetUserData();
    EXPECT_EQ(Texts().GetTextWithId(1, ""), "en");
    EXPECT_EQ(Texts().GetTextWithId(4, ""), "Second");
}

TEST_F(LanguageManagerTest, ATableThatCannotBeReadIsReportedOnceAndTheTextsReadBeforeStay) {
    Load();
    ASSERT_EQ(Texts().GetTextWithId(1, ""), "en");
    // Captured by reference, so that clearing the flag further down mends the provider already
    // set.
    bool broken = true;
    Texts().SetCmsProvider([&broken] {
        if (broken) throw std::runtime_error("row 7 is cut short");
        return ClientConfig::GetRawMetas<CmsLanguageRawMeta>();
    });
    Texts().ClearAndResetUserData();
    EXPECT_EQ(Texts().GetTextWithId(1, ""), "en");
    EXPECT_EQ(Texts().GetTextWithId(4, ""), "Second");
    // Two lookups ran after the reset but only the first called the provider, hence one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].fatal);
    EXPECT_THAT(lines[0].msg, HasSubstr("\"cms_language\" cannot be read"));
    EXPECT_EQ(corvane::testing::WhatOf(lines[0].exception), "row 7 is cut short");

    broken = false;
    Load("TextId,en\nint,string\n-,-\n1,Mended\n");
    // The mended provider is not asked until a reset lifts the block left by the failed read.
    Texts().ClearAndResetUserData();
    EXPECT_EQ(Texts().GetTextWithId(1, ""), "Mended");
}

TEST_F(LanguageManagerTest, ThePackagedTableHasTheGamesTextsInEnglishAndFrench) {
    ASSERT_EQ(tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables") > 0, true);
    EXPECT_EQ(Texts().GetTextWithId(1, ""), "Play");
    EXPECT_EQ(Texts().GetTextWithId(100102, ""), "Well done, the board is clear!");
    Device("French");
    // The English texts are held by now, so the change to French needs a reset to show.
    Texts().ClearAndResetUserData();
    EXPECT_EQ(Texts().GetTextWithId(1, ""), "Jouer");
    EXPECT_EQ(Texts().GetTextWithId(100007, ""),
              "Plus de vies !\nAttends-en une nouvelle ou demande à ton équipe.");
}

}  // namespace

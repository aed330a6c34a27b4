/*
 * Checks how settings are read from JSON, completed with built-in defaults and handed out by one
 * shared manager, and how CSV tables override them. The fixture gives each test its own content
 * folder; Loaded writes the settings file, runs Init and returns the manager. Init keeps its first
 * load, so a test that loads twice must call ResetForTests in between. Bad input is expected to
 * cost one logged error and the affected values, and never to stop the start. The tests towards
 * the end work on a config object directly, without the manager.
 */
#include "launch/framework/infrastructure/infrastructure_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/aes_string_crypto.h"
#include "engine/app_paths.h"
#include "engine/log.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/framework/infrastructure/service_policy_config.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Basic::Infrastructure::InfrastructureConfig;
using Basic::Infrastructure::InfrastructureConfigError;
using Basic::Infrastructure::InfrastructureConfigMgr;
using Basic::Infrastructure::ServicePolicyConfig;

using corvane::testing::WriteFile;

// Each test gets its own content folder and a manager that has not loaded yet.
class InfrastructureConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetContentPath(dir_);
        InfrastructureConfigMgr::ResetForTests();
    }
    // The manager is shared by the whole process, so it is reset here as well; settings from this
    // folder would otherwise reach whatever runs next.
    void TearDown() override {
        InfrastructureConfigMgr::ResetForTests();
        engine::AppPaths::SetContentPath({});
    }

    fs::path SettingsFile() const { return dir_ / "BasicModuleConfig" / "InfrastructureConfig.json"; }
    void WriteSettings(const std::string& text) const { WriteFile(SettingsFile(), text); }
    // The file has to exist before Init. The result refers to the shared manager and not to a
    // copy, so a later reset and load shows through references taken earlier.
    InfrastructureConfigMgr& Loaded(const std::string& text) {
        WriteSettings(text);
        InfrastructureConfigMgr::Instance().Init();
        return InfrastructureConfigMgr::Instance();
    }
    // The log grows through the whole test, so after several loads this returns the errors of all
    // of them, oldest first.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (auto& e : log.Entries()) {
            if (e.type == engine::LogType::Error) out.push_back(e.message);
        }
        return out;
    }

    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp_{"infra"};
    // Refers into temp_, so it must stay declared after it: members are initialised in the order
    // of declaration.
    const fs::path& dir_ = temp_.Path();
};

TEST_F(InfrastructureConfigTest, PackagedFileNamesEveryFieldWithTheBuiltInDefaults) {
    // getenv gives null when the variable is not set, so the pointer is tested before its first
    // character.
    const char* content = std::getenv("CORVANE_CONTENT_DIR");
    ASSERT_TRUE(content && *content) << "ctest sets CORVANE_CONTENT_DIR";
    fs::path file = fs::path(content) / "BasicModuleConfig" / "InfrastructureConfig.json";
    std::string text = corvane::testing::ReadFile(file);
    ASSERT_FALSE(text.empty()) << file;

    std::vector<InfrastructureConfigError> errors;
    // Parses without the manager, which makes the list of errors available and leaves the manager
    // unloaded for the Init further down.
    InfrastructureConfig parsed = InfrastructureConfig::FromJson(text, file.string(), errors);
    EXPECT_TRUE(errors.empty());
    // Every built-in default but the names of the game's own top-level scenes.
    InfrastructureConfig expectedConfig;
    // Starts from a default object and names just the intended differences, so a packaged value
    // that drifts from its built-in default fails the comparison.
    expectedConfig.ProductConfig.playerScene = "GameScene";
    expectedConfig.ProductConfig.homeScene = "HomeScene";
    expectedConfig.ProductConfig.syncLoadingScene = "SyncLoadingScene";
    // And the pages of the privacy policy and the terms, which the game ships.
    expectedConfig.PrivacyPolicy = "Legal/privacy_policy.html";
    expectedConfig.TermsOfService = "Legal/terms_of_service.html";
    EXPECT_EQ(parsed, expectedConfig);
    for (const auto& page : {expectedConfig.PrivacyPolicy, expectedConfig.TermsOfService})
        EXPECT_TRUE(fs::is_regular_file(fs::path(content) / page)) << page;

    std::set<std::string> names;
    const nlohmann::json root = nlohmann::json::parse(text);
    for (auto it = root.begin(); it != root.end(); ++it) names.insert(it.key());
    // Compared as a whole set, so a key missing from the packaged file fails as well as one added
    // to it. The storage key pair is accepted by the reader but left out of the file, and so is
    // not listed here.
    std::set<std::string> expected{"ConfigType",
                                   "ConfigUrl",
                                   "ConservativeCsvUrl",
                                   "CmsUrl",
                                   "ABRequestUrl",
                                   "ABSendActionUrl",
                                   "ABSecret",
                                   "EsUrl",
                                   "EsSecret",
                                   "FlurryKey",
                                   "ConsoleLogType",
                                   "AppsFlyerKey",
                                   "AppleId",
                                   "GameServerUrl",
                                   "GameServerMagic",
                                   "GameServerAppId",
                                   "GitCommitId",
                                   "SdkZeltAppId",
                                   "SdkZeltServerId",
                                   "PrivacyPolicy",
                                   "TermsOfService",
                                   "ConfigCsvDirName",
                                   "ProductConfig",
                                   "BrindexTimeoutMs",
                                   "LogicLoggerTcpAddress",
                                   "AllowHttpImages",
                                   "AmazonAppId",
                                   "AmazonBannerSlotId",
                                   "AmazonInterstitialSlotId",
                                   "AmazonRewardSlotId",
                                   "AdSdkKey",
                                   "VideoAdGameId"};
    EXPECT_EQ(names, expected);
    // The built-in default handshake value parses.
    engine::AppPaths::SetContentPath(content);
    InfrastructureConfigMgr::Instance().Init();
    EXPECT_EQ(InfrastructureConfigMgr::Instance().GameServerMagic(), 0u);
}

TEST_F(InfrastructureConfigTest, InitLoadsEveryValueOnceAndGettersHandThemOut) {
    auto& mgr = Loaded(R"({
        "ConfigType": "release", "ConfigUrl": "u-config", "ConservativeCsvUrl": "u-conservative",
        "CmsUrl": "u-cms", "ABRequestUrl": "u-ab", "ABSendActionUrl": "u-ab-action", "ABSecret": "s-ab",
        "EsUrl": "u-es", "EsSecret": "s-es", "FlurryKey": "k-flurry", "ConsoleLogType": 2,
        "AppsFlyerKey": "k-af", "AppleId": "id-apple", "GameServerUrl": "wss://gs", "GameServerMagic": "0xBEEF",
        "GameServerAppId": "id-gs", "GitCommitId": "abc123", "SdkZeltAppId": "id-zelt",
        "SdkZeltServerId": "srv-zelt", "PrivacyPolicy": "u-privacy", "TermsOfService": "u-terms",
        "ConfigCsvDirName": "Corvane", "BrindexTimeoutMs": 3000, "SomethingElse": [1, 2],
        "ProductConfig": {"playerScene": "Play", "homeScene": "Home", "syncLoadingScene": "Sync",
                          "corePlayControllerName": "Ctl"}
    })");
    // The unknown key SomethingElse is passed over without an error, so a settings file may hold
    // more than the reader knows.
    EXPECT_TRUE(Errors().empty());

    // Nearly all values differ from one another, so a getter wired to the wrong field returns a
    // text that does not match.
    std::vector<std::pair<std::string, std::function<std::string()>>> texts{
        {"u-config", [&] { return mgr.RemoteConfigUrl(); }},
        {"u-conservative", [&] { return mgr.ConservativeCsvUrl(); }},
        {"u-cms", [&] { return mgr.RemoteCmsUrl(); }},
        {"u-ab", [&] { return mgr.ABTestConfigUrl(); }},
        {"u-ab-action", [&] { return mgr.ABTestActionUrl(); }},
        {"s-ab", [&] { return mgr.ABTestSecret(); }},
        {"u-es", [&] { return mgr.EsUrl(); }},
        {"s-es", [&] { return mgr.EsSecret(); }},
        {"k-flurry", [&] { return mgr.FlurryKey(); }},
        {"k-af", [&] { return mgr.AppsFlyerKey(); }},
        {"id-apple", [&] { return mgr.AppleId(); }},
        {"abc123", [&] { return mgr.GitCommitId(); }},
        {"id-zelt", [&] { return mgr.SdkZeltAppId(); }},
        {"srv-zelt", [&] { return mgr.SdkZeltServerId(); }},
        {"wss://gs", [&] { return mgr.GameServerUrl(); }},
        {"id-gs", [&] { return mgr.GameServerAppId(); }},
        {"u-privacy", [&] { return mgr.PrivacyPolicy(); }},
        {"u-terms", [&] { return mgr.TermsOfService(); }},
        // Names without a scheme are pages of the content folder.
        {"file://" + (fs::absolute(dir_) / "u-privacy").string(),
         [] { return ServicePolicyConfig::PrivacyPolicy(); }},
        {"file://" + (fs::absolute(dir_) / "u-terms").string(),
         [] { return ServicePolicyConfig::TermsOfService(); }},
        {"Play", [&] { return mgr.ProductConfig().playerScene; }},
        {"Home", [&] { return mgr.ProductConfig().homeScene; }},
        {"Sync", [&] { return mgr.ProductConfig().syncLoadingScene; }},
        {"Ctl", [&] { return mgr.ProductConfig().corePlayControllerName; }},
    };
    for (auto& [expected, get] : texts) EXPECT_EQ(get(), expected);
    EXPECT_EQ(mgr.ConsoleLogType(), 2);
    EXPECT_EQ(mgr.BrindexTimeoutMs(), 3000);
    // The value comes as text: the first two characters are skipped and BEEF is read as hex, which
    // is 48879.
    EXPECT_EQ(mgr.GameServerMagic(), 0xBEEF);
    EXPECT_FALSE(mgr.IsTestEnv());

    // A second Init keeps what the first one loaded.
    WriteSettings(R"({"ConfigUrl": "changed"})");
    mgr.Init();
    EXPECT_EQ(mgr.RemoteConfigUrl(), "u-config");
}

TEST_F(InfrastructureConfigTest, PolicyAddressesWithoutASchemeBecomeLinksIntoTheContentFolder) {
    const std::string content = fs::absolute(dir_).string();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Legal/privacy_policy.html", "file://" + content + "/Legal/privacy_policy.html"},
        {"./Legal/../Legal/terms.html", "file://" + content + "/Legal/terms.html"},
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"mailto:help@example.com", "mailto:help@example.com"},
        {"file:///elsewhere/page.html", "file:///elsewhere/page.html"},
        {"/etc/page.html", "/etc/page.html"},
        {"", ""},
    };
    for (const auto& [address, link] : cases)
        EXPECT_EQ(ServicePolicyConfig::Resolve(address), link) << address;
}

TEST_F(InfrastructureConfigTest, InitHandsTheLegacyStorageKeyToTheCodecAndRefusesABadOneQuietly) {
    // The default codec is shared by the process, so it is reset before the reference text is
    // made, again before settings are applied, and after each part.
    Logic::AesStringCrypto::ResetDefaultForTests();
    const std::string plain = "the player's data";
    // Serves as the fingerprint of the built-in pair. Comparing against it works because the same
    // key and vector turn the same text into the same result.
    std::string withBuiltIn = Logic::AesStringCrypto::Legacy()->Encrypt(plain);
    Logic::AesStringCrypto::ResetDefaultForTests();

    // The key is 32 bytes and the vector 16, the lengths of an AES-256 key and of one AES block,
    // so this pair is accepted.
    auto& mgr = Loaded(
        R"({"StorageCryptoKey": "another-key-of-thirty-two-bytes!", "StorageCryptoIv": "another-iv-16-by",
                           "LogicLoggerTcpAddress": "127.0.0.1:5170"})");
    EXPECT_EQ(mgr.LogicLoggerTcpAddress(), "127.0.0.1:5170");
    auto codec = Logic::AesStringCrypto::Legacy();
    // A different result shows that the new pair is in use; the round trip in the next check shows
    // that it also decrypts.
    EXPECT_NE(codec->Encrypt(plain), withBuiltIn);
    EXPECT_EQ(codec->Decrypt(codec->Encrypt(plain)), plain);
    Logic::AesStringCrypto::ResetDefaultForTests();

    InfrastructureConfigMgr::ResetForTests();
    Loaded(R"({"StorageCryptoKey": "short-secret", "StorageCryptoIv": "short"})");
    // The log covers the valid load above too, so a count of one also shows that the good pair was
    // accepted without an error.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].find("short-secret"), std::string::npos);  // never the value
    // A refused pair leaves the built-in one in force, so data stored under it stays readable.
    EXPECT_EQ(Logic::AesStringCrypto::Legacy()->Encrypt(plain), withBuiltIn);
    Logic::AesStringCrypto::ResetDefaultForTests();

    // The packaged settings name no pair: the built-in one stays the legacy pair.
    InfrastructureConfigMgr::ResetForTests();
    Loaded("{}");
    EXPECT_EQ(Logic::AesStringCrypto::Legacy()->Encrypt(plain), withBuiltIn);
    Logic::AesStringCrypto::ResetDefaultForTests();
}

TEST_F(InfrastructureConfigTest, PlainHttpImagesStayOffUnlessTheSettingsTurnThemOn) {
    EXPECT_FALSE(Loaded("{}").AllowHttpImages());
    InfrastructureConfigMgr::ResetForTests();
    EXPECT_TRUE(Loaded(R"({"AllowHttpImages": true})").AllowHttpImages());
}

TEST_F(InfrastructureConfigTest, TheSecondAdsNetworksIdsComeFromTheSettings) {
    EXPECT_EQ(Loaded("{}").AmazonAppId(), "");
    InfrastructureConfigMgr::ResetForTests();
    auto& ids = Loaded(R"({"AmazonAppId": "app", "AmazonBannerSlotId": "b", "AmazonInterstitialSlotId": "i",
                           "AmazonRewardSlotId": "r"})");
    // Joining the four values checks them in one go, and since they differ, two swapped getters
    // would give another text than appbir.
    EXPECT_EQ(ids.AmazonAppId() + ids.AmazonBannerSlotId() + ids.AmazonInterstitialSlotId() +
                  ids.AmazonRewardSlotId(),
              "appbir");
}

TEST_F(InfrastructureConfigTest, FormerNamesOfTheGameServerSettingsStillLoad) {
    std::vector<InfrastructureConfigError> errors;
    auto former =
        InfrastructureConfig::FromJson(R"({"GsBaseUrl": "wss://old", "GsAppId": "old-id"})", "f", errors);
    EXPECT_EQ(former.GameServerUrl, "wss://old");
    EXPECT_EQ(former.GameServerAppId, "old-id");
    // With both names present the newer one wins, so a file can carry both during a change of
    // names.
    auto both = InfrastructureConfig::FromJson(
        R"({"GsBaseUrl": "wss://old", "GameServerUrl": "wss://new", "GsAppId": "old-id", "GameServerAppId": "new-id"})",
        "f", errors);
    EXPECT_EQ(both.GameServerUrl, "wss://new");
    EXPECT_EQ(both.GameServerAppId, "new-id");
    // The list is shared by both calls, so this also shows that a former name is not reported as
    // an error.
    EXPECT_TRUE(errors.empty());
}

TEST_F(InfrastructureConfigTest, ReadingASettingBeforeInitThrows) {
    // Reading too early is a mistake in the start order, so it throws instead of returning a
    // default that would look like a real setting. The second getter is checked as well because it
    // parses its value.
    EXPECT_THROW(InfrastructureConfigMgr::Instance().RemoteConfigUrl(), std::logic_error);
    EXPECT_THROW(InfrastructureConfigMgr::Instance().GameServerMagic(), std::logic_error);
}

TEST_F(InfrastructureConfigTest, MissingFileStartsWithTheDefaultsAndSaysSo) {
    // Nothing was written to the new folder, so Init finds no file. It must still count as loaded,
    // or the getters below would throw.
    InfrastructureConfigMgr::Instance().Init();
    EXPECT_EQ(InfrastructureConfigMgr::Instance().ConsoleLogType(), 0);
    EXPECT_EQ(InfrastructureConfigMgr::Instance().GameServerMagic(), 0u);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(SettingsFile().string()), std::string::npos) << errors[0];
}

// A bad file never loses the values it does hold, never stops the start and never shows a
// secret in its error.
TEST_F(InfrastructureConfigTest, MalformedFileNamesFileAndFieldAndKeepsDefaults) {
    // One row is a broken file, the parts its single error must contain, and two values that show
    // what was kept.
    struct Case {
        const char* text;
        const char* field;     // named in the error; "" for the whole file
        const char* errorHas;  // further text the error must hold
        std::string apple;     // AppleId after loading
        std::int32_t timeout;  // BrindexTimeoutMs after loading
    };
    // The first four texts are unusable as a whole, so AppleId stays empty even where a1 stands
    // before the break. In the others one field is wrong and the rest loads: a number for ABSecret
    // still leaves a1 and 5. 4294967296 is 2 to the power 32, which would become 0 if cut to 32
    // bits, and -2147483649 is one below the smallest 32-bit value; both must be refused. Null
    // counts as a wrong type, and a nested field is named with its parent.
    const std::vector<Case> cases{
        {R"({"AppleId": "a1", "ABSecret": "hunter2)", "", "line 1, column", "", 0},
        {"{\n  \"AppleId\": \"a1\",\n  \"EsSecret\": hunter2\n}", "", "line 3, column", "", 0},
        {R"(["AppleId", "a1"])", "", "one JSON object", "", 0},
        {"", "", "not valid JSON", "", 0},
        {R"({"AppleId": "a1", "ABSecret": 7, "BrindexTimeoutMs": 5})", "\"ABSecret\"", "a text", "a1", 5},
        {R"({"AppleId": "a1", "BrindexTimeoutMs": "5"})", "\"BrindexTimeoutMs\"", "whole number", "a1", 0},
        {R"({"AppleId": "a1", "BrindexTimeoutMs": 2.5})", "\"BrindexTimeoutMs\"", "whole number", "a1", 0},
        {R"({"AppleId": "a1", "BrindexTimeoutMs": 4294967296})", "\"BrindexTimeoutMs\"", "whole number", "a1",
         0},
        {R"({"AppleId": "a1", "BrindexTimeoutMs": -2147483649})", "\"BrindexTimeoutMs\"", "whole number",
         "a1", 0},
        {R"({"AppleId": null, "BrindexTimeoutMs": 9})", "\"AppleId\"", "a text", "", 9},
        {R"({"GsAppId": 12, "AppleId": "a1"})", "\"GsAppId\"", "a text", "a1", 0},
        {R"({"ProductConfig": "Home", "AppleId": "a1"})", "\"ProductConfig\"", "an object", "a1", 0},
        {R"({"AllowHttpImages": "yes", "AppleId": "a1"})", "\"AllowHttpImages\"", "true or false", "a1", 0},
        {R"({"ProductConfig": {"homeScene": 1}, "AppleId": "a1"})", "\"ProductConfig.homeScene\"", "a text",
         "a1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InfrastructureConfigMgr::ResetForTests();
        // Errors from earlier cases are still in the log, so the check is for exactly one more
        // than before.
        std::size_t before = Errors().size();
        auto& mgr = Loaded(c.text);
        auto errors = Errors();
        ASSERT_EQ(errors.size(), before + 1);
        const std::string& error = errors.back();
        EXPECT_NE(error.find(SettingsFile().string()), std::string::npos) << error;
        // For the cases about the whole file the field is empty, and searching for an empty text
        // succeeds, so this line then checks nothing.
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        // The first two files carry this word as a secret next to the syntax error, where a parser
        // message that quotes its input would reveal it.
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
        EXPECT_EQ(mgr.AppleId(), c.apple);
        EXPECT_EQ(mgr.BrindexTimeoutMs(), c.timeout);
        EXPECT_EQ(mgr.ABTestSecret(), "");
        EXPECT_EQ(mgr.ProductConfig().homeScene, "");
        // This default is not empty, so it tells kept defaults apart from a config that was merely
        // blanked.
        EXPECT_EQ(mgr.ProductConfig().corePlayControllerName, "TileCorePlayController");
    }
}

TEST_F(InfrastructureConfigTest, TestEnvironmentIsConfigTypeDebugInAnyLetterCase) {
    // Letter case is ignored but nothing is trimmed: a space before or after the word, or one more
    // letter, makes it a different type.
    const std::vector<std::pair<std::string, bool>> cases{
        {"debug", true},   {"Debug", true},    {"DEBUG", true}, {"dEbUg", true},   {"debug ", false},
        {" debug", false}, {"release", false}, {"", false},     {"debugs", false},
    };
    for (auto& [type, testEnv] : cases) {
        SCOPED_TRACE(type);
        InfrastructureConfigMgr::ResetForTests();
        // The JSON library writes the file, so the value is quoted correctly whatever it contains.
        EXPECT_EQ(Loaded(nlohmann::json{{"ConfigType", type}}.dump()).IsTestEnv(), testEnv);
    }
}

TEST_F(InfrastructureConfigTest, GameServerMagicSkipsTwoCharactersAndParsesSixteenBitHex) {
    struct Case {
        const char* text;
        int value;  // -1: format error, -2: overflow error
    };
    // Two characters are dropped and the rest must be hex digits throughout, so 1234ab becomes
    // 34ab, or 13483. The limit is on the value and not on the number of digits: 0x0000BEEF fits,
    // while 0x10000 is 65536, one more than 16 bits hold. A text with nothing left after the two
    // characters, a sign, a space or a second prefix is a format error.
    const std::vector<Case> cases{
        {"0x1F2E", 0x1F2E},
        {"0xffff", 0xFFFF},
        {"0xFfEe", 0xFFEE},
        {"0x0", 0},
        {"0x7", 7},
        {"0X12", 0x12},      // the two skipped characters are not checked
        {"1234ab", 0x34AB},  // written without "0x": the first two digits are lost
        {"0x0000BEEF", 0xBEEF},
        {"", -1},
        {"0", -1},
        {"0x", -1},
        {"0x12G4", -1},
        {"0x-1", -1},
        {"0x+1", -1},
        {"0x 12", -1},
        {"0x12 ", -1},
        {"0x0x12", -1},
        {"0x10000", -2},
        {"0x123456", -2},
        {"0xFFFFFFFFFFFFFFFFFFFF", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InfrastructureConfigMgr::ResetForTests();
        auto& mgr = Loaded(nlohmann::json{{"GameServerMagic", c.text}}.dump());
        if (c.value >= 0) {
            EXPECT_EQ(mgr.GameServerMagic(), c.value);
        } else if (c.value == -1) {
            // Written as try and catch because the message is checked too: it has to name the
            // setting, so that the log points to the right line of the file.
            try {
                mgr.GameServerMagic();
                ADD_FAILURE() << "no error";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("GameServerMagic"), std::string::npos);
            }
        } else {
            EXPECT_THROW(mgr.GameServerMagic(), std::overflow_error);
        }
    }
}

TEST_F(InfrastructureConfigTest, RuntimeSettingsApplyTheBuildTableForPlatformAndKind) {
    InfrastructureConfig config;
    config.ConfigCsvDirName = "Tables";
    // The folder is made up of the configured table name and the platform, and the file name then
    // carries release or debug.
    fs::path tables = dir_ / "Assets/Resources/BasicModuleConfig/Tables/android";
    // The table packs the awkward input into one file: a byte order mark, Windows line ends, a
    // quoted value with a comma and doubled quotes, and a blank line. Remote_Config_Url and
    // ConfigUrl set the same field, so the later row wins.
    WriteFile(tables / "basic_config_release.csv",
              "\xEF\xBB\xBFKey,Value\r\n"
              "AB_Secret,ab-release\r\n"
              "AppleId,\"id,with \"\"comma\"\"\"\r\n"
              "\r\n"
              "Remote_Config_Url,https://config\r\n"
              "ConfigUrl,https://overridden-later\r\n"
              "GameServerMagic,0x0102\r\n"
              "Unknown_Key,ignored\r\n"
              "BrindexTimeoutMs,9000\r\n"
              "ProductConfig,ignored\r\n"
              "ConsoleLogType,3\r\n");
    WriteFile(tables / "basic_config_debug.csv", "Key,Value\nAB_Secret,ab-debug\n");

    InfrastructureConfig expected = config;
    // Comes from the second argument of the call. The table's own row says 3 and must not count,
    // because the table sets text fields only; the same goes for its timeout of 9000.
    expected.ConsoleLogType = 1;
    expected.ABSecret = "ab-release";
    expected.AppleId = "id,with \"comma\"";
    expected.ConfigUrl = "https://overridden-later";
    expected.GameServerMagic = "0x0102";
    config.SetRuntimeSettings(false, 1, "android", dir_);
    EXPECT_EQ(config, expected);  // unknown keys and non-text fields changed nothing

    // The first argument selects the debug table. The call works on the config that the release
    // table already changed, so its secret has to replace the earlier one.
    config.SetRuntimeSettings(true, 0, "android", dir_);
    EXPECT_EQ(config.ABSecret, "ab-debug");
    EXPECT_EQ(config.ConsoleLogType, 0);

    // Keys are logged, values never.
    bool namedKey = false;
    for (auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find("ab-release"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("ab-debug"), std::string::npos) << e.message;
        // Collected over all entries, since it is enough for one of them to name the key, while
        // the two checks above must hold for each entry.
        namedKey = namedKey || e.message.find("AB_Secret") != std::string::npos;
    }
    EXPECT_TRUE(namedKey);

    // There is no table for this platform, and that throws instead of leaving the settings as they
    // were, so a wrong platform name cannot go unnoticed.
    EXPECT_THROW(config.SetRuntimeSettings(false, 0, "ios", dir_), InfrastructureConfigError);
    WriteFile(tables / "basic_config_release.csv", "Name,Value\nAB_Secret,x\n");
    // The header has to start with Key; a table headed Name is refused although its rows look
    // usable.
    EXPECT_THROW(config.SetRuntimeSettings(false, 0, "android", dir_), InfrastructureConfigError);

    config.SetGitCommitID("0123abc");
    EXPECT_EQ(config.GitCommitId, "0123abc");
}

TEST_F(InfrastructureConfigTest, DeleteConfigCsvRemovesOnlyItsOwnFolder) {
    fs::path base = dir_ / "Assets/Resources/BasicModuleConfig";
    WriteFile(base / "Tables/android/basic_config_release.csv", "Key,Value\n");
    WriteFile(base / "Keep/file.txt", "keep");
    InfrastructureConfig config;
    // No folder name has been set yet. An empty name would make the path end at the common base
    // folder, so the call refuses instead of deleting the tables and their neighbours.
    EXPECT_THROW(config.DeleteConfigCsv(dir_), std::logic_error);
    EXPECT_TRUE(fs::exists(base / "Tables"));

    config.ConfigCsvDirName = "Tables";
    config.DeleteConfigCsv(dir_);
    EXPECT_FALSE(fs::exists(base / "Tables"));
    // The neighbouring folder shows that the deletion stopped at the named folder and did not
    // reach its parent.
    EXPECT_TRUE(fs::exists(base / "Keep/file.txt"));
}

}  // namespace

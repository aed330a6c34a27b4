/*
 * Tests the app facts of QxFAppInfo: first-launch and launch records, country, device and system
 * texts, network kind and identifiers. State lives in three places: values cached in the process,
 * the preference file, and the device facts that tests override. The tests differ mainly in which
 * of these they clear, because some getters keep their first answer while others read anew on each
 * call. Relaunch drops the cache and reads the file again, DeleteAll empties the stored values,
 * and ResetForTests on QxFAppInfo forgets what the process holds. The clock and the local offset
 * are fixed, so expected dates can be written out.
 */
#include "core/platform/qx_f_app_info.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/device_id_info.h"
#include "core/platform/qx_ids.h"
#include "core/platform/qx_native_bridge.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace qx_f_app_info_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using QxFramework::DateTimeUtils;
using QxFramework::QxFAppInfo;
using QxFramework::QxPreferences;

// In milliseconds since 1970. Tests add multiples of kHour and kDay to it.
constexpr std::int64_t kT0 = 1709634030000;  // 2024-03-05 10:20:30 UTC
constexpr std::int64_t kHour = 3600000;
constexpr std::int64_t kDay = 24 * kHour;

class QxFAppInfoTest : public ::testing::Test {
protected:
    // The data path is set first, so that preferences read after the resets come from this test's
    // own folder.
    void SetUp() override {
        engine::AppPaths::SetDataPath(dir);
        engine::Preferences::ResetForTests();
        engine::DeviceInfo::ClearOverrides();
        QxFAppInfo::ResetForTests();
        DateTimeUtils::SetUtcNowForTests(kT0);
        DateTimeUtils::SetLocalOffsetForTests(0s);
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    // Runs while the fixture's members still exist, so the recorder's pointer to lines holds
    // during the singleton reset. The data path is cleared last, after the preferences have been
    // reset.
    void TearDown() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFAppInfo::ResetForTests();
        QxFramework::QxIDs::ResetForTests();
        QxFramework::QxNativeBridge::ResetForTests();
        DateTimeUtils::ResetClockForTests();
        engine::DeviceInfo::ClearOverrides();
        engine::Connectivity::ClearOverride();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // A new process: nothing in memory, the preference file read again.
    void Relaunch() {
        // Without this reset Init would count as already done and record nothing. The clock and
        // the device facts stay as they are, so a test changes them before calling Relaunch.
        QxFAppInfo::ResetForTests();
        engine::Preferences::ResetForTests();
        QxFAppInfo::Init();
    }
    // Starts from the overrides already in force, so each call changes just the fields it sets and
    // earlier ones remain.
    static void Facts(const std::function<void(engine::DeviceFacts&)>& set) {
        engine::DeviceFacts facts = engine::DeviceInfo::Overrides();
        set(facts);
        engine::DeviceInfo::SetOverrides(facts);
    }
    // Matches the whole message and returns copies, so the result stays usable after lines is
    // cleared.
    std::vector<corvane::testing::LoggedLine> Fatal(const std::string& msg) const {
        std::vector<corvane::testing::LoggedLine> found;
        for (auto& l : lines)
            if (l.fatal && l.msg == msg) found.push_back(l);
        return found;
    }

    // Members are built in this order, and dir reads the path of temp, so temp has to come first.
    // It is also the last of them to be destroyed, after the engine.
    corvane::testing::TempDir temp{"qx-app-info"};
    const fs::path dir = temp.Path();
    corvane::testing::LogCapture log;
    std::vector<corvane::testing::LoggedLine> lines;
    engine::Engine engine;
};

// --- first-launch facts and launch records ------------------------------------------------------

TEST_F(QxFAppInfoTest, FirstLaunchStoresItsFactsOnceAndANewProcessReadsThemBack) {
    Facts([](auto& f) { f.appVersion = "2.3.4"; });
    QxFAppInfo::Init();
    EXPECT_TRUE(QxFAppInfo::IsFirstLaunch());
    EXPECT_EQ(QxPreferences::GetString("UserInfoKeyFirstLoginAppVersion"), "2.3.4");
    EXPECT_EQ(QxPreferences::GetString("UserInfoKeyFirstLoginDateTime"), "2024-03-05T10:20:30Z");
    EXPECT_EQ(QxPreferences::GetString("UserInfoKeyFirstLoginTimeStamp"), "1709634030000");
    // Local-time binary form: UTC ticks below the two kind bits 1 and 0.
    EXPECT_EQ(QxPreferences::GetString("UserInfoKeyLastLoginDate"), "-8584919728554775808");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(QxPreferences::GetInt("UserInfoKeyDaysPassedSinceLastLogin", -1), 0);

    // The next launch, after a session was counted and the app was updated.
    QxPreferences::SetInt("SessionKeyColdLaunchCount", 1);
    Facts([](auto& f) { f.appVersion = "2.4.0"; });
    // 25 hours later, which counts as one whole day.
    DateTimeUtils::AdvanceUtcNowForTests(kDay + kHour);
    Relaunch();
    // Follows the stored cold launch count, set to 1 above, and not the presence of the
    // first-launch facts.
    EXPECT_FALSE(QxFAppInfo::IsFirstLaunch());
    EXPECT_EQ(QxFAppInfo::GetAppVersion(), "2.4.0");
    // The current version comes from the device facts and the first one from the preferences, so
    // an update changes one and leaves the other.
    EXPECT_EQ(QxFAppInfo::GetFirstLoginAppVersion(), "2.3.4");
    EXPECT_EQ(QxFAppInfo::GetFirstLoginDateTime(), "2024-03-05T10:20:30Z");
    EXPECT_EQ(QxFAppInfo::GetFirstLoginTimeStamp(), kT0);
    EXPECT_EQ(QxFAppInfo::GetDaysPassedSinceLastLogin(), 1);
}

TEST_F(QxFAppInfoTest, FactsWrittenByAKilledProcessAreReadBack) {
    // The first launch runs in a forked child that ends by SIGKILL. No destructor or exit handler
    // runs there, so the facts must have reached the file by the time Init and GetUUid return.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A failed expectation in the child would not reach the parent, so the child reports by exit
    // code: 2 for a short write, 3 for an exception, 4 if it outlives the kill. Leaving through
    // _exit also skips the destructors of the copied fixture, whose folder the parent still needs.
    if (child == 0) {
        ::close(pipeFds[0]);
        try {
            QxFAppInfo::Init();
            std::string uuid = QxFAppInfo::GetUUid();
            if (::write(pipeFds[1], uuid.data(), uuid.size()) != static_cast<ssize_t>(uuid.size()))
                ::_exit(2);
        } catch (...) {
            ::_exit(3);
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    ::close(pipeFds[1]);
    // Sized for one UUID text of 36 characters. The parent has closed its own write end, so if the
    // child dies before writing, the read ends with 0 bytes and does not wait forever.
    std::string childUuid(36, '\0');
    ssize_t got = ::read(pipeFds[0], childUuid.data(), childUuid.size());
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Anything but death by SIGKILL means that a step in the child failed, or that it ended in an
    // orderly way and proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    ASSERT_EQ(got, 36);

    // The child inherited the fixed clock and recorded kT0; only the parent's clock moves on,
    // which gives the gap of five days.
    DateTimeUtils::AdvanceUtcNowForTests(5 * kDay);
    Relaunch();
    EXPECT_EQ(QxFAppInfo::GetUUid(), childUuid);
    EXPECT_EQ(QxFAppInfo::GetFirstLoginTimeStamp(), kT0);
    EXPECT_EQ(QxFAppInfo::GetFirstLoginDateTime(), "2024-03-05T10:20:30Z");
    EXPECT_EQ(QxFAppInfo::GetDaysPassedSinceLastLogin(), 5);
    EXPECT_TRUE(QxFAppInfo::IsFirstLaunch());  // no session was ever counted
}

TEST_F(QxFAppInfoTest, DaysSinceLastLoginKeepsTheLastGapOfAtLeastADay) {
    struct Launch {
        std::int64_t at;
        int days;
    };
    // The third launch comes one hour after the second, so the stored 3 stays. The fourth comes 47
    // hours after the third and gives 1; counted from the second it would give 2, so the launch
    // record moves forward even when the gap is not updated.
    for (Launch launch :
         {Launch{0, 0}, Launch{3 * kDay, 3}, Launch{3 * kDay + kHour, 3}, Launch{5 * kDay, 1}}) {
        DateTimeUtils::SetUtcNowForTests(kT0 + launch.at);
        Relaunch();
        EXPECT_EQ(QxPreferences::GetInt("UserInfoKeyDaysPassedSinceLastLogin", -1), launch.days) << launch.at;
        EXPECT_EQ(QxFAppInfo::GetDaysPassedSinceLastLogin(), launch.days) << launch.at;
    }
}

TEST_F(QxFAppInfoTest, InstallDaysCountFromTheUtcDateOfTheFirstLaunch) {
    struct Case {
        std::chrono::seconds offset;
        std::int64_t firstLaunch;  // UTC
        std::int64_t now;          // UTC
        int daysAfterInstall;
    };
    constexpr std::int64_t kMidnight = 1709596800000;  // 2024-03-05 00:00 UTC
    // In the second case 62 minutes are enough for a day, because midnight lies between. In the
    // third, install and now are the same instant, but local time is 31 hours past the midnight
    // that began the UTC install date, so the result is 1. In the fourth, local time is 4 hours
    // before that midnight, and the result is 0, not a negative number.
    const Case cases[] = {
        {0s, kMidnight + 30 * 60000, kMidnight + 24 * kHour - 60000, 0},  // the whole install day is day 1
        {0s, kMidnight + 23 * kHour, kMidnight + 24 * kHour + 60000, 1},
        {8h, kMidnight + 23 * kHour, kMidnight + 23 * kHour,
         1},                                             // 07:00 local: the UTC date was the day before
        {-5h, kMidnight + kHour, kMidnight + kHour, 0},  // 20:00 local the evening before
    };
    for (const Case& c : cases) {
        // Makes each case an install of its own: with the old facts still stored, Init would keep
        // the first launch of the case before.
        QxPreferences::DeleteAll();
        QxFAppInfo::ResetForTests();
        DateTimeUtils::SetLocalOffsetForTests(c.offset);
        DateTimeUtils::SetUtcNowForTests(c.firstLaunch);
        QxFAppInfo::Init();
        // The clock moves without a new Init, so the getters have to work out the days when they
        // are called.
        DateTimeUtils::SetUtcNowForTests(c.now);
        EXPECT_EQ(QxFAppInfo::GetDaysAfterInstall(), c.daysAfterInstall) << c.offset.count();
        // The absolute count calls the install day day 1, so it is one more than the days after
        // install.
        EXPECT_EQ(QxFAppInfo::GetLoginDaysAbsolute(), c.daysAfterInstall + 1) << c.offset.count();
    }
    QxPreferences::SetInt("SessionKeyTotalLoginDayCount", 4);
    // The relative count is the stored number of login days and does not depend on the clock.
    EXPECT_EQ(QxFAppInfo::GetLoginDaysRelative(), 4);
}

TEST_F(QxFAppInfoTest, ACorruptFirstLaunchTimeStampIsLoggedAndReplacedWithoutFailingStartUp) {
    // Empty, no digits, digits followed by letters, a fraction, and twenty digits, which is beyond
    // the 64-bit maximum of 9223372036854775807. A parser content with a leading number would take
    // "12ab" as 12.
    for (const char* bad : {"", "abc", "12ab", "1.5", "99999999999999999999"}) {
        lines.clear();
        QxPreferences::DeleteAll();
        // The date text is valid and differs from the clock, so the checks below can show that
        // just the broken time stamp is replaced.
        QxPreferences::SetString("UserInfoKeyFirstLoginDateTime", "2020-01-01T00:00:00Z");
        QxPreferences::SetString("UserInfoKeyFirstLoginTimeStamp", bad);
        QxFAppInfo::ResetForTests();
        ASSERT_NO_THROW(QxFAppInfo::Init()) << bad;
        EXPECT_EQ(QxPreferences::GetString("UserInfoKeyFirstLoginTimeStamp"), std::to_string(kT0)) << bad;
        EXPECT_EQ(QxFAppInfo::GetFirstLoginTimeStamp(), kT0) << bad;
        EXPECT_EQ(QxPreferences::GetString("UserInfoKeyFirstLoginDateTime"), "2020-01-01T00:00:00Z") << bad;
        auto logged = Fatal("QxAppInfo - GetFirstLoginTimeStamp Failed");
        // One line covers both Init and the getter call above: once replaced, the value is not
        // reported again.
        ASSERT_EQ(logged.size(), 1u) << bad;
        EXPECT_EQ(logged[0].module, "QxAppInfo");
        EXPECT_EQ(logged[0].level, "P1");
        // The logged exception quotes the bad text, so even the empty one can be recognised, as a
        // pair of quotes.
        EXPECT_NE(corvane::testing::WhatOf(logged[0].exception).find(std::string("\"") + bad + "\""),
                  std::string::npos);
    }
}

TEST_F(QxFAppInfoTest, ACorruptLastLaunchRecordIsLoggedAndRewritten) {
    QxFAppInfo::Init();
    // These launches could not produce a gap of 6 days, so finding it afterwards shows that the
    // unreadable record left it alone.
    QxPreferences::SetInt("UserInfoKeyDaysPassedSinceLastLogin", 6);
    QxPreferences::SetString("UserInfoKeyLastLoginDate", "yesterday");
    DateTimeUtils::AdvanceUtcNowForTests(2 * kDay);
    ASSERT_NO_THROW(Relaunch());
    EXPECT_EQ(Fatal("QxAppInfo - ReadLastLoginDate Failed").size(), 1u);
    EXPECT_EQ(QxPreferences::GetInt("UserInfoKeyDaysPassedSinceLastLogin"), 6);  // kept
    DateTimeUtils::AdvanceUtcNowForTests(kDay);
    // There was no relaunch here, so the getter works out the gap itself, from the record
    // rewritten two days after the first launch.
    EXPECT_EQ(QxFAppInfo::GetDaysPassedSinceLastLogin(), 1);
}

// --- the main thread --------------------------------------------------------------------------

TEST_F(QxFAppInfoTest, MainThreadFactsWaitForTheMainThreadAndBridgeCallsRefuseOtherThreads) {
    Facts([](auto& f) {
        f.packageName = "com.test.app";
        f.systemMemorySize = 2048;
        f.versionCode = 42;
    });
    QxFAppInfo::Init();
    EXPECT_EQ(QxFAppInfo::MainThreadId(), std::this_thread::get_id());

    std::thread([] {
        EXPECT_FALSE(QxFAppInfo::BoolIsMainThread());
        EXPECT_EQ(QxFAppInfo::GetAppIdentifier(), "");
        EXPECT_EQ(QxFAppInfo::GetMemSize(), -1);
        EXPECT_THROW(QxFAppInfo::GetVersionCode(), QxFramework::QxThreadException);
        EXPECT_EQ(QxFAppInfo::GetAndroidSDKAPILevel(), 0);
    }).join();
    auto logged = Fatal("QxAppInfo - GetAndroidSDKAPILevel Failed");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, "P2");

    EXPECT_TRUE(QxFAppInfo::BoolIsMainThread());
    EXPECT_EQ(QxFAppInfo::GetAppIdentifier(), "com.test.app");
    EXPECT_EQ(QxFAppInfo::GetMemSize(), 2048);
    EXPECT_EQ(QxFAppInfo::GetVersionCode(), 42);
    // Once the main thread has read the identifier, other threads get the kept value.
    std::thread([] { EXPECT_EQ(QxFAppInfo::GetAppIdentifier(), "com.test.app"); }).join();

    // Init again on the main thread records nothing.
    DateTimeUtils::AdvanceUtcNowForTests(kDay);
    // The clock has moved a day, so a second launch record would differ from this text.
    std::string lastLogin = QxPreferences::GetString("UserInfoKeyLastLoginDate");
    QxFAppInfo::Init();
    EXPECT_EQ(QxPreferences::GetString("UserInfoKeyLastLoginDate"), lastLogin);
}

TEST_F(QxFAppInfoTest, VersionCodeIsReadAgainUntilItIsValid) {
    // A version code of 0 is returned but not kept, so the next call asks again. 7 is valid and
    // kept, which hides the later 9. No reset stands between the steps, since the keeping itself
    // is tested.
    Facts([](auto& f) { f.versionCode = 0; });
    EXPECT_EQ(QxFAppInfo::GetVersionCode(), 0);
    Facts([](auto& f) { f.versionCode = 7; });
    EXPECT_EQ(QxFAppInfo::GetVersionCode(), 7);
    Facts([](auto& f) { f.versionCode = 9; });
    EXPECT_EQ(QxFAppInfo::GetVersionCode(), 7);
}

// --- country ----------------------------------------------------------------------------------

TEST_F(QxFAppInfoTest, OriginalCountryComesFromTheSimThenTheSettingsAndIsKept) {
    // An empty optional means that the key is absent, both before the call and after it.
    struct Case {
        std::optional<std::string> storedCode, storedSource;
        std::string sim, settings;
        std::string code, source;
        std::optional<std::string> keptCode;
    };
    // A usable code has two characters: "FRA" from the SIM gives way to the settings. The letters
    // are returned as given, so "fr" stays lower case. A stored code wins over both sources, and
    // without a stored source its origin is "unknown". When neither source has a code, the answer
    // "unknown" is not stored, which leaves a later call free to find a real one.
    const Case cases[] = {
        {{}, {}, "fr", "DE", "fr", "sim", "fr"},       {{}, {}, "", "DE", "DE", "setting", "DE"},
        {{}, {}, "FRA", "DE", "DE", "setting", "DE"},  {{}, {}, "", "", "unknown", "setting", std::nullopt},
        {"US", "sim", "FR", "DE", "US", "sim", "US"},  {"US", {}, "FR", "DE", "US", "unknown", "US"},
        {"USA", "sim", "FR", "DE", "FR", "sim", "FR"},  // an invalid stored code is dropped first
    };
    for (const Case& c : cases) {
        // Both the stored code and the process state are cleared, or the first case would answer
        // for the rest.
        QxPreferences::DeleteAll();
        QxFAppInfo::ResetForTests();
        if (c.storedCode) QxPreferences::SetString("UserInfoKeyOriginalCountryCode", *c.storedCode);
        if (c.storedSource) QxPreferences::SetString("UserInfoKeyOriginalCountrySource", *c.storedSource);
        Facts([&](auto& f) {
            f.simCountryCode = c.sim;
            f.settingsCountryCode = c.settings;
        });
        std::string source;
        EXPECT_EQ(QxFAppInfo::GetOriginalCountryCodeBySimThenSettings(source), c.code)
            << c.sim << "/" << c.settings;
        EXPECT_EQ(source, c.source) << c.sim << "/" << c.settings;
        EXPECT_EQ(QxPreferences::HasKey("UserInfoKeyOriginalCountryCode"), c.keptCode.has_value());
        if (c.keptCode) {
            EXPECT_EQ(QxPreferences::GetString("UserInfoKeyOriginalCountryCode"), *c.keptCode);
        }
    }

    // The last case left a code and the source "sim" behind. Removal takes the code away and
    // leaves the source.
    QxFAppInfo::RemoveOriginalCountryCode();
    EXPECT_FALSE(QxPreferences::HasKey("UserInfoKeyOriginalCountryCode"));
    EXPECT_EQ(QxPreferences::GetString("UserInfoKeyOriginalCountrySource"), "sim");
}

TEST_F(QxFAppInfoTest, CountryFallsBackFromStoreToSettingsToRegion) {
    // All the sources are emptied, and the locale "C" names no region, so the chain runs to its
    // end.
    Facts([](auto& f) {
        f.storeCountryCode = "";
        f.settingsCountryCode = "";
        f.locale = "C";
    });
    EXPECT_EQ(QxFAppInfo::GetCountryCodeByStoreThenSettingsThenRegion(), "unknown");
    // Sources are filled from the weaker to the stronger without a reset. "DE" is still set when
    // the store code arrives, so "JP" wins by rank, and the answer follows the current facts.
    Facts([](auto& f) { f.settingsCountryCode = "DE"; });
    EXPECT_EQ(QxFAppInfo::GetCountryCodeByStoreThenSettingsThenRegion(), "DE");
    Facts([](auto& f) { f.storeCountryCode = "JP"; });
    EXPECT_EQ(QxFAppInfo::GetCountryCodeByStoreThenSettingsThenRegion(), "JP");
}

// --- device and system facts ------------------------------------------------------------------

TEST_F(QxFAppInfoTest, DeviceBrandModelAndTypeComeFromTheModelTextAndTheScreen) {
    struct Case {
        std::string modelText, brand, model;
        int width, height;
        float dpi;
        std::string type;
    };
    // The brand ends at the first space, hyphen or comma, while the model is what follows the
    // first space, or "unknown" without one. So "Maker,X1 Lite" gives "Maker" and "Lite", and the
    // X1 is in neither. The first screen has a diagonal of 2560 pixels, about 9.7 inches at 264
    // dpi; the others have about 6.6 inches at 400 dpi.
    const Case cases[] = {
        {"Maker X1 Pro", "Maker", "X1 Pro", 1536, 2048, 264, "pad"},
        {"Maker", "Maker", "unknown", 1080, 2400, 400, "phone"},
        {"maker-X1", "maker", "unknown", 1080, 2400, 400, "phone"},
        {"Maker,X1 Lite", "Maker", "Lite", 1080, 2400, 400, "phone"},
    };
    for (const Case& c : cases) {
        QxFAppInfo::ResetForTests();
        Facts([&](auto& f) {
            f.deviceModel = c.modelText;
            f.screenWidth = c.width;
            f.screenHeight = c.height;
            f.screenDpi = c.dpi;
        });
        EXPECT_EQ(QxFAppInfo::GetDeviceBrand(), c.brand) << c.modelText;
        EXPECT_EQ(QxFAppInfo::GetDeviceModel(), c.model) << c.modelText;
        EXPECT_EQ(QxFAppInfo::GetDeviceType(), c.type) << c.modelText;
    }
}

TEST_F(QxFAppInfoTest, OperatingSystemAndLanguageTexts) {
    struct Os {
        std::string text, version, lastWord;
    };
    // For Android the version is just the number after the system name; for Linux it is the whole
    // text in lower case without its space. The other getter returns what follows the last space.
    // On an empty text the first falls back to "unknown" and the second stays empty.
    for (const Os& os :
         {Os{"Android OS 13 / API-33 (TP1A.220905)", "13", "(TP1A.220905)"},
          Os{"Linux 6.1.0-13-amd64", "linux6.1.0-13-amd64", "6.1.0-13-amd64"}, Os{"", "unknown", ""}}) {
        QxFAppInfo::ResetForTests();
        Facts([&](auto& f) { f.operatingSystem = os.text; });
        EXPECT_EQ(QxFAppInfo::GetOSVersion(), os.version) << os.text;
        EXPECT_EQ(QxFAppInfo::GetiOSSystemVersion(), os.lastWord) << os.text;
    }

    struct Language {
        std::string name, code;
    };
    // No reset between rows, because this getter follows the current fact. Despite its name it
    // returns a longer code for the two Chinese forms, to keep them apart.
    for (const Language& l : {Language{"English", "en"}, Language{"Hebrew", "he"},
                              Language{"ChineseSimplified", "zh-cn"}, Language{"ChineseTraditional", "zh-hk"},
                              Language{"SerboCroatian", "sr"}, Language{"Unknown", "unknown"}}) {
        Facts([&](auto& f) { f.systemLanguage = l.name; });
        EXPECT_EQ(QxFAppInfo::GetSystemLanguageInTwoLetterCode(), l.code) << l.name;
    }
    // The reset makes sure that the ISO getter's first answer is German. It then keeps that
    // answer, while the two-letter getter moves on to French.
    QxFAppInfo::ResetForTests();
    Facts([](auto& f) { f.systemLanguage = "German"; });
    EXPECT_EQ(QxFAppInfo::GetSystemLanguageInISOCode(), "de");
    Facts([](auto& f) { f.systemLanguage = "French"; });
    EXPECT_EQ(QxFAppInfo::GetSystemLanguageInISOCode(), "de");  // cached for the process
    EXPECT_EQ(QxFAppInfo::GetSystemLanguageInTwoLetterCode(), "fr");
}

TEST_F(QxFAppInfoTest, TimeZoneIsTheLocalOffsetInWholeHours) {
    struct Case {
        std::chrono::seconds offset;
        std::string zone;
    };
    // The zone text drops the half hour, so 5 h 30 min reads "+5", while the offset getter keeps
    // all 19800 seconds. Zero is written with a plus sign.
    for (const Case& c : {Case{8h, "+8"}, Case{-5h, "-5"}, Case{0s, "+0"}, Case{5h + 30min, "+5"}}) {
        QxFAppInfo::ResetForTests();
        DateTimeUtils::SetLocalOffsetForTests(c.offset);
        EXPECT_EQ(QxFAppInfo::GetTimeZone(), c.zone);
        EXPECT_EQ(QxFAppInfo::GetTimeZoneOffset(), static_cast<double>(c.offset.count()));
    }
}

TEST_F(QxFAppInfoTest, NetworkKindFollowsTheEngineReachability) {
    using R = engine::NetworkReachability;
    struct Case {
        R reachability;
        int kind;
    };
    // These numbers are part of what callers see: 0 is the carrier network and 2 is no network, so
    // 0 must not be read as offline. The kind is looked up on each call, so no reset is needed.
    for (Case c : {Case{R::ReachableViaLocalAreaNetwork, 1}, Case{R::ReachableViaCarrierDataNetwork, 0},
                   Case{R::NotReachable, 2}}) {
        engine::Connectivity::SetOverride(c.reachability);
        EXPECT_EQ(QxFAppInfo::GetNetworkReachabilityType(), c.kind);
    }
}

// --- identifiers ------------------------------------------------------------------------------

bool IsUuidText(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at these places and make 36 characters
        // in all.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because the character tests are undefined for negative char values.
        auto c = static_cast<unsigned char>(id[i]);
        // At a dash place just the dash passes; elsewhere the character must be a hex digit and
        // not upper case.
        if (dash ? c != '-' : !std::isxdigit(c) || std::isupper(c)) return false;
    }
    return true;
}

TEST_F(QxFAppInfoTest, TheAppUuidOutlivesTheProcessUntilThePreferencesAreCleared) {
    // Init has not run: the first request makes the UUID and stores it.
    std::string uuid = QxFAppInfo::GetUUid();
    EXPECT_TRUE(IsUuidText(uuid)) << uuid;
    Relaunch();
    EXPECT_EQ(QxFAppInfo::GetUUid(), uuid);
    // Only the preferences are cleared, not the process state, so a new UUID shows that the stored
    // text is its one source.
    QxPreferences::DeleteAll();
    std::string fresh = QxFAppInfo::GetUUid();
    EXPECT_TRUE(IsUuidText(fresh));
    EXPECT_NE(fresh, uuid);
}

TEST_F(QxFAppInfoTest, CustomerUserIdFallsBackToTheAppUuidWithoutAnAdvertisingId) {
    std::string uuid = QxFAppInfo::GetUUid();
    // An empty text, the word "unknown" and the all-zero id each count as having no advertising
    // id.
    for (const char* id : {"", "unknown", QxFAppInfo::AllZeroId}) {
        Facts([&](auto& f) { f.advertisingId = id; });
        EXPECT_EQ(QxFAppInfo::GenerateCustomerUserId(), uuid) << id;
    }
    // A real id wins at once, although the fallback was used just before, so the choice is made
    // again on each call.
    Facts([](auto& f) { f.advertisingId = "9f3c2a10-0000-4000-8000-000000000001"; });
    EXPECT_EQ(QxFAppInfo::GenerateCustomerUserId(), "9f3c2a10-0000-4000-8000-000000000001");
}

// A component with fixed answers: CUID and GAID succeed, IDFA and IDFV report NOT_GOT, so both
// outcomes can be followed through QxIDs. It counts its Init calls to show whether they are passed
// on.
struct FakeIds : QxFramework::IIDsComponent {
    int inits = 0;
    void Init() override { ++inits; }
    QxFramework::CUIDResult GetCUID() override {
        return {"cuid-1", QxFramework::CUIDType::UUID, QxFramework::IDsError::NOT_ERR};
    }
    QxFramework::IDResult GetGAID() override { return {"gaid-1", QxFramework::IDsError::NOT_ERR}; }
    QxFramework::IDResult GetIDFA() override { return {"", QxFramework::IDsError::NOT_GOT}; }
    QxFramework::IDResult GetIDFV() override { return {"", QxFramework::IDsError::NOT_GOT}; }
};

TEST_F(QxFAppInfoTest, DeviceIdsPassThroughTheComponentOnceOneIsPluggedIn) {
    using QxFramework::QxIDs;
    // Without a component the getters still answer: empty ids, and codes that say NOT_INIT.
    EXPECT_EQ(QxIDs::GetCUID(), "");
    EXPECT_EQ(QxIDs::GetCUIDType(), "NULL");
    EXPECT_EQ(QxIDs::GetCUIDCode(), "NOT_INIT");
    EXPECT_EQ(QxIDs::GetGAIDCode(), "NOT_INIT");
    QxIDs::Init();  // nothing to start

    // The test keeps its own share of the component so that it can read the count after handing it
    // over.
    auto ids = std::make_shared<FakeIds>();
    QxIDs::SetComponent(ids);
    QxIDs::Init();
    // One call, the one made after plugging in: the earlier Init is not made up for, and
    // SetComponent does not start the component itself.
    EXPECT_EQ(ids->inits, 1);
    EXPECT_EQ(QxFAppInfo::GetCustomerUserId(), "cuid-1");
    EXPECT_EQ(QxIDs::GetCUIDType(), "UUID");
    EXPECT_EQ(QxIDs::GetCUIDCode(), "NOT_ERR");
    EXPECT_EQ(QxFAppInfo::GetGaid(), "gaid-1");
    // An id that could not be had arrives as an empty text; the code getter tells why.
    EXPECT_EQ(QxFAppInfo::GetIdfv(), "");
    EXPECT_EQ(QxIDs::GetIDFVCode(), "NOT_GOT");
    EXPECT_EQ(QxIDs::GetIDFACode(), "NOT_GOT");
}

TEST_F(QxFAppInfoTest, UnifiedDeviceIdFallsBackToTheAppUuid) {
    using QxFramework::DeviceIdInfo;
    // An empty identifier is not valid, so the unified id falls back to the stored app UUID and
    // stays the same from call to call.
    Facts([](auto& f) { f.deviceUniqueIdentifier = ""; });
    EXPECT_FALSE(DeviceIdInfo::IsDeviceUniqueIdentifierValid());
    EXPECT_EQ(DeviceIdInfo::GetUniDeviceId(), QxFAppInfo::GetUUid());
    Facts([](auto& f) { f.deviceUniqueIdentifier = "device-7"; });
    EXPECT_TRUE(DeviceIdInfo::IsDeviceUniqueIdentifierValid());
    // The device id takes over without a reset, so validity is judged on each call.
    EXPECT_EQ(DeviceIdInfo::GetUniDeviceId(), "device-7");
    // Empty even though the app UUID was made above, so this getter is no second way to reach it
    // here.
    EXPECT_EQ(DeviceIdInfo::GetSavedUUidFromKeyChain(), "");
}

}  // namespace qx_f_app_info_test

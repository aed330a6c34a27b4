/*
 * Checks a typed key-value preference facade that saves to its own file, the copying of old values
 * into it from the engine's store, and a bridge that answers Java-style calls from C++ bindings.
 * The preference tests write, call Restart to drop the loaded stores, and read again, so a passing
 * check shows that the value reached the disk. The bridge tests add an engine to the same fixture,
 * because bridge calls are accepted on the engine's main thread alone. Stores, bindings, device
 * facts and lifecycle are process-wide, so the fixture puts them back after each test.
 */
#include "core/platform/qx_preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_native_bridge.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using QxFramework::QxPreferences;

// A fresh data folder and freshly loaded stores per test; the error log recorded.
class PlatformFixture : public ::testing::Test {
protected:
    // The data path has to be set before Restart, so that the stores loaded afterwards come from
    // this test's folder and not from the one used before.
    void SetUp() override {
        engine::AppPaths::SetDataPath(dir);
        Restart();
        // The recorder gets the address of `logged`, a fixture member, so the logger must not be
        // used once the fixture is gone.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    // Undoes what a test may have changed for the whole process. Without it a Pause() or a device
    // override from one test would still be in force in the next.
    void TearDown() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Restart();
        engine::DeviceInfo::ClearOverrides();
        engine::Lifecycle::ResetForTests();
        QxFramework::QxNativeBridge::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }
    // What a new process would see: stores loaded again from their files.
    static void Restart() {
        // Both stores have to be dropped. If one stayed loaded it would answer from memory, and a
        // value that was never written to its file would still seem to be kept.
        engine::Preferences::ResetForTests();
        QxPreferences::SetPlatformApiForTests(nullptr);
    }

    corvane::testing::LogCapture log;
    std::vector<corvane::testing::LoggedLine> logged;
    corvane::testing::TempDir temp{"qxprefs-test"};
    // Initialised from `temp`, so it must stay declared after it: members are built in declaration
    // order.
    const fs::path dir = temp.Path();
};

using QxPreferencesFacade = PlatformFixture;

TEST_F(QxPreferencesFacade, KeepsValuesInTheQxDefaultPrefsFileAcrossARestart) {
    // A missing key gives the caller's default, and the HasKey check below shows that reading it
    // did not create an entry.
    EXPECT_EQ(QxPreferences::GetInt("missing", 7), 7);
    EXPECT_FALSE(QxPreferences::HasKey("missing"));

    QxPreferences::SetInt("k", 5);
    QxPreferences::SetString("UserInfoKEYUUID", "0f8fad5b-d9cb-469f-a165-70867728950e");
    QxPreferences::SetFloat("scale", 1.25f);
    EXPECT_TRUE(QxPreferences::HasKey("k"));
    Restart();
    EXPECT_TRUE(QxPreferences::HasKey("k"));
    EXPECT_EQ(QxPreferences::GetInt("k", 0), 5);
    EXPECT_EQ(QxPreferences::GetString("UserInfoKEYUUID", ""), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // 1.25 has an exact binary form, so plain equality is a fair test of the round trip.
    EXPECT_EQ(QxPreferences::GetFloat("scale", 0), 1.25f);
    EXPECT_TRUE(fs::exists(dir / "qx_default_prefs.prefs"));
    EXPECT_FALSE(engine::Preferences::EngineStore().HasKey("k")) << "not in the engine's own store";
}

TEST_F(QxPreferencesFacade, DeletesRemoveKeysForGood) {
    // Deleting a key that does not exist is accepted and must not throw.
    QxPreferences::DeleteKey("absent");
    QxPreferences::SetInt("SessionKeyColdLaunchCount", 3);
    QxPreferences::SetString("UserInfoKeyFirstLoginTimeStamp", "1700000000000");
    QxPreferences::SetInt("other", 1);
    QxPreferences::DeleteKey("other");
    // No save is asked for between the delete and the restart, so the delete itself has to reach
    // the file; otherwise "other" would come back here.
    Restart();
    EXPECT_FALSE(QxPreferences::HasKey("other"));
    EXPECT_TRUE(QxPreferences::HasKey("SessionKeyColdLaunchCount"));
    QxPreferences::DeleteAll();
    Restart();
    EXPECT_FALSE(QxPreferences::HasKey("SessionKeyColdLaunchCount"));
    EXPECT_FALSE(QxPreferences::HasKey("UserInfoKeyFirstLoginTimeStamp"));
}

// The stored type is part of the entry. The int 5 is turned neither into "5" nor into 5.0f, and
// the default is for absent keys, so a mismatch throws instead of hiding behind it.
TEST_F(QxPreferencesFacade, ReadingWithAnotherTypeFailsRatherThanGivingTheDefault) {
    QxPreferences::SetInt("k", 5);
    EXPECT_THROW(QxPreferences::GetString("k", "default"), engine::PreferenceTypeError);
    EXPECT_THROW(QxPreferences::GetFloat("k", 0), engine::PreferenceTypeError);
}

// The editor variant writes to the engine's own store, unlike the static facade. The value
// therefore shows up in EngineStore() and stays absent from QxPreferences.
TEST_F(QxPreferencesFacade, TheEditorStoreIsTheEngineStore) {
    QxFramework::QxEditorPreferences editor;
    editor.SetInt("GrantedState", 1);
    editor.SetString("s", "x");
    editor.DeleteKey("s");
    Restart();
    EXPECT_EQ(engine::Preferences::EngineStore().GetInt("GrantedState"), 1);
    EXPECT_FALSE(engine::Preferences::EngineStore().HasKey("s")) << "deletes are saved too";
    EXPECT_FALSE(QxPreferences::HasKey("GrantedState"));
    // Source and target are one store here, so there is nothing to copy. The key is even given in
    // the string list although it holds an int, and it must still read as the int 1 afterwards.
    editor.MigratePrefsData({"GrantedState"}, {}, {});
    EXPECT_EQ(editor.GetInt("GrantedState", 0), 1);
}

using QxPreferencesMigration = PlatformFixture;

TEST_F(QxPreferencesMigration, CopiesTheListedKeysTheEngineStoreHolds) {
    // This reference is used for the setup alone. After Restart the store is fetched again, since
    // the reset replaces what was loaded.
    auto& engineStore = engine::Preferences::EngineStore();
    engineStore.SetString("name", "Ann");
    engineStore.SetInt("level", 12);
    engineStore.SetFloat("volume", 0.5f);
    engineStore.SetInt("unlisted", 1);
    // The target already holds a value for this key; the 12 from the engine store must replace the
    // 1.
    QxPreferences::SetInt("level", 1);

    // The lists are string, int and float keys, in that order. "absent" is listed but not stored,
    // so it is skipped without creating an entry and without an error in the log.
    QxPreferences::MigratePrefsData({"name", "absent"}, {"level"}, {"volume"});
    Restart();
    EXPECT_EQ(QxPreferences::GetString("name", ""), "Ann");
    EXPECT_EQ(QxPreferences::GetInt("level", 0), 12);
    EXPECT_EQ(QxPreferences::GetFloat("volume", 0), 0.5f);
    EXPECT_FALSE(QxPreferences::HasKey("absent"));
    EXPECT_FALSE(QxPreferences::HasKey("unlisted"));
    EXPECT_TRUE(engine::Preferences::EngineStore().HasKey("name")) << "copied, not moved";
    EXPECT_TRUE(logged.empty());
}

TEST_F(QxPreferencesMigration, AFailureInAnyPassCopiesNothingAndIsLogged) {
    auto& engineStore = engine::Preferences::EngineStore();
    engineStore.SetString("name", "Ann");
    // Stored as a string but listed below as an int key, so the int pass fails on its type after
    // the string pass has already dealt with "name".
    engineStore.SetString("level", "not an int");
    QxPreferences::MigratePrefsData({"name"}, {"level"}, {});
    Restart();
    EXPECT_FALSE(QxPreferences::HasKey("name")) << "the first pass was not committed either";
    // An assertion that stops the test, because the lines below index the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].fatal);
    EXPECT_EQ(logged[0].module, "Utils");
    // The logged exception has to name the offending key, so that the log tells which entry
    // stopped the migration.
    EXPECT_NE(corvane::testing::WhatOf(logged[0].exception).find("level"), std::string::npos);
}

// --- the bridge ------------------------------------------------------------------------------

using QxFramework::QxJavaException;
using QxFramework::QxJavaObject;
using QxFramework::QxJavaValue;
using QxFramework::QxNativeBridge;
using QxFramework::QxThreadException;

// Adds a running engine to the preference fixture. The bridge's thread check needs one: with no
// engine, no thread counts as the main thread and the calls below would throw.
class QxNativeBridgeTest : public PlatformFixture {
protected:
    engine::Engine engine;
};

using QxNativeBridgeDesktop = QxNativeBridgeTest;

// Device facts set as overrides come back through the Java class and method names the game uses.
// The chain runs from static calls, through objects returned by them, to a field read on the last
// object.
TEST_F(QxNativeBridgeDesktop, AnswersTheGamesJavaCallsFromTheDeviceFacts) {
    engine::DeviceFacts facts;
    // The two country codes differ in letter case on purpose: "FR" and "us" must come back
    // unchanged.
    facts.simCountryCode = "FR";
    facts.settingsCountryCode = "us";
    facts.storeCountryCode = "";
    facts.fontScale = 1.3f;
    facts.versionCode = 42;
    engine::DeviceInfo::SetOverrides(facts);
    const std::string systemInfo = "com.qxframework.nativebridge.SystemInfo";

    // Reads a static field of the player class and wraps its value as an object, which later calls
    // pass as an argument.
    QxJavaObject activity =
        QxNativeBridge::BuildAndroidJavaObject(QxNativeBridge::PlayerClassName, "currentActivity");
    ASSERT_FALSE(activity.IsNull());
    EXPECT_EQ(
        QxNativeBridge::CallAndroidJavaStaticFunc<std::string>(systemInfo, "getSimCountryCode", {activity}),
        "FR");
    EXPECT_EQ(QxNativeBridge::CallAndroidJavaStaticFunc<std::string>(systemInfo, "getSettingCountryCode"),
              "us");
    // An empty store code is a valid answer and comes back as an empty string, not as an error.
    EXPECT_EQ(QxNativeBridge::CallAndroidJavaStaticFunc<std::string>(systemInfo, "getStoreCountryCode"), "");
    EXPECT_EQ(QxNativeBridge::CallAndroidJavaStaticFunc<float>(systemInfo, "getFontScale", {activity}), 1.3f);
    EXPECT_EQ(QxNativeBridge::CallAndroidJavaStaticFunc<std::int32_t>(
                  "com.qxframework.nativebridge.AndroidUtils", "GetAndroidVersion"),
              0);

    // The version code, the way the game reads it.
    auto context = QxNativeBridge::CallAndroidJavaStaticFunc<QxJavaObject>("com.qxlib.base.BaseApplication",
                                                                           "getContext");
    auto manager = context.Call<QxJavaObject>("getPackageManager");
    auto name = context.Call<std::string>("getPackageName");
    EXPECT_EQ(name, engine::DeviceInfo::kPackageName);
    auto info = manager.Call<QxJavaObject>("getPackageInfo", {name, std::int32_t(0)});
    EXPECT_EQ(info.Get<std::int32_t>("versionCode"), 42);
    // The three-part call does two steps at once: it reads the static field and then calls the
    // method on the object found there. The activity and the context must agree on the package
    // name.
    EXPECT_EQ(QxNativeBridge::CallAndroidJavaFunc<std::string>(QxNativeBridge::PlayerClassName,
                                                               "currentActivity", "getPackageName"),
              name);
    // Package information exists for the game's own package name; another name raises a Java
    // exception instead of returning a null object.
    EXPECT_THROW(manager.Call<QxJavaObject>("getPackageInfo", {std::string("other.app"), std::int32_t(0)}),
                 QxJavaException);

    // Foreground facts follow the lifecycle source.
    const std::string app = "com.qxlib.base.BaseApplication";
    EXPECT_TRUE(QxNativeBridge::CallAndroidJavaStaticFunc<bool>(app, "isOnForeground"));
    // The bindings ask the lifecycle at the time of the call, so one Pause() changes the answers
    // without registering anything again.
    engine::Lifecycle::Pause();
    EXPECT_FALSE(QxNativeBridge::CallAndroidJavaStaticFunc<bool>(app, "isOnForeground"));
    EXPECT_FALSE(QxNativeBridge::CallAndroidJavaStaticFunc<bool>(app, "isMainActivityShowing"));
}

TEST_F(QxNativeBridgeDesktop, MissingBindingsAndWrongResultTypesFailAsJavaWould) {
    const std::string systemInfo = "com.qxframework.nativebridge.SystemInfo";
    // The method, field and type cases use a class that exists, so the lookup gets past the class
    // and fails at the intended point. getFontScale yields a float, and asking for a bool must be
    // refused instead of converted.
    const struct {
        const char* what;
        std::function<void()> call;
        // A fragment looked for anywhere in the exception text, so the rest of the wording may
        // change.
        const char* error;
    } cases[] = {
        {"class", [] { QxNativeBridge::BuildAndroidJavaClass("com.example.Missing"); },
         "ClassNotFoundException"},
        {"method", [&] { QxNativeBridge::CallAndroidJavaStaticFunc(systemInfo, "getNothing"); },
         "NoSuchMethodError"},
        {"field", [&] { QxNativeBridge::BuildAndroidJavaObject(systemInfo, "nothing"); }, "NoSuchFieldError"},
        {"type", [&] { QxNativeBridge::CallAndroidJavaStaticFunc<bool>(systemInfo, "getFontScale"); },
         "ClassCastException"},
        {"null", [] { QxJavaObject().Call("getPackageName"); }, "NullPointerException"},
    };
    for (auto& c : cases) {
        try {
            c.call();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const QxJavaException& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_EQ(QxNativeBridge::BuildAndroidJavaClass(systemInfo).Name(), systemInfo);
}

TEST_F(QxNativeBridgeDesktop, RegisteredBindingsAnswerAndResetRestoresTheDesktopTable) {
    // Registering a function is enough to make its class known. The binding returns its first
    // argument, or an empty value when it gets none.
    QxNativeBridge::RegisterStaticFunc("com.example.Echo", "echo", [](const QxFramework::QxJavaArgs& args) {
        return args.empty() ? QxJavaValue() : args[0];
    });
    EXPECT_EQ(QxNativeBridge::CallAndroidJavaStaticFunc<std::string>("com.example.Echo", "echo",
                                                                     {std::string("hi")}),
              "hi");
    // An empty value asked for as an object gives a null object; the failure comes later, when
    // something is called on it.
    EXPECT_TRUE(QxNativeBridge::CallAndroidJavaStaticFunc<QxJavaObject>("com.example.Echo", "echo").IsNull());
    QxNativeBridge::ResetForTests();
    EXPECT_THROW(QxNativeBridge::BuildAndroidJavaClass("com.example.Echo"), QxJavaException);
    EXPECT_NO_THROW(QxNativeBridge::BuildAndroidJavaClass("com.qxlib.base.BaseApplication"));
}

using QxNativeBridgeThreadGuard = QxNativeBridgeTest;

// Runs the bridge's operations on a worker thread and checks both the error text and that no
// binding ran. The closing call on the main thread shows that the same bindings do work.
TEST_F(QxNativeBridgeThreadGuard, EveryOperationRefusesOtherThreadsAndCallsNothing) {
    // A plain int is enough: each worker is joined before the count is read.
    int called = 0;
    const std::string cls = "com.example.Counted";
    QxNativeBridge::RegisterStaticFunc(cls, "count", [&](const QxFramework::QxJavaArgs&) {
        ++called;
        return QxJavaValue(true);
    });
    QxNativeBridge::RegisterStaticField(cls, "instance", [&] {
        ++called;
        return QxJavaValue(QxJavaObject(cls));
    });
    QxNativeBridge::RegisterFunc(cls, "count", [&](const QxJavaObject&, const QxFramework::QxJavaArgs&) {
        ++called;
        return QxJavaValue(true);
    });
    // The expected name is built from the parts given to the call: class, class::field,
    // class::method or class::field::method. Calling a method on an object directly reports the
    // same operation as the static helper, but with just class and method in the name.
    const struct {
        const char* operation;
        std::function<void()> call;
        std::string name;
    } cases[] = {
        {"BuildAndroidJavaClass", [&] { QxNativeBridge::BuildAndroidJavaClass(cls); }, cls},
        {"BuildAndroidJavaObject", [&] { QxNativeBridge::BuildAndroidJavaObject(cls, "instance"); },
         cls + "::instance"},
        {"CallAndroidJavaStaticFunc", [&] { QxNativeBridge::CallAndroidJavaStaticFunc(cls, "count"); },
         cls + "::count"},
        {"CallAndroidJavaStaticFunc", [&] { QxNativeBridge::CallAndroidJavaStaticFunc<bool>(cls, "count"); },
         cls + "::count"},
        {"CallAndroidJavaFunc", [&] { QxNativeBridge::CallAndroidJavaFunc(cls, "instance", "count"); },
         cls + "::instance::count"},
        {"CallAndroidJavaFunc", [&] { QxNativeBridge::CallAndroidJavaFunc<bool>(cls, "instance", "count"); },
         cls + "::instance::count"},
        {"CallAndroidJavaFunc", [&] { QxJavaObject(cls).Call<bool>("count"); }, cls + "::count"},
    };
    for (auto& c : cases) {
        std::string error;
        // The thread is joined within the statement, so the captured locals outlive it and `error`
        // can be read afterwards. An exception of another type would leave the thread function and
        // end the whole program.
        std::thread([&] {
            try {
                c.call();
            } catch (const QxThreadException& e) {
                error = e.what();
            }
        }).join();
        // A search from the back limited to position 0 tests for a prefix. The space after the
        // name matters: without it "com.example.Counted" would also accept
        // "com.example.Counted::count".
        EXPECT_EQ(error.rfind("[线程错误] " + std::string(c.operation) + " Name = " + c.name + " ", 0), 0u)
            << error;
        EXPECT_NE(error.find("main thread"), std::string::npos) << error;
    }
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(QxNativeBridge::CallAndroidJavaFunc<bool>(cls, "instance", "count"));
    EXPECT_EQ(called, 2) << "on the main thread the field and the method run";
}

TEST(QxNativeBridgeNoEngine, WithNoEngineRunningNoThreadIsTheMainThread) {
    // An engine left running by an earlier test would make this thread the main thread and take
    // away the point of the check.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_THROW(QxNativeBridge::BuildAndroidJavaClass("com.qxlib.base.BaseApplication"), QxThreadException);
}

}  // namespace

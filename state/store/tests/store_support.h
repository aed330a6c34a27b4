/*
 * Gives each test an attribute store that runs in a temporary folder with a fixed clock. The
 * constructor of StoreTest prepares the paths, clock and log recorder, and a test then calls
 * Start, which makes the store with TestActions as its actions. Tests change the tree through
 * those actions or through Root(), and read the outcome from the tree, the write count and the
 * recorded log lines. Much of the state is process-wide, so the destructor resets it for the next
 * test.
 */
#pragma once
// The attribute store in tests: a data folder of its own, a fixed clock, a recorder of the
// error log, and a small action table that only the tests register.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/file_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/durnel_loop_thread.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace storetest {

namespace fs = std::filesystem;
using Corvane::ServerData::Attributes::RootAttr;
using corvane::testing::ReadFile;
using corvane::testing::WriteFile;
using Infrastructure::Durnel::Attr::AttrValue;

// Returns the live tree itself, so the store has to be started first. A test that wants a snapshot
// must copy the result into a RootAttr.
inline RootAttr& Root() {
    return *Corvane::ServerData::Durnel::RootAttr();
}

// Actions over a few leaves, maps and lists, to drive the store before the game's own exist.
class TestActions : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    // Registers each action under a name, with optional defaults for its last arguments. The
    // setters get the section and the field name along with the value.
    void Init() override {
        namespace Attr = Infrastructure::Durnel::Attr;
        // One step at a time, so that a raise by more than one merges several changes.
        Register("raise_level",
                 [](std::int32_t by) {
                     auto& level = *Root().mutable_level();
                     // A count of zero or less changes nothing.
                     for (std::int32_t i = 0; i < by; ++i)
                         Attr::SetLeaf(level, "current_level", level.current_level() + 1);
                 },
                 {Logic::Object(1)});
        Register("set_level",
                 [](std::int32_t to) { Attr::SetLeaf(*Root().mutable_level(), "current_level", to); });
        Register("set_life",
                 [](std::int32_t to) { Attr::SetLeaf(*Root().mutable_life(), "current_life", to); });
        Register("set_group", [](std::int32_t to) { Attr::SetLeaf(*Root().mutable_usergroup(), "tag", to); });
        // Coins are the entry 100 of the asset map, not the legacy coin count in the currency
        // section.
        Register("set_coins", [](std::int32_t count) {
            auto& asset = *Root().mutable_asset();
            Attr::SetEntry(asset, "current_assets", *asset.mutable_current_assets(), 100, count);
        });
        // The two defaults belong to b and c, so calling it with 5 alone gives "5/7/x". It shows
        // how arguments of different types arrive and how a result is returned.
        Register("echo",
                 [](std::int32_t a, std::int64_t b, std::string c) -> std::string {
                     return std::to_string(a) + "/" + std::to_string(b) + "/" + c;
                 },
                 {Logic::Object(std::int64_t{7}), Logic::Object("x")});
        // Changes a bit of everything, then fails.
        Register("change_all_then_throw", [] {
            auto& level = *Root().mutable_level();
            // The same leaf changes twice, so its value before the action is two lower than the
            // one present at the throw.
            Attr::SetLeaf(level, "current_level", level.current_level() + 1);
            Attr::SetLeaf(level, "current_level", level.current_level() + 1);
            auto& asset = *Root().mutable_asset();
            Attr::SetEntry(asset, "current_assets", *asset.mutable_current_assets(), 100, 999);
            Attr::SetEntry(asset, "current_assets", *asset.mutable_current_assets(), 501, 3);
            Attr::EraseEntry(asset, "end_timestamps", *asset.mutable_end_timestamps(), 300);
            auto& iap = *Root().mutable_iap();
            Corvane::ServerData::Attributes::iap_buy_record record;
            record.set_productid("new");
            Attr::AddItem(iap, "iap_buy_records", *iap.mutable_iap_buy_records(), record);
            // The new record was added at the end, so index 0 is an older record if there was one,
            // and otherwise the record just added.
            Attr::RemoveItem(iap, "iap_buy_records", *iap.mutable_iap_buy_records(), 0);
            auto& kv = *Root().mutable_kvpairs();
            Attr::SetEntry(kv, "bytes", *kv.mutable_bytes(), std::string("module"),
                           std::string("\x01\x02", 2));
            throw std::runtime_error("boom");
        });
    }
};

// 2026-03-10 12:00:00 UTC, where the tests' clock starts; local time is UTC unless a test says.
inline constexpr std::int64_t kNoon = 1773144000000;

// The store is not started here, so a test can first install tables or adjust the config.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        engine::Lifecycle::ResetForTests();
        // The data path points to the temporary folder before FileUtils is reset and before the
        // save file path is asked for.
        engine::AppPaths::SetDataPath(dir);
        QxFramework::FileUtils::ResetForTests();
        QxFramework::DateTimeUtils::SetUtcNowForTests(kNoon);
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        AddRecorder();
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        path = Corvane::ServerData::Durnel::SaveFilePath();
    }
    ~StoreTest() override {
        // The singletons go while the members still exist: the log recorder holds a plain pointer
        // to lines.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Infrastructure::Durnel::Attr::RangeHelper::SetGameIntValueSource({});
        QxFramework::DateTimeUtils::ResetClockForTests();
        engine::Lifecycle::ResetForTests();
        engine::AppPaths::SetDataPath({});
        QxFramework::FileUtils::ResetForTests();
    }

    // Resetting the singletons discards the log manager along with its recorder, so this must be
    // called again after each reset.
    void AddRecorder() {
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }

    // Returned by value, so a test can change a field, such as the load hook, and pass the result
    // to Start.
    Infrastructure::Durnel::Config MakeConfig() const {
        Infrastructure::Durnel::Config config;
        config.PersistentFilePath = path;
        config.RootAttrType = Corvane::ServerData::Durnel::RootAttrType();
        config.ActionCollectionType = [] { return std::make_unique<TestActions>(); };
        return config;
    }

    void Start() { Start(MakeConfig()); }
    void Start(Infrastructure::Durnel::Config config) {
        // An earlier store is destroyed by this assignment, before the new one is initialised.
        store = std::make_unique<Corvane::ServerData::Durnel>();
        store->Init(std::move(config), nullptr);
    }
    // As a new process would: every manager made anew, then the store started again.
    void Restart() {
        // The path and the recorded lines are kept, so the new store uses the same save file and
        // Fatal still finds messages from before the restart.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);  // the old save object goes at the end of a frame
        AddRecorder();
        Start();
    }

    // Looked up on every call, because a restart makes a new save object and a kept reference
    // would dangle.
    Infrastructure::Durnel::DurnelSaveBase& Saver() {
        return *Infrastructure::Durnel::DurnelLoopThread::Instance().Strategy();
    }
    // Tests compare this count before and after a step, since starting the store may already have
    // written.
    int Writes() { return Saver().Handler().WriteToFileCount(); }
    // Enough frames for at least one fixed step.
    void Step() { engine.RunFrames(2); }

    // Returns the matching fatal messages, oldest first. An empty text matches all of them.
    std::vector<std::string> Fatal(const std::string& containing) const {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.fatal && line.msg.find(containing) != std::string::npos) found.push_back(line.msg);
        return found;
    }

    // dir is initialised from temp and must follow it. Members are destroyed in reverse, so the
    // store goes first and the temporary folder last.
    corvane::testing::TempDir temp{"durnel"};
    const fs::path dir = temp.Path();
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::vector<corvane::testing::LoggedLine> lines;
    std::string path;
    std::unique_ptr<Corvane::ServerData::Durnel> store;
};

}  // namespace storetest

/*
 * Launches the whole Zur module group on a test boot and checks which objects appear, what is
 * logged and which handlers get race events. SetUp writes a local catalog with a small race
 * statistics view and the packaged bot and report views, and leaves the card module out so that
 * its failure can be seen. Events emitted on the boot reach the race script through the launch
 * module's handlers. The rest covers a host script opened on its own and the rule that decides
 * whether a race was won.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "activities/i_activity_race_stats_logic_script.h"
#include "activities/pvp/bot_data_logic.h"
#include "activities/report/zur_activity_reporter.h"
#include "core/component/router.h"
#include "core/log/log_manager.h"
#include "core/logic/fields.h"
#include "core/logic/value.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/exception_text.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/app/launch/zur_component_type.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/app/zur_service.h"
#include "modules/host/launch/zur_activity_race_stats_launch_module.h"
#include "modules/host/launch/zur_module_launch_types.h"
#include "modules/host/tile_durnel.h"
#include "modules/host/zur_tile_logic_script.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using Corvane::Launch::Modules::ZurActivityRaceStatsLaunchModule;

// A packaged module asset's text.
std::string ReadContent(const std::string& path) {
    // Reading through stream iterators keeps the text as it is, with its line breaks; a file that
    // cannot be opened gives an empty string.
    std::ifstream in(engine::AppPaths::ContentPath() / "Catalog" / path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
using Logic::Dictionary;
using Logic::Object;

// Lines written by the race script in the order in which it was called.
struct RaceCalls {
    std::vector<std::string> calls;
};
// Shared through a function because the script is created from a view, so a test has no chance to
// hand it a recorder. SetUp clears the list for each test.
RaceCalls& Races() {
    static RaceCalls races;
    return races;
}

// The race statistics module's script: adds the attribute-store component it is handed, as the
// module does, and records what its race-change observer is told.
class RaceStatsScript : public engine::Behaviour,
                        public Corvane::Activities::IActivityRaceStatsLogicScript,
                        public Corvane::Activities::IActivityRaceChangeObserver {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object data) override {
        // The launch data holds a component type rather than a component. The script calls its add
        // function on its own object, so the new component lives and dies with the module.
        if (const auto* type = Logic::Value::Get(data, "tile_durnel_type").As<Zur::ZurComponentType>())
            durnel = type->add(*GetGameObject());
        co_return;
    }
    // The script is its own observer, so it must stay alive for as long as events are passed to
    // it.
    IActivityRaceChangeObserver* RaceChangeObserver() override { return this; }
    Corvane::Activities::IDataQueryService* GetStatsService() override { return nullptr; }
    void OnLoopStart(std::int32_t id) override { Races().calls.push_back("loop " + std::to_string(id)); }
    void OnRaceStart(std::int32_t id) override { Races().calls.push_back("start " + std::to_string(id)); }
    void OnRaceEnd(std::int32_t id, bool win) override {
        Races().calls.push_back("end " + std::to_string(id) + (win ? " win" : " loss"));
    }
    // Not owned: the game object owns the component. It stays null when the launch data has no
    // such type.
    engine::Component* durnel = nullptr;
};

class ZurModuleLaunchTest : public viewstest::ViewsTest {
protected:
    // Resets the shared state first, then lets the base fixture build its boot, and only then
    // registers components and loads the catalog, which needs that boot to run.
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        Races().calls.clear();
        viewstest::ViewsTest::SetUp();
        // The name must match the type written in the view text below, since that is how the view
        // finds the class to create.
        engine::view::ComponentRegistry::Register<RaceStatsScript>("RaceStatsScript", {});
        ZurActivityBot::RegisterBotComponents();
        ZurActivityReport::ZurActivityReporter::Register();
        namespace fs = std::filesystem;
        const fs::path modules = temp.Path() / "modules";
        fs::create_directories(modules);
        // Each entry has the asset path its module asks for. The race view is written here with
        // only the test script in it, while the other two use their packaged text, so their real
        // component set is created.
        const std::string catalog = corvane::testing::ContentServer::WriteLocalCatalog(
            modules, "modules",
            {{ZurActivityRaceStatsLaunchModule::AssetPath, engine::catalog::AssetType::View,
              R"({"format": 1, "root": {"name": "ActivityRaceStats", "components": [{"type": "RaceStatsScript"}]}})",
              ""},
             {ZurActivityBot::BotDataLogic::AssetPath, engine::catalog::AssetType::View,
              ReadContent(ZurActivityBot::BotDataLogic::AssetPath), ""},
             {ZurActivityReport::ZurActivityReporter::AssetPath, engine::catalog::AssetType::View,
              ReadContent(ZurActivityReport::ZurActivityReporter::AssetPath), ""}});
        bool loaded = false;
        // Loading finishes through the callback during later frames, hence the flag and the
        // pumping; a failed load is reported there with its message.
        boot->Post(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
            catalog, "", [&loaded](std::exception_ptr error, engine::catalog::LocatorPtr) {
                EXPECT_EQ(error, nullptr) << engine::ExceptionMessage(error);
                loaded = true;
            }));
        ASSERT_TRUE(Pump([&] { return loaded; }));
    }
    // The modules go first, with a frame to finish their destruction, while the base fixture they
    // depend on is still up. The shared state is reset last.
    void TearDown() override {
        engine::Object::Destroy(Zur::ZurHelper::GetParent());
        Frame();
        viewstest::ViewsTest::TearDown();
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // Runs a routine on the boot and pumps until it has ended; false means that it did not end in
    // time.
    bool RunToEnd(engine::Routine routine) {
        auto done = std::make_shared<bool>(false);
        // The routine and the flag are passed as parameters, not captured: parameters are kept in
        // the coroutine's own frame, while captures would be lost with this temporary lambda. The
        // shared flag also stays valid if the pumping gives up first.
        boot->Post([](engine::Routine r, std::shared_ptr<bool> d) -> engine::Routine {
            co_yield std::move(r);
            *d = true;
        }(std::move(routine), done));
        return Pump([&] { return *done; });
    }
    // Lists the modules by name in child order and skips those marked for destruction, so that a
    // relaunch is not seen with old and new modules side by side.
    std::vector<std::string> Children() {
        std::vector<std::string> names;
        engine::GameObject* parent = Zur::ZurHelper::GetParent();
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (!parent->Child(i)->DestroyPending()) names.push_back(parent->Child(i)->Name());
        return names;
    }
    void EmitRace(const std::string& name, Dictionary data) {
        boot->Emit(boot->NewContext("test"), name, Object(std::move(data)));
    }
    // Counts only fatal lines of level P0 that contain the text, so the same message logged at
    // another level does not count.
    int Fatal(const std::string& msg) {
        int n = 0;
        for (const auto& line : logged)
            if (line.fatal && line.msg.find(msg) != std::string::npos && line.level == "P0") ++n;
        return n;
    }

    // Filled by the recorder, which writes to it through a pointer.
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(ZurModuleLaunchTest, LaunchOpensTheGroupsAndRelaunchingRebuildsThemWithEachHandlerOnce) {
    Zur::ZurLaunchModule module({}, Corvane::Launch::Modules::ZurModuleLaunchTypes());
    int finished = 0;
    ASSERT_TRUE(
        RunToEnd(module.DoLaunchCoroutine([&finished](Basic::Launch::ILaunchModule&, auto) { ++finished; })));
    // One module failing to open must not fail the launch: it is logged, and the group still
    // reports success once.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(module.State(), Basic::Launch::LaunchState::Success)
        << "a module that fails to open is left out";
    // The five launch children, then the modules opened under the parent (the packaged bot data
    // and report modules among them).
    const std::vector<std::string> groups{"ZurActivityRaceStatsLaunchModule",
                                          "ZurActivityLauncher",
                                          "ZurCardLaunchModule",
                                          "ZurBotLaunchModule",
                                          "ZurActivityReportLaunchModule",
                                          "ActivityRaceStats",
                                          "ZurBot",
                                          "ZurActivityReport"};
    EXPECT_EQ(Children(), groups);
    // The card launch child exists in the list above, but no opened card module follows it. This
    // one error is what separates a launch child from an opened module.
    EXPECT_EQ(Fatal("Launch ZurCard Failed"), 1) << "the card module has no asset here";
    EXPECT_EQ(Fatal("Launch ZurActivityRaceStats Failed"), 0);
    EXPECT_EQ(Fatal("Launch ZurBot Failed") + Fatal("Launch ZurActivityReport Failed"), 0);
    EXPECT_NE(Zur::ZurHelper::GetZurLogic<ZurActivityReport::ZurActivityReporter>(), nullptr);
    EXPECT_NE(Zur::IZurService::Get<ZurActivityBot::BotService>(), nullptr) << "the bot service is reachable";
    auto* script = Zur::ZurHelper::GetZurLogic<RaceStatsScript>();
    ASSERT_NE(script, nullptr);
    // The cast proves that the launch handed over the host's own component class and not just some
    // component.
    EXPECT_NE(dynamic_cast<Corvane::Launch::Modules::Zur::TileDurnel*>(script->durnel), nullptr)
        << "the module adds the handed attribute-store component";

    EmitRace("EventActivityRaceStart", {{"activityId", Object(4)}});
    EXPECT_EQ(Races().calls, (std::vector<std::string>{"start 4"}));

    // Rebuilds the group from scratch. The children must come back in the same names and order,
    // without doubles from the first launch.
    ASSERT_TRUE(RunToEnd(Zur::ZurLaunchModule::ReLaunchZur()));
    Frame();
    EXPECT_EQ(Children(), groups);
    // The old pointer is only compared here; its object has been destroyed and must not be used.
    EXPECT_NE(Zur::ZurHelper::GetZurLogic<RaceStatsScript>(), script) << "a new module";
    Races().calls.clear();
    EmitRace("EventActivityLoopStart", {{"activityId", Object(4)}});
    EmitRace("EventActivityRaceEnd", {{"activityId", Object(4)}, {"rank", Object(1)}});
    // A handler left from the first launch would add a second line for each event. Rank 1 with no
    // isWin field counts as a win.
    EXPECT_EQ(Races().calls, (std::vector<std::string>{"loop 4", "end 4 win"})) << "each handler once";

    // Gone with its module parent, the handlers are gone too.
    engine::Object::Destroy(Zur::ZurHelper::GetParent());
    Frame();
    Races().calls.clear();
    EmitRace("EventActivityRaceStart", {{"activityId", Object(4)}});
    EXPECT_TRUE(Races().calls.empty());
}

// Receives the launch data of the host script test; it sits on the same object as the script.
class HostConfig : public engine::Component {
public:
    std::int32_t level = 0;
};
// Ties the data key "level" to the member, which lets the script base fill the component from a
// dictionary without code of its own.
LOGIC_FIELDS(HostConfig, {"level", &HostConfig::level});
LOGIC_REGISTER(HostConfig);

// Keeps the context it is opened with, so the test can look at it after the routine has ended.
class HostScript : public ZurTile::ZurLogicScript<HostConfig> {
public:
    std::shared_ptr<ArtCore::IArtOpenContext> opened;
    engine::Routine OnOpen(std::shared_ptr<ArtCore::IArtOpenContext> ctx) override {
        opened = std::move(ctx);
        co_return;
    }
};

// Covers two things the script base does before OnOpen's work counts: it copies the launch data
// into the config component and wraps the logic context in a view open context.
TEST_F(ZurModuleLaunchTest, AHostScriptIsFilledAndOpenedInAViewOpenContext) {
    auto* object = engine::GameObject::Create("HostModule");
    auto* config = object->AddComponent<HostConfig>();
    auto* script = object->AddComponent<HostScript>();
    // Open gets a plain logic context and a dictionary; the 12 in it must arrive in the component.
    ASSERT_TRUE(RunToEnd(
        script->Open(std::make_shared<Zur::ZurLogicContext>(), Object(Dictionary{{"level", Object(12)}}))));
    EXPECT_EQ(config->level, 12);
    ASSERT_NE(script->opened, nullptr);
    EXPECT_EQ(script->opened->Name(), "ZurLogicScript.Open");
    // The wrapped context still leads back to a logic context, so a script can reach it from
    // OnOpen.
    EXPECT_NE(script->opened->ZurContext(), nullptr);
}

// A race-end event with the server config rows in force when it arrives, and the outcome expected
// from both.
struct RaceEndCase {
    std::string name;
    std::string gameValues;
    Dictionary data;
    bool win;
};

class RaceEndTest : public ZurModuleLaunchTest, public ::testing::WithParamInterface<RaceEndCase> {};

TEST_P(RaceEndTest, DecidesTheOutcome) {
    const RaceEndCase& c = GetParam();
    auto tables = Corvane::Config::CsvTableSource::Install();
    // Three heading rows stand before the data, and the case adds its rows after them; with an
    // empty text the table has no values at all.
    tables->SetTableText("config_server_game", "Key,Value\n-,-\n-,-\n" + c.gameValues);
    EXPECT_EQ(ZurActivityRaceStatsLaunchModule::IsWin(Object(c.data)), c.win);
}

// Without a configured row only rank 1 wins. The row key starts with the activity id, and the
// first number of its value is the threshold: with 3, rank 2 in activity 7 wins. A row for
// activity 8 has no effect on activity 7, so rank 2 loses again. An explicit isWin of false
// overrules even rank 1.
INSTANTIATE_TEST_SUITE_P(
    Races, RaceEndTest,
    ::testing::Values(
        RaceEndCase{"SecondWithoutConfigLoses", "", {{"activityId", Object(7)}, {"rank", Object(2)}}, false},
        RaceEndCase{"FirstWithoutConfigWins", "", {{"activityId", Object(7)}, {"rank", Object(1)}}, true},
        RaceEndCase{"SecondWithThresholdThreeWins",
                    "7_difficulty_regulate,3|1|1\n",
                    {{"activityId", Object(7)}, {"rank", Object(2)}},
                    true},
        RaceEndCase{"ThresholdOfAnotherActivityCountsNot",
                    "8_difficulty_regulate,3|1|1\n",
                    {{"activityId", Object(7)}, {"rank", Object(2)}},
                    false},
        RaceEndCase{"IsWinFalseWinsOverRank",
                    "",
                    {{"activityId", Object(7)}, {"rank", Object(1)}, {"isWin", Object(false)}},
                    false}),
    [](const ::testing::TestParamInfo<RaceEndCase>& info) { return info.param.name; });

}  // namespace

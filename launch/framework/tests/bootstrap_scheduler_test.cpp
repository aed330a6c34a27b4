/*
 * Tests the parts of the launch without any catalog: placeholder replacement, the remote address,
 * version parsing and, above all, the scheduler behind Bootstrap::Exec. The scheduler tests build
 * their systems directly under `entry`, in an order that matters, and let Exec() run the routine
 * to its end and collect the errors. The systems write "start" and "end" lines with the frame
 * number to the shared Trace(), from which the tests read who ran, in which order and in which
 * pass. That state is shared by the process, so it is reset around each test and between the cases
 * of a table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/framework/bootstrap/app_version.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/bootstrap/bootstrap_snap_system.h"
#include "launch/framework/bootstrap/environment.h"
#include "launch/framework/tests/bootstrap_support.h"
#include "testing/log_capture.h"

namespace {

using bootstraptest::RecordingSystem;
using bootstraptest::Trace;
using Corvane::Assets::AppVersion;
using Corvane::Assets::Bootstrap;
using Corvane::Assets::BootstrapSnapSystem;
using Corvane::Assets::Environment;
using Corvane::Assets::ErrorMessage;

TEST(BootstrapEnvironmentTest, ParseTextReplacesKnownKeysOnly) {
    Environment environment{{"baseURL", "https://cdn.example"}, {"v", "7"}};
    struct Case {
        std::string text;
        std::string expected;
    };
    // A key that is not in the environment leaves its text and braces untouched while later ones
    // are still replaced: "{missing}/{v}" becomes "{missing}/7". Matching starts at the first open
    // brace, so in "{a{v}" the inner {v} is never tried on its own.
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"{baseURL}/x", "https://cdn.example/x"},
        {"{baseURL}/{v}/{v}", "https://cdn.example/7/7"},
        {"{missing}/{v}", "{missing}/7"},
        {"{v", "{v"},
        {"{a{v}", "{a{v}"},  // the shortest text between braces is "a{v"
        {"{\n{v}", "{\n7"},  // a key does not cross a line
        {"{}", "{}"},
    };
    for (const Case& c : cases) EXPECT_EQ(environment.ParseText(c.text), c.expected) << c.text;

    Environment empty;
    EXPECT_EQ(empty.ParseText("{baseURL}/release"), "{baseURL}/release");
    // Without entries of their own, platform and package type fall back to these values, and the
    // remote address is built with them.
    EXPECT_EQ(empty.Platform(), "Android");
    EXPECT_EQ(empty.PackageType(), "release");
}

TEST(BootstrapEnvironmentTest, RemoteUrlIsBuiltFromTheEnvironment) {
    engine::Engine engine;
    auto* system = engine::GameObject::Create("snap")->AddComponent<BootstrapSnapSystem>();
    system->snapName = "main";
    system->scriptVersion = "12";
    // With no base address the result is empty rather than a path without a host.
    EXPECT_EQ(system->GetRemoteURL(Environment{}), "");
    system->baseUrl = "{baseURL}";
    // The script version appears twice, as a folder and in the file name, and the placeholder in
    // baseUrl is replaced on the way.
    EXPECT_EQ(system->GetRemoteURL(Environment{{"baseURL", "base"}}),
              "base/release/main/12/Android/catalog_12.json");
    EXPECT_EQ(
        system->GetRemoteURL(Environment{{"baseURL", "b"}, {"packageType", "debug"}, {"platform", "Linux"}}),
        "b/debug/main/12/Linux/catalog_12.json");
}

TEST(BootstrapVersionTest, ParsesTwoToFourNumericParts) {
    // 2147483647 is the largest 32-bit signed value and still parses; one more is refused in the
    // list below instead of wrapping round. Signs, blanks and empty parts are refused too.
    for (const char* good : {"1.2", "1.2.0", "0.0.0.0", "2147483647.1"})
        EXPECT_TRUE(AppVersion::TryParse(good)) << good;
    for (const char* bad : {"", "5", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "1.-2", "1.2 ", "2147483648.0"})
        EXPECT_FALSE(AppVersion::TryParse(bad)) << bad;
    // A part that is absent ranks below a part that is 0, so "1.2" and "1.2.0" are different
    // versions. Parts compare as numbers, not as text, which puts 9 before 10 and makes 02 equal
    // to 2.
    EXPECT_LT(*AppVersion::TryParse("1.2"), *AppVersion::TryParse("1.2.0"));
    EXPECT_LT(*AppVersion::TryParse("1.9"), *AppVersion::TryParse("1.10"));
    EXPECT_EQ(*AppVersion::TryParse("1.02"), *AppVersion::TryParse("1.2"));
}

class BootstrapSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { bootstraptest::ResetAssetLayer(); }
    void TearDown() override { bootstraptest::ResetAssetLayer(); }

    // The order of the calls is the order in which the scheduler meets the systems, and several
    // tests depend on it. Without a parent the system goes under `entry` and so takes part in
    // Exec().
    RecordingSystem* AddSystem(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? parent : entry)->AddComponent<RecordingSystem>();
    }
    // Runs the scheduler over `entry` to its end; the errors it reported.
    std::vector<std::string> Exec() {
        std::vector<std::string> errors;
        auto routine = Bootstrap::Exec(entry, Environment{}, [&errors](std::exception_ptr error) {
            errors.push_back(ErrorMessage(error));
        });
        // Fails the test if the routine does not end, so the list returned belongs to a finished
        // run.
        EXPECT_TRUE(bootstraptest::RunToEnd(engine, std::move(routine)));
        return errors;
    }

    corvane::testing::LogCapture log;
    // Declared before `entry`, whose initialiser already creates an object; members are built in
    // the order they are declared.
    engine::Engine engine;
    engine::GameObject* entry = engine::GameObject::Create("entry");
};

TEST_F(BootstrapSchedulerTest, AnEntryWithoutSystemsEndsAtOnce) {
    bool reported = false;
    auto routine =
        Bootstrap::Exec(entry, Environment{}, [&reported](std::exception_ptr) { reported = true; });
    // The first step already reports the end, so an entry point without systems costs the launch
    // no frame.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_FALSE(reported);
}

TEST_F(BootstrapSchedulerTest, ADependencyListedFirstRunsAlongsideItsDependant) {
    RecordingSystem* a = AddSystem("A");
    a->seconds = 0.1;
    RecordingSystem* b = AddSystem("B");
    // A comes first in the list and has been started by the time B is looked at, and that is
    // enough for B to start in the same pass. B does not wait for A's end: it finishes in frame 0
    // while A is still in its 0.1 s.
    b->dependencies = {a};
    EXPECT_TRUE(Exec().empty());
    ASSERT_EQ(Trace().size(), 4u);
    EXPECT_EQ(Trace()[0], "start A@0");
    EXPECT_EQ(Trace()[1], "start B@0");
    EXPECT_EQ(Trace()[2], "end B@0");
    EXPECT_EQ(Trace()[3].rfind("end A@", 0), 0u);
    EXPECT_NE(Trace()[3], "end A@0");
}

TEST_F(BootstrapSchedulerTest, ADependencyListedLaterMakesTheDependantWaitForTheNextPass) {
    RecordingSystem* b = AddSystem("B");
    RecordingSystem* a = AddSystem("A");
    a->seconds = 0.1;  // six frames of real time at 60 frames a second
    // The same dependency as in the test before, with the list turned round: B is looked at while
    // A has not started, so B is left for the next pass, which begins when A has ended.
    b->dependencies = {a};
    EXPECT_TRUE(Exec().empty());
    ASSERT_EQ(Trace().size(), 4u);
    EXPECT_EQ(Trace()[0], "start A@0");
    const std::string endA = Trace()[1];
    ASSERT_EQ(endA.rfind("end A@", 0), 0u);
    // Skips the six characters of "end A@"; the eight of "start B@" are skipped in the same way
    // below.
    const int endedAt = std::stoi(endA.substr(6));
    EXPECT_GE(endedAt, 6) << "the real-time wait of A must be honoured while systems run side by side";
    // B starts only after A's routine has ended: in a later frame.
    EXPECT_EQ(Trace()[2].rfind("start B@", 0), 0u);
    // Means "not before": if A ended at frame 6, a start at 6 or later passes.
    EXPECT_GT(std::stoi(Trace()[2].substr(8)), endedAt - 1);
}

TEST_F(BootstrapSchedulerTest, DependenciesThatCanNeverBeMetAreReported) {
    // A cycle, and a dependency on a system outside the entry point.
    RecordingSystem* a = AddSystem("A");
    RecordingSystem* b = AddSystem("B");
    a->dependencies = {b};
    b->dependencies = {a};
    // Neither system can go first, so a pass finds nothing to start; this is reported once instead
    // of waiting for ever.
    EXPECT_EQ(Exec(), std::vector<std::string>{"BootstrapSystem dependency error"});
    EXPECT_TRUE(Trace().empty());

    bootstraptest::Trace().clear();
    a->dependencies.clear();
    // This system hangs under another object, so Exec over `entry` never runs it and B's
    // dependency stays open. A has none left and runs before the error is reported.
    b->dependencies = {AddSystem("Outside", engine::GameObject::Create("elsewhere"))};
    EXPECT_EQ(Exec(), std::vector<std::string>{"BootstrapSystem dependency error"});
    ASSERT_EQ(Trace().size(), 2u) << "the system whose dependencies were met has run";
    EXPECT_EQ(Trace()[0].rfind("start A@", 0), 0u);
}

TEST_F(BootstrapSchedulerTest, AFailingSystemStopsTheLaterPasses) {
    RecordingSystem* later = AddSystem("Later");
    RecordingSystem* failing = AddSystem("Failing");
    RecordingSystem* sibling = AddSystem("Sibling");
    failing->fail = true;
    failing->seconds = 0.05;
    // Later is listed first, so it cannot join the pass of the system it depends on, and the
    // failure arrives before its turn.
    later->dependencies = {failing};
    EXPECT_EQ(Exec(), std::vector<std::string>{"Failing failed"});
    // The sibling of the same pass still ran to its end; the next pass never started.
    ASSERT_EQ(Trace().size(), 4u);
    // Four lines are the start and end of Failing and Sibling; none may name Later.
    for (const std::string& line : Trace()) EXPECT_EQ(line.find("Later"), std::string::npos) << line;
    (void)sibling;
}

TEST_F(BootstrapSchedulerTest, AnExceptionFromASystemFailsItWithoutEndingTheOthers) {
    RecordingSystem* thrower = AddSystem("Thrower");
    thrower->raise = true;
    RecordingSystem* slow = AddSystem("Slow");
    slow->seconds = 0.05;
    // The exception's own text becomes the reported error, in the same way as a failure the system
    // reports itself.
    EXPECT_EQ(Exec(), std::vector<std::string>{"Thrower threw"});
    ASSERT_EQ(Trace().size(), 4u);
    // Slow waits 0.05 s, about three frames, so its end being the last line shows that it was kept
    // running after the other had thrown.
    EXPECT_EQ(Trace()[3].rfind("end Slow@", 0), 0u);
}

// One row of the version table. An empty `min` or `max` sets no limit on that side, and `runs`
// tells whether the gated system is expected to run.
struct GateCase {
    const char* app;
    const char* min;
    const char* max;
    bool runs;
};

TEST_F(BootstrapSchedulerTest, VersionGatesDeactivateTheSystemAndCountAsEnded) {
    // Both limits are inclusive, as the row with "1.2.0" three times shows. A limit that is no
    // version, such as "5" or "abc", shuts the system out, while an app version that is none
    // switches the check off.
    const GateCase cases[] = {
        {"1.2.0", "1.2", "", true},   // the app version is greater
        {"1.2.0", "", "1.2", false},  // ... so a maximum of "1.2" gates it
        {"1.2", "1.2.0", "", false},       {"1.2", "", "1.2.0", true},
        {"1.2.0", "5", "", false},  // one part is no version: always gated
        {"1.2.0", "", "5", false},         {"1.2.0", "1.1", "1.3", true},
        {"1.2.0", "1.2.0", "1.2.0", true}, {"1.2.0", "abc", "", false},
        {"dev", "5", "9", true},  // an app version that does not parse: no gate
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " min " + c.min + " max " + c.max);
        // Also empties the trace; otherwise "start Gated" from an earlier row would count for this
        // one.
        bootstraptest::ResetAssetLayer();
        engine::DeviceFacts facts;
        facts.appVersion = c.app;
        engine::DeviceInfo::SetOverrides(facts);
        engine::GameObject* root = engine::GameObject::Create(std::string("entry ") + c.app);
        auto* gated = engine::GameObject::Create("Gated", root)->AddComponent<RecordingSystem>();
        gated->minAppVersion = c.min;
        gated->maxAppVersion = c.max;
        auto* dependant = engine::GameObject::Create("Dependant", root)->AddComponent<RecordingSystem>();
        dependant->dependencies = {gated};
        // Exec() runs whatever `entry` points to, so each row sees only its own two systems.
        entry = root;
        EXPECT_TRUE(Exec().empty());
        // A gated system is switched off on its object as well, not merely passed over.
        EXPECT_EQ(gated->GetGameObject()->ActiveSelf(), c.runs);
        const bool ran = !Trace().empty() && Trace()[0].rfind("start Gated", 0) == 0;
        EXPECT_EQ(ran, c.runs);
        // Either way the dependant runs afterwards.
        ASSERT_FALSE(Trace().empty());
        // A dependency that was gated counts as met; otherwise this row would end in a dependency
        // error.
        EXPECT_EQ(Trace().back().rfind("end Dependant", 0), 0u);
    }
}

TEST_F(BootstrapSchedulerTest, EveryRunSystemWritesItsDebugLine) {
    AddSystem("Alpha");
    EXPECT_TRUE(Exec().empty());
    bool found = false;
    // Compares the whole message, including what follows the name.
    for (const auto& entryLine : log.Entries()) found = found || entryLine.message == "AppBootstrap Alpha 0";
    EXPECT_TRUE(found);
}

TEST_F(BootstrapSchedulerTest, WaitComponentsInChildrenReportsEveryComponentFoundSoFar) {
    std::vector<std::size_t> calls;
    auto stop = Bootstrap::WaitComponentsInChildren<RecordingSystem>(
        [&calls](const std::vector<RecordingSystem*>& found) { calls.push_back(found.size()); });
    EXPECT_TRUE(calls.empty()) << "nothing under the root yet";

    engine::GameObject* first = engine::GameObject::Create("first", Bootstrap::RootObject());
    AddSystem("one", first);
    AddSystem("two", first);
    // The objects are made by hand here, so the test itself gives the notice that subscribers wait
    // for.
    Bootstrap::OnEntryLoaded()(first);
    // One call with both components, not one call for each.
    EXPECT_EQ(calls, (std::vector<std::size_t>{2}));

    Bootstrap::OnEntryLoaded()(engine::GameObject::Create("nothing", Bootstrap::RootObject()));
    EXPECT_EQ(calls.size(), 1u) << "an entry without any is not reported";

    engine::GameObject* second = engine::GameObject::Create("second", Bootstrap::RootObject());
    AddSystem("three", second);
    Bootstrap::OnEntryLoaded()(second);
    // The second report holds everything under the root, the two from before and the new one, so a
    // subscriber must expect to see components again.
    EXPECT_EQ(calls, (std::vector<std::size_t>{2, 3}));

    // A later subscriber finds what is there now at once.
    std::vector<std::size_t> late;
    auto stopLate = Bootstrap::WaitComponentsInChildren<RecordingSystem>(
        [&late](const std::vector<RecordingSystem*>& found) { late.push_back(found.size()); });
    EXPECT_EQ(late, (std::vector<std::size_t>{3}));

    stop();
    stopLate();
    engine::GameObject* third = engine::GameObject::Create("third", Bootstrap::RootObject());
    AddSystem("four", third);
    Bootstrap::OnEntryLoaded()(third);
    // The fourth system was announced after both had stopped, so neither list grew, although the
    // direct lookup below does find all four.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(late.size(), 1u);
    EXPECT_EQ(Bootstrap::GetComponentsInChildren<RecordingSystem>().size(), 4u);
    EXPECT_EQ(Bootstrap::GetComponentInChildren<RecordingSystem>()->GetGameObject()->Name(), "one");
}

TEST_F(BootstrapSchedulerTest, LookupsFindNothingOnceTheRootIsGone) {
    AddSystem("one", Bootstrap::RootObject());
    ASSERT_NE(Bootstrap::GetComponentInChildren<RecordingSystem>(), nullptr);
    engine::Object::Destroy(Bootstrap::RootObject());
    // Destroy takes effect only at the end of a frame, so one has to pass before the root is
    // really gone.
    engine.RunFrames(1);
    EXPECT_EQ(Bootstrap::GetComponentInChildren<RecordingSystem>(), nullptr);
    EXPECT_TRUE(Bootstrap::GetComponentsInChildren<RecordingSystem>().empty());
}

}  // namespace

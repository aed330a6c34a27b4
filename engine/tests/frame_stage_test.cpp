/*
 * Checks at which point of a frame the steps added with AddFrameStep run, and that setups added
 * with AddEngineSetup act on each new engine. The parameterized tests run once for each row of
 * kStageCases: objects, routines, a scene load and a renderer append words to one trace, the
 * engine ticks, and the trace must equal the expected words in order. The setup test has a trace
 * of its own, which the setups reach through a global pointer.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/main_thread.h"
#include "engine/renderer.h"
#include "engine/waits.h"
#include "test_support.h"

namespace engine::testing {
namespace {

using Trace = std::vector<std::string>;

// Writes the engine's callbacks of one frame into a trace.
struct Tracer : Behaviour {
    Trace* trace = nullptr;
    // Cleared after the first Update, so that the destruction is asked for only once.
    GameObject* victim = nullptr;
    void Start() override { trace->push_back("start"); }
    void Update() override {
        trace->push_back("update");
        if (victim) Object::Destroy(victim);
        victim = nullptr;
    }
    void LateUpdate() override { trace->push_back("late"); }
    void FixedUpdate() override { trace->push_back("fixed"); }
};

// Sits on the victim, so its word marks when the object really goes: Destroy is called in Update,
// but "destroy" is expected last, after "end of frame".
struct DestroyTracer : Behaviour {
    Trace* trace = nullptr;
    void OnDestroy() override { trace->push_back("destroy"); }
};

class TraceRenderer final : public IRenderer {
public:
    explicit TraceRenderer(Trace& trace) : trace_(trace) {}
    void Draw(Engine&) override { trace_.push_back("draw"); }

private:
    Trace& trace_;
};

// The coroutine keeps a reference, not a copy, so the trace must outlive the routine. Started
// before the tick, it resumes within the first frame, between "update" and "late".
Routine OneFrameLater(Trace& trace) {
    co_yield NextFrame;
    trace.push_back("routine");
}

Routine AtTheEndOfTheFrame(Trace& trace) {
    co_yield WaitForEndOfFrame();
    trace.push_back("end of frame");
}

struct StageCase {
    const char* name;
    FrameStage stage;
    Trace frame;  // everything the first frame does, in order
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const StageCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameStages : public EngineTest, public ::testing::WithParamInterface<StageCase> {
protected:
    // One of everything a frame runs, each writing `trace` when it runs.
    void PrepareFrame() {
        MainThread::Post([this] { trace.push_back("posted"); });
        engine.Scenes().Register("extra", [this](Scene&) { trace.push_back("scene"); });
        // The load is only requested here; the builder registered above runs inside the tick,
        // since "scene" is expected after "posted".
        engine.Scenes().LoadScene("extra", LoadSceneMode::Additive);
        auto* tracer = GameObject::Create("tracer")->AddComponent<Tracer>();
        tracer->trace = &trace;
        auto* victim = GameObject::Create("victim");
        victim->AddComponent<DestroyTracer>()->trace = &trace;
        tracer->victim = victim;
        MakeHost()->StartRoutine(OneFrameLater(trace));
        MakeHost()->StartRoutine(AtTheEndOfTheFrame(trace));
        engine.SetRenderer(std::make_unique<TraceRenderer>(trace));
    }
    // One frame long enough for one fixed step.
    void Frame() { engine.Tick(0.02); }
};

TEST_P(FrameStages, AStepRunsAtItsPointOfTheFrame) {
    PrepareFrame();
    engine.AddFrameStep(GetParam().stage, [this] { trace.push_back("stage"); });
    Frame();
    // Comparing the whole trace also catches a callback that is missing, doubled or out of place,
    // not just a misplaced "stage".
    EXPECT_EQ(trace, GetParam().frame);
}

// PrepareFrame is not called, so only the steps write. The FixedStep case relies on Frame being
// long enough for one fixed step per tick; a shorter tick could leave its trace short.
TEST_P(FrameStages, StepsOfAStageRunInTheOrderTheyWereAddedEveryFrame) {
    for (const char* name : {"a", "b", "c"})
        engine.AddFrameStep(GetParam().stage, [this, name] { trace.push_back(name); });
    Frame();
    Frame();
    EXPECT_EQ(trace, (Trace{"a", "b", "c", "a", "b", "c"}));
}

TEST_P(FrameStages, AStepAddedWhileItsStageRunsFirstRunsInTheNextFrame) {
    const FrameStage stage = GetParam().stage;
    bool added = false;
    engine.AddFrameStep(stage, [this, stage, &added] {
        trace.push_back("first");
        if (added) return;
        // Set before the inner add, so the step registers "second" once; without the flag each
        // later frame would add another.
        added = true;
        engine.AddFrameStep(stage, [this] { trace.push_back("second"); });
    });
    Frame();
    EXPECT_EQ(trace, Trace{"first"});
    Frame();
    EXPECT_EQ(trace, (Trace{"first", "first", "second"}));
}

// With a single fixed step per frame, the FixedStep and BeforeDraw rows expect the same trace:
// both points lie between "fixed" and "draw".
const StageCase kStageCases[] = {
    {"Input",
     FrameStage::Input,
     {"posted", "scene", "stage", "start", "update", "routine", "late", "fixed", "draw", "end of frame",
      "destroy"}},
    {"BeforeDraw",
     FrameStage::BeforeDraw,
     {"posted", "scene", "start", "update", "routine", "late", "fixed", "stage", "draw", "end of frame",
      "destroy"}},
    {"FixedStep",
     FrameStage::FixedStep,
     {"posted", "scene", "start", "update", "routine", "late", "fixed", "stage", "draw", "end of frame",
      "destroy"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameStages, ::testing::ValuesIn(kStageCases),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; });

// Setups stay for the rest of the process: these act only while the test points them at a trace.
Trace* g_setupTrace = nullptr;

TEST(EngineSetup, EveryNewEngineRunsTheSetupsInTheOrderAddedAndGetsTheirSteps) {
    // The static initializer runs once per process, so repeating the test does not register the
    // setups a second time and double their words.
    static const bool added = [] {
        for (const char* name : {"first", "second"}) {
            Engine::AddEngineSetup([name](Engine& made) {
                if (!g_setupTrace) return;
                g_setupTrace->push_back(std::string("setup ") + name);
                // Copies the pointer's present value, so the step writes to the trace that was set
                // when its engine was set up.
                made.AddFrameStep(FrameStage::Input, [name, trace = g_setupTrace] {
                    trace->push_back(std::string("step ") + name);
                });
            });
        }
        return true;
    }();
    ASSERT_TRUE(added);
    corvane::testing::LogCapture log;
    Trace trace;
    g_setupTrace = &trace;
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        engine.RunFrames(2);
    }
    // The trace is a local: a setup run for a later engine must not find a pointer to it.
    g_setupTrace = nullptr;
    // Each setup runs once per engine and each step once per frame: 2 setups and 2 steps over 2
    // frames make 6 entries, 12 for both engines.
    const Trace oneEngine{"setup first", "setup second", "step first",
                          "step second", "step first",   "step second"};
    Trace twoEngines = oneEngine;
    twoEngines.insert(twoEngines.end(), oneEngine.begin(), oneEngine.end());
    EXPECT_EQ(trace, twoEngines);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks the callbacks a behaviour gets over its life, and the object tree and clock around them.
 * Most tests attach a Recorder, which appends "object.Callback" to the fixture's trace, then drive
 * the engine by hand with Tick and compare the trace. Some callbacks come at once, inside
 * AddComponent, SetActive or Quit, while others wait for a tick, so where a test looks at the
 * trace or clears it matters.
 */
#include <string>
#include <vector>

#include "test_support.h"

namespace engine::testing {
namespace {

using Trace = std::vector<std::string>;

struct Recorder : Behaviour {
    Trace* trace = nullptr;
    bool destroySelfInUpdate = false;
    // The trace comes in through the constructor because Awake and OnEnable already run inside
    // AddComponent; a pointer assigned afterwards would still be null when Note uses it.
    explicit Recorder(Trace* t) : trace(t) {}
    void Note(const char* what) { trace->push_back(Name() + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (destroySelfInUpdate) Object::Destroy(GetGameObject());
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
};

using Lifecycle = EngineTest;

TEST_F(Lifecycle, CallbacksComeInOrderAcrossAFrame) {
    Trace& t = trace;
    GameObject::Create("a")->AddComponent<Recorder>(&t);
    // No tick has run yet: these two come from AddComponent itself, while Start waits for the
    // first frame and comes just before the first Update.
    EXPECT_EQ(t, (Trace{"a.Awake", "a.OnEnable"}));
    engine.Tick(1 / 60.0);
    EXPECT_EQ(t, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// While the object is inactive even Awake is held back, and a tick does not bring it;
// SetActive(true) then runs Awake and OnEnable before it returns.
TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    Trace& t = trace;
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&t);
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(t.empty());
    go->SetActive(true);
    EXPECT_EQ(t, (Trace{"a.Awake", "a.OnEnable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildren) {
    Trace& t = trace;
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>(&t);
    t.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched; only the state it inherits from its parent changes.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(t, Trace{"c.OnDisable"});
    engine.Tick(1 / 60.0);
    EXPECT_EQ(t, Trace{"c.OnDisable"});  // no Start or Update while inactive
}

// Destroy called in Update lets the object finish the frame, so LateUpdate still comes before
// OnDisable and OnDestroy. Both refs, to the object and to its component, then test false.
TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndRefsReadNullAfter) {
    Trace& t = trace;
    auto* go = GameObject::Create("a");
    auto* rec = go->AddComponent<Recorder>(&t);
    rec->destroySelfInUpdate = true;
    Ref<GameObject> ref = go;
    Ref<Recorder> recRef = rec;
    engine.Tick(1 / 60.0);
    EXPECT_EQ(t, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable",
                        "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(engine.LiveBehaviourCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAnObjectTakesItsChildrenAndDestroyingTwiceIsHarmless) {
    auto* parent = GameObject::Create("p");
    Ref<GameObject> child = GameObject::Create("c", parent);
    Object::Destroy(parent);
    Object::Destroy(parent);
    // The child is already going with its parent, so this is a second request for it as well.
    Object::Destroy(child.Get());
    EXPECT_TRUE(child);  // still there until the frame ends
    engine.Tick(1 / 60.0);
    EXPECT_FALSE(child);
    EXPECT_EQ(engine.Scenes().ActiveScene()->RootCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Trace& t = trace;
    auto* go = GameObject::Create("a");
    auto* rec = go->AddComponent<Recorder>(&t);
    Object::Destroy(rec);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetTransform(), nullptr);
    EXPECT_EQ(t.back(), "a.OnDestroy");
}

// SetEnabled(true) inside Update runs OnEnable at once, but the behaviour gets neither Start nor
// LateUpdate in that frame; all the rest comes in the next one.
TEST_F(Lifecycle, BehaviourEnabledDuringUpdateStartsNextFrame) {
    Trace& t = trace;
    struct Enabler : Behaviour {
        Behaviour* other = nullptr;
        void Update() override { other->SetEnabled(true); }
    };
    auto* rec = GameObject::Create("b")->AddComponent<Recorder>(&t);
    rec->SetEnabled(false);
    GameObject::Create("a")->AddComponent<Enabler>()->other = rec;
    // Drops what adding and disabling the recorder wrote, so that only the effect of the ticks is
    // compared.
    t.clear();
    engine.Tick(1 / 60.0);
    EXPECT_EQ(t, Trace{"b.OnEnable"});
    engine.Tick(1 / 60.0);
    EXPECT_EQ(t, (Trace{"b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(Lifecycle, ThrowingCallbackIsReportedAndTheOthersStillRun) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("update failed"); }
    };
    Trace& t = trace;
    GameObject::Create("x")->AddComponent<Thrower>();
    GameObject::Create("a")->AddComponent<Recorder>(&t);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(t.back(), "a.LateUpdate");
    // The exception does not leave Tick; it becomes one log entry and the frame goes on to the
    // other object's LateUpdate.
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

TEST_F(Lifecycle, QuitCallsApplicationQuitThenDestroysEverything) {
    Trace& t = trace;
    GameObject::Create("a")->AddComponent<Recorder>(&t);
    engine.Tick(1 / 60.0);
    t.clear();
    // Quit does its work without a tick: the quit callback comes while the object is still
    // enabled, then it is disabled and destroyed.
    engine.Quit();
    EXPECT_EQ(t, (Trace{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
    engine.Tick(1 / 60.0);  // a quit engine runs no more frames
    EXPECT_EQ(t.size(), 3u);
}

TEST_F(Lifecycle, SetParentRejectsCyclesAndKeepsTheHierarchy) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a);
    // Putting a under its own child would close a loop, so the call is refused with one logged
    // error and both parents stay as they were.
    a->SetParent(b);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    auto* c = GameObject::Create("c", a);
    // c was added after b; index 0 moves it to the front, and b can still be found by name.
    c->SetSiblingIndex(0);
    EXPECT_EQ(a->Child(0), c);
    EXPECT_EQ(a->FindChild("b"), b);
}

// 50 steps in 1 s means one step per 0.02 s of game time. Time left over carries on: after two
// frames 0.033 s has passed, one step is taken and about 0.013 s remains for the next frame.
TEST_F(Lifecycle, FixedStepsFollowAccumulatedGameTime) {
    struct Fixed : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
    engine.Tick(1 / 60.0);  // Start happens in this frame; 0.0167 s accumulated
    EXPECT_EQ(f->steps, 0);
    engine.Tick(1 / 60.0);  // 0.033 s: one step
    EXPECT_EQ(f->steps, 1);
    engine.RunFrames(58);  // 1 s in all: 50 steps
    EXPECT_EQ(f->steps, 50);
    engine.Tick(0.1);  // one long frame: five more
    EXPECT_EQ(f->steps, 55);
    // At scale 0 no game time builds up, so frames go by without a fixed step.
    Time::SetTimeScale(0);
    engine.RunFrames(10);
    EXPECT_EQ(f->steps, 55);
}

// A 5 s frame moves game time by the maximum delta only, while the unscaled delta and the
// real-time clock take the full 5 s. It still counts as one frame.
TEST_F(Lifecycle, LongFramesAreClampedForGameTimeButNotRealTime) {
    engine.Tick(5.0);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 5.0);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 5.0);
    EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
}  // namespace engine::testing

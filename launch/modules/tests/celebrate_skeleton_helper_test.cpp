// The keyboard preview of the celebration animation.
#include "launch/modules/celebrate_skeleton_helper.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fx/skeleton.h"

namespace {

using Corvane::Launch::CelebrateSkeletonHelper;
using engine::ui::Key;

TEST(CelebrateSkeletonHelper, TheKeysPlayTheThreePhasesAndIndicesAreClamped) {
    engine::Engine engine;
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* object = engine::GameObject::Create("celebration");
    auto* skeleton = object->AddComponent<engine::fx::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::fx::SkeletonData::Parse(
        R"({"animations": [{"name": "chuxian", "duration": 1}, {"name": "xunhuan", "duration": 1},
            {"name": "tuichu", "duration": 1}]})",
        "celebration.json"));
    auto* helper = object->AddComponent<CelebrateSkeletonHelper>();
    helper->skeletonAnimation = skeleton;
    engine.RunFrames(1);

    struct Step {
        Key key;
        const char* name;
        bool loop;
    };
    for (const Step& step :
         {Step{Key::S, "xunhuan", true}, Step{Key::A, "chuxian", false}, Step{Key::D, "tuichu", false}}) {
        events->InjectKey(step.key);
        engine.RunFrames(1);
        EXPECT_EQ(skeleton->AnimationName(), step.name);
        EXPECT_EQ(skeleton->Loop(), step.loop);
    }
    // Other keys play nothing; a letter typed is no text key.
    events->InjectKey(Key::Q);
    engine.RunFrames(1);
    EXPECT_EQ(skeleton->AnimationName(), "tuichu");

    helper->Play(-3, false);
    EXPECT_EQ(skeleton->AnimationName(), "chuxian");
    helper->Play(9, true);
    EXPECT_EQ(skeleton->AnimationName(), "tuichu");
    helper->animNames = {"chuxian", "missing"};
    helper->Play(1, false);  // logged, the scene goes on
    helper->animNames.clear();
    helper->Play(0, false);
}

}  // namespace

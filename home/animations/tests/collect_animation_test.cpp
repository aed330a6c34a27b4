// The home collect animation under the manual clock: which tokens fly with which clips, when the
// finish action comes, and what the double overlay sits on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/anim/animator_controller.h"
#include "home/animations/art_activity_collect.h"

namespace {

using namespace Corvane::Home::Animations;

// States without clips last one second each.
std::shared_ptr<const engine::anim::AnimatorController> Controller(const std::vector<std::string>& states) {
    // Idle is written first without a comma, so a further state can bring its own, and an empty
    // list still gives valid JSON. The closing string ends the states, the layer, the layers and
    // the object, in that order.
    std::string json =
        R"({"name": "c", "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"})";
    for (const auto& state : states) json += R"(, {"name": ")" + state + R"("})";
    json += "]}]}";
    return engine::anim::AnimatorController::Parse(json, "c.controller", ".");
}

// L1 to L5, then R1 to R5. Run looks a playing clip up by name in this list, so a token playing a
// state outside it leaves no entry in `clips`.
std::vector<std::string> TokenClips() {
    std::vector<std::string> clips;
    for (const char* side : {"L", "R"})
        for (int i = 1; i <= 5; ++i)
            clips.push_back(std::string("Collect_Animation_") + side + std::to_string(i));
    return clips;
}

// Builds the view, the collect and the double overlay in code and wires them as a view asset
// would. Tests call Present, then Run, and read what the token template and the two finish actions
// recorded in the members.
class CollectAnimationTest : public ::testing::Test {
protected:
    CollectAnimationTest() {
        auto* root = engine::GameObject::Create("Collect");
        view = root->AddComponent<ArtActivityCollectNormalPrefab>();
        auto* label = engine::GameObject::Create("Count");
        label->SetParent(root);
        auto* collectGo = engine::GameObject::Create("ArtActivityCollect");
        collectGo->SetParent(root);
        collect = collectGo->AddComponent<ArtActivityCollect>();
        collect->collectCountText = label->AddComponent<engine::ui::Text>();
        collect->collectTextAnimator = collectGo->AddComponent<engine::anim::Animator>();
        collect->collectTextAnimator->SetController(
            Controller({"IconCollectionNumber_L", "IconCollectionNumber_R"}));
        auto controller = Controller(TokenClips());
        // Stands in for the token prefab. It notes the animator and label of a copy in the same
        // call, so tokens[i] and tokenLabels[i] belong to the same token, in order of creation.
        collect->collectAnimator =
            ArtCore::ObjectTemplate([this, controller](engine::GameObject* parent, bool) {
                auto* token = engine::GameObject::Create("Token");
                token->SetParent(parent);
                token->AddComponent<engine::anim::Animator>()->SetController(controller);
                auto* text = engine::GameObject::Create("TokenCount");
                text->SetParent(token);
                tokenLabels.emplace_back(text->AddComponent<engine::ui::Text>());
                tokens.emplace_back(token->GetComponent<engine::anim::Animator>());
                return token;
            });
        auto* doubleGo = engine::GameObject::Create("Double");
        doubleGo->SetParent(root);
        overlay = doubleGo->AddComponent<ArtActivityCollectDoublePrefab>();
        overlay->doubleAnimator = doubleGo->AddComponent<engine::anim::Animator>();
        overlay->doubleAnimator->SetController(Controller({"DoubleTop", "DoubleLeft", "DoubleRight"}));
        overlay->animNames = {"DoubleTop", "DoubleLeft", "DoubleRight"};
        overlay->actionOnDoubleAnimFinish = [this] { ++doubleFinished; };
        view->artActivityCollect = collect;
        view->doublePrefab = overlay;
        view->actionOnCollectAnimFinish = [this] {
            ++finished;
            finishedAt = engine::Time::GameTime();
        };
        // One frame of zero length gives the new components their first frame while the clock
        // stays put, so times in the tests count from the Present call.
        engine.RunFrames(1, 0.0);
    }
    // This body runs before the members are destroyed, so the routines and singletons are reset
    // while `engine` still exists.
    ~CollectAnimationTest() override {
        RuvelCoroutine::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // The two strings differ so that a label shows which one it was given: a count of 4 makes "+4"
    // and, doubled, "+8". The data goes in before the play call, which takes nothing but a flag.
    void Present(int type, int count, int direction, bool hasDouble = false) {
        ActivityCollectData data;
        data.CollectType = type;
        data.CollectCount = count;
        data.Direction = direction;
        data.HasDouble = hasDouble;
        data.CollectNormalString = "+" + std::to_string(count);
        data.CollectDoubleString = "+" + std::to_string(count * 2);
        view->InitData(data);
        view->SetCurrencyType(400005);
        view->PlayCollectAnim(true);
    }
    // Runs `seconds` in steps of 1/20 s, writing down the clip each token plays.
    void Run(double seconds) {
        // A part of a step counts as a whole one, since the loop runs while `frame` is below the
        // product: 0.15 s gives frames 0, 1 and 2, and 0.12 s would give three as well.
        for (int frame = 0; frame < seconds * 20; ++frame) {
            engine.Tick(0.05);
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                // Destroyed tokens are skipped, and the first clip seen for a token stays. Looking
                // every 0.05 s is fine enough for clips that last a second.
                if (!tokens[i] || clips.contains(i)) continue;
                for (const auto& clip : TokenClips())
                    if (tokens[i]->GetCurrentAnimatorStateInfo(0).IsName(clip)) clips[i] = clip;
            }
        }
    }
    // The map is ordered by token index, so the list is in order of creation. A token whose clip
    // was never seen is left out, which makes the list too short for the expected one.
    std::vector<std::string> Clips() const {
        std::vector<std::string> list;
        for (const auto& [index, clip] : clips) list.push_back(clip);
        return list;
    }
    int LivingTokens() const {
        int n = 0;
        // A Ref turns false once its object is destroyed, so the sum counts the tokens that still
        // exist.
        for (const auto& token : tokens) n += static_cast<bool>(token);
        return n;
    }

    engine::Engine engine;
    engine::Ref<ArtActivityCollectNormalPrefab> view;
    engine::Ref<ArtActivityCollect> collect;
    engine::Ref<ArtActivityCollectDoublePrefab> overlay;
    std::vector<engine::Ref<engine::anim::Animator>> tokens;
    std::vector<engine::Ref<engine::ui::Text>> tokenLabels;
    // Keyed by the index in `tokens`; filled by Run and not cleared between presentations of one
    // test.
    std::map<std::size_t, std::string> clips;
    int finished = 0;
    int doubleFinished = 0;
    double finishedAt = 0;
};

TEST_F(CollectAnimationTest, TwelveTokensFlyAsTenWithTheFiveClipsTwiceAndFinishOnce) {
    Present(1, 12, 2);
    EXPECT_EQ(tokens.size(), 1u);  // the first at once, the others 0.15 s apart
    // At 1.2 s the ninth token is due (8 x 0.15) but the tenth is not. The first token's clip is
    // already over, so the zero below shows that the finish action waits for later tokens.
    Run(1.2);
    EXPECT_LT(tokens.size(), 10u);
    EXPECT_EQ(finished, 0);
    // Makes 3.2 s in all, well past the end of the tenth clip at about 2.35 s, so a second finish
    // call would be counted too.
    Run(2);
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"Collect_Animation_L1", "Collect_Animation_L2",
                                                 "Collect_Animation_L3", "Collect_Animation_L4",
                                                 "Collect_Animation_L5", "Collect_Animation_L1",
                                                 "Collect_Animation_L2", "Collect_Animation_L3",
                                                 "Collect_Animation_L4", "Collect_Animation_L5"}));
    EXPECT_EQ(finished, 1);
    // The tenth starts at 1.35 s and its clip lasts a second.
    EXPECT_GE(finishedAt, 2.3);
    EXPECT_EQ(LivingTokens(), 0);
    // By now the number's state may have run out, so Idle passes as well; the state for the R side
    // does not.
    EXPECT_TRUE(
        collect->collectTextAnimator->GetCurrentAnimatorStateInfo(0).IsName("IconCollectionNumber_L") ||
        collect->collectTextAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Directions 1 and 2 both expect the L side; 3 expects R. `name` becomes the test's suffix, so it
// must hold letters and digits and be unique.
struct OneTokenCase {
    const char* name;
    int direction;
    const char* clip;
};

class OneTokenTest : public CollectAnimationTest, public ::testing::WithParamInterface<OneTokenCase> {};

TEST_P(OneTokenTest, TypeTwoFliesOneTokenWithTheFirstClipOfItsSide) {
    // The count of 7 is there to show that type 2 does not turn it into tokens, while type 1 does.
    Present(2, 7, GetParam().direction);
    Run(1.5);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(Clips(), std::vector<std::string>{GetParam().clip});
    EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, OneTokenTest,
                         ::testing::Values(OneTokenCase{"Top", 1, "Collect_Animation_L1"},
                                           OneTokenCase{"Left", 2, "Collect_Animation_L1"},
                                           OneTokenCase{"Right", 3, "Collect_Animation_R1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectAnimationTest, PlayAnimFalseSetsNothingInMotion) {
    ActivityCollectData data;
    view->InitData(data);
    view->PlayCollectAnim(false);
    // Twice the length of a clip, so a token or a finish that came late would still be caught.
    Run(2);
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(finished, 0);
}

TEST_F(CollectAnimationTest, TheDoubleOverlaySitsOnTheSingleTokensCountText) {
    Present(2, 1, 3, true);
    // Three steps: long enough for the overlay to take the token's label, and short enough that
    // the one-second clips are still playing.
    Run(0.15);
    ASSERT_EQ(tokenLabels.size(), 1u);
    // Compares pointers: the overlay must hold the very label of the token, not one with equal
    // text.
    EXPECT_EQ(overlay->CountText(), tokenLabels[0].Get());
    EXPECT_EQ(overlay->CollectData().CollectDoubleString, "+2");
    Run(1.5);
    EXPECT_EQ(doubleFinished, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(CollectAnimationTest, WithSeveralTokensTheOverlayHasNoTextYetAndTheCollectStillEnds) {
    Present(1, 3, 1, true);
    // The third token starts at 0.3 s and ends at about 1.3 s, so 3 s covers the whole
    // presentation.
    Run(3);
    EXPECT_EQ(overlay->CountText(), nullptr);
    EXPECT_EQ(doubleFinished, 0);
    EXPECT_EQ(finished, 1);
    // The next presentation finds the view's own count text there.
    Present(1, 3, 1, true);
    Run(3);
    EXPECT_EQ(overlay->CountText(), collect->collectCountText.Get());
    EXPECT_EQ(doubleFinished, 1);
    // The counters run on through both presentations: the collect ended twice, the overlay's
    // animation once.
    EXPECT_EQ(finished, 2);
}

TEST_F(CollectAnimationTest, TheDoubledCountFollowsTheClipTextUntilTheClipEnds) {
    auto* clipText = engine::GameObject::Create("ClipText")->AddComponent<engine::ui::Text>();
    auto* events = overlay->GetGameObject()->AddComponent<ArtCollectTextAnimEvent>();
    // Wired by hand, and the test calls the event methods itself, because the clipless states have
    // no events to fire.
    events->_doublePrefab = overlay;
    events->followTarget = clipText;
    Present(2, 4, 2, true);
    Run(0.15);
    // Switches the label to the doubled string (4 x 2) and starts the following checked below.
    events->OnTouchText();
    auto* label = tokenLabels[0].Get();
    EXPECT_EQ(label->GetText(), "+8");
    clipText->GetTransform()->localScale = {2, 2, 1};
    engine.Tick(0.05);
    EXPECT_FLOAT_EQ(label->GetTransform()->localScale.x, 2);
    events->PlayFinish();
    // A scale of 3 set after PlayFinish must not reach the label, which keeps the 2 it copied
    // before.
    clipText->GetTransform()->localScale = {3, 3, 1};
    engine.Tick(0.05);
    EXPECT_FLOAT_EQ(label->GetTransform()->localScale.x, 2);
}

}  // namespace

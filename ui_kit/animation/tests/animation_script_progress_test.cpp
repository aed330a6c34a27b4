// Progress steps: the value along its curve, its text, a marker and a growing sprite.
#include "ui_kit/animation/animation_script_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/tests/animation_fixture.h"

namespace {

using namespace Corvane::AnimationScript;
using namespace Corvane::AnimationScript::ProgressBar;
using animation_testing::kDt;

// Runs progress steps and reads what they drive: a label's text, a boat's position and a sprite's
// size. A test sets wholeDuration and the targets first, then calls SetProgressInfo with start,
// target and maximum, which caps the values and works out the step's duration, and then plays the
// step on the manual clock. The fixture also hangs a recorder into the global log manager, so that
// the corrections made to odd values can be checked by their log lines.
class ProgressStepTest : public animation_testing::AnimationTest {
protected:
    ProgressStepTest() {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    // The recorder writes through a pointer into logged, while the manager outlives the test. This
    // body runs before the members are destroyed, so the recorder is out of the manager while
    // logged still exists.
    ~ProgressStepTest() override { Basic::Log::LogManager::Instance().ClearLogger(); }

    engine::ui::Text* Label() {
        return engine::ui::RectTransform::Create("label")->GetGameObject()->AddComponent<engine::ui::Text>();
    }
    // The text may be any part of the message, but module and level must match exactly. Lines
    // gather over the whole test, so a hit does not tell which call logged it.
    bool Logged(const std::string& text, const std::string& level) const {
        for (const auto& line : logged)
            if (line.msg.find(text) != std::string::npos && line.module == "AnimationScript" &&
                line.level == level)
                return true;
        return false;
    }

    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(ProgressStepTest, RunsTheTextFromStartToTargetOverItsShareOfTheWholeDuration) {
    auto* label = Label();
    auto* step = label->GetGameObject()->AddComponent<AnimationScriptProgress>();
    step->progressText = label;
    step->wholeDuration = 2;
    // wholeDuration is the time for the full range, so it has to be set before this call: the
    // duration comes out as 2 x (7 - 3) / 10 = 0.8 s.
    step->SetProgressInfo(3, 7, 10, std::nullopt);
    EXPECT_FLOAT_EQ(step->duration, 0.8f);
    Traced(step, "bar");
    origin = Now();
    Start(step->Play());
    std::vector<std::string> texts;
    // The limit of 64 frames lies past the expected 52 and keeps a step that never completes from
    // looping for ever.
    for (int i = 0; i < 64 && !step->IsCompleted; ++i) {
        engine.Tick(kDt);
        // Only changes are kept, so the list shows the whole numbers passed on the way and not one
        // entry for each frame.
        if (texts.empty() || texts.back() != label->GetText()) texts.push_back(label->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"3/10", "4/10", "5/10", "6/10", "7/10"}));
    EXPECT_FLOAT_EQ(step->nowProgress, 7);
    // 0.8 s is 51.2 frames: the first frame past it completes the step.
    EXPECT_EQ(trace.back(), "bar end 52");
}

TEST_F(ProgressStepTest, ValuesPastTheMaximumAreCappedAndCompleteAtOnce) {
    auto* label = Label();
    auto* step = label->GetGameObject()->AddComponent<AnimationScriptProgress>();
    step->progressText = label;
    step->wholeDuration = 2;
    // Start and target are both capped to 10, which leaves no distance: 2 x 0 / 10 = 0 s. The step
    // therefore completes inside Start and still writes its final text.
    step->SetProgressInfo(12, 15, 10, std::nullopt);
    EXPECT_EQ(step->startProgress, 10);
    EXPECT_EQ(step->targetProgress, 10);
    Start(step->Play());
    EXPECT_TRUE(step->IsCompleted);
    EXPECT_EQ(label->GetText(), "10/10");
    EXPECT_TRUE(Logged("duration less than 0 ", "P2"));

    // A maximum of 0 is raised to 1 and logged, which leaves a usable divisor for the step's share
    // of the whole.
    step->SetProgressInfo(0, 1, 0, std::nullopt);
    EXPECT_TRUE(Logged("AnimationScriptProgress targetProgress less than 0 ", "P2"));
    EXPECT_EQ(step->maxProgress, 1);
}

TEST_F(ProgressStepTest, AWaterRaceBoatAtTheMaximumEndsPastTheLine) {
    auto* boat = engine::GameObject::Create("boat");
    auto* tween = boat->AddComponent<Infrastructure::Animation::DoTween::DoTweenAnimation>();
    auto* step = boat->AddComponent<AnimationScriptWaterRaceMove>();
    step->doAni = tween;
    step->startPos = {0, 0, 0};
    step->endPos = {100, 0, 0};
    step->endExPos = {120, 0, 0};
    // The minimum stretches the boat's tween, not the step: the step lasts 1 x (10 - 5) / 10 = 0.5
    // s, while the boat travels for 1 s.
    step->minDuration = 1;
    step->wholeDuration = 1;
    step->SetProgressInfo(5, 10, 10, std::nullopt);
    Start(step->Play());
    // The boat is put at its start share of the line at once: 5 of 10 between 0 and 100 is 50.
    EXPECT_EQ(boat->GetTransform()->localPosition, (engine::Vector3{50, 0, 0}));
    // The step ends with its 0.5 s; the boat moves on for its 1 s.
    Run(0.5 + kDt);
    EXPECT_TRUE(step->IsCompleted);
    EXPECT_LT(boat->GetTransform()->localPosition.x, 120);
    Run(0.5);
    // A target equal to the maximum leads to endExPos at 120 and not to endPos at 100.
    EXPECT_EQ(boat->GetTransform()->localPosition, (engine::Vector3{120, 0, 0}));
}

TEST_F(ProgressStepTest, ASpriteGrowsInWidthWithTheProgress) {
    auto* image =
        engine::ui::RectTransform::Create("fill")->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* step = Base::AnimationScriptCreator::CreateSpriteProgress(nullptr, image);
    step->maxWidth = 200;
    step->maxHeight = 20;
    step->wholeDuration = 1;
    // The step lasts 1 x 5 / 10 = 0.5 s and ends at half the full width, 200 x 5 / 10 = 100.
    step->SetProgressInfo(0, 5, 10, std::nullopt);
    Start(step->Play());
    Run(0.25);
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(image->GetTransform());
    // After 0.25 s the progress is 2.5 of 10, so the width is 200 x 0.25 = 50.
    EXPECT_NEAR(rect->Size().x, 50, 1);  // half-way to 5 of 10
    Run(0.5);
    EXPECT_FLOAT_EQ(rect->Size().x, 100);
    // The height does not follow the progress: it is the full maxHeight even at half the width.
    EXPECT_FLOAT_EQ(rect->Size().y, 20);
}

}  // namespace

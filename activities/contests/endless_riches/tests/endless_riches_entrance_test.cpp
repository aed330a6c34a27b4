// The home page's endless riches button on a catalog with or without the offer's "Home" asset:
// one open at a time however often it is pressed, a failed open logged with priority P0 and
// tried again by the next press, the asset gone once its script has run, and the button hidden
// while the offer's config is off.
#include "activities/contests/endless_riches/endless_riches_entrance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "modules/app/launch/zur_helper.h"
#include "shop/offers/endless_riches/ui/endless_riches_home.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace Corvane::Activity::Systems::EndlessRiches {
namespace {

// Sets up an entrance with a child button on a catalog that lacks the offer's home asset, and
// records the log lines. A derived fixture adds the asset by setting withHome.
class EndlessRichesEntranceTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        ZurActivityEndlessRiches::RegisterEndlessRichesComponents();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        auto* root = engine::ui::RectTransform::Create("EndlessRichesButton", nullptr)->GetGameObject();
        entrance = root->AddComponent<EndlessRichesEntrance>();
        auto* buttonObject = engine::ui::RectTransform::Create("Button", root)->GetGameObject();
        // The button has to be in place before the frame below, because Start binds the click just
        // when it finds one.
        entrance->button = engine::Ref<engine::ui::Button>(buttonObject->AddComponent<engine::ui::Button>());
        Frame();
    }
    // Picks the fatal lines that carry the entrance's failure text. The pointers lead into the
    // growing vector of lines, so they hold only until the next line is logged.
    std::vector<const corvane::testing::LoggedLine*> Failures() const {
        std::vector<const corvane::testing::LoggedLine*> found;
        for (const auto& line : lines)
            if (line.fatal && line.msg.find(EndlessRichesEntrance::OpenFailed) != std::string::npos)
                found.push_back(&line);
        return found;
    }
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        // With nothing added, an open cannot find the home asset, which is how the failing case is
        // produced.
        if (!withHome) return {};
        return {
            {EndlessRichesEntrance::HomeAssetPath, engine::catalog::AssetType::View,
             R"({"format": 1, "root": {"name": "Home", "components": [{"type": "ZurActivityEndlessRiches.HomeLogicScript"}]}})",
             ""}};
    }
    void TearDown() override {
        // The recorder writes into this fixture's lines, so it is removed before the fixture and
        // its vector go.
        Basic::Log::LogManager::Instance().ClearLogger();
        ViewsTest::TearDown();
    }
    void PressAndWait() {
        // Raises the click event directly, so it works although the button is hidden while the
        // offer is off.
        entrance->button->onClick();
        // Stops as soon as the open has ended; the limit of 600 turns an open that never ends into
        // a test failure.
        EXPECT_TRUE(Pump([this] { return !entrance->Opening(); }, 600));
    }

    bool withHome = false;
    EndlessRichesEntrance* entrance = nullptr;
    std::vector<corvane::testing::LoggedLine> lines;
};

class EndlessRichesEntranceWithHome : public EndlessRichesEntranceTest {
protected:
    void SetUp() override {
        // Set before the base set-up runs, so MoreAssets already offers the home asset when it is
        // asked.
        withHome = true;
        EndlessRichesEntranceTest::SetUp();
    }
};

// Each press must add exactly one failure: one after the first press, two after the second. The
// second one proves that a failed open also clears the opening flag.
TEST_F(EndlessRichesEntranceTest, AFailedOpenIsLoggedAndTheNextPressTriesAgain) {
    EXPECT_FALSE(entrance->button->GetGameObject()->ActiveSelf()) << "hidden while the offer is off";
    ASSERT_NO_FATAL_FAILURE(PressAndWait());
    auto failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->module, "Launch");
    EXPECT_EQ(failures[0]->level, "P0");
    ASSERT_NO_FATAL_FAILURE(PressAndWait());
    // The list is collected afresh, since the second failure may have moved the lines that the
    // older pointers refer to.
    EXPECT_EQ(Failures().size(), 2u);
}

TEST_F(EndlessRichesEntranceWithHome, OneOpenForTwoPressesAndTheAssetGoesWhenItEnds) {
    std::size_t mostOpen = 0;
    entrance->button->onClick();
    // This press comes before any pumping, so it meets the flag that the first press has just set.
    entrance->button->onClick();
    EXPECT_TRUE(Pump(
        [&] {
            // Keeps the highest number of home scripts seen at any poll. A result of 2 would mean
            // that both presses opened, and 0 that the offer never appeared.
            mostOpen = std::max(mostOpen,
                                Zur::ZurHelper::GetParent()
                                    ->GetComponentsInChildren<ZurActivityEndlessRiches::HomeLogicScript>(true)
                                    .size());
            return !entrance->Opening();
        },
        600));
    EXPECT_EQ(mostOpen, 1u) << "the second press came while the first open ran";
    // The condition is never true, so this pumps its full 30 and gives the destroyed object time
    // to leave the tree before the last check.
    Pump([] { return false; }, 30);
    for (const auto* failure : Failures()) ADD_FAILURE() << engine::ExceptionMessage(failure->exception);
    EXPECT_EQ(
        Zur::ZurHelper::GetParent()->GetComponentInChildren<ZurActivityEndlessRiches::HomeLogicScript>(true),
        nullptr);
}

}  // namespace
}  // namespace Corvane::Activity::Systems::EndlessRiches

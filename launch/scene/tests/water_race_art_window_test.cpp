// The boat race's "pool_pursuit" views in a real window under a virtual display, opened by their
// opener from the shipped catalog: the join view with its Start button, the track in the middle
// of a run (the player's boat between its start and the finish, the prizes at their racers' lanes)
// and the finish view, probed by colour and text. A machine without Xvfb skips the test, except in
// CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "activities/races/water_race/art/art_water_race_views.h"
#include "core/logic/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/scene/tests/home_scene_support.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace Art = ArtActivityWaterRace::Art;
namespace Def = ArtActivityWaterRace::Def;
using ArtActivityWaterRace::ArtWaterRaceOpen;

Def::RankInfo Racer(const std::string& name, std::int32_t last, std::int32_t now) {
    Def::RankInfo info;
    info.Name = name;
    info.TeamName = "Harbour";
    info.LastScore = last;
    info.CurScore = now;
    return info;
}

class WaterRaceArtWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // The lines below dereference engine_, which a skipped or failed base SetUp may not have
        // created.
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        // The catalog, the assets service and the view registrations are all in place before the
        // first opener runs, since the test opens its views by way of them.
        Art::RegisterWaterRaceArtViews();
    }
    void TearDown() override {
        engine::Object::Destroy(Corvane::Assets::Bootstrap::RootObject());
        // A frame between Destroy and the reset lets pending destruction happen while the engine
        // still lives. A skipped test may have no engine, hence the check.
        if (engine_) engine_->RunFrames(1);
        Corvane::Assets::Bootstrap::ResetForTests();
        home_.reset();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }

    // Looks under the bootstrap root first and then under the boot host, as a view may hang under
    // either. Views already destroyed are passed over, so null after a close means that the view
    // is really gone.
    template <class T>
    static T* Live() {
        auto boot = Logic::Pb::IBoot::GetInstance();
        engine::GameObject* roots[] = {Corvane::Assets::Bootstrap::RootObject(),
                                       boot ? boot->HostObject() : nullptr};
        for (auto* root : roots)
            if (root)
                for (auto* view : root->GetComponentsInChildren<T>())
                    if (!view->IsDestroyed()) return view;
        return nullptr;
    }
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        // The argument true takes in inactive parts, so finding a part does not prove that it is
        // shown.
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static std::string TextOf(engine::GameObject* root, const std::string& name) {
        auto* part = Named(root, name);
        auto* text = part ? part->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }
    // Just inside the part's lower-left corner, clear of its label.
    static std::uint32_t Corner(const Shot& shot, engine::GameObject* part) {
        auto* rect = part ? part->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return 0;
        const auto r = rect->WorldRect();
        return shot.At(static_cast<int>(r.x) + 4, static_cast<int>(r.y) + 4);
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Compares channel by channel. With 0x33BF4D and a slack of 50, red may be 1 to 101, green 141
    // to 241 and blue 27 to 127. The 0 that Corner gives for a missing part fails already on red,
    // by one.
    static bool Near(std::uint32_t rgb, std::uint32_t want, int slack = 40) {
        for (int shift : {16, 8, 0})
            if (std::abs(Channel(rgb, shift) - Channel(want, shift)) > slack) return false;
        return true;
    }
    // The half second counts as part of whatever the view animates on opening; the mid-run check
    // of the track depends on it.
    void Open(engine::Routine routine) {
        QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
        home_->RunFor(0.5);
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(WaterRaceArtWindowTest, TheJoinViewTheTrackMidRunAndTheFinishView) {
    if (IsSkipped() || HasFatalFailure()) return;
    int played = 0;
    Open(ArtWaterRaceOpen::ArtWaterRaceDetailPrefab(
        "Join Water Race", "Start", 3600, [&played] { ++played; }, nullptr, nullptr));
    auto* join = Live<Art::ArtWaterRaceDetailPrefab>();
    ASSERT_TRUE(join) << "the join view opens from the catalog";
    Shot shot = Screenshot("water_race_join.png");
    EXPECT_TRUE(Near(Corner(shot, Named(join->ViewObject(), "PlayButton")), 0x33BF4D, 50))
        << std::hex << Corner(shot, Named(join->ViewObject(), "PlayButton"));
    EXPECT_TRUE(Near(Corner(shot, Named(join->ViewObject(), "Pool")), 0x1F73C7, 50))
        << std::hex << Corner(shot, Named(join->ViewObject(), "Pool"));
    EXPECT_EQ(TextOf(join->ViewObject(), "Intro"), "Join Water Race");
    EXPECT_EQ(TextOf(join->ViewObject(), "PlayButton"), "Start");
    const std::string countdown = TextOf(join->ViewObject(), "Countdown");
    // 3600 seconds read as 01:00:00. The clock may have moved during the opening, so 00:59:50 to
    // 00:59:59 pass too.
    EXPECT_TRUE(countdown == "01:00:00" || countdown.rfind("00:59:5", 0) == 0) << countdown;
    // Calls the button's handler directly, so this covers what Start does and not whether a press
    // at its place reaches it.
    join->clickPlayButtonButton->onClick();
    home_->RunFor(0.3);
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(Live<Art::ArtWaterRaceDetailPrefab>()) << "Start closes the view";

    // The track: the player runs from 0 to the target, one bot from 3 to 6, one won before.
    Def::RankInfoList racers = {Racer("You", 0, 15), Racer("Ana", 3, 6), Racer("<b>Bo</b>", 15, 15),
                                Racer("Cy", 2, 2), Racer("Di", 1, 1)};
    // The list {2, 0, 1} gives a lane index per prize: the first prize goes to lane 2, whose racer
    // already had the full 15 last time, and the second to lane 0, the player's.
    Open(ArtWaterRaceOpen::ArtWaterRaceRankPrefab("Water Race is running", 15, 7200, racers, {2, 0, 1},
                                                  {"coin_100", "coin_50", "coin_20"}, nullptr, nullptr,
                                                  nullptr));
    auto* track = ArtWaterRaceOpen::CurrentRankView();
    ASSERT_TRUE(track) << "the track opens from the catalog";
    ASSERT_EQ(track->rankCellPrefabs.size(), 5u);
    // 0.5 s of the player's 1.5 s run have passed in the opening.
    auto* boat = track->rankCellPrefabs[0]->playerTrans.Get();
    ASSERT_TRUE(boat);
    const float start = track->rankCellPrefabs[0]->PositionOf(0);
    const float end = track->rankCellPrefabs[0]->PositionOf(15);
    // Read in local space like PositionOf, so the three values can be compared. A third of the
    // run's time has passed, which leaves room on both sides of the boat.
    const float x = ArtCore::WorldSpace::LocalPosition(boat->GetTransform()).x;
    EXPECT_GT(x, start) << "mid-run";
    EXPECT_LT(x, end);
    shot = Screenshot("water_race_track.png");
    EXPECT_TRUE(Near(Corner(shot, boat), 0xFF8C26, 50)) << std::hex << Corner(shot, boat);
    EXPECT_TRUE(Near(Corner(shot, track->rankCellPrefabs[1]->playerTrans.Get()), 0xF2F2F2, 30));
    EXPECT_EQ(TextOf(track->rankCellPrefabs[2]->GetGameObject(), "Name"), "<b>Bo</b>") << "names as written";
    // Rank 2's prize stands at the second racer's lane end; rank 1's, won before, is gone.
    const auto prize2 = ArtCore::WorldSpace::Position(track->RewardSlot(1)->GetTransform());
    const auto lane0End =
        ArtCore::WorldSpace::Position(track->rankCellPrefabs[0]->rewardTrans->GetTransform());
    // Only the height is compared, since it is what tells one lane from another here.
    EXPECT_FLOAT_EQ(prize2.y, lane0End.y);
    // A prize won earlier is moved to a fixed coordinate out of the way, so its slot still exists
    // and can be asked for its position.
    EXPECT_FLOAT_EQ(track->GetBoxPos(0).x, Art::ArtWaterRaceRankPrefab::DisappearCoord);
    EXPECT_TRUE(Near(Corner(shot, track->RewardSlot(1)), 0xC7CCD9, 40))
        << std::hex << Corner(shot, track->RewardSlot(1));
    // About one second of the run is left, so two seconds bring the boat to its end with time to
    // spare.
    home_->RunFor(2.0);
    EXPECT_EQ(TextOf(track->rankCellPrefabs[0]->playerTrans.Get(), "Score"), "15")
        << "the counter rode along";
    ArtWaterRaceOpen::CloseRankView();
    home_->RunFor(0.3);
    EXPECT_FALSE(ArtWaterRaceOpen::CurrentRankView());

    // No time left and no callbacks: the same view serves as the finish window, told apart by its
    // texts.
    Open(ArtWaterRaceOpen::ArtWaterRaceDetailPrefab("Water Race Finish", "Continue", 0, nullptr, nullptr,
                                                    nullptr));
    auto* finish = Live<Art::ArtWaterRaceDetailPrefab>();
    ASSERT_TRUE(finish);
    shot = Screenshot("water_race_finish.png");
    EXPECT_TRUE(Near(Corner(shot, Named(finish->ViewObject(), "PlayButton")), 0x33BF4D, 50));
    EXPECT_EQ(TextOf(finish->ViewObject(), "PlayButton"), "Continue");
    EXPECT_EQ(TextOf(finish->ViewObject(), "Countdown"), "Finished") << "no time left";
}

}  // namespace

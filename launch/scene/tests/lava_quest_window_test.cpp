// The lava race's screens in a real window under a virtual display, from the shipped catalog: the
// entrance icon by the race's state, the sign-up with its races-left label ("2/3"), the start
// popup's field, the race screen in the middle of a step's jump and after the player's fall, the
// reward and the rules popup, probed by colour and text. A machine without Xvfb skips the test,
// except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/blitz_quest/lava_quest/views/art_vizi_reruv_views.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_data_helper.h"
#include "core/logic/boot.h"
#include "engine/ui/anim/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/scene/tests/home_scene_support.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/views/art_open_context.h"

namespace {

namespace Art = ArtViziReruv::Art;
namespace Def = ArtViziReruv::Def;
using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
using ArtTile::ArtActivityIcon::IconData;

// Opens the race's sign-up, start, reward and race screens by asset path, writes values into their
// data through scheme keys, runs the engine for a set time and then probes the result. A probe
// reads a pixel near a named part's corner, a text, a part's active state or a clip name. Step
// supplies the heads that the start, reward and race screens are given, so head N has a known
// colour and a known fate. The order and length of the runs decide which moment of an animation is
// checked.
std::string PathOf(const std::string& asset) {
    return Art::ArtPath::GetArtPrefabPath(Art::SnapName, "lava_night", asset);
}

// Heads are shared objects, so the same head can stand in both the Heads and FailHeads lists of a
// jump.
Def::Head HeadOf(const std::string& letter, const std::string& colour, bool self = false) {
    auto head = std::make_shared<Def::HeadItemData>();
    head->HeadName = letter;
    head->BgId = colour;
    head->IsSelf = self;
    return head;
}

// The player and nine bots, the last three about to fall.
Def::ViziReruvJumpAnimInfo Step() {
    Def::ViziReruvJumpAnimInfo info;
    info.Heads.push_back(HeadOf("Y", "#FF31FA", true));
    const char* colours[] = {"#FFBA0F", "#3792FF", "#00A11B", "#7320FF", "#E1161F"};
    // Head N is bot i = N - 1 and the five colours repeat: Head2 is bot B in #3792FF, and Head6
    // starts over with #FFBA0F.
    for (int i = 0; i < 9; ++i) info.Heads.push_back(HeadOf(std::string(1, char('A' + i)), colours[i % 5]));
    // Heads holds ten entries here, so this lists heads 9, 8 and 7, in that order. Their index in
    // Heads is what the names JumpHead7 and FallenHead7 carry.
    for (int i = 0; i < 3; ++i) info.FailHeads.push_back(info.Heads[info.Heads.size() - 1 - i]);
    return info;
}

class LavaQuestWindowTest : public engine::testing::WindowFixture {
protected:
    // The sizes are set before the base SetUp so that it can use them. A skip or fatal failure in
    // the base returns just from the base, so it has to be checked here before engine_ is used.
    // Boot is reset and initialised before the harness, the asset service and the view
    // registrations, which the screens opened later depend on.
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        Art::RegisterViziReruvViews();
        ArtTile::ArtActivityIcon::RegisterActivityIconComponents();
    }
    // Runs after a skipped SetUp too, hence the null check on engine_. The popup root is destroyed
    // first and given one frame while the engine still runs, then the bootstrap and the harness
    // go, and the base, which owns the engine the harness was built on, comes last.
    void TearDown() override {
        engine::Object::Destroy(Corvane::Assets::Bootstrap::RootObject());
        if (engine_) engine_->RunFrames(1);
        Corvane::Assets::Bootstrap::ResetForTests();
        home_.reset();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }

    template <class T>
    T* OpenScreen(const std::string& asset, Logic::Object data = {}, engine::GameObject* parent = nullptr) {
        // Gives null when there is no boot or the open yields no view, so callers assert on the
        // result. The callback writes into a local by reference, which means the open has to
        // finish within the 0.5 s run below. Its exception argument is ignored; a failed open
        // shows up as null.
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) return nullptr;
        T* opened = nullptr;
        boot->Post(ArtCore::IArtPrefab::Open<T>(
            ArtCore::ArtOpenContext::Make(boot->NewContext("LavaQuestWindowTest", "")), PathOf(asset),
            std::move(data), [&opened](T* view, std::exception_ptr) { opened = view; }, parent, {}, false));
        home_->RunFor(0.5);
        return opened;
    }
    template <class Key>
    static void Write(ArtCore::IArtPrefab& view, const Key& key, Logic::Object value) {
        // A view without data is left alone, so a lost write shows up in the later probes and not
        // here.
        if (auto data = view.Data()) key.Set(nullptr, *data, std::move(value));
    }
    // Inactive objects are searched too, so a test can find a hidden part and check that it is
    // hidden. The first match wins, and a null root gives null.
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // Inside a corner of the part, clear of its label.
    static std::uint32_t Centre(const Shot& shot, engine::GameObject* part) {
        auto* rect = part ? part->GetComponent<engine::ui::RectTransform>() : nullptr;
        // A missing part reads as black, which lies outside the slack of the bright colours probed
        // here.
        if (!rect) return 0;
        const auto r = rect->WorldRect();
        return shot.At(static_cast<int>(r.x) + 5, static_cast<int>(r.y) + 5);
    }
    static std::string TextOf(engine::GameObject* root, const std::string& name) {
        auto* part = Named(root, name);
        auto* text = part ? part->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Near the colour, give or take the blending of edges and text.
    static bool Near(std::uint32_t rgb, std::uint32_t want, int slack = 40) {
        // Every channel has to fit on its own. For 0x4DB34D with slack 50, red and blue may run
        // from 27 to 127 and green from 129 to 229.
        for (int shift : {16, 8, 0})
            if (std::abs(Channel(rgb, shift) - Channel(want, shift)) > slack) return false;
        return true;
    }

    // Held by pointer because the engine it is built on exists only after the base SetUp.
    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(LavaQuestWindowTest, IconSignUpStartAndRewardShowTheirParts) {
    if (IsSkipped() || HasFatalFailure()) return;
    // The sign-up of a loop with three wins, one of them taken.
    auto* signUp = OpenScreen<Art::ArtViziReruvSignUpUIPrefab>(ArtViziReruv::Open::SignUpAsset);
    ASSERT_TRUE(signUp);
    const auto& s = signUp->Scheme();
    // Taken as the seconds left, despite the key's name: 3600 shows as an hour on the countdown.
    Write(*signUp, s.endTimeStamp, Logic::Object(3600));
    Write(*signUp, s.title, Logic::Object(std::string("Ridirize Rerud")));
    Write(*signUp, s.desc,
          Logic::Object(ActivityViziReruv::ViziReruvDataHelper::ViziReruvSignUpContent(nullptr)));
    Write(*signUp, s.btnText, Logic::Object(std::string("Start")));
    Write(*signUp, s.btnLabelEnable, Logic::Object(true));
    Write(*signUp, s.btnLabelText,
          Logic::Object(std::string("<size=4.8><color=#FFD21F>2/3  </color></size>available")));
    // The written values reach the parts while the engine runs, so the run has to come before the
    // screenshot.
    home_->RunFor(0.5);
    Shot shot = Screenshot("lava_sign_up.png");
    EXPECT_TRUE(Near(Centre(shot, Named(signUp->ViewObject(), "StartButton")), 0x4DB34D, 50))
        << std::hex << Centre(shot, Named(signUp->ViewObject(), "StartButton"));
    EXPECT_TRUE(Named(signUp->ViewObject(), "BtnLabel")->ActiveInHierarchy()) << "the races-left label";
    // Searches within the text because the label wraps the number in size and colour tags and adds
    // a word after it.
    EXPECT_NE(TextOf(signUp->ViewObject(), "Text").find("2/3"), std::string::npos);
    // The rfind from position 0 is a prefix test, so 00:59:50 to 00:59:59 pass as well, which
    // leaves about ten seconds of real time for slow machines.
    const std::string countdown = TextOf(signUp->ViewObject(), "Countdown");
    // An hour left, counted down on the real clock since it was written.
    EXPECT_TRUE(countdown == "01:00:00" || countdown.rfind("00:59:5", 0) == 0) << countdown;
    // The icon, drawn on the sign-up: a countdown while racing with the step, "Open" with a reward after a
    // won race.
    auto* icon = OpenScreen<ArtActivityIconUIPrefab>("ArtViziReruvIcon.prefab");
    ASSERT_TRUE(icon) << "the icon opens from the catalog";
    // As the home entrance places it into its slot.
    ArtTile::Outlet::PlaceIconInSlot(*icon->ViewObject(), *Named(signUp->ViewObject(), "Lava"));
    IconData racing;
    racing.StatusUiType = IconData::StatusUiTypeCountdown;
    racing.ProgressState = true;
    racing.Progress = 3;
    racing.Total = 7;
    Write(*icon, icon->Scheme().iconData, Logic::Object::Make<IconData>(racing));
    home_->RunFor(0.3);
    shot = Screenshot("lava_icon_racing.png");
    EXPECT_TRUE(Near(Centre(shot, icon->ViewObject()), 0xD94D0D, 60))
        << std::hex << Centre(shot, icon->ViewObject());
    // A fresh IconData rather than a changed copy, so the step 3 of 7 is not carried over into the
    // won state.
    IconData won;
    won.StatusText = "Open";
    won.StatusUiType = IconData::StatusUiTypeOpen;
    won.RewardNumber = 1;
    won.AngleMaskType = IconData::AngleMaskTypeReward;
    Write(*icon, icon->Scheme().iconData, Logic::Object::Make<IconData>(won));
    home_->RunFor(0.3);
    EXPECT_NE(TextOf(icon->ViewObject(), "Status"), "<none>");
    // The icon sits in a slot of the sign-up, so it is closed while that screen is still open.
    icon->OnClose();
    home_->RunFor(0.3);

    signUp->OnClose();
    home_->RunFor(0.3);

    // The start popup's field: the player's head first, in the player's colour.
    auto* start = OpenScreen<Art::ArtViziReruvStartUIPrefab>(ArtViziReruv::Open::StartAsset);
    ASSERT_TRUE(start);
    Write(*start, start->Scheme().heads, Logic::Object::Make<Def::HeadList>(Step().Heads));
    home_->RunFor(0.5);
    shot = Screenshot("lava_start.png");
    EXPECT_TRUE(Near(Centre(shot, Named(start->ViewObject(), "Head0")), 0xFF31FA, 50))
        << std::hex << Centre(shot, Named(start->ViewObject(), "Head0"));
    // Head2 is the second bot, so its blue shows that the popup keeps the order of the list.
    EXPECT_TRUE(Near(Centre(shot, Named(start->ViewObject(), "Head2")), 0x3792FF, 50));
    start->OnClose();
    home_->RunFor(0.3);

    // The reward: the share and the winners' heads.
    auto* reward = OpenScreen<Art::ArtViziReruvRewardUIPrefab>(ArtViziReruv::Open::RewardAsset);
    ASSERT_TRUE(reward);
    Write(*reward, reward->Scheme().selfReward, Logic::Object(526));
    Write(*reward, reward->Scheme().heads, Logic::Object::Make<Def::HeadList>(Step().Heads));
    // Early in the show: the player's head is there, the others come in one by one and the
    // coins are still counting.
    home_->RunFor(0.1);
    EXPECT_TRUE(Named(reward->ViewObject(), "Head0")->ActiveInHierarchy());
    EXPECT_FALSE(Named(reward->ViewObject(), "Head9")->ActiveInHierarchy()) << "the last head comes last";
    const int early = std::stoi(TextOf(reward->ViewObject(), "SelfReward"));
    EXPECT_LT(early, 526);
    // Brings the show to about 1.3 s after the writes, enough for the count to reach 526 and for
    // the last of the ten heads to appear.
    home_->RunFor(1.2);
    shot = Screenshot("lava_reward.png");
    EXPECT_EQ(TextOf(reward->ViewObject(), "SelfReward"), "526");
    EXPECT_TRUE(Named(reward->ViewObject(), "Head9")->ActiveInHierarchy());
    EXPECT_TRUE(Near(Centre(shot, Named(reward->ViewObject(), "Coin")), 0xFFD11F, 50))
        << std::hex << Centre(shot, Named(reward->ViewObject(), "Coin"));
    EXPECT_TRUE(Near(Centre(shot, Named(reward->ViewObject(), "Head0")), 0xFF31FA, 50));
}

TEST_F(LavaQuestWindowTest, TheRaceScreenJumpsItsHeadsDropsTheFallenAndOpensTheRules) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* screen = OpenScreen<Art::ArtViziReruvActivityUIPrefab>(ArtViziReruv::Open::ActivityAsset);
    ASSERT_TRUE(screen);
    screen->UiType = "lava_night";
    // The third fallen head's side is a coin's; this one always says left.
    screen->DropCoin = [] { return true; };
    const auto& s = screen->Scheme();
    const auto info = Step();
    // One step from pillar 2 to pillar 3 of 7, with 43 players before it and 40 after it. The
    // difference matches the three entries in FailHeads, and the labels are expected to go from
    // 2/7 to 3/7 and to end at 40/100.
    Write(*screen, s.maxLevel, Logic::Object(7));
    Write(*screen, s.currentLevel, Logic::Object(2));
    Write(*screen, s.nextLevel, Logic::Object(3));
    Write(*screen, s.totalCount, Logic::Object(100));
    Write(*screen, s.currentCount, Logic::Object(43));
    Write(*screen, s.leftCount, Logic::Object(40));
    Write(*screen, s.headsInfo, Logic::Object::Make<Def::ViziReruvJumpAnimInfo>(info));
    // True means that the player makes the jump; the second half of the test writes false for the
    // fall.
    Write(*screen, s.state, Logic::Object(true));
    Write(
        *screen, s.introData,
        Logic::Object::Make<Def::IntroData>(ActivityViziReruv::ViziReruvDataHelper::GetViziReruvIntroData()));
    const auto alphaOf = [&](const char* name) {
        auto* head = Named(screen->ViewObject(), name);
        auto* disc = head ? head->GetComponent<engine::ui::Image>() : nullptr;
        // A missing head gives -1, which fails the check for an alpha above 0 and cannot pass for
        // a head that is still transparent.
        return disc ? disc->GetColor().a : -1.0f;
    };
    // The checks below follow one timeline counted from the writes: the fade at 0.1 s, full heads
    // at 0.4 s, mid-jump at 1.6 s, the drops at 2.2 s and the settled screen at 4.7 s. Changing
    // one run shifts the moments after it.
    home_->RunFor(0.1);
    EXPECT_GT(alphaOf("JumpHead0"), 0.0f) << "the heads fade in";
    EXPECT_LT(alphaOf("JumpHead0"), 1.0f);
    home_->RunFor(0.3);
    EXPECT_FLOAT_EQ(alphaOf("JumpHead0"), 1.0f);
    EXPECT_EQ(TextOf(screen->ViewObject(), "Level"), "2/7");
    EXPECT_FALSE(Named(screen->ViewObject(), "Pillar1")->ActiveInHierarchy()) << "the pillar behind is gone";
    // Taken once the fade is over and before the first jump, as the resting place to compare with.
    const auto before =
        Named(screen->ViewObject(), "JumpHead0")->GetComponent<engine::ui::RectTransform>()->WorldRect();

    const auto lastBefore =
        Named(screen->ViewObject(), "JumpHead9")->GetComponent<engine::ui::RectTransform>()->WorldRect();

    // Mid-jump: the player has left pillar 2 for pillar 3 first; the fallen go last.
    home_->RunFor(1.2);
    Shot shot = Screenshot("lava_race_mid_jump.png");
    auto* self = Named(screen->ViewObject(), "JumpHead0");
    ASSERT_TRUE(self);
    const auto after = self->GetComponent<engine::ui::RectTransform>()->WorldRect();
    EXPECT_GT(after.y, before.y) << "up to the next pillar";
    EXPECT_TRUE(Near(Centre(shot, self), 0xFF31FA, 50)) << std::hex << Centre(shot, self);
    auto* last = Named(screen->ViewObject(), "JumpHead9");
    ASSERT_TRUE(last) << "the fallen have not jumped yet";
    // An exact comparison, since a head that has not started to jump must not have moved at all.
    EXPECT_EQ(last->GetComponent<engine::ui::RectTransform>()->WorldRect().y, lastBefore.y);
    home_->RunFor(0.6);
    // A head that drops is found under the name FallenHead with its own index, so the presence of
    // that object is the sign of the fall.
    EXPECT_TRUE(Named(screen->ViewObject(), "FallenHead9")) << "the last head drops";
    auto* jumpClip = self->GetComponent<engine::anim::ClipPlayer>();
    ASSERT_TRUE(jumpClip) << "a head takes the road's clips";
    EXPECT_EQ(jumpClip->Current(), "ui_anim_rerudiruvoriror_jump_local");
    // The sides go by head index and not by place in FailHeads: 7 goes left, 8 goes right and 9
    // takes the coin's side, although the list begins with 9.
    auto* dropClip = Named(screen->ViewObject(), "FallenHead7")->GetComponent<engine::anim::ClipPlayer>();
    EXPECT_EQ(dropClip->Current(), "ui_anim_rerudiruvoriror_jump_die_left_local")
        << "the first fallen drops left";
    const auto dropOf = [&](const char* name) {
        auto* head = Named(screen->ViewObject(), name);
        auto* clips = head ? head->GetComponent<engine::anim::ClipPlayer>() : nullptr;
        return clips ? clips->Current() : std::string("<none>");
    };
    EXPECT_EQ(dropOf("FallenHead8"), "ui_anim_rerudiruvoriror_jump_die_right_local") << "the second right";
    EXPECT_EQ(dropOf("FallenHead9"), "ui_anim_rerudiruvoriror_jump_die_left_local")
        << "the third by the coin";
    // Head 6 is the last one not listed in FailHeads, so it marks the border between those who
    // land and those who drop.
    EXPECT_FALSE(Named(screen->ViewObject(), "FallenHead6")) << "only the three fallen";
    home_->RunFor(2.5);
    EXPECT_EQ(TextOf(screen->ViewObject(), "Level"), "3/7");
    EXPECT_EQ(TextOf(screen->ViewObject(), "Count"), "40/100");
    EXPECT_FALSE(Named(screen->ViewObject(), "Pillar2")->ActiveInHierarchy()) << "crumbled";

    // The rules from the intro button; the third rule breaks its line.
    screen->IntrobtnClick();
    home_->RunFor(0.8);
    // The screen opens this popup itself and hands back no pointer, so it has to be looked for:
    // first under the bootstrap's root object, then under the boot's host object.
    Art::ArtViziReruvRuleUIPrefab* rules = nullptr;
    for (auto* view :
         Corvane::Assets::Bootstrap::RootObject()->GetComponentsInChildren<Art::ArtViziReruvRuleUIPrefab>())
        rules = view;
    if (!rules)
        if (auto boot = Logic::Pb::IBoot::GetInstance(); boot && boot->HostObject())
            rules = boot->HostObject()->GetComponentInChildren<Art::ArtViziReruvRuleUIPrefab>();
    ASSERT_TRUE(rules) << "the rules popup opened";
    shot = Screenshot("lava_rules.png");
    EXPECT_EQ(TextOf(rules->ViewObject(), "Rule1"), "Start with 100 players!");
    // The match is exact, including the space before the line break.
    EXPECT_EQ(TextOf(rules->ViewObject(), "Rule3"), "Win your share of \n10 000 coins!");
    EXPECT_TRUE(Near(Centre(shot, Named(rules->ViewObject(), "Panel")), 0xFADBB3, 40))
        << std::hex << Centre(shot, Named(rules->ViewObject(), "Panel"));
    // The popup goes before the screen that opened it, and both are closed before the race screen
    // is opened again, so that later lookups start from a new view.
    rules->OnClose();
    screen->OnClose();
    home_->RunFor(0.3);

    // After the player's fall: the own head lies beside the pillar, the fail texts show.
    screen = OpenScreen<Art::ArtViziReruvActivityUIPrefab>(ArtViziReruv::Open::ActivityAsset);
    ASSERT_TRUE(screen);
    Def::ViziReruvJumpAnimInfo fall;
    fall.Heads = Step().Heads;
    // Uses the head already in fall.Heads. Another call to Step would build a separate object for
    // the same player.
    fall.FailHeads = {fall.Heads[0]};
    // The keys are read from the new screen, because s still refers to the scheme of the one just
    // closed.
    Write(*screen, screen->Scheme().maxLevel, Logic::Object(7));
    Write(*screen, screen->Scheme().currentLevel, Logic::Object(2));
    Write(*screen, screen->Scheme().nextLevel, Logic::Object(3));
    Write(*screen, screen->Scheme().totalCount, Logic::Object(100));
    Write(*screen, screen->Scheme().currentCount, Logic::Object(43));
    // The counts again say that three leave, yet one head is listed, and the checks below expect
    // just that one to fall: who drops comes from FailHeads and not from the counts.
    Write(*screen, screen->Scheme().leftCount, Logic::Object(40));
    Write(*screen, screen->Scheme().headsInfo, Logic::Object::Make<Def::ViziReruvJumpAnimInfo>(fall));
    Write(*screen, screen->Scheme().failDesc, Logic::Object(std::string("You failed the challenge.")));
    Write(*screen, screen->Scheme().state, Logic::Object(false));
    // The others reach pillar 3 first; the player's own head falls last.
    home_->RunFor(1.5);
    EXPECT_FALSE(Named(screen->ViewObject(), "FallenHead0")) << "the player falls after the others";
    // Five seconds after the writes in total, long enough for the others to land and for the
    // player's fall to end.
    home_->RunFor(3.5);
    shot = Screenshot("lava_race_fallen.png");
    auto* fallen = Named(screen->ViewObject(), "FallenHead0");
    ASSERT_TRUE(fallen) << "the player's own head falls";
    // Head 1 jumps in this step too, so its absence among the fallen shows that the fall is
    // limited to the listed head.
    EXPECT_FALSE(Named(screen->ViewObject(), "FallenHead1"));
    EXPECT_TRUE(Named(screen->ViewObject(), "Fail")->ActiveInHierarchy());
    EXPECT_FALSE(Named(screen->ViewObject(), "Success")->ActiveInHierarchy());
    EXPECT_TRUE(screen->BtnTriggerEnabled()) << "the tap after the fall";
    // The narrow slack of 10 rejects just the colours close to 0x330F0F, so nearly every other
    // colour at the head's corner passes.
    EXPECT_FALSE(Near(Centre(shot, fallen), 0x330F0F, 10)) << "the fallen head is drawn over the sky";
}

}  // namespace

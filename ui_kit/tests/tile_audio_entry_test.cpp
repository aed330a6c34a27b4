// The act-driven sound player: view acts on the act stream through the opportunity rows to the
// audio service, heard on a recording backend (what, when, how loud).
#include "ui_kit/audio/tile_audio_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "engine/time.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/tests/audio_fixture.h"

namespace {

using ArtAudio::ArtAudioMeta;
using ArtAudio::IArtAudioService;
using ArtAudio::TileAudioEntry;
using ArtAudio::TileAudioMeta;
using ArtAudio::TileAudioMetaPtr;
using ArtConst::ActType;

// Values for a row's audioType. In these tests Music rows loop and cover one another, while Sound
// rows play once beside the music.
constexpr int Music = 1;
constexpr int Sound = 2;

// The audio source table: a fixed set of entries, ready once opened.
class SourceTable final : public ArtAudio::IArtAudioSourceService {
public:
    // Read afresh at each Get, so a test may change the entries after Start.
    std::map<std::int32_t, ArtAudioMeta> metas;
    // Set to false before Start, this keeps the routine from Ready waiting until a test sets it to
    // true.
    bool open = true;

    // The routine keeps a bare pointer to this table, so the table has to outlive it. The context
    // is not used.
    engine::Routine Ready(std::shared_ptr<Logic::Pb::IContext>) override { return Opening(this); }
    bool IsReady() const override { return ready_; }
    // The first id with an entry wins and unknown ids are skipped: with entry 1 erased, {1, 2}
    // gives "click", and {90, 91} gives nullopt.
    std::optional<ArtAudioMeta> Get(const std::vector<std::int32_t>& ids) const override {
        for (auto id : ids)
            if (auto found = metas.find(id); found != metas.end()) return found->second;
        return std::nullopt;
    }

private:
    // Looks at open once a frame. A table that is already open becomes ready the first time the
    // routine runs, without waiting a frame.
    static engine::Routine Opening(SourceTable* self) {
        while (!self->open) co_yield engine::NextFrame;
        self->ready_ = true;
    }
    // Never goes back to false, so clearing open later has no effect.
    bool ready_ = false;
};

// Builds one opportunity row. audioId may list several ids separated by "|", stops names the act
// that ends or cancels the row, and delay counts hundredths of a second: 150 is expected to play
// after 1.5 s.
TileAudioMetaPtr Row(int id, std::string act, std::string audioId, int type, int delay = 0,
                     std::string stops = {}, bool on = true) {
    auto row = std::make_shared<TileAudioMeta>();
    row->opportunityId = id;
    row->opportunity = std::move(act);
    row->audioId = std::move(audioId);
    row->audioType = type;
    row->audioDelayTime = delay;
    row->stopOpportunity = std::move(stops);
    row->opportunitySwitch = on;
    return row;
}

// Joins the real act service, audio service and player to a table and a log recorder held by the
// test, so each test only gives rows, sends acts and reads what the backend and the log received.
class TileAudioEntryTest : public audiotest::AudioTest {
protected:
    // The members are already built when this body runs, so audio and table can be handed out
    // here. The player is reset and the act service replaced first, so each test starts with its
    // own.
    TileAudioEntryTest() {
        TileAudioEntry::ResetForTests();
        ArtCore::IArtActService::Instance(std::make_shared<ArtCore::ArtActService>());
        IArtAudioService::Instance = audio;
        // Each entry is a clip name and its own volume, which is multiplied by the music or sound
        // volume when played.
        table->metas = {{1, {"home", 0.5f}}, {2, {"click", 1}}, {3, {"level", 1}}, {4, {"pop", 0.8f}}};
        ArtAudio::IArtAudioSourceService::SetInstance(table);
        // The recorder writes into lines through a pointer, which is why the destructor resets the
        // log manager while lines still exists.
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    ~TileAudioEntryTest() override {
        Basic::Log::LogManager::ResetForTests();
        ArtAudio::IArtAudioSourceService::SetInstance(nullptr);
        ArtCore::IArtActService::Instance(std::make_shared<ArtCore::ArtActService>());
        TileAudioEntry::ResetForTests();
    }

    // Call this before sending acts. The lookup captures this and scans rows_ at each call,
    // returning the matching rows in the order given, so one act can start several rows.
    void Start(std::vector<TileAudioMetaPtr> rows) {
        rows_ = std::move(rows);
        TileAudioEntry::Init([this](const std::string& act) {
            std::vector<TileAudioMetaPtr> found;
            for (const auto& row : rows_)
                if (row->Opportunity() == act) found.push_back(row);
            return found;
        });
    }
    static void Act(ActType act) { ArtCore::IArtActService::Act(act, {}, {}); }

    // The clips started, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> names;
        for (const auto& start : backend->Starts()) names.push_back(start.voice.clip->Name());
        return names;
    }
    // Formats each fatal line as "message [module level]", with an empty module when the line has
    // none, so a whole report can be compared as one string.
    std::vector<std::string> Fatals() const {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.fatal)
                found.push_back(line.msg + " [" + line.module.value_or("") + " " + line.level + "]");
        return found;
    }

    std::shared_ptr<ArtAudio::ArtAudioService> audio = std::make_shared<ArtAudio::ArtAudioService>(false);
    std::shared_ptr<SourceTable> table = std::make_shared<SourceTable>();
    std::vector<TileAudioMetaPtr> rows_;
    std::vector<corvane::testing::LoggedLine> lines;
};

TEST_F(TileAudioEntryTest, AViewActPlaysItsRowsUnderTheAudioSwitches) {
    // Rows 2 and 3 answer the same act, and only the opportunity switch tells them apart.
    Start({Row(1, "tile_home_enter", "1", Music), Row(2, "button_click", "2", Sound),
           Row(3, "button_click", "4", Sound, 0, {}, false)});
    Act(ActType::TileHomeEnter);
    Act(ActType::ButtonClick);
    Frames(3);
    const auto starts = backend->Starts();
    ASSERT_EQ(Started(), (std::vector<std::string>{"home", "click"})) << "the switched-off row plays nothing";
    EXPECT_TRUE(starts[0].voice.loop);
    EXPECT_FLOAT_EQ(starts[0].voice.volume, 0.4f) << "the entry's 0.5 x the music volume 0.8";
    EXPECT_FALSE(starts[1].voice.loop);
    EXPECT_FLOAT_EQ(starts[1].voice.volume, 0.5f) << "the entry's 1 x the sound volume 0.5";
    EXPECT_EQ(starts[0].frame, starts[1].frame) << "acts of one frame play in the same frame";

    // Turning sound off stops new sounds from starting, so the count stays at 2, but the click
    // already playing is left alone.
    SwitchSound(false);
    Act(ActType::ButtonClick);
    Frames(2);
    EXPECT_EQ(backend->Starts().size(), 2u);
    // No frame runs before the check, so the music has to stop within the switch call itself.
    SwitchMusic(false);
    EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"click"}))
        << "the music went, the sound plays on";
    for (const auto& fatal : Fatals()) ADD_FAILURE() << fatal;
}

TEST_F(TileAudioEntryTest, StoppingTheTopMusicBringsBackTheCoveredOneFromItsStart) {
    // Row 2 covers the home music and names the act that takes it away again.
    Start({Row(1, "tile_home_enter", "1", Music),
           Row(2, "tile_game_level_enter", "3", Music, 0, "tile_game_level_complete")});
    Act(ActType::TileHomeEnter);
    Frames(2);
    Act(ActType::TileGameLevelEnter);
    Frames(60);
    EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"level"}));
    Act(ActType::TileGameLevelComplete);
    Frames(2);
    EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"home"}));
    // The home music is started anew at position 0 and not resumed, which makes it the third start
    // after home and level.
    EXPECT_EQ(backend->Starts().back().voice.position, 0.0);
    // The stop set stays: stopping again with nothing of it left does no harm.
    Act(ActType::TileGameLevelComplete);
    Frames(2);
    EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"home"}));
    EXPECT_EQ(backend->Starts().size(), 3u);
}

// During the delay the covered music is paused but still counts as a playing clip and as the
// current music. The delayed clip has no start yet.
TEST_F(TileAudioEntryTest, ADelayedMusicRowIsSilentThroughItsDelayAndItsStopActCancelsIt) {
    Start({Row(1, "tile_home_enter", "1", Music),
           Row(2, "common_popup_show", "3", Music, 150, "common_toast_show")});
    Act(ActType::TileHomeEnter);
    Frames(2);
    Act(ActType::CommonPopupShow);
    Frames(1);
    ASSERT_EQ(backend->PlayingClips(), (std::vector<std::string>{"home"}));
    const auto* home = backend->Find(backend->Starts().back().id);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->paused) << "silent at once";
    ASSERT_TRUE(audio->CurrentMusic());
    EXPECT_EQ(audio->CurrentMusic()->Src, "home") << "the music switch still knows what to resume";
    // Taken one frame after the act, hence the tolerance of two frames around the 1.5 s delay.
    const double asked = engine::Time::UnscaledTime();
    Seconds(1.6);
    ASSERT_EQ(backend->PlayingClips(), (std::vector<std::string>{"level"}));
    EXPECT_NEAR(backend->Starts().back().time - asked, 1.5, 2 * audiotest::Frame);

    // Asked again, and its stop act comes within the delay: the row never plays.
    Act(ActType::CommonToastShow);
    Frames(2);
    // The stop act comes 0.5 s into the 1.5 s delay, and the 2 s after it run well past the moment
    // the row would have played. The single "level" start is the one from the first request.
    Act(ActType::CommonPopupShow);
    Seconds(0.5);
    Act(ActType::CommonToastShow);
    Seconds(2);
    const auto started = Started();
    EXPECT_EQ(std::count(started.begin(), started.end(), "level"), 1);
    EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"home"})) << "the covered music came back";
}

TEST_F(TileAudioEntryTest, StoppableSoundsPlayUnderTheirRowAndTheirStopActEndsThemDelayedOrNot) {
    // The delay of 50 on row 2 means 0.5 s, so a stop act after 0.2 s comes in time and a wait of
    // 0.6 s is enough to hear the clip.
    Start({Row(1, "tile_home_coin_add", "1|2", Sound, 0, "tile_home_coin_appear"),
           Row(2, "common_treasure_appear", "4", Sound, 50, "common_treasure_claim")});
    // Of "1|2" the table knows only the second.
    table->metas.erase(1);
    Act(ActType::TileHomeCoinAdd);
    Frames(1);
    Act(ActType::TileHomeCoinAdd);
    Frames(1);
    EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"click"}))
        << "the second play replaced the first";
    // The clip heard is table entry 2, yet it is found under "1", the id of its row. Playing under
    // the row's id lets a second act replace the first play and the stop act find it.
    EXPECT_TRUE(audio->IsPlay("1"));
    Act(ActType::TileHomeCoinAppear);
    Frames(1);
    EXPECT_TRUE(backend->PlayingClips().empty());

    Act(ActType::CommonTreasureAppear);
    Seconds(0.2);
    Act(ActType::CommonTreasureClaim);
    Seconds(1);
    for (const auto& name : Started()) EXPECT_NE(name, "pop") << "the stop act came within the delay";
    Act(ActType::CommonTreasureAppear);
    Seconds(0.6);
    EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"pop"}));
}

// Three rounds of both acts give four reports: one for the ids 90|91, which the table does not
// know, and one per round for the empty id. Nothing is started.
TEST_F(TileAudioEntryTest, UnknownIdsAreReportedOnceAndEmptyIdsEveryTime) {
    Start({Row(7, "button_click", "90|91", Sound), Row(8, "common_toast_show", "", Sound)});
    for (int i = 0; i < 3; ++i) {
        Act(ActType::ButtonClick);
        Act(ActType::CommonToastShow);
    }
    Frames(2);
    EXPECT_TRUE(backend->Starts().empty());
    EXPECT_EQ(Fatals(),
              (std::vector<std::string>{
                  "Audio - actType:button_click AudioId: 90|91 OpportunityId:7 RemoteVersion:  [Audio P1]",
                  "Audio - actType:common_toast_show AudioId:  OpportunityId:8 RemoteVersion:  [Audio P1]",
                  "Audio - actType:common_toast_show AudioId:  OpportunityId:8 RemoteVersion:  [Audio P1]",
                  "Audio - actType:common_toast_show AudioId:  OpportunityId:8 RemoteVersion:  [Audio P1]"}));
}

TEST_F(TileAudioEntryTest, ActsSentBeforeTheTableIsReadyArePlayedInOrderOnceItIs) {
    // Has to come before Start, so that the player finds the table still closed.
    table->open = false;
    Start({Row(1, "tile_home_enter", "1", Music), Row(2, "button_click", "2", Sound)});
    Act(ActType::ButtonClick);
    Act(ActType::TileHomeEnter);
    Frames(5);
    EXPECT_TRUE(backend->Starts().empty());
    table->open = true;
    Frames(3);
    // The acts were sent in the opposite order to the rows, so this shows that the waiting acts
    // keep their own order.
    EXPECT_EQ(Started(), (std::vector<std::string>{"click", "home"}));
}

}  // namespace

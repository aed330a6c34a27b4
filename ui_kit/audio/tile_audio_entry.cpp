/*
 * Turns view acts into music and sound. Init posts one coroutine, which subscribes to the act
 * stream, waits for the clip source table, then hands each named act to a State. The State first
 * ends the rows registered to stop on that act, then looks up the act's own rows, resolves a clip
 * for each and plays it at once or from a delayed coroutine. The stop registrations, the music
 * stack and the cancel flags of waiting plays live in that State, which the delayed coroutines
 * share.
 */
#include "ui_kit/audio/tile_audio_entry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/time.h"
#include "engine/waits.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/i_art_audio_service.h"

namespace ArtAudio {
namespace {

// Holds whole AudioId texts, not single ids: a row with "7|8" that resolves to no clip is reported
// once, and so is any other row with the same text.
std::set<std::string>& ReportedInvalidAudioIds() {
    static std::set<std::string> reported;
    return reported;
}

// Gives at least one part: "12|15" becomes "12" and "15", "12|" becomes "12" and an empty part,
// and empty text becomes one empty part.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

// A part that is no number counts as 0.
std::int32_t IdOf(const std::string& text) {
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        // The whole text must be consumed: "12" gives 12, but "12a" stops after two characters and
        // gives 0.
        return used == text.size() ? static_cast<std::int32_t>(value) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void Post(engine::Routine routine) {
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(std::move(routine));
    else
        QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
}

// Without a boot a free-standing context is made, so State can log through ctx either way.
std::shared_ptr<Logic::Pb::IContext> NewContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

void ReportMissing(const std::string& name, const ITileAudioMeta& row) {
    const std::string message = "actType:" + name + " AudioId: " + row.AudioId() +
                                " OpportunityId:" + std::to_string(row.OpportunityId()) +
                                " RemoteVersion: " + IArtAudioSourceService::GetRemoteVersion().value_or("");
    Basic::Log::LogManager::LogFatal(message, nullptr, Basic::Log::Interface::LogModules::Audio, "P1");
}

// Rounds up to a whole percent for the log: 0.5 gives 50 and 0.123 gives 13.
std::string Percent(float volume) {
    return std::to_string(static_cast<std::int64_t>(std::ceil(static_cast<double>(volume) * 100.0)));
}

}  // namespace

// Must be owned by a shared_ptr, because OnActName passes shared_from_this() to delayed plays,
// which may still be waiting after the act loop has ended.
struct TileAudioEntry::State : std::enable_shared_from_this<TileAudioEntry::State> {
    std::shared_ptr<Logic::Pb::IContext> ctx;
    // Act name -> the rows it stops, in the order they were added.
    std::map<std::string, std::vector<TileAudioMetaPtr>> playItemSet;
    // Music row id -> the entry it played.
    std::map<std::int32_t, ArtAudioMeta> playMusicItemSet;
    // The music stack; the last row is the music to be heard.
    std::vector<TileAudioMetaPtr> playMusicItems;
    // Row id -> cancel flags of its delayed plays still waiting.
    std::map<std::int32_t, std::vector<std::shared_ptr<bool>>> delayedPlays;

    bool OnStack(std::int32_t id) const {
        return std::any_of(playMusicItems.begin(), playMusicItems.end(),
                           [id](const TileAudioMetaPtr& row) { return row->OpportunityId() == id; });
    }
    // Drops the row and its remembered entry together, so each row on the stack has an entry in
    // playMusicItemSet for Stops to read.
    void TakeOffStack(std::int32_t id) {
        std::erase_if(playMusicItems,
                      [id](const TileAudioMetaPtr& row) { return row->OpportunityId() == id; });
        playMusicItemSet.erase(id);
    }
    // Only sets flags. Each waiting coroutine shares its flag, wakes at the end of its delay, sees
    // it set and returns without playing, so the list can be erased here.
    void CancelDelayed(std::int32_t id) {
        auto pending = delayedPlays.find(id);
        if (pending == delayedPlays.end()) return;
        for (auto& cancelled : pending->second) *cancelled = true;
        delayedPlays.erase(pending);
    }

    void OnActName(const std::string& name, const TileAudioConfig& getConfig);
    void Stops(const std::string& name);
    void Play(const std::string& name, const ITileAudioMeta& row, const ArtAudioMeta& entry);
    static engine::Routine OnPlay(std::shared_ptr<State> self, std::string name, TileAudioMetaPtr row,
                                  ArtAudioMeta entry, std::shared_ptr<bool> cancelled);
};

// Registrations stay in playItemSet after a stop, so the same act also stops a row that is started
// again later.
void TileAudioEntry::State::Stops(const std::string& name) {
    auto stops = playItemSet.find(name);
    if (stops == playItemSet.end()) return;
    auto* audio = IArtAudioService::Instance.get();
    for (const auto& row : stops->second) {
        const std::int32_t id = row->OpportunityId();
        // A stop act also ends a play still waiting for its delay.
        CancelDelayed(id);
        // Because a registration outlasts its stack entry, a repeated stop act can find music that
        // has already ended. Without the OnStack test it would request the covered music again or
        // stop the channel.
        if (row->AudioType() == ITileAudioMeta::AudioTypeMusic && OnStack(id)) {
            TakeOffStack(id);
            if (!audio) continue;
            if (!playMusicItems.empty()) {
                // The stack has already shrunk here. With row 3 below row 5, stopping 5 plays 3's
                // entry, while stopping 3 requests 5's entry again.
                const ArtAudioMeta& covered = playMusicItemSet[playMusicItems.back()->OpportunityId()];
                audio->Music(covered.Uri, covered.Volume);
            } else {
                audio->Stop(IArtAudioService::KeyMusic);
            }
        } else if (row->AudioType() == ITileAudioMeta::AudioTypeSound) {
            // The same key that Play gives a sound with stop acts; only rows with stop acts are
            // registered in playItemSet.
            if (audio) audio->Stop(std::to_string(id));
        }
    }
}

void TileAudioEntry::State::OnActName(const std::string& name, const TileAudioConfig& getConfig) {
    ctx->Log("actType: " + name);
    // Stops come before starts, so an act that both ends and starts a row plays it afresh instead
    // of ending what it has just begun.
    Stops(name);
    if (!getConfig) return;
    const std::vector<TileAudioMetaPtr> rows = getConfig(name);
    for (const auto& row : rows) {
        if (!row) continue;
        ctx->Log("actType: " + name + " OpportunitySwitch:" + (row->OpportunitySwitch() ? "True" : "False") +
                 " AudioId:" + row->AudioId());
        if (!row->OpportunitySwitch()) continue;
        if (row->AudioId().empty()) {
            ReportMissing(name, *row);
            continue;
        }
        std::vector<std::int32_t> ids;
        for (const auto& part : Split(row->AudioId())) ids.push_back(IdOf(part));
        // All candidates go in one call, in the row's order; a part that is no number is passed as
        // 0.
        const std::optional<ArtAudioMeta> entry = IArtAudioSourceService::Instance()->Get(ids);
        if (!entry) {
            if (ReportedInvalidAudioIds().insert(row->AudioId()).second) ReportMissing(name, *row);
            continue;
        }
        // Zero and negative delays play at once; the shortest real delay is 1, a hundredth of a
        // second.
        if (row->AudioDelayTime() < 1) {
            Play(name, *row, *entry);
        } else {
            // One flag per play, shared with its coroutine. A row triggered twice within its delay
            // has two flags, and one stop act cancels both.
            auto cancelled = std::make_shared<bool>(false);
            delayedPlays[row->OpportunityId()].push_back(cancelled);
            Post(OnPlay(shared_from_this(), name, row, *entry, cancelled));
        }
        // Music is stacked now even if its play is delayed, so a stop act during the delay finds
        // it and brings back the music it covered. Taking the row off first moves a repeated row
        // to the top instead of listing it twice.
        if (row->AudioType() == ITileAudioMeta::AudioTypeMusic) {
            TakeOffStack(row->OpportunityId());
            playMusicItemSet[row->OpportunityId()] = *entry;
            playMusicItems.push_back(row);
        }
        if (!row->StopOpportunity().empty())
            for (const auto& stopName : Split(row->StopOpportunity())) {
                auto& set = playItemSet[stopName];
                const bool known = std::any_of(set.begin(), set.end(), [&row](const TileAudioMetaPtr& r) {
                    return r->OpportunityId() == row->OpportunityId();
                });
                // Compared by id, since the config may return a different object for the same row;
                // a duplicate would make Stops handle the row twice.
                if (!known) set.push_back(row);
            }
    }
}

// Immediate and delayed plays both end here. The service is looked up at this moment, so a play is
// dropped without a log line if none is set.
void TileAudioEntry::State::Play(const std::string& name, const ITileAudioMeta& row,
                                 const ArtAudioMeta& entry) {
    auto* audio = IArtAudioService::Instance.get();
    if (!audio) return;
    const char* kind = nullptr;
    if (row.AudioType() == ITileAudioMeta::AudioTypeSound) {
        std::optional<std::string> key;
        // A stoppable sound plays under its row's id, so its stop act finds it and a second
        // play replaces the first.
        if (!row.StopOpportunity().empty()) key = std::to_string(row.OpportunityId());
        audio->Sound(entry.Uri, entry.Volume, key);
        kind = " Sound: ";
    } else if (row.AudioType() == ITileAudioMeta::AudioTypeMusic) {
        audio->Music(entry.Uri, entry.Volume);
        kind = " Music: ";
    } else {
        return;
    }
    ctx->Log("actType: " + name + kind + entry.Uri + " Volume: " + Percent(entry.Volume) +
             " AudioId:" + row.AudioId() + " FrameCount:" + std::to_string(engine::Time::FrameCount()));
}

// Static, with everything taken by value: the coroutine outlives the call that started it, and
// self keeps the State alive through the delay.
engine::Routine TileAudioEntry::State::OnPlay(std::shared_ptr<State> self, std::string name,
                                              TileAudioMetaPtr row, ArtAudioMeta entry,
                                              std::shared_ptr<bool> cancelled) {
    if (row->AudioType() == ITileAudioMeta::AudioTypeMusic)
        // Silent through the delay; pausing keeps the music item, so the music switch still
        // finds what to resume, and the new music replaces the paused one when it starts.
        if (auto* audio = IArtAudioService::Instance.get()) audio->Pause(IArtAudioService::KeyMusic);
    // Hundredths to seconds: a delay of 150 waits 1.5 seconds.
    co_yield engine::WaitSeconds(row->AudioDelayTime() * 0.01);
    // A cancelled play must leave before touching delayedPlays: its own list is already erased,
    // and one found now under this id belongs to a newer play.
    if (*cancelled) co_return;
    auto pending = self->delayedPlays.find(row->OpportunityId());
    if (pending != self->delayedPlays.end()) {
        // Removes only this play's flag, matched by pointer; other waiting plays of the row stay
        // cancellable.
        std::erase(pending->second, cancelled);
        if (pending->second.empty()) self->delayedPlays.erase(pending);
    }
    self->Play(name, *row, entry);
}

namespace {

// Disposes the observer however the loop ends.
struct ObserverGuard {
    std::shared_ptr<ArtCore::IArtActObserver> observer;
    ~ObserverGuard() {
        if (observer) observer->Dispose();
    }
};

}  // namespace

void TileAudioEntry::Init(TileAudioConfig getConfig) {
    Post(OnAct(std::move(getConfig)));
}

engine::Routine TileAudioEntry::OnAct(TileAudioConfig getConfig) {
    auto ctx = NewContext("TileAudioEntry");
    // Subscribes before waiting for the table, so acts that arrive during loading are not missed.
    // The guard lives in the coroutine frame and is released with it.
    ObserverGuard guard{ArtCore::IArtActService::Instance()->On()};
    engine::Routine tableReady = IArtAudioSourceService::Instance()->Ready(ctx);
    co_yield std::move(tableReady);
    auto state = std::make_shared<State>();
    state->ctx = ctx;
    // The callback holds the State by shared_ptr, so one State serves all acts of this loop. Acts
    // without a name are skipped.
    engine::Routine acts = guard.observer->Wait([state, getConfig](ArtConst::ActType actType) {
        const std::string* name = ArtConst::ActTypeName::Get(actType);
        if (!name || name->empty()) return;
        state->OnActName(*name, getConfig);
    });
    co_yield std::move(acts);
}

void TileAudioEntry::ResetForTests() {
    ReportedInvalidAudioIds().clear();
}

}  // namespace ArtAudio

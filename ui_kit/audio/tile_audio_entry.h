#pragma once
// The act-driven sound player: every view act on the act stream is looked up in the sound
// opportunity rows, which say what music or sound it starts (after an optional delay) and which
// later acts stop it. Music rows form a stack, so that stopping the music of one act brings back
// the music it covered.
//
//   TileAudioEntry::Init([table](const std::string& act) { return table->RowsOf(act); });
//
// It plays through IArtAudioService::Instance and finds clips through the audio source table;
// configuration faults are reported, never thrown. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/pb/context.h"
#include "engine/routine.h"
#include "ui_kit/audio/art_audio_source_service.h"

namespace ArtAudio {

// One sound opportunity row.
class ITileAudioMeta {
public:
    static constexpr std::int32_t AudioTypeMusic = 1;
    static constexpr std::int32_t AudioTypeSound = 2;

    virtual ~ITileAudioMeta() = default;
    // Unique; also the play key of the row's stoppable sounds.
    virtual std::int32_t OpportunityId() const = 0;
    // The act name that starts the row.
    virtual const std::string& Opportunity() const = 0;
    // Act names, "|" between them, that stop the row.
    virtual const std::string& StopOpportunity() const = 0;
    // Candidate audio ids, "|" between them, tried in order.
    virtual const std::string& AudioId() const = 0;
    virtual bool OpportunitySwitch() const = 0;
    // Hundredths of a second.
    virtual std::int32_t AudioDelayTime() const = 0;
    virtual std::int32_t AudioType() const = 0;
    virtual std::int32_t AudioFadeIn() const = 0;
    virtual std::int32_t AudioFadeOut() const = 0;
    virtual const std::string& Des() const = 0;
};

using TileAudioMetaPtr = std::shared_ptr<const ITileAudioMeta>;
// The rows of an act name in table order; empty when it has none.
using TileAudioConfig = std::function<std::vector<TileAudioMetaPtr>(const std::string& actName)>;

// A row held by value.
struct TileAudioMeta final : ITileAudioMeta {
    std::int32_t opportunityId = 0;
    std::string opportunity;
    std::string stopOpportunity;
    std::string audioId;
    bool opportunitySwitch = false;
    std::int32_t audioDelayTime = 0;
    std::int32_t audioType = 0;
    std::int32_t audioFadeIn = 0;
    std::int32_t audioFadeOut = 0;
    std::string des;

    std::int32_t OpportunityId() const override { return opportunityId; }
    const std::string& Opportunity() const override { return opportunity; }
    const std::string& StopOpportunity() const override { return stopOpportunity; }
    const std::string& AudioId() const override { return audioId; }
    bool OpportunitySwitch() const override { return opportunitySwitch; }
    std::int32_t AudioDelayTime() const override { return audioDelayTime; }
    std::int32_t AudioType() const override { return audioType; }
    std::int32_t AudioFadeIn() const override { return audioFadeIn; }
    std::int32_t AudioFadeOut() const override { return audioFadeOut; }
    const std::string& Des() const override { return des; }
};

class TileAudioEntry {
public:
    struct State;

    TileAudioEntry() = delete;

    // Posts the act loop to the boot's main-thread queue.
    static void Init(TileAudioConfig getConfig);
    // The act loop: acts arriving from its start on are played once the source table is ready.
    static engine::Routine OnAct(TileAudioConfig getConfig);

    // Tests: forgets which audio ids were reported.
    static void ResetForTests();
};

}  // namespace ArtAudio

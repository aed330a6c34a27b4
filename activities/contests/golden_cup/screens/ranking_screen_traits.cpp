/*
 * Plays the ranking screens' sounds through the audio manager, or hands their keys to a sink set
 * by tests.
 */
#include "activities/contests/golden_cup/screens/ranking_screen_traits.h"

#include "ui_kit/audio/audio_manager.h"

namespace Corvane::Activity::Systems::Contests {

namespace {

// Returned by reference, so that Play reads the same slot SetSinkForTests writes.
RankingSounds::Sink& SinkSlot() {
    static RankingSounds::Sink sink = nullptr;
    return sink;
}

}  // namespace

void RankingSounds::Play(const std::string& key) {
    if (auto sink = SinkSlot()) {
        sink(key);
        return;
    }
    // A key the audio table lacks plays nothing.
    Infrastructure::Audio::AudioManager::Instance().PlayWithKey(key, false);
}

void RankingSounds::SetSinkForTests(Sink sink) {
    SinkSlot() = sink;
}

}  // namespace Corvane::Activity::Systems::Contests

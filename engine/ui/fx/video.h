#pragma once
// Video playback as data: the player's url names a video data file that gives the video's
// length, picture size and frame rate. Preparing reads it and reports in the next frame (ready or
// an error); playing counts time from the frame after it started and reports the end (the loop
// point) on the frame the time reaches the length. The window build draws a placeholder: a dark
// box with the playback progress as a bar along its foot.
//
// Video data file (JSON): { "duration": 3.0, "width": 720, "height": 1280, "frameRate": 30 }
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/signal.h"
#include "engine/ui/fx/fx_data.h"
#include "engine/ui/graphic.h"

namespace engine::fx {

struct VideoInfo {
    double duration = 0;  // seconds
    int width = 0, height = 0;
    double frameRate = 30;

    // FxDataError naming `source` for broken JSON or a missing, negative or non-finite field.
    static VideoInfo Parse(std::string_view json, const std::string& source);
};

class VideoPlayer : public ui::Graphic {
public:
    VideoPlayer();

    // A path or "file://" address of a video data file (see ResolveFxPath). A new url stops and
    // unprepares the player.
    const std::string& Url() const { return url_; }
    void SetUrl(std::string url);

    // Reads the video; PrepareCompleted (or ErrorReceived) is raised in the next frame. Nothing
    // happens when it is prepared or preparing already.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    // Starts or resumes playback; an unprepared player prepares first and starts once ready.
    // Started is raised when playback begins.
    void Play();
    // Holds the current frame; a following Play resumes from it.
    void Pause();
    // Back to the start, unprepared; no event.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    bool IsLooping() const { return looping_; }
    void SetLooping(bool on) { looping_ = on; }
    float PlaybackSpeed() const { return playbackSpeed_; }
    void SetPlaybackSpeed(float speed) { playbackSpeed_ = speed; }
    // Volume of an audio track (0..63), 0..1 (clamped); kept for when sound plays with the
    // picture. std::out_of_range for another track.
    float GetDirectAudioVolume(int trackIndex) const;
    void SetDirectAudioVolume(int trackIndex, float volume);

    // Seconds into the video.
    double Time() const { return time_; }
    void SetTime(double seconds);
    // Known once prepared; 0 before.
    double Length() const { return prepared_ ? info_.duration : 0; }
    std::int64_t Frame() const;
    std::uint64_t FrameCount() const;
    double FrameRate() const { return prepared_ ? info_.frameRate : 0; }
    int Width() const { return prepared_ ? info_.width : 0; }
    int Height() const { return prepared_ ? info_.height : 0; }

    Signal<VideoPlayer&>& PrepareCompleted() { return prepareCompleted_; }
    Signal<VideoPlayer&>& Started() { return started_; }
    // The end of the video (each time round when looping).
    Signal<VideoPlayer&>& LoopPointReached() { return loopPointReached_; }
    Signal<VideoPlayer&, const std::string&>& ErrorReceived() { return errorReceived_; }

    void PopulateDrawData(ui::DrawData& out) const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void FinishPrepare();
    void BeginPlayback();

    std::string url_;
    VideoInfo info_;
    bool preparing_ = false;
    bool prepared_ = false;
    std::int64_t prepareFrame_ = -1;
    bool playRequested_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
    float playbackSpeed_ = 1;
    std::vector<float> volumes_;
    double time_ = 0;
    std::int64_t playFrame_ = -1;
    Signal<VideoPlayer&> prepareCompleted_, started_, loopPointReached_;
    Signal<VideoPlayer&, const std::string&> errorReceived_;
};

}  // namespace engine::fx

/*
 * Plays a video as a clock with a placeholder picture: a JSON description supplies duration, size
 * and frame rate, and drawing shows progress through that duration. Play on an unprepared player
 * records the request and starts preparation; a later Update reads the description, then begins
 * playback if the request still stands. From the next frame on, Update advances the shared time
 * and raises the loop point at the end. Stop discards the prepared state, so playing again reads
 * the description again.
 */
#include "engine/ui/fx/video.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/fx/placeholder.h"

namespace engine::fx {

namespace {

using json = nlohmann::json;

constexpr int kAudioTracks = 64;

// Without a running engine the stamp is −1, so the first Update does not mistake the request for
// one made in its own frame.
std::int64_t CurrentFrame() {
    return Engine::Current() ? engine::Time::FrameCount() : -1;
}

// Zero passes, so a caller that needs more must check for itself, as the frame rate does.
double Number(const json& doc, const char* key, const std::string& source, bool required, double fallback) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        if (required) throw FxDataError("video data " + source + ": \"" + key + "\" is missing");
        return fallback;
    }
    if (!it->is_number()) throw FxDataError("video data " + source + ": \"" + key + "\" is not a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0)
        throw FxDataError("video data " + source + ": \"" + key + "\" is negative or not finite");
    return v;
}

int Size(const json& doc, const char* key, const std::string& source) {
    const double v = Number(doc, key, source, false, 0);
    // Bounding the value before the cast keeps it within int; 640.5 is refused, while a missing
    // size becomes 0.
    if (v > 16384 || v != std::floor(v))
        throw FxDataError("video data " + source + ": \"" + key + "\" is not a picture size");
    return static_cast<int>(v);
}

}  // namespace

VideoInfo VideoInfo::Parse(std::string_view text, const std::string& source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw FxDataError("video data " + source + ": not valid JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) throw FxDataError("video data " + source + ": not an object");
    VideoInfo info;
    info.duration = Number(doc, "duration", source, true, 0);
    info.width = Size(doc, "width", source);
    info.height = Size(doc, "height", source);
    info.frameRate = Number(doc, "frameRate", source, false, 30);
    if (info.frameRate <= 0) throw FxDataError("video data " + source + ": \"frameRate\" must be above 0");
    return info;
}

VideoPlayer::VideoPlayer() : volumes_(kAudioTracks, 1.0f) {
    SetRaycastTarget(false);
}

void VideoPlayer::SetUrl(std::string url) {
    // Setting the same URL again leaves playback undisturbed.
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
}

void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    preparing_ = true;
    // The stamp puts completion in a later frame than the request, so listeners can still be
    // attached after this call.
    prepareFrame_ = CurrentFrame();
}

void VideoPlayer::Play() {
    if (playing_) return;
    if (!prepared_) {
        playRequested_ = true;
        Prepare();
        return;
    }
    BeginPlayback();
}

void VideoPlayer::BeginPlayback() {
    playRequested_ = false;
    playing_ = true;
    paused_ = false;
    // Resuming at 3 s of 10 continues from there; at 10 s it restarts from 0.
    if (time_ >= info_.duration) time_ = 0;
    playFrame_ = CurrentFrame();
    SetVerticesDirty();
    started_(*this);
}

void VideoPlayer::Pause() {
    // Also cancels a Play still waiting for preparation, which itself carries on.
    playRequested_ = false;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    preparing_ = false;
    prepared_ = false;
    playRequested_ = false;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    SetVerticesDirty();
}

float VideoPlayer::GetDirectAudioVolume(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= kAudioTracks) throw std::out_of_range("no such video audio track");
    return volumes_[static_cast<std::size_t>(trackIndex)];
}

void VideoPlayer::SetDirectAudioVolume(int trackIndex, float volume) {
    if (trackIndex < 0 || trackIndex >= kAudioTracks) throw std::out_of_range("no such video audio track");
    // NaN is caught first because std::clamp would pass it through.
    volumes_[static_cast<std::size_t>(trackIndex)] = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

void VideoPlayer::SetTime(double seconds) {
    time_ = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, Length());
    SetVerticesDirty();
}

std::int64_t VideoPlayer::Frame() const {
    if (!prepared_) return -1;
    return static_cast<std::int64_t>(std::floor(time_ * info_.frameRate));
}

std::uint64_t VideoPlayer::FrameCount() const {
    if (!prepared_) return 0;
    // Rounded, not cut: 2.5 s at 29.97 gives 74.925, so 75 frames.
    return static_cast<std::uint64_t>(std::llround(info_.duration * info_.frameRate));
}

void VideoPlayer::FinishPrepare() {
    // Cleared before loading so a failure is not retried every frame and an error listener can
    // call Prepare again.
    preparing_ = false;
    try {
        const auto path = ResolveFxPath(url_);
        info_ = VideoInfo::Parse(ReadFxFile(path), path.string());
    } catch (const std::exception& e) {
        playRequested_ = false;
        const std::string message = e.what();
        Debug::LogWarning("video cannot be prepared: " + message);
        errorReceived_(*this, message);
        return;
    }
    prepared_ = true;
    time_ = 0;
    prepareCompleted_(*this);
    // Both flags are tested after the signal because a listener may have stopped, paused or
    // already started playback.
    if (prepared_ && playRequested_) BeginPlayback();
}

void VideoPlayer::Update() {
    const std::int64_t frame = engine::Time::FrameCount();
    if (preparing_ && prepareFrame_ != frame) FinishPrepare();
    // Playback begun this frame, even by the line above, gains no time until the next.
    if (!playing_ || playFrame_ == frame) return;
    time_ += engine::Time::DeltaTime() * playbackSpeed_;
    SetVerticesDirty();
    const double length = info_.duration;
    if (time_ < length) return;
    if (looping_) {
        // Keeps the overshoot: 10.25 s of 10 becomes 0.25. A step spanning several loops still
        // raises one notice.
        time_ = length > 0 ? std::fmod(time_, length) : 0;
    } else {
        time_ = length;
        playing_ = false;
    }
    // Raised last, so a listener can call Play on a finished video and restart it.
    loopPointReached_(*this);
}

void VideoPlayer::OnDisable() {
    ui::Graphic::OnDisable();
    Stop();
}

void VideoPlayer::PopulateDrawData(ui::DrawData& out) const {
    auto* rt = GetRectTransform();
    if (!rt) return;
    const double length = Length();
    const float progress = length > 0 ? static_cast<float>(time_ / length) : 0;
    AddPlaceholderFrame(out, *rt, GetColor() * ui::Color{0.1f, 0.1f, 0.12f, 1}, progress);
}

}  // namespace engine::fx

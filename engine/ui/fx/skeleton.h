#pragma once
// Skeletal animation as data: a skeleton data file names the skeleton's animations with their
// durations and timed events; an animation state plays one animation per track, once or looping,
// and reports start, end, each completion and each event on time. The window build draws a
// placeholder: a box in a colour of the current animation's name, with the animation's progress
// as a bar along its foot, and over it the sprite of every slot whose attachment was remapped
// onto one (the skeleton's own art has no picture here).
//
// Skins and slots: each slot shows at its setup pose the attachment of its setup key, looked up
// in the skeleton's skin and then in the data's skin "default". A skin made at run time can hold
// a copy of a template attachment remapped onto a sprite, so one skeleton shows other art.
//
// Skeleton data file (JSON); "slots" and "skins" are optional:
//   { "skeleton": "lead", "animations": [
//       { "name": "chuxian", "duration": 1.0,
//         "events": [ { "time": 0.5, "name": "step", "string": "left", "int": 0, "float": 0 } ] } ],
//     "slots": [ { "name": "reward", "attachment": "reward" } ],
//     "skins": [ { "name": "default",
//                  "attachments": { "reward": { "reward": { "width": 60, "height": 60 } } } } ] }
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/signal.h"
#include "engine/ui/fx/fx_data.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
class Sprite;
}

namespace engine::fx {

struct SkeletonEventData {
    float time = 0;  // seconds into the animation, 0..duration
    std::string name;
    std::string stringValue;
    int intValue = 0;
    float floatValue = 0;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEventData> events;  // by time
};

struct SkeletonSlotData {
    std::string name;
    std::string attachmentName;  // shown at the setup pose; empty: none
};

// What a slot shows: a region of the skeleton's art, or of a sprite when remapped onto one.
class SkeletonAttachment {
public:
    SkeletonAttachment(std::string name, float width, float height,
                       std::shared_ptr<const ui::Sprite> sprite = nullptr);

    const std::string& Name() const { return name_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    // Null for the skeleton's own art.
    const std::shared_ptr<const ui::Sprite>& Sprite() const { return sprite_; }

    // A copy showing `sprite` instead, at the sprite's own size in pixels unless
    // `keepTemplateRegionSize`. std::invalid_argument for a null sprite.
    std::shared_ptr<SkeletonAttachment> RemappedCopy(std::shared_ptr<const ui::Sprite> sprite,
                                                     bool keepTemplateRegionSize) const;

private:
    std::string name_;
    float width_, height_;
    std::shared_ptr<const ui::Sprite> sprite_;
};

// Attachments by slot index and key.
class SkeletonSkin {
public:
    explicit SkeletonSkin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Null when the skin has none there.
    std::shared_ptr<const SkeletonAttachment> GetAttachment(int slotIndex, std::string_view key) const;
    // Replaces what the skin held there.
    void SetAttachment(int slotIndex, std::string key, std::shared_ptr<const SkeletonAttachment> attachment);

private:
    std::string name_;
    std::map<int, std::map<std::string, std::shared_ptr<const SkeletonAttachment>, std::less<>>> attachments_;
};

class SkeletonData {
public:
    // FxDataError naming `source` for broken JSON, a missing or repeated animation name, a
    // negative duration or an event outside its animation.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, const std::string& source);
    // A file; a relative path is under the content folder (see ResolveFxPath).
    static std::shared_ptr<const SkeletonData> Load(std::string_view location);

    const std::string& Name() const { return name_; }
    const std::vector<SkeletonAnimationData>& Animations() const { return animations_; }
    // Null when there is none of that name.
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    const std::vector<SkeletonSlotData>& Slots() const { return slots_; }
    // −1 when there is none of that name.
    int FindSlot(std::string_view name) const;
    // Null when there is none of that name.
    std::shared_ptr<const SkeletonSkin> FindSkin(std::string_view name) const;
    // The skin "default"; null when the data has none.
    std::shared_ptr<const SkeletonSkin> DefaultSkin() const { return FindSkin("default"); }

private:
    std::string name_;
    std::vector<SkeletonAnimationData> animations_;
    std::vector<SkeletonSlotData> slots_;
    std::vector<std::shared_ptr<const SkeletonSkin>> skins_;
};

class AnimationState;

// One animation playing on a track. Its listeners hear only this entry; the state's hear all.
class TrackEntry {
public:
    const SkeletonAnimationData& Animation() const { return *animation_; }
    const std::string& AnimationName() const { return animation_->name; }
    int TrackIndex() const { return trackIndex_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Seconds since it started (growing past the end when looping or finished).
    float TrackTime() const { return trackTime_; }
    void SetTrackTime(float t) { trackTime_ = t; }
    float AnimationEnd() const { return animation_->duration; }
    // The time within the animation: wrapped when looping, held at the end when not.
    float AnimationTime() const;
    // Played through once at least.
    bool IsComplete() const { return trackTime_ >= animation_->duration; }

    Signal<TrackEntry&> Start, End, Complete;
    Signal<TrackEntry&, const SkeletonEventData&> Event;

    // Made by AnimationState only.
    class Key {
        friend class AnimationState;
        Key() = default;
    };
    TrackEntry(Key, const SkeletonAnimationData* animation, int track, bool loop)
        : animation_(animation), trackIndex_(track), loop_(loop) {}

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_;
    int trackIndex_;
    bool loop_;
    float timeScale_ = 1;
    float trackTime_ = 0;
    std::int64_t setFrame_ = -1;
    bool ended_ = false;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const std::shared_ptr<const SkeletonData>& Data() const { return data_; }
    // Replaces what plays on the track (its entry ends), starting the named animation from 0.
    // End and Start are raised within the call, or, when called from a listener, right after
    // the notices already due (a listener never hears of a later thing before an earlier one).
    // std::invalid_argument for an unknown animation or a negative track.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Null when nothing plays on the track.
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Advances every track by `delta` seconds (times the state's and each entry's time scale),
    // raising the events and completions passed. An entry set during the running engine frame
    // waits for the next frame, so its time counts from the frame after it was set.
    void Update(float delta);

    Signal<TrackEntry&> Start, End, Complete;
    Signal<TrackEntry&, const SkeletonEventData&> Event;

private:
    enum class NoticeKind { Start, End, Complete, Event };
    struct Notice {
        NoticeKind kind;
        std::shared_ptr<TrackEntry> entry;
        const SkeletonEventData* event = nullptr;
    };
    void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry,
               const SkeletonEventData* event = nullptr);
    void Drain();
    void Deliver(const Notice& notice);

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, std::shared_ptr<TrackEntry>> tracks_;
    float timeScale_ = 1;
    std::deque<Notice> notices_;
    bool draining_ = false;
};

// The skeletal animation component: its state advances on the frame loop.
class SkeletonAnimation : public ui::Graphic {
public:
    SkeletonAnimation();

    // Starts a fresh state on this data (null: none, nothing plays).
    void SetSkeletonData(std::shared_ptr<const ::engine::fx::SkeletonData> data);
    const std::shared_ptr<const ::engine::fx::SkeletonData>& SkeletonData() const { return data_; }
    // Null until skeleton data is set.
    ::engine::fx::AnimationState* AnimationState() const { return state_.get(); }

    // The animation on track 0; empty when none.
    std::string AnimationName() const;
    // Sets the animation on track 0 with the Loop() flag (an empty name clears the track).
    void SetAnimationName(std::string_view name);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // The skin the slots take their attachments from (the data's default skin at first); null
    // for none. Setting it changes no slot until SetSlotsToSetupPose.
    const std::shared_ptr<const SkeletonSkin>& Skin() const { return skin_; }
    void SetSkin(std::shared_ptr<const SkeletonSkin> skin) { skin_ = std::move(skin); }
    // Every slot shows the attachment of its setup key: from the skin, else the default skin.
    void SetSlotsToSetupPose();
    // What the slot shows now; null for none or a slot out of range.
    std::shared_ptr<const SkeletonAttachment> SlotAttachment(int slotIndex) const;

    // Advances the animations by `delta` seconds (0: applies what changed without moving on).
    void UpdateBy(float delta);

    void PopulateDrawData(ui::DrawData& out) const override;

protected:
    void Update() override;

private:
    std::shared_ptr<const ::engine::fx::SkeletonData> data_;
    std::unique_ptr<::engine::fx::AnimationState> state_;
    std::shared_ptr<const SkeletonSkin> skin_;
    std::vector<std::shared_ptr<const SkeletonAttachment>> slots_;
    bool loop_ = false;
    float timeScale_ = 1;
};

}  // namespace engine::fx

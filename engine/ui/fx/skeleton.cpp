#include "engine/ui/fx/skeleton.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui/fx/placeholder.h"
#include "engine/ui/sprite.h"

namespace engine::fx {

namespace {

using json = nlohmann::json;

// Below this an animation counts as instant (one completion, no cycles to walk).
constexpr float kInstant = 1e-6f;
// A frame is clamped to a third of a second; more cycles than this in one step only repeat.
constexpr double kMaxCyclesPerStep = 10000;

// Without a running engine there is no frame to compare, and -1 tells Advance to count time from
// the first update.
std::int64_t CurrentFrame() {
    return Engine::Current() ? engine::Time::FrameCount() : -1;
}

// Only a missing key gives the fallback; a key that is present with another type, null included,
// is an error.
float NumberField(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) throw FxDataError(where + ": \"" + key + "\" is not a number");
    const float v = it->get<float>();
    // JSON text cannot spell infinity, but a number such as 1e300 parses and then turns infinite
    // as a float.
    if (!std::isfinite(v)) throw FxDataError(where + ": \"" + key + "\" is not finite");
    return v;
}

// A missing key reads as empty text, so callers that require a name test for empty and catch both
// cases at once.
std::string TextField(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return {};
    if (!it->is_string()) throw FxDataError(where + ": \"" + key + "\" is not a text");
    return it->get<std::string>();
}

// A slot's place in this list becomes its index, which skins and the shown attachments use, so the
// file's order must be kept.
void ParseSlots(const json& doc, std::vector<SkeletonSlotData>& slots, const std::string& source) {
    auto list = doc.find("slots");
    if (list == doc.end()) return;
    const std::string where = "skeleton data " + source;
    if (!list->is_array()) throw FxDataError(where + ": \"slots\" is not a list");
    for (const auto& s : *list) {
        if (!s.is_object()) throw FxDataError(where + ": a slot is not an object");
        SkeletonSlotData slot{TextField(s, "name", where), TextField(s, "attachment", where)};
        if (slot.name.empty()) throw FxDataError(where + ": a slot has no name");
        if (std::any_of(slots.begin(), slots.end(), [&](const auto& o) { return o.name == slot.name; }))
            throw FxDataError(where + ", slot \"" + slot.name + "\": named twice");
        slots.push_back(std::move(slot));
    }
}

// Builds one skin, turning slot names into indices. The slots must be parsed first, since an
// attachment for an unknown slot is an error. A skin without attachments is valid.
std::shared_ptr<SkeletonSkin> ParseSkin(const json& s, const std::vector<SkeletonSlotData>& slots,
                                        const std::string& source) {
    if (!s.is_object()) throw FxDataError("skeleton data " + source + ": a skin is not an object");
    auto skin = std::make_shared<SkeletonSkin>(TextField(s, "name", "skeleton data " + source));
    if (skin->Name().empty()) throw FxDataError("skeleton data " + source + ": a skin has no name");
    const std::string where = "skeleton data " + source + ", skin \"" + skin->Name() + "\"";
    auto attachments = s.find("attachments");
    if (attachments == s.end()) return skin;
    if (!attachments->is_object()) throw FxDataError(where + ": \"attachments\" is not an object");
    for (const auto& [slotName, keys] : attachments->items()) {
        const auto slot =
            std::find_if(slots.begin(), slots.end(), [&](const auto& o) { return o.name == slotName; });
        if (slot == slots.end()) throw FxDataError(where + ": no slot \"" + slotName + "\"");
        if (!keys.is_object()) throw FxDataError(where + ", slot \"" + slotName + "\": not an object");
        for (const auto& [key, a] : keys.items()) {
            const std::string at = where + ", attachment \"" + slotName + "/" + key + "\"";
            if (!a.is_object()) throw FxDataError(at + ": not an object");
            const float width = NumberField(a, "width", 0, at);
            const float height = NumberField(a, "height", 0, at);
            if (width < 0 || height < 0) throw FxDataError(at + ": a negative size");
            // The distance from the start of the list is the slot's index. The attachment is given
            // no sprite here; one comes through RemappedCopy.
            skin->SetAttachment(static_cast<int>(slot - slots.begin()), key,
                                std::make_shared<SkeletonAttachment>(key, width, height));
        }
    }
    return skin;
}

}  // namespace

SkeletonAttachment::SkeletonAttachment(std::string name, float width, float height,
                                       std::shared_ptr<const ui::Sprite> sprite)
    : name_(std::move(name)), width_(width), height_(height), sprite_(std::move(sprite)) {}

std::shared_ptr<SkeletonAttachment> SkeletonAttachment::RemappedCopy(std::shared_ptr<const ui::Sprite> sprite,
                                                                     bool keepTemplateRegionSize) const {
    if (!sprite) throw std::invalid_argument("attachment remapped onto no sprite");
    // Read before the call below, where the sprite is moved away and the arguments have no fixed
    // order of evaluation.
    const ui::Rect region = sprite->GetRect();
    return std::make_shared<SkeletonAttachment>(name_, keepTemplateRegionSize ? width_ : region.width,
                                                keepTemplateRegionSize ? height_ : region.height,
                                                std::move(sprite));
}

// Gives null both for a slot the skin does not cover and for a key unknown in that slot.
std::shared_ptr<const SkeletonAttachment> SkeletonSkin::GetAttachment(int slotIndex,
                                                                      std::string_view key) const {
    auto slot = attachments_.find(slotIndex);
    if (slot == attachments_.end()) return nullptr;
    auto it = slot->second.find(key);
    return it == slot->second.end() ? nullptr : it->second;
}

void SkeletonSkin::SetAttachment(int slotIndex, std::string key,
                                 std::shared_ptr<const SkeletonAttachment> attachment) {
    // Creates the slot's table on first use and replaces an attachment already under the same key.
    // The index is not checked against any skeleton.
    attachments_[slotIndex][std::move(key)] = std::move(attachment);
}

// Gives complete data or throws, so a caller never sees a half-read skeleton. The messages carry
// the source and, where known, the animation, slot or skin at fault.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw FxDataError("skeleton data " + source + ": not valid JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) throw FxDataError("skeleton data " + source + ": not an object");
    auto data = std::make_shared<SkeletonData>();
    data->name_ = TextField(doc, "skeleton", "skeleton data " + source);
    auto anims = doc.find("animations");
    if (anims == doc.end() || !anims->is_array())
        throw FxDataError("skeleton data " + source + ": \"animations\" is missing or not a list");
    std::set<std::string> names;
    for (const auto& a : *anims) {
        if (!a.is_object()) throw FxDataError("skeleton data " + source + ": an animation is not an object");
        SkeletonAnimationData anim;
        anim.name = TextField(a, "name", "skeleton data " + source);
        const std::string where = "skeleton data " + source + ", animation \"" + anim.name + "\"";
        if (anim.name.empty()) throw FxDataError("skeleton data " + source + ": an animation has no name");
        if (!names.insert(anim.name).second) throw FxDataError(where + ": named twice");
        // The fallback of -1 lets one test catch both a missing and a negative duration. Zero is
        // allowed and makes an instant animation.
        anim.duration = NumberField(a, "duration", -1, where);
        if (anim.duration < 0) throw FxDataError(where + ": \"duration\" is missing or negative");
        if (auto ev = a.find("events"); ev != a.end()) {
            if (!ev->is_array()) throw FxDataError(where + ": \"events\" is not a list");
            for (const auto& e : *ev) {
                if (!e.is_object()) throw FxDataError(where + ": an event is not an object");
                SkeletonEventData event;
                event.name = TextField(e, "name", where);
                event.time = NumberField(e, "time", 0, where);
                event.stringValue = TextField(e, "string", where);
                event.intValue = static_cast<int>(NumberField(e, "int", 0, where));
                event.floatValue = NumberField(e, "float", 0, where);
                if (event.name.empty()) throw FxDataError(where + ": an event has no name");
                // An event exactly at 0 or at the duration is accepted, and Advance is written to
                // fire both.
                if (event.time < 0 || event.time > anim.duration)
                    throw FxDataError(where + ": event \"" + event.name + "\" lies outside the animation");
                anim.events.push_back(std::move(event));
            }
            // Advance fires events in list order, so they must be sorted by time; the stable sort
            // keeps events at the same time in file order.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        }
        data->animations_.push_back(std::move(anim));
    }
    // Slots come before skins because ParseSkin looks up its slot names in this list.
    ParseSlots(doc, data->slots_, source);
    if (auto skins = doc.find("skins"); skins != doc.end()) {
        if (!skins->is_array()) throw FxDataError("skeleton data " + source + ": \"skins\" is not a list");
        for (const auto& s : *skins) {
            auto skin = ParseSkin(s, data->slots_, source);
            if (data->FindSkin(skin->Name()))
                throw FxDataError("skeleton data " + source + ", skin \"" + skin->Name() + "\": named twice");
            data->skins_.push_back(std::move(skin));
        }
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view location) {
    const auto path = ResolveFxPath(location);
    return Parse(ReadFxFile(path), path.string());
}

// The pointer leads into the data's own list, so it is good only as long as the data lives. Track
// entries hold such pointers.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const SkeletonSkin> SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : skins_)
        if (skin->Name() == name) return skin;
    return nullptr;
}

// The place within the animation, as opposed to the ever-growing track time. With a duration of 1
// and a track time of 2.5, a loop gives 0.5 and a single run stays at 1. A loop exactly at its end
// reads 0.
float TrackEntry::AnimationTime() const {
    const float d = animation_->duration;
    if (d <= kInstant) return 0;
    if (loop_) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

// Both checks come before any change, so a failed call leaves the track as it was. The old entry's
// end is queued ahead of the new one's start. When called from a listener, the notices wait for
// the drain already under way.
std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName,
                                                         bool loop) {
    if (trackIndex < 0) throw std::invalid_argument("negative animation track");
    const SkeletonAnimationData* anim = data_ ? data_->FindAnimation(animationName) : nullptr;
    if (!anim) throw std::invalid_argument("animation not found: " + std::string(animationName));
    auto entry = std::make_shared<TrackEntry>(TrackEntry::Key{}, anim, trackIndex, loop);
    entry->setFrame_ = CurrentFrame();
    std::shared_ptr<TrackEntry> old;
    if (auto it = tracks_.find(trackIndex); it != tracks_.end()) old = it->second;
    // Replaced before any notice goes out, so a listener hearing the old entry's end already finds
    // the new one as current.
    tracks_[trackIndex] = entry;
    if (old) EndEntry(old);
    Queue(NoticeKind::Start, entry);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? nullptr : it->second;
}

void AnimationState::ClearTrack(int trackIndex) {
    auto it = tracks_.find(trackIndex);
    if (it == tracks_.end()) return;
    // This copy keeps the entry alive after it is erased from the map.
    auto entry = it->second;
    tracks_.erase(it);
    EndEntry(entry);
    Drain();
}

void AnimationState::ClearTracks() {
    // The tracks are taken out first, so listeners find the state empty and can set new animations
    // that this call does not clear.
    auto tracks = std::move(tracks_);
    tracks_.clear();
    for (auto& [index, entry] : tracks) EndEntry(entry);
    Drain();
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    // Set at once, not on delivery: start, event and completion notices still queued for this
    // entry are then dropped, while its end is still delivered.
    entry->ended_ = true;
    Queue(NoticeKind::End, entry);
}

void AnimationState::Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry,
                           const SkeletonEventData* event) {
    notices_.push_back({kind, entry, event});
}

// Delivers the queue in order. A call from within a listener returns at once and leaves its
// notices to the outer loop, so deliveries do not nest and the order holds.
void AnimationState::Drain() {
    if (draining_) return;
    draining_ = true;
    // Clears the flag even when a listener throws; otherwise nothing would be delivered again.
    // Notices not yet delivered stay queued for the next drain.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{draining_};
    while (!notices_.empty()) {
        // Taken off the queue before delivery, because listeners may add to the queue and a
        // throwing one must not get the same notice again.
        const Notice notice = std::move(notices_.front());
        notices_.pop_front();
        Deliver(notice);
    }
}

// The entry's own signal is raised before the state's. An end notice needs no check of the ended
// flag, since EndEntry sets it before queueing.
void AnimationState::Deliver(const Notice& n) {
    TrackEntry& e = *n.entry;
    switch (n.kind) {
        case NoticeKind::Start:
            // Replaced before anyone heard of it: it never started.
            if (e.ended_) return;
            e.Start(e);
            Start(e);
            break;
        case NoticeKind::End:
            e.End(e);
            End(e);
            break;
        case NoticeKind::Complete:
            if (e.ended_) return;
            e.Complete(e);
            Complete(e);
            break;
        case NoticeKind::Event:
            if (e.ended_) return;
            e.Event(e, *n.event);
            Event(e, *n.event);
            break;
    }
}

void AnimationState::Update(float delta) {
    // Advancing only queues, so no listener can alter the track map during this loop, and each
    // listener sees all tracks at their new times.
    for (auto& [index, entry] : tracks_) Advance(entry, delta);
    Drain();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
    // An animation set during this frame starts counting in the next one, whether it was set
    // before or after this update.
    if (entry->setFrame_ >= 0 && entry->setFrame_ == CurrentFrame()) return;
    const float dt = delta * timeScale_ * entry->timeScale_;
    // Stops the track for a zero, negative or NaN step, so track time does not run backwards.
    if (!(dt > 0)) return;
    const float t0 = entry->trackTime_;
    const float t1 = t0 + dt;
    entry->trackTime_ = t1;
    const SkeletonAnimationData& anim = *entry->animation_;
    const float d = anim.duration;
    auto fireEvent = [&](const SkeletonEventData& e) { Queue(NoticeKind::Event, entry, &e); };
    auto fireComplete = [&] { Queue(NoticeKind::Complete, entry); };

    if (d <= kInstant) {
        // An instant animation fires its events once, on its first step. It completes once when
        // not looping and on each update when looping.
        if (t0 <= 0)
            for (const auto& e : anim.events) fireEvent(e);
        if (entry->loop_ || t0 <= 0) fireComplete();
        return;
    }
    // An event fires in the update whose step (last time, new time] holds its time; the very
    // first step also holds time 0.
    if (!entry->loop_) {
        // The end was reached in an earlier step, so neither events nor the completion may fire
        // again.
        if (t0 >= d) return;
        const bool fromStart = t0 <= 0;
        for (const auto& e : anim.events) {
            const bool after = e.time > t0 || (fromStart && e.time >= t0);
            // The step is cut at the duration: going from 0.9 to 1.2 in a 1 s animation fires an
            // event at 1.0, and the completion follows it.
            if (after && e.time <= std::min(t1, d)) fireEvent(e);
        }
        if (d <= t1) fireComplete();
        return;
    }
    // Looping: walk each cycle the step touches: its events, then at its end the completion; a
    // cycle reached exactly at the new time still fires its events at 0.
    // Cycles are counted, not summed, so a long-running track cannot stall on rounding.
    const double firstCycle = std::floor(static_cast<double>(t0) / d);
    // The cap limits the work of a huge step or a tiny duration. Track time has already moved by
    // the full step, so cycles beyond the cap are skipped, not made up later.
    const double lastCycle =
        std::min(std::floor(static_cast<double>(t1) / d), firstCycle + kMaxCyclesPerStep);
    // With a duration of 1, a step from 0.8 to 2.3 fires events after 0.8 up to 1 and completes,
    // fires the whole next cycle and completes, then fires events from 0 to 0.3 and stops.
    for (double k = firstCycle; k <= lastCycle; k += 1) {
        const float start = static_cast<float>(k * d);
        const float a = t0 - start;
        // True when the step enters this cycle from before it, or begins at the track's very
        // start. A step that ended exactly at 2.0 has already fired the event at 0 of that cycle;
        // the next step begins there with a = 0 and does not repeat it.
        const bool fromStart = a < 0 || (t0 <= 0 && start <= 0);
        const float lower = std::max(a, 0.0f);
        const float upper = std::min(t1 - start, d);
        for (const auto& e : anim.events) {
            const bool after = e.time > lower || (fromStart && e.time >= lower);
            if (after && e.time <= upper) fireEvent(e);
        }
        // A cycle that ends exactly at the new time still completes, and the loop goes on to the
        // next cycle for its events at 0.
        if (start + d > t1) break;
        fireComplete();
    }
}

SkeletonAnimation::SkeletonAnimation() {
    SetRaycastTarget(false);
}

// Null data is allowed and leaves the component without a state. A new skeleton starts with its
// default skin, dropping the one chosen before.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const ::engine::fx::SkeletonData> data) {
    // Done while the old data and state are still in place, so listeners hear the ends of entries
    // whose animations still exist.
    if (state_) state_->ClearTracks();
    data_ = std::move(data);
    state_ = data_ ? std::make_unique<::engine::fx::AnimationState>(data_) : nullptr;
    skin_ = data_ ? data_->DefaultSkin() : nullptr;
    SetSlotsToSetupPose();
}

// Shows each slot's attachment from the setup pose, replacing whatever was shown. It depends on
// the data and the skin, so both must be set before the call.
void SkeletonAnimation::SetSlotsToSetupPose() {
    slots_.clear();
    if (data_) {
        const auto fallback = data_->DefaultSkin();
        const auto& slots = data_->Slots();
        // One entry per slot, empty ones included, so positions match the skeleton's slot indices.
        slots_.resize(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::string& key = slots[i].attachmentName;
            if (key.empty()) continue;
            const int index = static_cast<int>(i);
            // The chosen skin comes first and the default skin fills what it lacks. If neither has
            // the key, the slot stays empty.
            auto shown = skin_ ? skin_->GetAttachment(index, key) : nullptr;
            if (!shown && fallback) shown = fallback->GetAttachment(index, key);
            slots_[i] = std::move(shown);
        }
    }
    SetVerticesDirty();
}

std::shared_ptr<const SkeletonAttachment> SkeletonAnimation::SlotAttachment(int slotIndex) const {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(slotIndex)];
}

std::string SkeletonAnimation::AnimationName() const {
    if (!state_) return {};
    auto current = state_->GetCurrent(0);
    return current ? current->AnimationName() : std::string();
}

// Works on track 0. An empty name clears the track, an unknown one throws from SetAnimation, and
// without skeleton data even an empty name is an error.
void SkeletonAnimation::SetAnimationName(std::string_view name) {
    if (!state_) throw std::logic_error("skeleton animation has no skeleton data");
    if (name.empty())
        state_->ClearTrack(0);
    else
        state_->SetAnimation(0, name, loop_);
    SetVerticesDirty();
}

void SkeletonAnimation::Update() {
    // Three scales multiply: this one, then the state's and the entry's in Advance. A 0.1 s frame
    // with scales 0.5, 2 and 1 moves the track by 0.1 s.
    UpdateBy(static_cast<float>(engine::Time::DeltaTime()) * timeScale_);
}

void SkeletonAnimation::UpdateBy(float delta) {
    if (!state_) return;
    state_->Update(delta);
    SetVerticesDirty();
}

void SkeletonAnimation::PopulateDrawData(ui::DrawData& out) const {
    auto* rt = GetRectTransform();
    if (!rt) return;
    auto current = state_ ? state_->GetCurrent(0) : nullptr;
    const ui::Color box =
        current ? PlaceholderColor(current->AnimationName()) : ui::Color{0.5f, 0.5f, 0.5f, 1};
    // The test for a positive end keeps an instant animation from dividing by zero; it shows no
    // bar.
    const float progress =
        current && current->AnimationEnd() > 0 ? current->AnimationTime() / current->AnimationEnd() : 0;
    AddPlaceholderFrame(out, *rt, GetColor() * box, progress);
    // Remapped slots draw their sprites centred, shrunk to fit the skeleton's rectangle.
    const ui::Rect r = rt->GetRect();
    for (const auto& attachment : slots_) {
        const ui::Sprite* sprite = attachment ? attachment->Sprite().get() : nullptr;
        // Skipping empty sizes also protects the divisions below.
        if (!sprite || attachment->Width() <= 0 || attachment->Height() <= 0 || r.width <= 0 || r.height <= 0)
            continue;
        // The 1 in the list keeps small attachments at their own size. A 200 by 100 attachment in
        // a 100 by 100 rectangle gets 0.5 and is drawn 100 by 50, its proportions kept.
        const float fit = std::min({1.0f, r.width / attachment->Width(), r.height / attachment->Height()});
        const float w = attachment->Width() * fit, h = attachment->Height() * fit;
        const ui::Vector2 c = r.Center();
        const ui::Vector2 tl = sprite->UvTopLeft(), br = sprite->UvBottomRight();
        const ui::Color tint = GetColor();
        const ui::DrawQuad quad{{ui::UIVertex{{c.x - w / 2, c.y - h / 2}, {tl.x, br.y}, tint},
                                 ui::UIVertex{{c.x - w / 2, c.y + h / 2}, tl, tint},
                                 ui::UIVertex{{c.x + w / 2, c.y + h / 2}, {br.x, tl.y}, tint},
                                 ui::UIVertex{{c.x + w / 2, c.y - h / 2}, br, tint}}};
        out.AddQuad(sprite->Texture(), ui::TransformQuad(quad, rt->LocalToWorld()));
    }
}

}  // namespace engine::fx

/*
 * Resets the due leaves of the player state and arranges the next check. Register fills a
 * process-wide table that ResetIfDue consults by section type and leaf name. ResetIfNeeded gathers
 * the resettable key paths from the descriptors once, runs each leaf through ResetIfDue inside one
 * tracking scope, then sets the day's limits and registers the tick. When the clock leaves those
 * limits, TickCheck unregisters the tick and starts the same run again.
 */
#include "state/store/attr_reset_manager.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <map>
#include <utility>

#include "core/timer/grand_tick_timer.h"
#include "state/store/attr_setters.h"
#include "state/store/durnel.h"
#include "state/store/durnel_attr.pb.h"

namespace Infrastructure::Durnel::Attr {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using QxFramework::DateTime;
using QxFramework::DateTimeUtils;

constexpr const char* kLastDateSuffix = "_Reset_Last_Date";
constexpr std::int64_t kSecondsPerDay = 86400;

// Built on first use, so companions can be registered during static initialization whatever order
// the files are initialized in.
std::map<std::pair<const Descriptor*, std::string>, ResetHelper::Companions, std::less<>>& Table() {
    static std::map<std::pair<const Descriptor*, std::string>, ResetHelper::Companions, std::less<>> table;
    return table;
}

}  // namespace

void ResetHelper::Register(const Descriptor* section, std::string leaf, Companions companions) {
    Table().insert_or_assign({section, std::move(leaf)}, std::move(companions));
}

// Scans the table so that no key string has to be built. The pointer stays valid while other
// leaves are registered, since map nodes do not move.
const ResetHelper::Companions* ResetHelper::Find(const Descriptor* section, std::string_view leaf) {
    for (const auto& [key, companions] : Table())
        if (key.first == section && key.second == leaf) return &companions;
    return nullptr;
}

bool ResetHelper::ResetIfDue(Message& section, std::string_view leaf, const DateTime& now) {
    const Companions* companions = Find(section.GetDescriptor(), leaf);
    const FieldDescriptor* last =
        section.GetDescriptor()->FindFieldByName(std::string(leaf) + kLastDateSuffix);
    // Checked before anything is touched, so a section with incomplete companions throws with its
    // data unchanged.
    if (!companions || !companions->ResetTime || !last || last->cpp_type() != FieldDescriptor::CPPTYPE_INT64)
        throw AttrException("Durnel reset companions missing for " + section.GetDescriptor()->name() + "." +
                            std::string(leaf));
    const auto* reflection = section.GetReflection();
    const std::int64_t lastReset = reflection->GetInt64(section, last);
    const std::int64_t today = DateTimeUtils::Since1970(DateTimeUtils::ToStartOfDay(now));
    // The stored time is the end of the reset day. With 23:59:59 stored and a period of 1, the
    // same day gives -86399, below 0, and the next day gives 1, so the leaf is due. With a period
    // of 7 the limit is 518400 seconds: six days later gives 432001, seven days later 518401. A
    // stored 0 counts as long overdue.
    if (today - lastReset < (companions->ResetTime() - 1) * kSecondsPerDay) return false;
    if (companions->ResetLogic) companions->ResetLogic(section);
    // Written through reflection and not through SetLeaf, so the date makes no change record. It
    // is stamped even when ResetLogic is empty.
    reflection->SetInt64(&section, last, DateTimeUtils::Since1970(DateTimeUtils::ToJustBeforeEndOfDay(now)));
    return true;
}

AttrResetManager::AttrResetManager() : self_(std::make_shared<AttrResetManager*>(this)) {
    // The callback holds only a weak reference. Once the manager is destroyed, lock() fails and a
    // tick still registered does nothing.
    std::weak_ptr<AttrResetManager*> self = self_;
    tick_ = core::Delegate<void(core::LocalDateTime)>([self](core::LocalDateTime) {
        if (auto alive = self.lock()) (*alive)->TickCheck();
    });
}

AttrResetManager::~AttrResetManager() = default;

void AttrResetManager::CollectResetKeyPaths() {
    _resetKeyPaths.clear();
    Message* root = DurnelInner::Instance().GameRoot();
    if (!root) return;
    // Sections are the root's message fields; their leaves carry the metadata.
    const Descriptor* type = root->GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        if (field->name().ends_with(kLastDateSuffix)) continue;
        // A root field that is itself a leaf is taken here and not searched for members, even when
        // it is a message.
        if (field->options().HasExtension(leaf)) {
            if (field->options().GetExtension(leaf).can_reset())
                _resetKeyPaths.push_back(field->options().GetExtension(leaf).key_path());
            continue;
        }
        if (field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        const Descriptor* section = field->message_type();
        for (int k = 0; k < section->field_count(); ++k) {
            const FieldDescriptor* member = section->field(k);
            if (member->name().ends_with(kLastDateSuffix) || !member->options().HasExtension(leaf)) continue;
            const LeafOptions& meta = member->options().GetExtension(leaf);
            if (meta.can_reset()) _resetKeyPaths.push_back(meta.key_path());
        }
    }
}

void AttrResetManager::ResetIfNeeded() {
    DurnelInner& inner = DurnelInner::Instance();
    if (!_isInitialized) {
        CollectResetKeyPaths();
        _isInitialized = true;
    }
    // One "now" serves all leaves and the limits, so a run that crosses midnight does not mix two
    // days.
    const DateTime now = DateTimeUtils::GetCurrentDateTime();
    auto& changes = inner.AttrChangeMananger();
    changes.BeginTracking();
    if (Message* root = inner.GameRoot()) {
        for (const std::string& keyPath : _resetKeyPaths) {
            KeyPathHelper::Leaf at = KeyPathHelper::Resolve(*root, keyPath);
            // Resolve gives no node when the section is not set, so absent sections are skipped
            // and not created.
            if (!at.Node || !at.Field) continue;
            ResetHelper::ResetIfDue(*at.Node, at.Field->name(), now);
        }
    }
    changes.NotifyObservers(KResetActionName);
    changes.EndTracking();

    _resetPreviousLimit = DateTimeUtils::ToStartOfDay(now);
    _resetNextLimit = _resetPreviousLimit.AddDays(1);
    auto& tick = GrandTickTimer::Instance();
    // Removed first so that a repeated call does not register the delegate twice.
    tick.RemoveCallback(TimerCallbackType::Data, tick_);
    tick.AddCallback(TimerCallbackType::Data, tick_);
    tickRegistered_ = true;
}

void AttrResetManager::TickCheck() {
    // The store's clock, not the tick's: every "now" of the player state is DateTimeUtils',
    // which tests can set.
    const DateTime local = DateTimeUtils::GetCurrentDateTime();
    // Both limits are inclusive, so exactly 00:00:00 of the next day is still inside and a later
    // tick starts the run. A clock set back before the day's start also leaves the range; the
    // limits then move, but leaves last reset on a later day are not due.
    if (_resetPreviousLimit <= local && local <= _resetNextLimit) return;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, tick_);
    tickRegistered_ = false;
    ResetIfNeeded();
}

}  // namespace Infrastructure::Durnel::Attr

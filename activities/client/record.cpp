/*
 * Keeps a record's task, reward, loop and item data in one protobuf message and turns a chain of
 * base and derived messages into nested bytes and back. Recording methods edit the message and
 * then mark the record dirty, which makes the next GetBytes call WriteTo again. WriteTo and
 * ParseFrom walk the list from Parts() in opposite directions and ask the shared sub-type table
 * for the tag that links each part to the next. The table must therefore hold a derived record's
 * declarations before that record is written or read.
 */
#include "activities/client/record.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace ActivityCore {

namespace {

// Declarations are keyed by base for tag lookup; registrations sit in a vector because their order
// is reported to callers.
struct Table {
    std::map<std::string, std::vector<SubTypeAttribute>> declared;
    std::vector<std::pair<std::string, std::string>> registered;
};

// The known bases' attributes, declared here once since the record classes come from other folders.
Table MakeTable() {
    // Tags need to differ only within one base, so 102 can serve under both Record and PvpRecord.
    // They are part of the stored format: after a change, older bytes no longer yield their nested
    // part.
    Table t;
    t.declared.emplace("Record", std::vector<SubTypeAttribute>{SubTypeAttribute(102, "PvpRecord")});
    t.declared.emplace("PvpRecord", std::vector<SubTypeAttribute>{SubTypeAttribute(101, "SpaceRaceRecord"),
                                                                  SubTypeAttribute(102, "BumperDuelRecord")});
    return t;
}

Table& Subs() {
    // Built on first use, so a declaration made during another file's static initialisation finds
    // the table ready.
    static Table table = MakeTable();
    return table;
}

void AppendNested(std::string& out, std::int32_t tag, const std::string& inner) {
    // Both streams append to what out already holds. They finish in their destructors, coded
    // before stream, so out is complete only once this function has returned.
    google::protobuf::io::StringOutputStream stream(&out);
    google::protobuf::io::CodedOutputStream coded(&stream);
    // A protobuf key is the field number shifted left by three plus the wire type, 2 for
    // length-delimited. Tag 102 gives 818, written as the varint bytes B2 06.
    coded.WriteTag(static_cast<std::uint32_t>(tag) << 3 | 2);
    coded.WriteVarint32(static_cast<std::uint32_t>(inner.size()));
    coded.WriteString(inner);
}

}  // namespace

SubTypeAttribute::SubTypeAttribute(std::int32_t tag, std::string subTypeName)
    : tag_(tag), subTypeName_(std::move(subTypeName)) {
    // Refusing 0 here also lets TagOf use 0 for "not declared" without confusion.
    if (tag_ < 1) throw std::out_of_range("tag: Tags must be positive integers");
    if (subTypeName_.empty()) throw std::invalid_argument("subTypeName: Known type cannot be blank");
}

void SubTypes::Declare(const std::string& baseName, std::vector<SubTypeAttribute> attributes) {
    // The whole list is replaced: declaring "Record" again drops PvpRecord unless the new list
    // repeats it. Pairs already registered stay.
    Subs().declared.insert_or_assign(baseName, std::move(attributes));
}

std::int32_t SubTypes::TagOf(const std::string& baseName, const std::string& subTypeName) {
    auto it = Subs().declared.find(baseName);
    if (it == Subs().declared.end()) return 0;
    for (const auto& attribute : it->second)
        if (attribute.SubTypeName() == subTypeName) return attribute.Tag();
    return 0;
}

void SubTypes::AddSubType(const std::string& typeName, const std::string& baseName) {
    if (baseName.empty() || typeName == "Record" || typeName == "PvpRecord") return;
    auto& registered = Subs().registered;
    const std::pair<std::string, std::string> pair{baseName, typeName};
    // A repeated pair leaves before the tag check, so registering twice is harmless even if the
    // base was declared anew in between.
    if (std::find(registered.begin(), registered.end(), pair) != registered.end()) return;
    if (TagOf(baseName, typeName) == 0) throw std::invalid_argument(baseName + " must has SubTypeAttribute");
    registered.push_back(pair);
}

std::vector<std::pair<std::string, std::string>> SubTypes::Registered() {
    return Subs().registered;
}

void SubTypes::ResetForTests() {
    Subs() = MakeTable();
}

Record::Record() {
    data_.mutable_looprecord();
}

void Record::ClearRecord() {
    // Finished loops are not cleared, so LoadFinishInfo still returns them afterwards. Only this
    // class's own message is reset; the parts of derived records are not touched.
    data_.clear_taskstates();
    data_.clear_rewardstate();
    auto* loop = data_.mutable_looprecord();
    loop->set_maincycleindex(0);
    loop->set_activityloopstr("");
    loop->set_activitystate(0);
    data_.set_leftitems(0);
    data_.set_totalitems(0);
    MarkDirty();
}

void Record::RecordTaskState(std::int32_t taskId, std::int32_t taskState) {
    // The repeated field serves as a map: an existing key is updated in place, so recording keeps
    // one entry per task.
    for (auto& entry : *data_.mutable_taskstates()) {
        if (entry.key() != taskId) continue;
        entry.set_value(taskState);
        MarkDirty();
        return;
    }
    auto* entry = data_.add_taskstates();
    entry->set_key(taskId);
    entry->set_value(taskState);
    MarkDirty();
}

std::int32_t Record::LoadTaskState(std::int32_t taskId) const {
    for (const auto& entry : data_.taskstates())
        if (entry.key() == taskId) return entry.value();
    // A task that was not recorded reads the same as one recorded with state 0.
    return 0;
}

void Record::RecordRewardState(std::int32_t taskId, std::int32_t rewardId, std::int32_t rewardState) {
    // Both levels are find-or-add. On an empty record, (7, 3, 1) adds task 7 and, inside it,
    // reward 3 with state 1; a following (7, 3, 2) finds both entries and changes only the state.
    Pb::RewardStateEntry* task = nullptr;
    for (auto& entry : *data_.mutable_rewardstate())
        if (entry.key() == taskId) task = &entry;
    if (!task) {
        task = data_.add_rewardstate();
        task->set_key(taskId);
    }
    Pb::TaskStateEntry* reward = nullptr;
    for (auto& entry : *task->mutable_value())
        if (entry.key() == rewardId) reward = &entry;
    if (!reward) {
        reward = task->add_value();
        reward->set_key(rewardId);
    }
    reward->set_value(rewardState);
    MarkDirty();
}

std::int32_t Record::LoadRewardState(std::int32_t taskId, std::int32_t rewardId) const {
    for (const auto& task : data_.rewardstate()) {
        if (task.key() != taskId) continue;
        for (const auto& reward : task.value())
            if (reward.key() == rewardId) return reward.value();
    }
    return 0;
}

void Record::RecordFinishedInfo(std::int32_t mainCycleIndex, std::int32_t activityLoopId,
                                const std::string& startTimeString) {
    // Always appends, so recording the same loop twice gives two entries, in the order recorded.
    auto* info = data_.add_finishedinfos();
    info->set_maincycleindex(mainCycleIndex);
    info->set_activityloopid(activityLoopId);
    info->set_starttimestring(startTimeString);
    MarkDirty();
}

std::vector<FinishInfo> Record::LoadFinishInfo() const {
    std::vector<FinishInfo> infos;
    for (const auto& info : data_.finishedinfos())
        infos.emplace_back(info.maincycleindex(), info.activityloopid(), info.starttimestring());
    return infos;
}

void Record::RecordLoopRecord(std::int32_t mainCycleIndex, const std::string& activityLoopStr,
                              std::int32_t activityState) {
    auto* loop = data_.mutable_looprecord();
    loop->set_maincycleindex(mainCycleIndex);
    loop->set_activityloopstr(activityLoopStr);
    loop->set_activitystate(activityState);
    MarkDirty();
}

std::tuple<std::int32_t, std::string, std::int32_t> Record::LoadLoopRecord() const {
    const auto& loop = data_.looprecord();
    return {loop.maincycleindex(), loop.activityloopstr(), loop.activitystate()};
}

void Record::ChangeItemCount(std::int32_t change) {
    data_.set_leftitems(data_.leftitems() + change);
    // The total counts only gains. From 5 left and 5 in total, +3 gives 8 and 8, then -2 gives 6
    // left with the total still 8.
    if (change > 0) data_.set_totalitems(data_.totalitems() + change);
    MarkDirty();
}

void Record::ClearLeftItems() {
    data_.set_leftitems(0);
    MarkDirty();
}

std::vector<Record::Part> Record::Parts() {
    // The pointer leads into this object, so the list must not outlive the record. Its order
    // decides the nesting, and each name must match the one declared on the base.
    return {{"Record", &data_}};
}

void Record::WriteTo(std::string& out) {
    const auto parts = Parts();
    // Innermost first: each part's bytes end with its sub-type's part nested under its tag.
    std::string inner;
    // The unsigned index is tested before it is lowered, so the loop ends after part 0. For a
    // SpaceRaceRecord, its own bytes come first, go under 101 in the PvpRecord part, and that goes
    // under 102 in Record.
    for (std::size_t i = parts.size(); i-- > 0;) {
        FillMembers(*parts[i].message);
        std::string bytes;
        parts[i].message->SerializeToString(&bytes);
        if (i + 1 < parts.size()) {
            const std::int32_t tag = SubTypes::TagOf(parts[i].typeName, parts[i + 1].typeName);
            // Thrown before out is assigned, so a missing declaration leaves the caller's buffer
            // as it was.
            if (tag == 0)
                throw std::logic_error(parts[i].typeName + " names no sub-type " + parts[i + 1].typeName);
            AppendNested(bytes, tag, inner);
        }
        inner = std::move(bytes);
    }
    out = std::move(inner);
}

void Record::ParseFrom(const std::string& bytes) {
    const auto parts = Parts();
    std::string current = bytes;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ParseMessage(*parts[i].message, current, parts[i].typeName);
        if (i + 1 == parts.size()) break;
        const std::int32_t tag = SubTypes::TagOf(parts[i].typeName, parts[i + 1].typeName);
        // The base message does not define the sub-type's tag as a field, so the protobuf parser
        // keeps the nested bytes among the unknown fields.
        auto* unknown = parts[i].message->GetReflection()->MutableUnknownFields(parts[i].message);
        // Stays empty when the bytes hold no such field; the next part is then parsed from nothing
        // and reset. If the field occurs more than once, the last one counts.
        std::string next;
        for (int k = 0; k < unknown->field_count(); ++k) {
            const auto& field = unknown->field(k);
            if (field.number() == tag &&
                field.type() == google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED)
                next = field.length_delimited();
        }
        // Left in place, the old nested bytes would be written again by the next serialisation,
        // beside the new ones from WriteTo. Their content has to be copied out before this
        // deletion.
        unknown->DeleteByNumber(tag);
        current = std::move(next);
    }
}

}  // namespace ActivityCore

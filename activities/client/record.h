#pragma once
// The first-generation record base (Record) and the sub-type table that says under which field a
// derived record's part nests inside its base's message:
//
//   Record (fields 1-6), field 102: PvpRecord part, field 101: SpaceRaceRecord part
//
// A derived record adds its part in Parts() after its base's and names its class and base in
// SubTypeName()/the base's; the tags come from the SubTypeAttributes declared on the base
// (SubTypes::Declare), checked once by AddSubType when the activities start.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "activities/client/activity_records.pb.h"
#include "activities/client/zur_serializable.h"

namespace ActivityCore {

class SubTypeAttribute {
public:
    // std::out_of_range "tag": "Tags must be positive integers" for a tag below 1;
    // std::invalid_argument "subTypeName": "Known type cannot be blank" for an empty name.
    SubTypeAttribute(std::int32_t tag, std::string subTypeName);
    std::int32_t Tag() const { return tag_; }
    const std::string& SubTypeName() const { return subTypeName_; }

private:
    std::int32_t tag_;
    std::string subTypeName_;
};

// What the record classes declare of their sub-types, by simple class name.
class SubTypes {
public:
    SubTypes() = delete;
    // The attributes on a base class; a repeated declaration replaces the earlier one.
    static void Declare(const std::string& baseName, std::vector<SubTypeAttribute> attributes);
    // The tag of the first attribute on the base naming the sub-type; 0 when none.
    static std::int32_t TagOf(const std::string& baseName, const std::string& subTypeName);
    // Registers a record class as a sub-type of its base: nothing for Record, PvpRecord and
    // classes outside the Record family (empty base name); std::invalid_argument
    // "{base} must has SubTypeAttribute" when the base names no such sub-type.
    static void AddSubType(const std::string& typeName, const std::string& baseName);
    // The registered (base, sub-type) pairs, in registration order.
    static std::vector<std::pair<std::string, std::string>> Registered();
    static void ResetForTests();
};

// (cycle index, loop id, start-time text)
using FinishInfo = std::tuple<std::int32_t, std::int32_t, std::string>;

class IRecord {
public:
    virtual ~IRecord() = default;
    virtual void ClearRecord() = 0;
    virtual void RecordTaskState(std::int32_t taskId, std::int32_t taskState) = 0;
    virtual std::int32_t LoadTaskState(std::int32_t taskId) const = 0;
    virtual void RecordRewardState(std::int32_t taskId, std::int32_t rewardId, std::int32_t rewardState) = 0;
    virtual std::int32_t LoadRewardState(std::int32_t taskId, std::int32_t rewardId) const = 0;
    virtual void RecordFinishedInfo(std::int32_t mainCycleIndex, std::int32_t activityLoopId,
                                    const std::string& startTimeString) = 0;
    virtual std::vector<FinishInfo> LoadFinishInfo() const = 0;
    virtual void RecordLoopRecord(std::int32_t mainCycleIndex, const std::string& activityLoopStr,
                                  std::int32_t activityState) = 0;
    // (cycle index, loop text, state)
    virtual std::tuple<std::int32_t, std::string, std::int32_t> LoadLoopRecord() const = 0;
    virtual std::int32_t LeftItemCount() const = 0;
    virtual std::int32_t TotalItemCount() const = 0;
    virtual void ChangeItemCount(std::int32_t change) = 0;
    virtual void ClearLeftItems() = 0;
};

class Record : public ZurSerializable, public IRecord {
public:
    struct Part {
        std::string typeName;  // the simple class name the base's attribute names
        google::protobuf::Message* message;
    };

    Record();

    void ClearRecord() override;
    void RecordTaskState(std::int32_t taskId, std::int32_t taskState) override;
    std::int32_t LoadTaskState(std::int32_t taskId) const override;
    void RecordRewardState(std::int32_t taskId, std::int32_t rewardId, std::int32_t rewardState) override;
    std::int32_t LoadRewardState(std::int32_t taskId, std::int32_t rewardId) const override;
    void RecordFinishedInfo(std::int32_t mainCycleIndex, std::int32_t activityLoopId,
                            const std::string& startTimeString) override;
    std::vector<FinishInfo> LoadFinishInfo() const override;
    void RecordLoopRecord(std::int32_t mainCycleIndex, const std::string& activityLoopStr,
                          std::int32_t activityState) override;
    std::tuple<std::int32_t, std::string, std::int32_t> LoadLoopRecord() const override;
    std::int32_t LeftItemCount() const override { return data_.leftitems(); }
    std::int32_t TotalItemCount() const override { return data_.totalitems(); }
    void ChangeItemCount(std::int32_t change) override;
    void ClearLeftItems() override;

    // The parts of the nesting, outermost (this class's) first.
    virtual std::vector<Part> Parts();
    void ParseFrom(const std::string& bytes) override;

protected:
    void WriteTo(std::string& out) override;
    Pb::Record data_;
};

}  // namespace ActivityCore

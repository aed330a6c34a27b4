#include "state/store/attr_tree.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "state/store/attr_value.h"
#include "state/store/field_kind.h"

namespace Infrastructure::Durnel::Attr {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void FillScalarDefault(Message& message, const FieldDescriptor* field) {
    VisitFieldKind(field, [&]<class Kind>(Kind) {
        if constexpr (!Kind::kIsMessage) Kind::Write(message, field, Kind::DefaultOf(field));
    });
}

// What filling a message of one type has to look at, worked out once per type: reading the
// field options and walking types with nothing to fill cost more than the fill itself.
struct FillPlan {
    struct Child {
        const FieldDescriptor* field;
        const FillPlan* plan;
    };
    std::vector<const FieldDescriptor*> scalars;  // with presence, written when unset
    std::vector<Child> messages;                  // singular; members of a oneof only when set
    std::vector<Child> repeated;                  // lists and maps of messages worth filling
    bool empty = true;                            // nothing below to fill: skipped when not created
};

class FillPlans {
public:
    const FillPlan& Of(const Descriptor* type) {
        std::lock_guard lock(mutex_);
        return Build(type);
    }

private:
    const FillPlan& Build(const Descriptor* type) {
        auto found = plans_.find(type);
        if (found != plans_.end()) return *found->second;
        auto& plan = *(plans_[type] = std::make_unique<FillPlan>());
        plan.empty = false;  // a type that holds itself is taken as worth filling
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            const bool isMessage = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
            if (field->is_repeated()) {
                if (!isMessage) continue;
                if (field->is_map() &&
                    field->message_type()->map_value()->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
                    continue;  // scalar map values have nothing to fill
                const FillPlan& child = Build(field->message_type());
                if (!child.empty) plan.repeated.push_back({field, &child});
                continue;
            }
            if (isMessage) {
                plan.messages.push_back({field, &Build(field->message_type())});
                continue;
            }
            if (field->real_containing_oneof() || !field->has_presence()) continue;
            if (field->options().GetExtension(omit_default)) continue;
            plan.scalars.push_back(field);
        }
        bool anyChild = false;
        for (const auto& child : plan.messages) anyChild |= !child.plan->empty;
        plan.empty = plan.scalars.empty() && plan.repeated.empty() && !anyChild;
        return plan;
    }

    std::mutex mutex_;
    std::unordered_map<const Descriptor*, std::unique_ptr<FillPlan>> plans_;
};

FillPlans& Plans() {
    static FillPlans plans;
    return plans;
}

// Read only: reaching a map of messages for writing through reflection turns it into its list
// form, which the next serialisation turns back; a tree that is whole is left alone.
bool NeedsFill(const Message& message, const FillPlan& plan) {
    const auto* reflection = message.GetReflection();
    for (const FieldDescriptor* field : plan.scalars)
        if (!reflection->HasField(message, field)) return true;
    for (const auto& [field, child] : plan.messages)
        if (!child->empty && reflection->HasField(message, field) &&
            NeedsFill(reflection->GetMessage(message, field), *child))
            return true;
    for (const auto& [field, child] : plan.repeated) {
        const int size = reflection->FieldSize(message, field);
        for (int k = 0; k < size; ++k)
            if (NeedsFill(reflection->GetRepeatedMessage(message, field, k), *child)) return true;
    }
    return false;
}

void Fill(Message& message, const FillPlan& plan, bool createMessages) {
    const auto* reflection = message.GetReflection();
    for (const auto& [field, child] : plan.repeated) {
        const int size = reflection->FieldSize(message, field);
        for (int k = 0; k < size; ++k)
            if (NeedsFill(reflection->GetRepeatedMessage(message, field, k), *child))
                Fill(*reflection->MutableRepeatedMessage(&message, field, k), *child, false);
    }
    for (const auto& [field, child] : plan.messages) {
        const bool has = reflection->HasField(message, field);
        if (field->real_containing_oneof() || !createMessages) {
            if (child->empty || !has) continue;
        }
        if (has && !NeedsFill(reflection->GetMessage(message, field), *child)) continue;
        Fill(*reflection->MutableMessage(&message, field), *child, false);
    }
    for (const FieldDescriptor* field : plan.scalars)
        if (!reflection->HasField(message, field)) FillScalarDefault(message, field);
}

// Where the records with sub-types sit in a tree, worked out once per type.
class SubTypeOrders {
public:
    // Whether a message of this type holds, at any depth, a record with sub-types.
    bool Reaches(const Descriptor* type) {
        std::lock_guard lock(mutex_);
        bool complete = true;
        const bool reaches = ReachesLocked(type, complete);
        reaches_[type] = reaches;  // cycles back to this type add nothing to it
        return reaches;
    }

    // The field numbers of the type's sub-types; empty for a type without.
    const std::vector<int>& SubTypes(const Descriptor* type) {
        std::lock_guard lock(mutex_);
        auto [at, made] = subTypes_.try_emplace(type);
        if (made) {
            for (int i = 0; i < type->oneof_decl_count(); ++i) {
                const auto* oneof = type->oneof_decl(i);
                if (!oneof->options().GetExtension(sub_types)) continue;
                for (int k = 0; k < oneof->field_count(); ++k)
                    at->second.push_back(oneof->field(k)->number());
            }
        }
        return at->second;
    }

private:
    // `complete` turns false when the answer leaned on a type still being worked out (a type
    // that holds itself); such an answer is kept only when it is yes.
    bool ReachesLocked(const Descriptor* type, bool& complete) {
        if (auto found = reaches_.find(type); found != reaches_.end()) return found->second;
        if (!visiting_.insert(type).second) {
            complete = false;
            return false;
        }
        bool reaches = false;
        bool mine = true;
        for (int i = 0; i < type->oneof_decl_count() && !reaches; ++i)
            reaches = type->oneof_decl(i)->options().GetExtension(sub_types);
        for (int i = 0; i < type->field_count() && !reaches; ++i) {
            const FieldDescriptor* field = type->field(i);
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
                reaches = ReachesLocked(field->message_type(), mine);
        }
        visiting_.erase(type);
        if (reaches || mine) reaches_[type] = reaches;
        complete = complete && mine;
        return reaches;
    }

    std::mutex mutex_;
    std::unordered_map<const Descriptor*, bool> reaches_;
    std::unordered_set<const Descriptor*> visiting_;
    std::unordered_map<const Descriptor*, std::vector<int>> subTypes_;
};

SubTypeOrders& Orders() {
    static SubTypeOrders orders;
    return orders;
}

bool ReadVarint(const std::string& bytes, std::size_t& at, std::size_t end, std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64 && at < end; shift += 7) {
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        value |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

// One field on the wire: [begin, end) whole, the payload of a length-delimited one from `payload`.
struct WireSpan {
    int number = 0;
    int wireType = 0;
    std::size_t begin = 0;
    std::size_t payload = 0;
    std::size_t end = 0;
};

bool NextField(const std::string& bytes, std::size_t& at, std::size_t end, WireSpan& span) {
    span.begin = at;
    std::uint64_t key = 0;
    if (!ReadVarint(bytes, at, end, key)) return false;
    span.number = static_cast<int>(key >> 3);
    span.wireType = static_cast<int>(key & 7);
    std::uint64_t value = 0;
    switch (span.wireType) {
        case 0:
            if (!ReadVarint(bytes, at, end, value)) return false;
            break;
        case 1:
            if (end - at < 8) return false;
            at += 8;
            break;
        case 2:
            if (!ReadVarint(bytes, at, end, value) || value > end - at) return false;
            span.payload = at;
            at += value;
            break;
        case 3: {
            // A group: its fields up to the matching end.
            WireSpan inner;
            for (;;) {
                if (at >= end || !NextField(bytes, at, end, inner)) return false;
                if (inner.wireType == 4) {
                    if (inner.number != span.number) return false;
                    break;
                }
            }
            break;
        }
        case 5:
            if (end - at < 4) return false;
            at += 4;
            break;
        default:
            return false;
    }
    span.end = at;
    return true;
}

// Puts the sub-types of every record in [begin, end), a message of `type`, before the record's
// other fields, keeping the order within each part. Moving fields inside a message keeps its
// length, so every length around it stays right. Bytes that read as no message are left alone.
void OrderSubTypes(std::string& bytes, std::size_t begin, std::size_t end, const Descriptor* type,
                   std::string& scratch) {
    const std::vector<int>& subTypes = Orders().SubTypes(type);
    std::vector<WireSpan> spans;
    bool moves = false;
    bool other = false;
    for (std::size_t at = begin; at < end;) {
        WireSpan span;
        if (!NextField(bytes, at, end, span)) return;
        if (span.wireType == 2) {
            const FieldDescriptor* field = type->FindFieldByNumber(span.number);
            if (!field && type->IsExtensionNumber(span.number))
                field = type->file()->pool()->FindExtensionByNumber(type, span.number);
            if (field && field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
                Orders().Reaches(field->message_type()))
                OrderSubTypes(bytes, span.payload, span.end, field->message_type(), scratch);
        }
        if (subTypes.empty()) continue;
        const bool isSubType = std::find(subTypes.begin(), subTypes.end(), span.number) != subTypes.end();
        moves = moves || (isSubType && other);
        other = other || !isSubType;
        spans.push_back(span);
    }
    if (!moves) return;
    scratch.clear();
    for (int pass = 0; pass < 2; ++pass)
        for (const WireSpan& span : spans) {
            const bool isSubType = std::find(subTypes.begin(), subTypes.end(), span.number) != subTypes.end();
            if (isSubType == (pass == 0)) scratch.append(bytes, span.begin, span.end - span.begin);
        }
    bytes.replace(begin, end - begin, scratch);
}

void OrderSubTypes(std::string& bytes, const Descriptor* type) {
    if (!Orders().Reaches(type) && !type->extension_range_count()) return;
    std::string scratch;
    OrderSubTypes(bytes, 0, bytes.size(), type, scratch);
}

}  // namespace

void FillDefaults(Message& message, bool createMessages) {
    Fill(message, Plans().Of(message.GetDescriptor()), createMessages);
}

std::string SerializeRootAttr(const RootAttr& root) {
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        if (!root.SerializeToCodedStream(&coded)) throw AttrException("Durnel root does not serialise");
    }
    OrderSubTypes(bytes, root.GetDescriptor());
    return bytes;
}

std::string SerializeRecord(const Message& record) {
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        if (!record.SerializeToCodedStream(&coded))
            throw AttrException(record.GetDescriptor()->name() + " does not serialise");
    }
    OrderSubTypes(bytes, record.GetDescriptor());
    return bytes;
}

std::string SnapshotRootAttr(const RootAttr& root) {
    std::string bytes;
    if (!root.SerializeToString(&bytes)) throw AttrException("Durnel root does not serialise");
    return bytes;
}

std::string SaveBytesOfSnapshot(std::string_view snapshot) {
    RootAttr root;
    if (!root.ParseFromArray(snapshot.data(), static_cast<int>(snapshot.size())))
        throw AttrException("Durnel snapshot is no whole root (" + std::to_string(snapshot.size()) +
                            " bytes)");
    return SerializeRootAttr(root);
}

}  // namespace Infrastructure::Durnel::Attr

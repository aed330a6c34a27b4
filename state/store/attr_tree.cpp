#include "state/store/attr_tree.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

#include <memory>
#include <mutex>
#include <unordered_map>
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

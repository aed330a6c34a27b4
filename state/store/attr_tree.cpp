#include "state/store/attr_tree.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

#include "state/store/attr_value.h"
#include "state/store/field_kind.h"

namespace Infrastructure::Durnel::Attr {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void FillScalarDefault(Message& message, const FieldDescriptor* field) {
    VisitFieldKind(field, [&]<class Kind>(Kind) {
        if constexpr (!Kind::kIsMessage) Kind::Write(message, field, Kind::DefaultOf(field));
    });
}

}  // namespace

void FillDefaults(Message& message, bool createMessages) {
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        const bool isMessage = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (field->is_repeated()) {
            if (!isMessage || reflection->FieldSize(message, field) == 0) continue;
            if (field->is_map() &&
                field->message_type()->map_value()->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
                continue;  // scalar map values have nothing to fill
            const int size = reflection->FieldSize(message, field);
            for (int k = 0; k < size; ++k)
                FillDefaults(*reflection->MutableRepeatedMessage(&message, field, k), false);
            continue;
        }
        if (field->real_containing_oneof() && !reflection->HasField(message, field)) continue;
        if (isMessage) {
            if (reflection->HasField(message, field) || createMessages)
                FillDefaults(*reflection->MutableMessage(&message, field), false);
            continue;
        }
        if (!field->has_presence() || reflection->HasField(message, field)) continue;
        if (field->options().GetExtension(omit_default)) continue;
        FillScalarDefault(message, field);
    }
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

}  // namespace Infrastructure::Durnel::Attr

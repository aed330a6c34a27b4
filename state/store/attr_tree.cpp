#include "state/store/attr_tree.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

#include "state/store/attr_value.h"

namespace Infrastructure::Durnel::Attr {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void FillScalarDefault(Message& message, const FieldDescriptor* field) {
    const auto* reflection = message.GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection->SetInt32(&message, field, field->default_value_int32());
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection->SetInt64(&message, field, field->default_value_int64());
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection->SetUInt32(&message, field, field->default_value_uint32());
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection->SetUInt64(&message, field, field->default_value_uint64());
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection->SetFloat(&message, field, field->default_value_float());
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection->SetDouble(&message, field, field->default_value_double());
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            reflection->SetBool(&message, field, field->default_value_bool());
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            reflection->SetEnumValue(&message, field, field->default_value_enum()->number());
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            reflection->SetString(&message, field, field->default_value_string());
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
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

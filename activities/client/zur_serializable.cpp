/*
 * Caches a record's serialised bytes and prepares its messages for writing. GetBytes goes through
 * Serialize, which calls the record's WriteTo only when something changed or no bytes exist yet.
 * The WriteTo implementations run FillMembers before serialising, and ParseMessage is the shared
 * way back from bytes.
 */
#include "activities/client/zur_serializable.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <stdexcept>

namespace ActivityCore {

using google::protobuf::FieldDescriptor;

const std::string& ZurSerializable::GetBytes() {
    // A new record is not dirty but has no bytes either; forcing the first pass ensures the
    // optional is filled before it is dereferenced.
    Serialize(!_bytes.has_value());
    return *_bytes;
}

void ZurSerializable::Serialize(bool force) {
    if (!_isDirty && !force) return;
    _memoryStream.clear();
    WriteTo(_memoryStream);
    _bytes = _memoryStream;
    // Cleared last: if WriteTo throws, the record stays dirty, keeps its earlier bytes and tries
    // again on the next call.
    _isDirty = false;
}

void FillMembers(google::protobuf::Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated()) {
            // Repeated scalars have no unset elements, so only message elements are visited; an
            // empty list stays empty.
            if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
            for (int k = 0; k < reflection->FieldSize(message, field); ++k)
                FillMembers(*reflection->MutableRepeatedMessage(&message, field, k));
            continue;
        }
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // MutableMessage creates an absent nested message, which is then filled too. A message
            // type that holds itself as a singular member would make this recursion endless.
            FillMembers(*reflection->MutableMessage(&message, field));
            continue;
        }
        if (reflection->HasField(message, field)) continue;
        switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                reflection->SetInt32(&message, field, 0);
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                reflection->SetInt64(&message, field, 0);
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                reflection->SetUInt32(&message, field, 0);
                break;
            case FieldDescriptor::CPPTYPE_UINT64:
                reflection->SetUInt64(&message, field, 0);
                break;
            case FieldDescriptor::CPPTYPE_FLOAT:
                reflection->SetFloat(&message, field, 0);
                break;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                reflection->SetDouble(&message, field, 0);
                break;
            case FieldDescriptor::CPPTYPE_BOOL:
                reflection->SetBool(&message, field, false);
                break;
            case FieldDescriptor::CPPTYPE_STRING:
                reflection->SetString(&message, field, "");
                break;
            case FieldDescriptor::CPPTYPE_ENUM:
                // An enum need not define 0, so the field's declared default is used.
                reflection->SetEnum(&message, field, field->default_value_enum());
                break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                break;
        }
    }
}

void ParseMessage(google::protobuf::Message& message, const std::string& bytes, const std::string& what) {
    // Parsing replaces the earlier content of the message rather than merging into it.
    if (!message.ParseFromString(bytes)) throw std::runtime_error("the bytes do not read as " + what);
}

}  // namespace ActivityCore

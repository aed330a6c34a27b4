/*
 * Converts the player-state tree to a JSON text and back by walking its messages with reflection.
 * Activity records travel apart from the tree: GetCompoundedRootAttr packs them into
 * activityV1Dict, which must happen before ToJson, and ReCompoundRemoteRootAttr puts them back
 * after FromJson. LeftOut applies in both directions, so the members it names are neither written
 * nor read. A member of the wrong type or range raises a RootAttrFormException that names its
 * place. The live zur is held separately, and neither conversion touches it.
 */
#include "state/store/root_attr_json_helper.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "core/json/json_read.h"
#include "core/logic/value.h"
#include "core/pattern/singleton.h"
#include "state/store/attr_tree.h"
#include "state/store/attr_value.h"
#include "state/store/field_kind.h"

namespace Corvane::ServerData {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using Infrastructure::Durnel::Attr::EnumKind;
using Infrastructure::Durnel::Attr::FloatKind;
using Infrastructure::Durnel::Attr::StringKind;
using Infrastructure::Durnel::Attr::VisitFieldKind;
using json = nlohmann::json;

constexpr const char* kActivityV1Dict = "activityV1Dict";
constexpr const char* kZur = "zur";

class LiveZurHolder : public QxLib::Basic::Pattern::Singleton<LiveZurHolder> {
public:
    Logic::Object Zur;
};

[[noreturn]] void Malformed(const std::string& where, const std::string& what) {
    throw RootAttrFormException("player-state form: " + where + " " + what);
}

// --- Base64, standard alphabet with padding ---

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts them into four 6-bit letters. A short last group is
// filled with zero bits: the single byte 77 ("M") gives the indexes 19 and 16, then two paddings,
// so "TQ==".
std::string ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t chunk = 0;
        for (std::size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// -1 also stands for '=', which is how FromBase64 refuses padding anywhere but at the end.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Undoes ToBase64. "TQ==" has two paddings, which count as zero bits: 19 and 16 give the chunk
// 0x4D0000, and only 3 - 2 = 1 byte of it, 0x4D ("M"), is kept. An empty text gives no bytes.
std::string FromBase64(std::string_view text, const std::string& where) {
    if (text.size() % 4 != 0) Malformed(where, "is not Base64 (length " + std::to_string(text.size()) + ")");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int padding = 0;
        if (i + 4 == text.size()) {
            if (text[i + 3] == '=') padding = 1;
            if (text[i + 2] == '=') {
                // A '=' in third place needs one in fourth place too: "TQ=A" is refused.
                if (padding != 1) Malformed(where, "is not Base64");
                padding = 2;
            }
        }
        std::uint32_t chunk = 0;
        for (int k = 0; k < 4; ++k) {
            int v = 0;
            if (k < 4 - padding) {
                v = Base64Value(text[i + static_cast<std::size_t>(k)]);
                if (v < 0) Malformed(where, "is not Base64");
            }
            chunk = (chunk << 6) | static_cast<std::uint32_t>(v);
        }
        for (int k = 0; k < 3 - padding; ++k) out += static_cast<char>((chunk >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

// --- the form's members ---

bool LeftOut(const FieldDescriptor* field) {
    // The owner is part of the test, so a field called `prop` in any other message is kept.
    const auto* owner = field->containing_type();
    if (owner == Attributes::RootAttr::descriptor())
        return field->name() == "currency" || field->name() == "prop" || field->name() == "activity";
    if (owner == Attributes::story::descriptor()) return field->name() == "progress";
    return false;
}

// A float as its shortest decimal form, so that 1.99f reads back as 1.99.
json FloatJson(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Converted straight to double, 1.99f would print as 1.9900000095367432.
    return json(std::strtod(std::string(buffer, result.ptr).c_str(), nullptr));
}

json MessageJson(const Message& message);

// One value of any kind: the singular field for `index` < 0, else the list element. It and
// MessageJson call each other, which is how nested messages are walked. The named return type
// gives all branches the single type VisitFieldKind needs.
json ScalarJson(const Message& message, const FieldDescriptor* field, int index) {
    return VisitFieldKind(field, [&]<class Kind>(Kind) -> json {
        if constexpr (Kind::kIsMessage) {
            const Reflection* r = message.GetReflection();
            return MessageJson(index >= 0 ? r->GetRepeatedMessage(message, field, index)
                                          : r->GetMessage(message, field));
        } else if constexpr (std::is_same_v<Kind, FloatKind>) {
            return FloatJson(Kind::Read(message, field, index));
        } else if constexpr (std::is_same_v<Kind, StringKind>) {
            std::string text = Kind::Read(message, field, index);
            // Raw bytes need not be UTF-8, and dump throws on a string that isn't, so they go out
            // as Base64; ValueOf decodes them.
            if (field->type() == FieldDescriptor::TYPE_BYTES) return ToBase64(text);
            return text;
        } else {
            return Kind::Read(message, field, index);
        }
    });
}

// JSON keys are texts. A text key is taken as it stands, because dump would add quotes; a number 7
// becomes "7", which ReadKey parses again.
std::string KeyText(const Message& entry) {
    const FieldDescriptor* key = entry.GetDescriptor()->map_key();
    const json value = ScalarJson(entry, key, -1);
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Writes every field that isn't left out, set or not. An unset singular message is read as its
// default instance and written in full, so a message type that contained itself through a singular
// field would recurse without end.
json MessageJson(const Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    json out = json::object();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (LeftOut(field)) continue;
        const std::string& name = field->name();
        // A map also counts as repeated in protobuf, so this test has to come first.
        if (field->is_map()) {
            json map = json::object();
            for (int k = 0; k < r->FieldSize(message, field); ++k) {
                const Message& entry = r->GetRepeatedMessage(message, field, k);
                map[KeyText(entry)] = ScalarJson(entry, entry.GetDescriptor()->map_value(), -1);
            }
            out[name] = std::move(map);
        } else if (field->is_repeated() &&
                   field->message_type() == Attributes::string_list_entry::descriptor()) {
            // A map from text to a list of texts.
            json map = json::object();
            for (int k = 0; k < r->FieldSize(message, field); ++k) {
                // The cast holds because the branch was entered on this very descriptor. If two
                // entries share a key, the later one wins.
                const auto& entry = static_cast<const Attributes::string_list_entry&>(
                    r->GetRepeatedMessage(message, field, k));
                map[entry.key()] = json(std::vector<std::string>(entry.value().begin(), entry.value().end()));
            }
            out[name] = std::move(map);
        } else if (field->is_repeated()) {
            json list = json::array();
            for (int k = 0; k < r->FieldSize(message, field); ++k)
                list.push_back(ScalarJson(message, field, k));
            out[name] = std::move(list);
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING && field->has_presence() &&
                   !r->HasField(message, field)) {
            // Keeps an unset text apart from an empty one; ReadValue turns the null back into an
            // unset field.
            out[name] = nullptr;  // a text that is none
        } else {
            out[name] = ScalarJson(message, field, -1);
        }
    }
    return out;
}

// --- reading ---

template <class T>
T IntegerOf(const json& value, const std::string& where) {
    // A parsed JSON integer without a minus sign is stored as unsigned, and is_number_integer is
    // true for it too, so this case comes first. For a 32-bit signed T, 3000000000 exceeds
    // 2147483647 and falls through to the range error.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        // The maximum is compared as unsigned so that it works for a 64-bit unsigned T as well; a
        // negative v has to skip that comparison, since the cast would turn -5 into a huge number.
        // For an unsigned T the minimum is 0, which already refuses negatives.
        if (v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
            (v < 0 ||
             static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            return static_cast<T>(v);
    } else {
        Malformed(where, "is not an integer");
    }
    Malformed(where, "is out of range: " + value.dump());
}

void ReadMessage(const json& object, Message& message, const std::string& path);

// The JSON value as a value of the field's kind; Malformed when it is none.
template <class Kind>
typename Kind::Value ValueOf(const json& value, const FieldDescriptor* field, const std::string& where) {
    using V = typename Kind::Value;
    if constexpr (std::is_same_v<Kind, EnumKind>) {
        const auto v = IntegerOf<std::int32_t>(value, where);
        if (!field->enum_type()->FindValueByNumber(v)) Malformed(where, "names no value: " + value.dump());
        return v;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) Malformed(where, "is not a boolean");
        return value.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        return IntegerOf<V>(value, where);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!value.is_number()) Malformed(where, "is not a number");
        const double v = value.get<double>();
        // 1e39 fits a double but no finite float, so it is refused instead of being stored as
        // infinity.
        if (std::is_same_v<V, float> && !std::isfinite(static_cast<float>(v)))
            Malformed(where, "is out of range: " + value.dump());
        return static_cast<V>(v);
    } else {
        if (!value.is_string()) Malformed(where, "is not a text");
        std::string text = value.get<std::string>();
        if (field->type() == FieldDescriptor::TYPE_BYTES) text = FromBase64(text, where);
        return text;
    }
}

// One value of `field` (a singular field, a list element or a map entry's value) into `message`.
void ReadValue(const json& value, Message& message, const FieldDescriptor* field, const std::string& where) {
    // False for a map entry's value, which is a singular field of the entry: it is written in
    // place, whereas a list element is appended.
    const bool repeated = field->is_repeated();
    if (value.is_null()) {
        // Only a singular text or bytes field may be null, matching what MessageJson writes for an
        // unset one.
        if (!repeated && field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            message.GetReflection()->ClearField(&message, field);
            return;
        }
        Malformed(where, "is null");
    }
    VisitFieldKind(field, [&]<class Kind>(Kind) {
        if constexpr (Kind::kIsMessage) {
            if (!value.is_object()) Malformed(where, "is not an object");
            const Reflection* r = message.GetReflection();
            Message* child = repeated ? r->AddMessage(&message, field) : r->MutableMessage(&message, field);
            // Defaults go in before the members are read, so a member missing from the object
            // keeps what was filled in here.
            Infrastructure::Durnel::Attr::FillDefaults(*child, false);
            ReadMessage(value, *child, where + ".");
        } else {
            auto v = ValueOf<Kind>(value, field, where);
            repeated ? Kind::Append(message, field, std::move(v)) : Kind::Write(message, field, std::move(v));
        }
    });
}

// A map key from its text.
void ReadKey(const std::string& text, Message& entry, const std::string& where) {
    const FieldDescriptor* key = entry.GetDescriptor()->map_key();
    if (key->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
        entry.GetReflection()->SetString(&entry, key, text);
        return;
    }
    // With exceptions turned off, a text that isn't JSON gives a discarded value, so the error can
    // carry the place.
    json number = json::parse(text, nullptr, false);
    if (number.is_discarded() || !number.is_number_integer())
        Malformed(where, "has a key that is not a number: " + text);
    // ReadValue checks the range as well: "3000000000" is refused for an int32 key.
    ReadValue(number, entry, key, where);
}

// Goes through the JSON's members, not the message's fields, so whatever the object lacks stays as
// it was. An error thrown midway leaves the message partly filled.
void ReadMessage(const json& object, Message& message, const std::string& path) {
    const auto* descriptor = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    for (const auto& [name, value] : object.items()) {
        const FieldDescriptor* field = descriptor->FindFieldByName(name);
        // Unknown names are skipped without an error, and so are the left-out ones: a `currency`
        // at the top of the form changes nothing.
        if (!field || LeftOut(field)) continue;
        const std::string where = path + name;
        if (field->is_map() ||
            (field->is_repeated() && field->message_type() == Attributes::string_list_entry::descriptor())) {
            if (!value.is_object()) Malformed(where, "is not an object");
            // The form's entries replace those already there instead of joining them; an empty
            // object empties the map.
            r->ClearField(&message, field);
            for (const auto& [keyText, item] : value.items()) {
                Message* entry = r->AddMessage(&message, field);
                const std::string at = where + "[" + keyText + "]";
                if (field->is_map()) {
                    ReadKey(keyText, *entry, at);
                    ReadValue(item, *entry, entry->GetDescriptor()->map_value(), at);
                } else {
                    auto& list = static_cast<Attributes::string_list_entry&>(*entry);
                    list.set_key(keyText);
                    if (!item.is_array()) Malformed(at, "is not a list");
                    for (const auto& text : item) {
                        if (!text.is_string()) Malformed(at, "holds an item that is not a text");
                        list.add_value(text.get<std::string>());
                    }
                }
            }
        } else if (field->is_repeated()) {
            if (!value.is_array()) Malformed(where, "is not a list");
            // ReadValue appends, so without this the items would follow any already in the list.
            r->ClearField(&message, field);
            for (std::size_t k = 0; k < value.size(); ++k)
                ReadValue(value[k], message, field, where + "[" + std::to_string(k) + "]");
        } else {
            ReadValue(value, message, field, where);
        }
    }
}

}  // namespace

// Packs into a local map first, so a record that fails to serialise leaves the argument unchanged.
// The finished map replaces the old one whole, and the records also stay in the tree.
UploadRootAttr& RootAttrJsonHelper::GetCompoundedRootAttr(UploadRootAttr& originRootAttr) {
    std::map<std::int32_t, std::string> packed;
    for (const auto& [type, record] : originRootAttr.Root.activity().activity_records()) {
        std::string bytes;
        try {
            bytes = Infrastructure::Durnel::Attr::SerializeRecord(record);
        } catch (const Infrastructure::Durnel::Attr::AttrException&) {
            throw RootAttrFormException("activity record " + std::to_string(type) + " does not serialise");
        }
        packed.emplace(type, std::move(bytes));
    }
    originRootAttr.activityV1Dict = std::move(packed);
    return originRootAttr;
}

UploadRootAttr& RootAttrJsonHelper::ReCompoundRemoteRootAttr(UploadRootAttr& remoteRootAttr) {
    // Every record reads, or none is stored.
    std::map<std::int32_t, Attributes::activity_record> records;
    for (const auto& [type, bytes] : remoteRootAttr.activityV1Dict) {
        Attributes::activity_record record;
        if (!record.ParseFromString(bytes))
            throw RootAttrFormException("player-state form: activityV1Dict[" + std::to_string(type) +
                                        "] is not an activity record");
        records.emplace(type, std::move(record));
    }
    // Reached only once all records have parsed. A record whose type is already in the tree is
    // replaced, and those of other types stay.
    auto& stored = *remoteRootAttr.Root.mutable_activity()->mutable_activity_records();
    for (auto& [type, record] : records) stored[type] = std::move(record);
    return remoteRootAttr;
}

// Writes activityV1Dict as it stands; records not yet packed by GetCompoundedRootAttr don't
// appear, because LeftOut drops `activity`.
std::string RootAttrJsonHelper::ToJson(const UploadRootAttr& rootAttr) {
    json form = MessageJson(rootAttr.Root);
    json packed = json::object();
    for (const auto& [type, bytes] : rootAttr.activityV1Dict) packed[std::to_string(type)] = ToBase64(bytes);
    form[kActivityV1Dict] = std::move(packed);
    if (rootAttr.zur.IsNull()) {
        form[kZur] = nullptr;
    } else {
        // The value sits one level inside the form, so it may use one level less; otherwise
        // FromJson, with its limit of kMaxFormNesting, could refuse a text written here.
        form[kZur] = core::TryReadJson(Logic::Value::ToJson(rootAttr.zur), nullptr,
                                       RootAttrJsonHelper::kMaxFormNesting - 1);
        if (form[kZur].is_discarded())
            Malformed(kZur, "is nested deeper than " +
                                std::to_string(RootAttrJsonHelper::kMaxFormNesting - 1) + " levels");
    }
    return form.dump();
}

UploadRootAttr RootAttrJsonHelper::FromJson(std::string_view text) {
    std::string error;
    json form = core::TryReadJson(text, &error, kMaxFormNesting);
    if (form.is_discarded()) throw RootAttrFormException("player-state form: " + error);
    if (!form.is_object()) throw RootAttrFormException("player-state form: not an object");
    // Filled locally, so an error thrown on the way gives the caller no half-read state.
    UploadRootAttr out;
    Infrastructure::Durnel::Attr::FillDefaults(out.Root, true);
    ReadMessage(form, out.Root, "");
    // Absent and null both mean no packed records. The records are decoded from Base64 here but
    // not parsed; that is left to ReCompoundRemoteRootAttr.
    if (auto packed = form.find(kActivityV1Dict); packed != form.end() && !packed->is_null()) {
        if (!packed->is_object()) Malformed(kActivityV1Dict, "is not an object");
        for (const auto& [keyText, value] : packed->items()) {
            const std::string where = std::string(kActivityV1Dict) + "[" + keyText + "]";
            json number = json::parse(keyText, nullptr, false);
            if (number.is_discarded()) Malformed(where, "has a key that is not a number");
            if (!value.is_string()) Malformed(where, "is not a text");
            out.activityV1Dict[IntegerOf<std::int32_t>(number, where)] =
                FromBase64(value.get<std::string>(), where);
        }
    }
    if (auto zur = form.find(kZur); zur != form.end() && !zur->is_null())
        out.zur = Logic::Value::FromJson(zur->dump());
    return out;
}

const Logic::Object& RootAttrJsonHelper::LiveZur() {
    return LiveZurHolder::Instance().Zur;
}

// Assigns into the held object, so a reference taken from LiveZur earlier shows the new value.
void RootAttrJsonHelper::SetLiveZur(Logic::Object zur) {
    LiveZurHolder::Instance().Zur = std::move(zur);
}

}  // namespace Corvane::ServerData

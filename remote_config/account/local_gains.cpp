/*
 * Walks three protobuf trees of one message type through reflection and writes the merge into the
 * server's tree in place, while the local and base trees are only read. Each field set in at least
 * one tree is first compared between local and base, and an equal pair leaves the server alone. A
 * changed field then goes one of three ways: maps are merged by key, singular messages present on
 * both sides recurse, and the rest is replaced by the local value.
 */
#include "remote_config/account/local_gains.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AccSys {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::util::MessageDifferencer;

// Unset and set to its default count as the same: the store writes either.
bool SameField(const Message& a, const Message& b, const FieldDescriptor* field) {
    // EQUIVALENT treats an unset field and one holding its default as equal, so a stored 0 against
    // an absent number is no change. Listing one field on each side keeps differences elsewhere in
    // the messages out of the answer.
    MessageDifferencer differ;
    differ.set_message_field_comparison(MessageDifferencer::EQUIVALENT);
    return differ.CompareWithFields(a, b, {field}, {field});
}

// A null pointer stands for a missing map entry: two missing entries are equal, one missing entry
// is a difference.
bool SameMessage(const Message* a, const Message* b) {
    if (!a || !b) return a == b;
    return MessageDifferencer::Equivalent(*a, *b);
}

// ListFields reports only fields that are set, so a field cleared on the device shows up through
// the base or the server. The union of the three lists is needed to notice such removals.
std::vector<const FieldDescriptor*> SetFields(const Message& server, const Message& local,
                                              const Message& base) {
    std::vector<const FieldDescriptor*> all;
    for (const Message* message : {&server, &local, &base}) {
        std::vector<const FieldDescriptor*> fields;
        message->GetReflection()->ListFields(*message, &fields);
        for (const FieldDescriptor* field : fields)
            if (std::find(all.begin(), all.end(), field) == all.end()) all.push_back(field);
    }
    return all;
}

// The local member replaces the server's.
void TakeLocal(Message& server, const Message& local, const FieldDescriptor* field) {
    // SwapFields changes both messages, and `local` is const, so a copy is swapped instead. The
    // swap carries absence too: a field unset in `local` ends up unset in `server`.
    std::unique_ptr<Message> copy(local.New());
    copy->CopyFrom(local);
    server.GetReflection()->SwapFields(&server, copy.get(), {field});
}

// Turns a map key of whatever type into text, so one std::map type serves every map field. Keys of
// one field share a type, so number 7 and text "7" never meet here.
std::string KeyText(const Message& entry) {
    const FieldDescriptor* key = entry.GetDescriptor()->map_key();
    const Reflection* reflection = entry.GetReflection();
    switch (key->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return std::to_string(reflection->GetInt32(entry, key));
        case FieldDescriptor::CPPTYPE_INT64:
            return std::to_string(reflection->GetInt64(entry, key));
        case FieldDescriptor::CPPTYPE_UINT32:
            return std::to_string(reflection->GetUInt32(entry, key));
        case FieldDescriptor::CPPTYPE_UINT64:
            return std::to_string(reflection->GetUInt64(entry, key));
        case FieldDescriptor::CPPTYPE_BOOL:
            return reflection->GetBool(entry, key) ? "true" : "false";
        default:
            return reflection->GetString(entry, key);
    }
}

// The pointers refer to entries inside `message` and hold only until that field is modified.
std::map<std::string, const Message*> Entries(const Message& message, const FieldDescriptor* field) {
    std::map<std::string, const Message*> entries;
    const Reflection* reflection = message.GetReflection();
    for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
        const Message& entry = reflection->GetRepeatedMessage(message, field, i);
        entries[KeyText(entry)] = &entry;
    }
    return entries;
}

void MergeMap(Message& server, const Message& local, const Message& base, const FieldDescriptor* field) {
    const auto localEntries = Entries(local, field);
    const auto baseEntries = Entries(base, field);
    std::map<std::string, std::unique_ptr<Message>> merged;
    for (const auto& [key, entry] : Entries(server, field)) {
        // Server entries are cloned because the field is cleared below, which would leave the
        // pointers from Entries dangling.
        merged[key].reset(entry->New());
        merged[key]->CopyFrom(*entry);
    }
    auto changed = [&](const std::string& key) {
        const auto l = localEntries.find(key);
        const auto b = baseEntries.find(key);
        return !SameMessage(l == localEntries.end() ? nullptr : l->second,
                            b == baseEntries.end() ? nullptr : b->second);
    };
    // Local keys cover added and edited entries, base keys cover removed ones. A key in both maps
    // is visited twice with the same result.
    for (const auto* side : {&localEntries, &baseEntries})
        for (const auto& [key, unused] : *side) {
            if (!changed(key)) continue;
            const auto l = localEntries.find(key);
            if (l == localEntries.end()) {
                merged.erase(key);  // removed on the device
            } else {
                merged[key].reset(l->second->New());
                merged[key]->CopyFrom(*l->second);
            }
        }
    const Reflection* reflection = server.GetReflection();
    // The field is rebuilt from `merged`, so entries go in by key text, "10" before "2"; order
    // carries no meaning in a protobuf map.
    reflection->ClearField(&server, field);
    for (auto& [key, entry] : merged) reflection->AddMessage(&server, field)->CopyFrom(*entry);
}

}  // namespace

// With 5 in the base and 6 on the server, a local 8 gives 8, while a local 5 leaves 6.
void KeepLocalGains(Message& server, const Message& local, const Message& base,
                    const FieldDescriptor* serverWins) {
    const Reflection* reflection = server.GetReflection();
    for (const FieldDescriptor* field : SetFields(server, local, base)) {
        // Descriptors are compared by pointer, so `serverWins` matches just the field of the
        // message type that declares it, at whatever depth the recursion meets it.
        if (field == serverWins || SameField(local, base, field)) continue;
        // Map fields also count as repeated, so this test has to come before the one for singular
        // messages.
        if (field->is_map()) {
            MergeMap(server, local, base, field);
        } else if (!field->is_repeated() && field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
                   reflection->HasField(server, field) && local.GetReflection()->HasField(local, field)) {
            // When the base lacks this message, GetMessage returns the default instance, and local
            // members that differ from their defaults count as changed.
            KeepLocalGains(*reflection->MutableMessage(&server, field),
                           local.GetReflection()->GetMessage(local, field),
                           base.GetReflection()->GetMessage(base, field), serverWins);
        } else {
            TakeLocal(server, local, field);
        }
    }
}

}  // namespace AccSys

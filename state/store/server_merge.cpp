/*
 * Merges a server copy of the player state into the live tree in two phases. MergeNode walks the
 * server tree field by field against a private copy of the live one, checks what it takes and
 * records it as Taken entries, so a refusal comes before anything live is touched.
 * UpdateDurnelRootAttr then replays those entries on the live tree through SetLeaf inside a
 * tracking scope, and rolls back if a step in that block throws. The save comes before the
 * observers are told, and the scope closes after them.
 */
#include "state/store/server_merge.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/durnel_attr.pb.h"
#include "state/store/durnel_loop_thread.h"
#include "state/store/field_kind.h"
#include "state/store/user_asset.h"

namespace Corvane::ServerData {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
namespace Attr = Infrastructure::Durnel::Attr;
using Attr::VisitFieldKind;

// A property the server copy changes: the message fields leading to its node, then the property.
struct Taken {
    // Empty for a field that sits directly in the root. Descriptors are kept instead of node
    // pointers so that the same path can be followed in both the merged and the live tree.
    std::vector<const FieldDescriptor*> nodePath;
    const FieldDescriptor* field = nullptr;
};

// Leaves whose numbers have an upper bound beyond their range metadata: the state enumerations.
const std::map<std::string_view, double>& UpperBounds() {
    // The bounds are inclusive: 2 passes and 3 is refused. A key has to equal the text KeyPathOf
    // yields, otherwise its bound is silently not applied.
    static const std::map<std::string_view, double> bounds = {{"level.state", 2}, {"life.state", 2}};
    return bounds;
}

// The feature modules' records and the activity records are theirs to judge.
bool Unchecked(std::string_view keyPath) {
    // The trailing dot limits the match to members below these two sections; a section whose name
    // merely starts the same way is still checked.
    return keyPath.starts_with("kvpairs.") || keyPath.starts_with("activity.");
}

// Thrown while MergeNode works on the copy, so it reaches the caller directly; a failure while
// applying arrives as a nested exception instead.
[[noreturn]] void Refuse(const std::string& keyPath, const std::string& why) {
    throw ServerMergeException("SyncServer refused " + keyPath + ": " + why);
}

// An index of -1 reads a singular field, 0 and up an element of a repeated one. Callers ask
// IsNumber first.
double NumberOf(const Message& message, const FieldDescriptor* field, int index) {
    return VisitFieldKind(field, [&]<class Kind>(Kind) -> double {
        if constexpr (Kind::kIsNumber) {
            return static_cast<double>(Kind::Read(message, field, index));
        } else {
            // Needed only because the lambda is instantiated for the other kinds too.
            return 0;
        }
    });
}

bool IsNumber(const FieldDescriptor* field) {
    return VisitFieldKind(field, []<class Kind>(Kind) { return Kind::kIsNumber; });
}

// Counts, lives, times, levels and prices are never below zero.
void CheckNumber(const std::string& keyPath, double value) {
    // NaN compares false with everything, so `value < 0` alone would let it through; isfinite also
    // stops positive infinity.
    if (!std::isfinite(value) || value < 0)
        Refuse(keyPath, Attr::ToText(Attr::AttrValue(value)) + " is below 0");
    auto bound = UpperBounds().find(keyPath);
    if (bound != UpperBounds().end() && value > bound->second)
        Refuse(keyPath, Attr::ToText(Attr::AttrValue(value)) + " is above " +
                            Attr::ToText(Attr::AttrValue(bound->second)));
}

// Every number inside a record of a list or map.
void CheckRecord(const std::string& keyPath, const Message& record) {
    // Nested records are checked under the same keyPath, so a refusal names the outer list or map
    // and not the field inside the record.
    const auto* descriptor = record.GetDescriptor();
    const Reflection* r = record.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated()) {
            for (int k = 0; k < r->FieldSize(record, field); ++k) {
                if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                    CheckRecord(keyPath, r->GetRepeatedMessage(record, field, k));
                } else if (IsNumber(field)) {
                    CheckNumber(keyPath, NumberOf(record, field, k));
                }
            }
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // Unset messages are not followed: reading one gives its default instance, and a type
            // that contains itself would then recurse without end.
            if (r->HasField(record, field)) CheckRecord(keyPath, r->GetMessage(record, field));
        } else if (IsNumber(field)) {
            CheckNumber(keyPath, NumberOf(record, field, -1));
        }
    }
}

// A map or list as the server copy has it.
void CheckContainer(const std::string& keyPath, const Message& node, const FieldDescriptor* field) {
    // Skips the checks only; MergeNode still takes the container over.
    if (Unchecked(keyPath)) return;
    const Reflection* r = node.GetReflection();
    for (int k = 0; k < r->FieldSize(node, field); ++k) {
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            if (IsNumber(field)) CheckNumber(keyPath, NumberOf(node, field, k));
            continue;
        }
        const Message& item = r->GetRepeatedMessage(node, field, k);
        if (!field->is_map()) {
            CheckRecord(keyPath, item);
            continue;
        }
        // A map entry is a message with a key and a value, and just the value is checked here. For
        // an entry 100 -> -5, it is the -5 that is refused.
        const FieldDescriptor* value = item.GetDescriptor()->map_value();
        if (value->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            CheckRecord(keyPath, item.GetReflection()->GetMessage(item, value));
        } else if (IsNumber(value)) {
            CheckNumber(keyPath, NumberOf(item, value, -1));
        }
    }
}

// A number, boolean or text taken from the server copy, checked as its setter and a local
// change would check it.
void CheckScalar(const std::string& keyPath, const Message& node, const FieldDescriptor* field) {
    if (!IsNumber(field)) return;
    const double value = NumberOf(node, field, -1);
    const auto& options = field->options();
    if (options.HasExtension(Attr::leaf)) {
        const Attr::LeafOptions& meta = options.GetExtension(Attr::leaf);
        if (meta.has_min() || meta.has_max()) {
            // The largest double stands in for a missing upper bound, and its negative for a
            // missing lower one, so a leaf may declare just one side.
            double max = meta.has_max() ? meta.max() : 1.7976931348623157e308;
            if (!meta.max_game_value().empty())
                max = Attr::RangeHelper::GameIntValue(meta.max_game_value(),
                                                      static_cast<std::int32_t>(meta.max()));
            // Range errors are turned into a refusal, so the caller sees one exception type that
            // carries the key path.
            try {
                Attr::RangeHelper::CheckRange(node, field->name(), value,
                                              meta.has_min() ? meta.min() : -1.7976931348623157e308, max);
            } catch (const Attr::AttrException& e) {
                Refuse(keyPath, e.what());
            }
        }
    }
    // Applies on top of the declared range: with only a max of 10, -1 passes the range check and
    // is refused here. For unchecked paths the declared range is the sole test.
    if (!Unchecked(keyPath)) CheckNumber(keyPath, value);
}

// Compares the values as Kind::Read gives them, without NumberOf's conversion to double, under
// which 64-bit integers such as 9007199254740992 and 9007199254740993 would look equal.
bool SameScalar(const Message& a, const Message& b, const FieldDescriptor* field) {
    return VisitFieldKind(field, [&]<class Kind>(Kind) {
        if constexpr (Kind::kIsMessage) {
            return true;
        } else {
            return Kind::Read(a, field, -1) == Kind::Read(b, field, -1);
        }
    });
}

// A key path declared in the leaf options wins over the one built from the walk. Without it, the
// prefix `level.` and the field `state` give `level.state`, the form UpperBounds uses.
std::string KeyPathOf(const std::string& prefix, const FieldDescriptor* field) {
    const auto& options = field->options();
    if (options.HasExtension(Attr::leaf)) return options.GetExtension(Attr::leaf).key_path();
    return prefix + field->name();
}

// Merges `server` into `merged` (a copy of the live node), noting and checking what it takes.
void MergeNode(const Message& server, Message& merged, std::vector<const FieldDescriptor*>& path,
               const std::string& prefix, std::vector<Taken>& taken) {
    const auto* descriptor = server.GetDescriptor();
    const Reflection* rs = server.GetReflection();
    const Reflection* rm = merged.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        const std::string keyPath = KeyPathOf(prefix, field);
        if (field->is_repeated()) {
            // Maps and lists are taken over whole.
            CheckContainer(keyPath, server, field);
            // SwapFields changes both messages and `server` is const, so the field is swapped out
            // of a throwaway copy. The container is noted even when it is equal or empty, so an
            // empty server map empties the live one.
            std::unique_ptr<Message> incoming(server.New());
            incoming->CopyFrom(server);
            rm->SwapFields(&merged, incoming.get(), {field});
            taken.push_back({path, field});
            continue;
        }
        if (!rs->HasField(server, field)) continue;  // none: the live value stays
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // The push and pop must stay paired, because each Taken entry copies the path as it
            // stands at that moment.
            path.push_back(field);
            MergeNode(rs->GetMessage(server, field), *rm->MutableMessage(&merged, field), path,
                      prefix + field->name() + ".", taken);
            path.pop_back();
            continue;
        }
        // The presence test matters: a field unset in the live tree reads as its default, so a
        // server value equal to that default would otherwise be dropped. Values that already match
        // are skipped before the check, so an unchanged value cannot cause a refusal.
        if (rm->HasField(merged, field) && SameScalar(server, merged, field)) continue;
        CheckScalar(keyPath, server, field);
        std::unique_ptr<Message> incoming(server.New());
        incoming->CopyFrom(server);
        rm->SwapFields(&merged, incoming.get(), {field});
        taken.push_back({path, field});
    }
}

// MutableMessage creates a missing node on the way, so a section the live tree lacks comes into
// being when its first leaf is set.
Message& NodeAt(Message& root, const std::vector<const FieldDescriptor*>& path) {
    Message* node = &root;
    for (const FieldDescriptor* field : path) node = node->GetReflection()->MutableMessage(node, field);
    return *node;
}

}  // namespace

void ServerMerge::UpdateDurnelRootAttr(const UploadRootAttr& serverRootAttr) {
    Attributes::RootAttr* live = Durnel::RootAttr();
    if (!live) throw std::logic_error("SyncServer before the attribute store started");
    // Copied now because the loop below overwrites the live counts, and the asset notifications at
    // the end need the old ones.
    const std::map<std::int32_t, std::int32_t> oldCounts(live->asset().current_assets().begin(),
                                                         live->asset().current_assets().end());

    // Built and checked on a copy: a refused value leaves the live tree untouched.
    Attributes::RootAttr merged = *live;
    std::vector<Taken> taken;
    std::vector<const FieldDescriptor*> path;
    MergeNode(serverRootAttr.Root, merged, path, "", taken);

    // Has to be taken before the first SetLeaf; the rollback restores the tree from it.
    const Attributes::RootAttr backup = *live;
    const Logic::Object oldZur = RootAttrJsonHelper::LiveZur();
    auto& changes = Infrastructure::Durnel::DurnelInner::Instance().AttrChangeMananger();
    changes.BeginTracking();
    try {
        for (const Taken& change : taken) {
            Message& node = NodeAt(*live, change.nodePath);
            Attr::SetLeaf(node, change.field->name(),
                          Attr::GetLeaf(NodeAt(merged, change.nodePath), change.field->name()));
        }
        // A null zur means the server copy carried none, so the live data stays. It is set before
        // the hook runs, which lets the hook see the complete merged state.
        if (!serverRootAttr.zur.IsNull()) RootAttrJsonHelper::SetLiveZur(serverRootAttr.zur);
        if (auto hook = Infrastructure::Durnel::Durnel::RootAttrLoaded()) hook->OnRootAttrLoaded();
    } catch (...) {
        // All or nothing: observers of what was set back hear of it, and the tree is the old one.
        changes.UndoChangesDuringThisTracking();
        changes.EndTracking();
        live->CopyFrom(backup);
        RootAttrJsonHelper::SetLiveZur(oldZur);
        // Keeps the original exception nested inside, so a caller can still reach the cause with
        // std::rethrow_if_nested.
        std::throw_with_nested(ServerMergeException("SyncServer failed; the player state is unchanged"));
    }
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync(KSyncServer, true);
    changes.NotifyObservers(KSyncServer);
    changes.EndTracking();

    // With old counts {100: 50, 502: 3} and server counts {100: 80, 502: 3, 506: 1}, observers of
    // 100 and 506 are told and those of 502 are not.
    for (const auto& [id, count] : serverRootAttr.Root.asset().current_assets()) {
        auto old = oldCounts.find(id);
        if (old == oldCounts.end() || old->second != count)
            UserAsset::NotifyChange(static_cast<Actions::AssetEnum>(id));
    }
}

}  // namespace Corvane::ServerData

/*
 * Turns the JSON text of a view asset into the header and source of a C++ view class, in two
 * stages. ReadViewDefinition checks the definition through Reader, which throws ViewError at the
 * first problem, and fills a ViewDefinition; ViewHeader and ViewSource then print from that struct
 * without checking it again. Names that occur in both outputs, such as target lists and hooks,
 * come from shared helpers, so that declarations and uses agree. Within Reader, Scan has to run
 * before CheckTarget, because it collects the component ids that targets are looked up in.
 */
#include "tools/view_gen/view_gen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace tools::view_gen {

namespace {

using nlohmann::json;

// Kinds that the base view binds by itself. Another capitalised kind is taken as the name of a
// method to call, so a name added here also needs a branch in Kind().
const std::set<std::string> kKinds = {"SetText", "SetActive", "SetUnActive", "SetEnabled"};
// Types a key may have. "record" stands apart from the others: it gets a scheme class of its own,
// or uses the Scheme of its C++ type.
const std::set<std::string> kTypes = {"bool", "int", "float", "string", "object", "record"};

// Names that would make broken C++: keywords, and the members a generated view already has.
const std::set<std::string> kKeywords = {"alignas",
                                         "alignof",
                                         "and",
                                         "asm",
                                         "auto",
                                         "bool",
                                         "break",
                                         "case",
                                         "catch",
                                         "char",
                                         "class",
                                         "concept",
                                         "const",
                                         "consteval",
                                         "constexpr",
                                         "constinit",
                                         "const_cast",
                                         "continue",
                                         "co_await",
                                         "co_return",
                                         "co_yield",
                                         "decltype",
                                         "default",
                                         "delete",
                                         "do",
                                         "double",
                                         "dynamic_cast",
                                         "else",
                                         "enum",
                                         "explicit",
                                         "export",
                                         "extern",
                                         "false",
                                         "float",
                                         "for",
                                         "friend",
                                         "goto",
                                         "if",
                                         "inline",
                                         "int",
                                         "long",
                                         "mutable",
                                         "namespace",
                                         "new",
                                         "noexcept",
                                         "not",
                                         "nullptr",
                                         "operator",
                                         "or",
                                         "private",
                                         "protected",
                                         "public",
                                         "register",
                                         "reinterpret_cast",
                                         "requires",
                                         "return",
                                         "short",
                                         "signed",
                                         "sizeof",
                                         "static",
                                         "static_assert",
                                         "static_cast",
                                         "struct",
                                         "switch",
                                         "template",
                                         "this",
                                         "thread_local",
                                         "throw",
                                         "true",
                                         "try",
                                         "typedef",
                                         "typeid",
                                         "typename",
                                         "union",
                                         "unsigned",
                                         "using",
                                         "virtual",
                                         "void",
                                         "volatile",
                                         "wchar_t",
                                         "while",
                                         "xor"};

// A key's member in its scheme: its name, or with a trailing "_" where the name is a C++ keyword
// (the key "continue" is the member continue_).
std::string Member(const std::string& name) {
    // The data is not affected: WriteScheme passes the unchanged name to the key's constructor, so
    // continue_ exists in C++ code alone.
    return kKeywords.contains(name) ? name + "_" : name;
}

// Compared with the names a definition would add to the class: a key's reader, a button's press
// method and "On" event, and a method called on the view itself. A match would hide or redeclare
// the existing member.
const std::set<std::string> kViewMembers = {"App",
                                            "Awake",
                                            "Data",
                                            "EnqueuePlayAnimation",
                                            "GetApp",
                                            "GetArtPrefab",
                                            "GetComponent",
                                            "GetGameObject",
                                            "GetZurContext",
                                            "IsDestroyed",
                                            "On",
                                            "OnAction",
                                            "OnClose",
                                            "OnDestroy",
                                            "OnDisable",
                                            "OnEnable",
                                            "OnOpen",
                                            "OnOpenContext",
                                            "OnPlayAnimation",
                                            "OnPrefab",
                                            "OnReplace",
                                            "OpenContext",
                                            "PlayAnimation",
                                            "PrefabParent",
                                            "Register",
                                            "Scheme",
                                            "Start",
                                            "Update",
                                            "ViewName",
                                            "ViewObject"};

// The first character must be a letter, so a leading underscore is refused as well as an empty
// name. Keywords pass; callers that can't use them look in kKeywords too.
bool IsIdentifier(const std::string& name) {
    // The cast matters: the character functions are undefined for a negative char, which a byte
    // above 127 can be.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Changes the first character alone, so coinNum becomes CoinNum; an empty text comes back empty.
std::string Upper(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Names the ref of a pressed button: CloseBtnClick gives closeBtnClickButton.
std::string Lower(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

// "basicData.coinNum" as one member name: "basicDataCoinNum".
std::string Joined(const std::string& path) {
    // The first part keeps its case and the later ones are capitalised. The result names C++
    // members, where a dot can't stand, and is a binding's list name unless the definition gives
    // one.
    std::string out;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) out += out.empty() ? part : Upper(part);
    return out;
}

// A C++ type name as the definition writes it: names, "::", template arguments.
bool IsCppType(const std::string& text) {
    // A leading ":" lets a type start at the global namespace, as in ::A::B.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == ':')) return false;
    // Looks at characters, not grammar: "A; int" stops at the semicolon, and pointers and
    // references are refused because * and & are not in the set.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '<' || c == '>' ||
               c == ',' || c == ' ';
    });
}

// A header of the repository, as it is included.
bool IsHeader(const std::string& text) {
    // The shortest name that passes has three characters, such as a.h. ".." is refused wherever it
    // stands, even inside a file name.
    if (text.size() < 3 || text.ends_with(".h") == false || text.find("..") != std::string::npos ||
        text[0] == '/')
        return false;
    // Quotes and backslashes are not in the set, so Quoted() puts the path into the #include line
    // unchanged.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '/' || c == '-';
    });
}

// "object": the loose value itself, for a record or a list that the method reads.
const std::set<std::string> kValueTypes = {"bool", "int", "float", "string", "object"};

// A method's value: one of the value types, or a namespaced C++ type (a record of the package or
// a list of them), which the binding converts to by the record's serialised names.
bool IsMethodValue(const std::string& text) {
    // The "::" tells a C++ type from a misspelt value type: "long" is made of valid characters but
    // has no "::" and is refused, while "A::B" passes.
    return kValueTypes.contains(text) || (IsCppType(text) && text.find("::") != std::string::npos);
}

// A C++ string literal.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // Bytes of 128 and above are copied as they are, so UTF-8 text stays intact; the unsigned cast
    // below keeps them from counting as control characters.
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char hex[8];
            // The two quotes after the escape close the literal and open it again. A hex escape
            // takes in the hex digits that follow it, so without them byte 1 before the letter a
            // would be read as \x01a. The buffer holds these six characters and the terminating
            // zero.
            std::snprintf(hex, sizeof hex, "\\x%02x\"\"", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Checks the parts of a definition and remembers what later checks need: the file name for the
// messages and the component ids of the tree.
class Reader {
public:
    // Keeps a reference to the name, so the string must outlive the reader.
    explicit Reader(const std::string& file) : file_(file) {}

    // Marked noreturn because callers go on without a return of their own: Scan, for one,
    // dereferences its pointer right after the null check that fails here.
    [[noreturn]] void Fail(const std::string& what) const { throw ViewError(file_ + ": " + what); }

    // Every component id of the tree, and the "ArtView" fields of the root.
    const json& Scan(const json& doc) {
        // Asking contains() first is needed: operator[] on a const json is undefined for an absent
        // key.
        if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object())
            Fail("a view asset needs a \"root\" node");
        // Comes before the root's components are searched. By then Collect has made sure that
        // "components" is a list of objects, which the loop below relies on.
        Collect(doc["root"], 0);
        const json* fields = nullptr;
        if (auto cs = doc["root"].find("components"); cs != doc["root"].end())
            for (const auto& c : *cs)
                if (c.value("type", "") == "ArtView") {
                    // The pointer doubles as the mark that an "ArtView" was already found.
                    if (fields) Fail("the root carries \"ArtView\" twice");
                    // Static, because a reference to it is returned and has to outlive the call.
                    // An "ArtView" without fields is thus read as an empty one and fails later on
                    // its absent name.
                    static const json kEmpty = json::object();
                    fields = c.contains("fields") ? &c["fields"] : &kEmpty;
                }
        if (!fields) Fail("the root carries no \"ArtView\" component");
        if (!fields->is_object()) Fail("the \"ArtView\" fields must be an object");
        return *fields;
    }

    // An absent field and a null count alike: they fail when required and otherwise give an empty
    // string, so a caller can't tell an optional field left out from one set to "". An empty text
    // gets through here even for a required field; the callers' own checks reject it.
    std::string Text(const json& object, const char* field, const std::string& where, bool required = true) {
        auto it = object.find(field);
        if (it == object.end() || it->is_null()) {
            if (required) Fail(where + " needs \"" + field + "\"");
            return {};
        }
        if (!it->is_string()) Fail(where + ": \"" + field + "\" must be a text");
        return it->get<std::string>();
    }

    void CheckNamespace(const std::string& ns) {
        // Takes the parts between "::" one at a time. "A::B" gives A and B; "A::" gives A and then
        // an empty part, which is no identifier, so a leading or trailing "::" fails.
        for (std::size_t at = 0;;) {
            std::size_t next = ns.find("::", at);
            std::string part = ns.substr(at, next == std::string::npos ? std::string::npos : next - at);
            if (!IsIdentifier(part) || kKeywords.contains(part))
                Fail("the namespace \"" + ns + "\" is not a C++ namespace");
            if (next == std::string::npos) break;
            at = next + 2;
        }
    }

    std::string CppTypeField(const json& object, const char* field, const std::string& where) {
        std::string type = Text(object, field, where);
        if (!IsCppType(type)) Fail(where + ": \"" + type + "\" is no C++ type");
        return type;
    }

    // Returns a reference into the definition, or to a static empty list when the field is absent,
    // so the callers' loops need no special case. Entries are checked to be objects because the
    // callers look up fields in them by name.
    const json& List(const json& object, const char* field) {
        static const json kNone = json::array();
        auto it = object.find(field);
        if (it == object.end()) return kNone;
        if (!it->is_array()) Fail("\"" + std::string(field) + "\" must be a list");
        for (const auto& entry : *it)
            if (!entry.is_object()) Fail("every entry of \"" + std::string(field) + "\" must be an object");
        return *it;
    }

    // Checks the form of the target and that its id exists. The type of the component behind the
    // id is not compared here.
    void CheckTarget(const json& ref, const std::string& where) {
        if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string())
            Fail(where + ": a target must be {\"ref\": \"<component id>\"}");
        const std::string id = ref["ref"].get<std::string>();
        if (!ids_.contains(id)) Fail(where + ": the target '" + id + "' names no component of the view");
    }

    // `enclosing`: the scheme class the keys become members of.
    std::vector<DataKey> Keys(const json& list, const std::string& parent, const std::string& enclosing,
                              std::set<std::string>& paths, int depth) {
        // The view's own keys are depth 0, so records may nest eight deep and a ninth list fails.
        // The set `paths` is shared by the whole recursion and collects full names such as
        // basicData.coinNum, which bindings and buttons are checked against later.
        if (depth > 8) Fail("records nest deeper than 8 levels under \"" + parent + "\"");
        std::vector<DataKey> keys;
        // Names of this level alone: two different records may use the same key name, as their
        // members sit in different classes.
        std::set<std::string> names;
        for (const auto& entry : list) {
            DataKey key;
            key.name = Text(entry, "name", "a key" + (parent.empty() ? "" : " of \"" + parent + "\""));
            const std::string path = parent.empty() ? key.name : parent + "." + key.name;
            // Keywords pass here, unlike in list and ref names, because Member() gives them a
            // trailing "_".
            if (!IsIdentifier(key.name) || !std::islower(static_cast<unsigned char>(key.name[0])))
                Fail("the key \"" + path + "\" is not a camelCase name");
            // The view's own keys get a reader on the interface, so the key data would become a
            // second Data(). Keys inside a record are members of a scheme class and get no reader,
            // so they may have such a name.
            if (parent.empty() && kViewMembers.contains(Upper(key.name)))
                Fail("the key \"" + path + "\" clashes with the view's own \"" + Upper(key.name) + "\"");
            if (!names.insert(key.name).second) Fail("the key \"" + path + "\" is given twice");
            key.type = Text(entry, "type", "the key \"" + path + "\"");
            if (!kTypes.contains(key.type))
                Fail("the key \"" + path + "\" has the unknown type \"" + key.type + "\"");
            // A record's own path goes in as well as those of its keys, so a binding can name the
            // record as a whole.
            paths.insert(path);
            // The name of the key's reader, by default the capitalised key. A definition gives
            // another one where that name is already taken.
            key.read = Text(entry, "read", "the key \"" + path + "\"", false);
            if (key.read.empty()) {
                key.read = Upper(key.name);
            } else if (!parent.empty()) {
                Fail("the key \"" + path + "\": only a key of the view itself has a \"read\"");
            } else if (!IsIdentifier(key.read) || !std::isupper(static_cast<unsigned char>(key.read[0])) ||
                       kViewMembers.contains(key.read)) {
                Fail("the key \"" + path + "\": the read \"" + key.read + "\" is no free capitalised name");
            }
            // With "cpp" the record's keys are those of the type's nested Scheme and must not be
            // listed. Without it the list is required, though it may be empty.
            key.cpp = Text(entry, "cpp", "the key \"" + path + "\"", false);
            if (!key.cpp.empty()) {
                if (key.type != "record") Fail("the key \"" + path + "\" is no record but has \"cpp\"");
                if (!IsCppType(key.cpp))
                    Fail("the record \"" + path + "\": \"" + key.cpp + "\" is no C++ type");
                if (entry.contains("keys"))
                    Fail("the record \"" + path + "\" of the type " + key.cpp + " takes its keys from it");
            } else if (key.type == "record") {
                if (!entry.contains("keys") || !entry["keys"].is_array())
                    Fail("the record \"" + path + "\" needs a list of \"keys\"");
                // A class can't hold a member class of its own name. At the top the view's scheme
                // is the enclosing class, so the view Level clashes with a record level: both
                // would give LevelScheme.
                if (Upper(key.name) + "Scheme" == enclosing)
                    Fail("the record \"" + path + "\" would share its scheme's name " + enclosing);
                // List() is used although the array was just checked, because it also makes sure
                // that the entries are objects.
                key.keys = Keys(List(entry, "keys"), path, Upper(key.name) + "Scheme", paths, depth + 1);
            } else if (entry.contains("keys")) {
                Fail("the key \"" + path + "\" is no record but has \"keys\"");
            }
            keys.push_back(std::move(key));
        }
        return keys;
    }

private:
    // Walks the tree depth-first and puts the ids of all nodes into one set, so an id has to be
    // unique in the whole view and not just in its node.
    void Collect(const json& node, int depth) {
        // The root is depth 0. The limit bounds the recursion.
        if (depth > 64) Fail("nodes nest deeper than 64 levels");
        if (!node.is_object()) Fail("a node must be an object");
        if (auto cs = node.find("components"); cs != node.end()) {
            if (!cs->is_array()) Fail("\"components\" must be a list");
            for (const auto& c : *cs) {
                if (!c.is_object()) Fail("a component must be an object");
                // A component without an id, or with one that is no text, is passed over; a target
                // can't name it.
                if (auto id = c.find("id"); id != c.end() && id->is_string())
                    if (!ids_.insert(id->get<std::string>()).second)
                        Fail("the component id '" + id->get<std::string>() + "' is used twice");
            }
        }
        if (auto ch = node.find("children"); ch != node.end()) {
            if (!ch->is_array()) Fail("\"children\" must be a list");
            for (const auto& c : *ch) Collect(c, depth + 1);
        }
    }

    const std::string& file_;
    std::set<std::string> ids_;
};

// The last line covers "object" and also a record that lists its own keys, whose value stays a
// loose Logic::Object.
std::string CppType(const std::string& type) {
    if (type == "bool") return "bool";
    if (type == "int") return "std::int32_t";
    if (type == "float") return "float";
    if (type == "string") return "std::string";
    return "Logic::Object";
}

// What a binding of a kind binds: its value type, its target list type and the base's binding
// (a method kind has none: it binds with UseState and calls the method).
struct KindInfo {
    // C++ type that the generated hooks and lambdas receive.
    std::string value;
    // Element type of the target list, printed inside engine::Ref.
    std::string target;
    // Empty for a method kind, which ViewSource takes as the sign to print UseState with a lambda.
    std::string bind;
    // Function of ArtCore that Apply() reads the targets with; empty where a typed Targets<> is
    // printed instead.
    std::string read;
};

// The built-in kinds don't look at the binding's component and value, which ReadViewDefinition
// leaves unset for them.
KindInfo Kind(const Binding& b) {
    if (b.kind == "SetText") return {"std::string", "engine::ui::Text", "UseStateSetText", "TextTargets"};
    if (b.kind == "SetEnabled")
        return {"bool", "engine::Behaviour", "UseStateSetEnabled", "BehaviourTargets"};
    if (b.kind == "SetUnActive")
        return {"bool", "engine::GameObject", "UseStateSetUnActive", "ObjectTargets"};
    if (b.kind == "SetActive") return {"bool", "engine::GameObject", "UseStateSetActive", "ObjectTargets"};
    // The component A::B with the value int gives std::int32_t and A::B; a value A::R is no value
    // type and is used as written. For a binding on the view the target here is the bare word
    // "self", which TargetType() replaces.
    return {kValueTypes.contains(b.value) ? CppType(b.value) : b.value, b.component, "", ""};
}

// A method kind whose target is the view itself: the view declares the method, a hand-written
// subclass gives it its body.
bool OnSelf(const Binding& b) {
    return b.component == "self";
}

std::string TargetType(const ViewDefinition& view, const Binding& b) {
    // The view is of the generated class, so the view Popup keeps refs of the type PopupPrefab to
    // itself.
    return OnSelf(b) ? view.name + "Prefab" : Kind(b).target;
}

// The key a record key reads: its own scheme, or the nested Scheme of its C++ type.
std::string KeyType(const DataKey& key) {
    // The declared type of the key's member in the scheme: an int key gives
    // ArtCore::ArtKey<std::int32_t>, and a record of the type A::R gives A::R::Scheme.
    if (key.type != "record") return "ArtCore::ArtKey<" + CppType(key.type) + ">";
    return key.cpp.empty() ? Upper(key.name) + "Scheme" : key.cpp + "::Scheme";
}

std::string ReadType(const DataKey& key) {
    // What the key's reader returns. For a record this is the value, A::R or a loose
    // Logic::Object, where KeyType() names its scheme.
    return key.type == "record" && !key.cpp.empty() ? key.cpp : CppType(key.type);
}

// Prints the classes of nested records first and the members after them, because a member's type
// has to be complete where it is declared.
void WriteScheme(std::ostream& out, const std::vector<DataKey>& keys, const std::string& indent) {
    for (const auto& key : keys) {
        // A record of a C++ type brings its own Scheme, so there is no class to print.
        if (key.type != "record" || !key.cpp.empty()) continue;
        const std::string cls = Upper(key.name) + "Scheme";
        out << indent << "class " << cls
            << " final : public ArtCore::ArtKey<Logic::Object>, public ArtCore::IArtScheme {\n"
            << indent << "public:\n"
            << indent << "    " << cls << "(std::string key, const ArtCore::IArtKey<>* keyParent)\n"
            << indent << "        : ArtCore::ArtKey<Logic::Object>(std::move(key), keyParent) {}\n"
            << indent << "    " << cls << "(const " << cls << "&) = delete;\n"
            << indent << "    " << cls << "& operator=(const " << cls << "&) = delete;\n\n";
        WriteScheme(out, key.keys, indent + "    ");
        out << indent << "};\n\n";
    }
    // Each member gets `this` as its parent, which links coinNum to basicData and makes up the
    // path basicData, coinNum. It is also why the printed classes can't be copied: the members of
    // a copy would still point at the original.
    for (const auto& key : keys)
        out << indent << "const " << KeyType(key) << " " << Member(key.name) << "{" << Quoted(key.name)
            << ", this};\n";
}

// A pressed button's target: an engine button unless the definition names the component.
std::string ButtonType(const Button& b) {
    // The choice also decides the event: ViewSource listens to onClick on an engine button and to
    // ClickEvent on a named component.
    return b.component.empty() ? "engine::ui::Button" : b.component;
}

std::string Hook(const Binding& b) {
    // The list badge with the kind ShowBadge gives BadgeShowBadge, printed behind OnWill and
    // OnDid.
    return Upper(b.list) + b.kind;
}

std::string ListName(const Binding& b) {
    // The member that holds the targets, such as badgeShowBadge. ReadViewDefinition keeps this
    // text unique, so no two bindings declare the same member.
    return b.list + b.kind;
}

// A name of the scheme or the interface as the view's namespace sees it.
std::string DefName(const ViewDefinition& view, const std::string& name) {
    // The leading "::" starts the lookup at the global namespace, so a namespace of the same name
    // nested in the view's own can't be found first.
    return view.defNs == view.ns ? name : "::" + view.defNs + "::" + name;
}

// "a.b" as members of the scheme, so scheme_.a.b is the key.
std::string SchemeMember(const std::string& path) {
    // Adds one member for each part of the path: basicData.coinNum gives
    // scheme_.basicData.coinNum, and continue gives scheme_.continue_.
    std::string member = "scheme_";
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        member +=
            "." + Member(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return member;
        start = dot + 1;
    }
}

}  // namespace

// Reads the parts in the order they depend on each other: names first, then keys, then the
// bindings and buttons that name keys, then refs, which are compared with the target lists. A
// failure throws, so no half-read definition reaches the caller.
ViewDefinition ReadViewDefinition(std::string_view text, const std::string& fileName) {
    Reader reader(fileName);
    json doc;
    // A parse error of the library becomes a ViewError, with the file name in front and the
    // parser's own words behind.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        reader.Fail(std::string("not valid JSON: ") + e.what());
    }
    // A reference into doc or to a static empty object, so doc has to stay alive and unchanged
    // until the function ends.
    const json& fields = reader.Scan(doc);

    ViewDefinition view;
    view.name = reader.Text(fields, "name", "\"ArtView\"");
    // The view name is built into class names: Popup yields PopupPrefab, PopupScheme and
    // IPopupPrefab.
    if (!IsIdentifier(view.name) || !std::isupper(static_cast<unsigned char>(view.name[0])))
        reader.Fail("the view name \"" + view.name + "\" must be an identifier starting with a capital");
    view.ns = reader.Text(fields, "namespace", "\"ArtView\"", false);
    // The order of the defaults matters: the namespace falls back to ArtViews, and the scheme's
    // namespace then falls back to the view's. If the two are equal, ViewHeader prints one
    // namespace block and DefName() adds no qualifier.
    if (view.ns.empty()) view.ns = "ArtViews";
    reader.CheckNamespace(view.ns);
    view.defNs = reader.Text(fields, "defNamespace", "\"ArtView\"", false);
    if (view.defNs.empty()) view.defNs = view.ns;
    reader.CheckNamespace(view.defNs);
    if (auto it = fields.find("includes"); it != fields.end()) {
        if (!it->is_array()) reader.Fail("\"includes\" must be a list");
        for (const auto& header : *it) {
            if (!header.is_string() || !IsHeader(header.get<std::string>()))
                reader.Fail("every entry of \"includes\" must be a header path of the repository");
            view.includes.push_back(header.get<std::string>());
        }
    }
    view.app = reader.Text(fields, "app", "\"ArtView\"", false);
    if (!view.app.empty() && !IsCppType(view.app)) reader.Fail("the app \"" + view.app + "\" is no C++ type");
    view.appKey = reader.Text(fields, "appKey", "\"ArtView\"", false);
    // The key is printed as the constant AppEnvKey ahead of the App alias, for an app type that
    // takes it as a template argument. Without an app nothing would use it.
    if (!view.appKey.empty() && view.app.empty()) reader.Fail("\"appKey\" needs an \"app\"");

    std::set<std::string> paths;
    // The name of the view's own scheme is passed as the enclosing class, for the clash check on
    // records.
    view.keys = reader.Keys(reader.List(fields, "keys"), "", view.name + "Scheme", paths, 0);
    // Below a record of a C++ type its own Scheme holds the keys; the compiler checks those.
    std::set<std::string> typed;
    for (const auto& key : view.keys)
        if (!key.cpp.empty()) typed.insert(key.name);
    // With badge being of a C++ type, badge.label passes although it is not in paths, while
    // "badge." has nothing behind the dot and fails.
    auto declared = [&](const std::string& path) {
        if (paths.contains(path)) return true;
        const auto dot = path.find('.');
        return dot != std::string::npos && typed.contains(path.substr(0, dot)) && dot + 1 < path.size();
    };

    // Holds list name and kind joined, which is the name of the generated member.
    std::set<std::string> lists;
    for (const auto& entry : reader.List(fields, "bindings")) {
        Binding b;
        b.key = reader.Text(entry, "key", "a binding");
        const std::string where = "the binding of \"" + b.key + "\"";
        if (!declared(b.key)) reader.Fail(where + ": \"" + b.key + "\" is no declared key");
        b.list = reader.Text(entry, "name", where, false);
        if (!b.list.empty() &&
            (!IsIdentifier(b.list) || !std::islower(static_cast<unsigned char>(b.list[0])) ||
             kKeywords.contains(b.list)))
            reader.Fail(where + ": the name \"" + b.list + "\" is not a camelCase name");
        // The default for basicData.coinNum is basicDataCoinNum. A written name lets one key have
        // two bindings of the same kind, with separate target lists and hooks.
        if (b.list.empty()) b.list = Joined(b.key);
        b.kind = reader.Text(entry, "kind", where);
        // A kind outside the built-in set must look like a method name. The first letter picks the
        // message: setColor is an unknown kind, while SetColor goes on and is asked for its
        // component and value.
        if (!kKinds.contains(b.kind)) {
            if (!IsIdentifier(b.kind) || !std::isupper(static_cast<unsigned char>(b.kind[0])))
                reader.Fail(where + " has the unknown kind \"" + b.kind + "\"");
            if (!entry.contains("component") || !entry.contains("value"))
                reader.Fail(where + ": the kind \"" + b.kind +
                            "\" calls a method and needs \"component\" and \"value\"");
            b.component = reader.CppTypeField(entry, "component", where);
            // A method called on the view is declared in the generated class, so it must not have
            // the name of an existing member. On another component the method is just called, and
            // such a name is fine.
            if (b.component == "self" && kViewMembers.contains(b.kind))
                reader.Fail(where + ": the kind \"" + b.kind + "\" clashes with the view's own member");
            b.value = reader.Text(entry, "value", where);
            if (!IsMethodValue(b.value))
                reader.Fail(where + " has the unknown value type \"" + b.value + "\"");
        }
        b.format = reader.Text(entry, "format", where, false);
        // The default format is the bare value: the key a gives {a}.
        if (b.format.empty()) b.format = "{" + b.key + "}";
        // Without this check, two SetText bindings of the key a would declare aSetText and its
        // hooks twice. Named x and y they become xSetText and ySetText.
        if (!lists.insert(b.list + b.kind).second)
            reader.Fail(where + ": " + b.kind + " is given twice for \"" + b.list + "\"");
        auto targets = entry.find("targets");
        // A binding on the view has the view as its target, which the generated Awake() fills in,
        // so a list would have no use. Other bindings need at least one target.
        if (b.component == "self") {
            if (targets != entry.end())
                reader.Fail(where + ": a binding on the view itself takes no \"targets\"");
        } else {
            if (targets == entry.end() || !targets->is_array() || targets->empty())
                reader.Fail(where + " needs a list of \"targets\"");
            for (const auto& t : *targets) reader.CheckTarget(t, where);
        }
        view.bindings.push_back(std::move(b));
    }

    std::set<std::string> buttons;
    for (const auto& entry : reader.List(fields, "buttons")) {
        Button button;
        button.name = reader.Text(entry, "name", "a button");
        const std::string where = "the button \"" + button.name + "\"";
        if (!IsIdentifier(button.name) || !std::isupper(static_cast<unsigned char>(button.name[0])))
            reader.Fail(where + ": its name must be an identifier starting with a capital");
        // The button Go adds OnGo() and Go() to the class, so both names are compared with the
        // view's members; Close fails here because of OnClose.
        if (kViewMembers.contains("On" + button.name))
            reader.Fail(where + " clashes with the view's own \"On" + button.name + "\"");
        if (!buttons.insert(button.name).second) reader.Fail(where + " is given twice");
        if (kViewMembers.contains(button.name))
            reader.Fail(where + " clashes with the view's own \"" + button.name + "\"");
        // Readers and button methods end up in one class, so a key read by Go() or OnGo() can't
        // stand beside the button Go.
        for (const auto& key : view.keys)
            if (key.read == "On" + button.name || key.read == button.name)
                reader.Fail(where + " clashes with the key \"" + key.name + "\"");
        // The target is optional. Without one the event and the press method are still generated,
        // and code can raise the event by writing the action key; `pressed` decides whether a ref
        // to the component and a listener on it are printed.
        if (entry.contains("target")) {
            reader.CheckTarget(entry["target"], where);
            button.pressed = true;
        }
        if (entry.contains("component")) {
            button.component = reader.CppTypeField(entry, "component", where);
            if (!button.pressed) reader.Fail(where + ": a \"component\" needs a \"target\"");
        }
        // A key path that is read at the time of the press. It is checked by the same rule as a
        // binding's key, so it may also lie below a record of a C++ type.
        button.value = reader.Text(entry, "value", where, false);
        if (!button.value.empty() && !declared(button.value))
            reader.Fail(where + ": \"" + button.value + "\" is no declared key");
        view.buttons.push_back(std::move(button));
    }

    std::set<std::string> refs;
    for (const auto& entry : reader.List(fields, "refs")) {
        Ref ref;
        ref.name = reader.Text(entry, "name", "a ref");
        const std::string where = "the ref \"" + ref.name + "\"";
        // A ref is printed as a member under its own name, with no "_" added, so a keyword is
        // refused.
        if (!IsIdentifier(ref.name) || !std::islower(static_cast<unsigned char>(ref.name[0])) ||
            kKeywords.contains(ref.name))
            reader.Fail(where + " is not a camelCase name");
        if (!refs.insert(ref.name).second) reader.Fail(where + " is given twice");
        // Refs and target lists are members of the same class: a ref levelSetText beside a SetText
        // binding of level would be declared twice.
        for (const auto& b : view.bindings)
            if (b.list + b.kind == ref.name) reader.Fail(where + " clashes with a target list");
        ref.component = reader.CppTypeField(entry, "component", where);
        if (!entry.contains("target")) reader.Fail(where + " needs a \"target\"");
        reader.CheckTarget(entry["target"], where);
        view.refs.push_back(std::move(ref));
    }
    return view;
}

// Prints in the order of use: the scheme, the interface that reads through it, then the view class
// that implements the interface. Names go into the text as they are, so the definition must have
// come through ReadViewDefinition.
std::string ViewHeader(const ViewDefinition& view) {
    const std::string iface = "I" + view.name + "Prefab";
    const std::string scheme = view.name + "Scheme";
    const std::string gen = view.name + "Prefab";
    std::ostringstream out;
    out << "#pragma once\n"
        << "// Generated by tools/view_gen from the view definition \"" << view.name
        << "\"; change the definition, not this file.\n"
        << "#include <cstdint>\n#include <memory>\n#include <string>\n#include <vector>\n\n"
        << "#include \"core/logic/object.h\"\n"
        << "#include \"engine/behaviour.h\"\n"
        << "#include \"engine/game_object.h\"\n"
        << "#include \"engine/ref.h\"\n"
        << "#include \"engine/ui/button.h\"\n"
        << "#include \"engine/ui/text.h\"\n"
        << "#include \"engine/ui/view/component_registry.h\"\n"
        << "#include \"ui_binding/views/art_key.h\"\n"
        << "#include \"ui_binding/views/art_prefab.h\"\n"
        << "#include \"ui_binding/views/art_view.h\"\n";
    // Printed before the first namespace opens, because the app, component and record types of the
    // definition must be declared by the time the classes name them.
    for (const auto& header : view.includes) out << "#include " << Quoted(header) << "\n";
    out << "\nnamespace " << view.defNs << " {\n\n";

    out << "// The view's data keys.\n"
        << "class " << scheme << " final : public ArtCore::ArtKey<>, public ArtCore::IArtScheme {\n"
        << "public:\n"
        << "    " << scheme << "() = default;\n"
        << "    " << scheme << "(const " << scheme << "&) = delete;\n"
        << "    " << scheme << "& operator=(const " << scheme << "&) = delete;\n\n";
    WriteScheme(out, view.keys, "    ");
    out << "};\n\n";

    out << "class " << iface << " : public virtual ArtCore::IArtPrefab, public virtual ArtCore::IArtTarget<"
        << scheme << "> {\npublic:\n";
    // "static inline" lets the action keys be defined in the header, with no matching definition
    // in the source file.
    for (const auto& b : view.buttons)
        out << "    static inline const ArtCore::ArtKey<Logic::Object> actionOn" << b.name << "{"
            << Quoted("actionOn" + b.name) << "};\n";
    if (!view.buttons.empty()) out << "\n";
    // The key maxLevel of the type int gives std::int32_t MaxLevel() const. Reader and member may
    // differ in more than case: Continue() reads through continue_.
    for (const auto& key : view.keys)
        out << "    " << ReadType(key) << " " << key.read << "() const { return ArtCore::ReadKey(Scheme()."
            << Member(key.name) << ", Data()); }\n";
    // Pure virtual here and overridden in the view class, so a caller can listen while holding
    // just the interface.
    for (const auto& b : view.buttons)
        out << "    virtual ArtCore::ArtButtonEvent& On" << b.name << "() = 0;\n";
    out << "};\n\n";

    // The first namespace is closed before the other opens, since neither has to contain the
    // other.
    if (view.defNs != view.ns)
        out << "}  // namespace " << view.defNs << "\n\nnamespace " << view.ns << " {\n\n";
    // The constructor's only parameter has a default in both cases, null or App::Instance(), so
    // the AddComponent<T>() in Register() can make the view without arguments.
    std::string app = "std::shared_ptr<ArtCore::IArtApp> app = nullptr";
    if (!view.app.empty()) {
        // Has to come before the alias, whose type may name the constant.
        if (!view.appKey.empty())
            out << "inline constexpr char AppEnvKey[] = " << Quoted(view.appKey) << ";\n";
        out << "using App = " << view.app << ";\n\n";
        app = "std::shared_ptr<ArtCore::IArtApp> app = App::Instance()";
    }

    // Register() is a template so that a hand-written subclass can be made from the same asset.
    // Apply() is the same for both, because the members it fills belong to the generated class.
    out << "class " << gen << " : public ArtCore::ArtPrefab, public virtual " << DefName(view, iface)
        << " {\npublic:\n"
        << "    static constexpr const char* ViewName = " << Quoted(view.name) << ";\n\n"
        << "    explicit " << gen << "(" << app << ") : ArtPrefab(std::move(app)) {}\n\n"
        << "    // Makes T, this view or a hand-written subclass, for the view asset's \"ArtView\".\n"
        << "    template <class T = " << gen << ">\n"
        << "    static void Register() {\n"
        << "        ArtCore::ArtViewClasses::Register(\n"
        << "            ViewName,\n"
        << "            [](engine::GameObject& object) -> ArtCore::ArtPrefab* { return "
           "object.AddComponent<T>(); },\n"
        << "            &Apply);\n"
        << "    }\n\n"
        << "    const " << DefName(view, scheme) << "& Scheme() const override { return scheme_; }\n";
    // The accessor OnGo() and the event member onGo differ in their first letter alone.
    for (const auto& b : view.buttons) {
        out << "    ArtCore::ArtButtonEvent& On" << b.name << "() override { return on" << b.name << "; }\n";
        out << "    // A press: writes "
            << (b.value.empty() ? "an empty map" : "the value at \"" + b.value + "\"") << " at \"actionOn"
            << b.name << "\".\n"
            << "    void " << b.name << "();\n";
    }
    out << "\n";
    // The empty body lets the generated view run without a subclass, and being virtual it lets a
    // subclass take over the call.
    for (const auto& b : view.bindings)
        if (OnSelf(b))
            out << "    // Called by the binding of \"" << b.key << "\"; nothing here.\n"
                << "    virtual void " << b.kind << "(const " << Kind(b).value
                << "& value) { (void)value; }\n";
    // Filled by Apply() from the asset, or by Awake() for a binding on the view itself.
    for (const auto& b : view.bindings)
        out << "    std::vector<engine::Ref<" << TargetType(view, b) << ">> " << ListName(b) << ";\n";
    for (const auto& r : view.refs) out << "    engine::Ref<" << r.component << "> " << r.name << ";\n";
    for (const auto& b : view.buttons) {
        // A button without a target gets no ref; its event is declared either way.
        if (b.pressed) out << "    engine::Ref<" << ButtonType(b) << "> " << Lower(b.name) << "Button;\n";
        out << "    ArtCore::ArtButtonEvent on" << b.name << ";\n";
    }
    out << "\nprotected:\n";
    // The will-hook returns true by default, which lets the value through to the targets; an
    // override that returns false holds it back. The casts to void keep the unused parameters from
    // causing warnings.
    for (const auto& b : view.bindings) {
        const std::string value = Kind(b).value;
        out << "    virtual bool OnWill" << Hook(b) << "(const ArtCore::ContextPtr& context, const " << value
            << "& value) {\n        (void)context;\n        (void)value;\n        return true;\n    }\n"
            << "    virtual void OnDid" << Hook(b) << "(const ArtCore::ContextPtr& context, const " << value
            << "& value) {\n        (void)context;\n        (void)value;\n    }\n";
    }
    out << "    void Awake() override;\n\n"
        << "private:\n"
        << "    static void Apply(ArtCore::ArtPrefab& prefab, const engine::view::ComponentFields& "
           "fields);\n\n"
        << "    " << DefName(view, scheme) << " scheme_;\n"
        << "};\n\n"
        << "}  // namespace " << view.ns << "\n";
    return out.str();
}

// Prints Awake(), which sets up bindings and buttons, then the press methods, then Apply(), which
// fills the members from the asset. The printed Awake() tests the button refs that Apply() sets,
// so at run time Apply() has to come first.
std::string ViewSource(const ViewDefinition& view, const std::string& header) {
    const std::string gen = view.name + "Prefab";
    std::ostringstream out;
    out << "// Generated by tools/view_gen from the view definition \"" << view.name
        << "\"; change the definition, not this file.\n"
        << "#include " << Quoted(header) << "\n\n"
        << "#include <string>\n\n"
        << "namespace " << view.ns << " {\n\n"
        << "void " << gen << "::Awake() {\n";
    // One call for each binding, in the order of the definition. A built-in kind prints the base's
    // own call, a method kind prints UseState with a lambda that calls the method; the two hook
    // arguments that end the call are the same for both and follow the branch.
    for (const auto& b : view.bindings) {
        const KindInfo k = Kind(b);
        const std::string& value = k.value;
        if (!k.bind.empty()) {
            out << "    " << k.bind << "(\n"
                << "        " << Quoted(b.format) << ", " << ListName(b) << ",\n";
        } else {
            const std::string target = TargetType(view, b);
            // Apply() leaves this list alone, so it is filled here, before the UseState printed
            // next is given it.
            if (OnSelf(b)) out << "    " << ListName(b) << " = {engine::Ref<" << target << ">(this)};\n";
            // The printed lambda tests the ref before it calls the method, so an empty target is
            // passed over.
            out << "    UseState<" << value << ", engine::Ref<" << target << ">>(\n"
                << "        " << Quoted(b.format) << ", " << ListName(b) << ",\n"
                << "        [](const " << value << "& v, engine::Ref<" << target << ">& t) {\n"
                << "            if (t) t->" << b.kind << "(v);\n"
                << "        },\n";
        }
        // The hooks are called through `this`, so an override in a subclass is reached. For
        // maxLevel and SetText they are OnWillMaxLevelSetText and OnDidMaxLevelSetText.
        out << "        [this](const ArtCore::ContextPtr& c, const " << value << "& v) { return OnWill"
            << Hook(b) << "(c, v); },\n"
            << "        [this](const ArtCore::ContextPtr& c, const " << value << "& v) { OnDid" << Hook(b)
            << "(c, v); });\n";
    }
    // A button listens to its own action key. A write there, by a press or by other code, raises
    // the event with the value found at the key.
    for (const auto& b : view.buttons) {
        const std::string action = "actionOn" + b.name;
        out << "    UseState(\n"
            << "        [this](const ArtCore::ContextPtr& c, ArtCore::IDataObserver& data) {\n"
            << "            on" << b.name << "(std::dynamic_pointer_cast<Logic::Pb::IRouteContext>(c), "
            << action << ".As(data));\n"
            << "        },\n"
            << "        std::vector<std::string>{" << Quoted(action) << "});\n";
        // The listener holds a Ref to the view instead of a bare `this` and tests it, so a press
        // that comes after the view is gone does nothing.
        if (b.pressed)
            out << "    if (" << Lower(b.name) << "Button)\n"
                << "        " << Lower(b.name) << "Button->"
                << (b.component.empty() ? "onClick" : "ClickEvent") << ".Add([self = engine::Ref<" << gen
                << ">(this)] {\n"
                << "            if (self) self->" << b.name << "();\n"
                << "        });\n";
    }
    // The base's Awake is printed last, when the bindings and listeners are in place; lines added
    // to the body belong above it.
    out << "    ArtPrefab::Awake();\n}\n\n";

    // A press method does not raise the event itself. It writes the action key, and the UseState
    // printed in Awake() answers that write.
    for (const auto& b : view.buttons) {
        const std::string action = "actionOn" + b.name;
        out << "void " << gen << "::" << b.name << "() {\n";
        if (b.value.empty()) {
            out << "    OnAction(" << Quoted(action) << ");\n";
        } else {
            // The printed method asks IsDestroyed() before Data() and returns if there is no data,
            // so a press on a destroyed view writes nothing. For the value badge it reads
            // data->Get(scheme_.badge.Keys()).
            out << "    auto data = IsDestroyed() ? nullptr : Data();\n"
                << "    if (!data) return;\n"
                << "    " << action << ".Set(ContextOr(" << Quoted(action) << "), *data, data->Get("
                << SchemeMember(b.value) << ".Keys()));\n";
        }
        out << "}\n\n";
    }

    // The printed cast is to a reference, so a prefab of another class throws std::bad_cast
    // instead of going on with a null pointer.
    out << "void " << gen
        << "::Apply(ArtCore::ArtPrefab& prefab, const engine::view::ComponentFields& fields) {\n"
        << "    auto& view = dynamic_cast<" << gen << "&>(prefab);\n";
    // Buttons without a target don't count, as Apply() has no member to fill for them.
    const bool pressed =
        std::any_of(view.buttons.begin(), view.buttons.end(), [](const Button& b) { return b.pressed; });
    // With nothing to fill, the parameters would be unused and the compiler could warn.
    if (view.bindings.empty() && !pressed && view.refs.empty()) out << "    (void)view;\n    (void)fields;\n";
    if (!view.bindings.empty()) {
        out << "    for (const auto& entry : fields.Items(\"bindings\")) {\n"
            << "        const std::string key = entry.String(\"key\");\n"
            << "        const std::string name = entry.String(\"name\");\n"
            << "        const std::string kind = entry.String(\"kind\");\n";
        // Makes the chain start with "if" and go on with "else if", so one entry of the asset
        // fills at most one list.
        bool first = true;
        for (const auto& b : view.bindings) {
            // An empty name is accepted only where the list has its default name. For the key a
            // without a name the test is name == "" || name == "a"; with the name x both sides
            // compare with "x", so the entry of an unnamed binding of the same key is not taken
            // for it.
            const std::string written = b.list == Joined(b.key) ? "" : b.list;
            out << "        " << (first ? "if" : "else if") << " (key == " << Quoted(b.key)
                << " && (name == " << Quoted(written) << " || name == " << Quoted(b.list)
                << ") && kind == " << Quoted(b.kind) << ")\n";
            const KindInfo k = Kind(b);
            // The branch is printed although it fills nothing, so the chain keeps one branch for
            // each binding; Awake() sets this list.
            if (OnSelf(b))
                out << "            (void)entry;  // the view itself\n";
            else if (!k.read.empty())
                out << "            view." << ListName(b) << " = ArtCore::" << k.read << "(entry);\n";
            else
                out << "            view." << ListName(b) << " = ArtCore::Targets<" << TargetType(view, b)
                    << ">(entry, " << Quoted("a " + TargetType(view, b)) << ");\n";
            first = false;
        }
        out << "    }\n";
    }
    if (pressed) {
        out << "    for (const auto& entry : fields.Items(\"buttons\")) {\n"
            << "        const std::string name = entry.String(\"name\");\n";
        bool first = true;
        for (const auto& b : view.buttons) {
            // Skipped before `first` is cleared, so a button without a target at the head of the
            // list doesn't leave the chain starting with "else if".
            if (!b.pressed) continue;
            out << "        " << (first ? "if" : "else if") << " (name == " << Quoted(b.name) << ")\n"
                << "            view." << Lower(b.name) << "Button = "
                << (b.component.empty()
                        ? std::string("ArtCore::ButtonTarget(entry)")
                        : "engine::Ref<" + b.component + ">(entry.RefAs<" + b.component + ">(\"target\"))")
                << ";\n";
            first = false;
        }
        out << "    }\n";
    }
    if (!view.refs.empty()) {
        out << "    for (const auto& entry : fields.Items(\"refs\")) {\n"
            << "        const std::string name = entry.String(\"name\");\n";
        bool first = true;
        // RefAs is given the same component type that ViewHeader declared the member with; the two
        // have to agree for the assignment to compile.
        for (const auto& r : view.refs) {
            out << "        " << (first ? "if" : "else if") << " (name == " << Quoted(r.name) << ")\n"
                << "            view." << r.name << " = engine::Ref<" << r.component << ">(entry.RefAs<"
                << r.component << ">(\"target\"));\n";
            first = false;
        }
        out << "    }\n";
    }
    out << "}\n\n}  // namespace " << view.ns << "\n";
    return out.str();
}

}  // namespace tools::view_gen

/*
 * Feeds small broken view assets to ReadViewDefinition and checks that the ViewError names the
 * file and the rule that was broken. Asset() wraps a case's "ArtView" fields in a tree that is
 * otherwise valid, so the failure comes from those fields; the cases about the JSON itself and the
 * absent component bring their own text. Each BrokenCase is one run of the same parameterised test
 * and gives that run its name. A definition that reads well is not among the cases, and no code is
 * generated here.
 */
#include "tools/view_gen/view_gen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using ::testing::HasSubstr;
using tools::view_gen::ReadViewDefinition;
using tools::view_gen::ViewError;

// A view asset whose root carries the given "ArtView" fields, with a text "level", an image
// "badge" and a button "close".
std::string Asset(const std::string& fields) {
    // The fields are pasted in as JSON text, so the argument must be a complete JSON object. With
    // {"name": "P"} the second root component becomes {"type": "ArtView", "fields": {"name":
    // "P"}}. The cases also count on ids that are absent from this tree: title, go and nothing
    // must stay unused when it grows.
    return R"({"format": 1, "root": {"name": "Popup", "components": [{"type": "UiLogic"},
      {"type": "ArtView", "fields": )" +
           fields + R"(}], "children": [
      {"name": "Level", "components": [{"type": "Text", "id": "level"}]},
      {"name": "Badge", "components": [{"type": "Image", "id": "badge"}]},
      {"name": "Close", "components": [{"type": "Button", "id": "close"}]}]}})";
}

// One definition and the failure it must give. The list below sets the members by position, so
// their order matters.
struct BrokenCase {
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    // Held by value because Asset() builds it at run time. The other two members point at
    // literals, which live as long as the program.
    std::string asset;
    // What must follow the file name in the message. It may stop early: the parser's own words
    // come after "not valid JSON", and "must be an identifier" goes on with "starting with a
    // capital".
    const char* message;
};

// GoogleTest finds this through the argument's namespace. Without it a failing case would be
// printed as raw bytes, since the struct has no stream operator.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// Empty, as a case needs no setup: ReadViewDefinition takes a text and a name and opens no file.
class ViewGenBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// Runs once for each entry of the list. An exception of a type other than ViewError is not caught
// here and fails the case too.
TEST_P(ViewGenBrokenTest, FailsNamingTheFile) {
    try {
        // The path is there to turn up in the message and need not exist. The returned definition
        // is dropped, because getting past this call is already the failure.
        ReadViewDefinition(GetParam().asset, "content/Popup.view");
        FAIL() << "a broken definition was read";
    } catch (const ViewError& e) {
        // Prefix and reason are joined into one search text, so the file name has to stand
        // directly before the reason. For NoArtView that text is content/Popup.view: the root
        // carries no "ArtView" component.
        EXPECT_THAT(e.what(), HasSubstr(std::string("content/Popup.view: ") + GetParam().message));
    }
}

// The reader stops at its first complaint, so a case must be valid up to the rule it is after:
// UnknownKind declares the key a, as an undeclared key would be reported first. SameListNameTwice
// binds two different keys, so the shared name x is what clashes. RecordNamedLikeItsScheme nests a
// record r in a record r; both would give a class RScheme, and C++ allows no member class with the
// name of its enclosing class. DuplicateRecordKey expects the full path r.b, not the bare name.
INSTANTIATE_TEST_SUITE_P(
    Definitions, ViewGenBrokenTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"format\": 1,", "not valid JSON"},
        BrokenCase{"NoArtView", R"({"format": 1, "root": {"name": "P", "components": [{"type": "Text"}]}})",
                   "the root carries no \"ArtView\" component"},
        BrokenCase{"MissingTarget", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"}],
            "bindings": [{"key": "a", "kind": "SetText", "targets": [{"ref": "title"}]}]})"),
                   "the binding of \"a\": the target 'title' names no component of the view"},
        BrokenCase{"MissingButtonTarget",
                   Asset(R"({"name": "P", "buttons": [{"name": "Go", "target": {"ref": "go"}}]})"),
                   "the button \"Go\": the target 'go' names no component of the view"},
        BrokenCase{
            "DuplicateKey",
            Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"}, {"name": "a", "type": "bool"}]})"),
            "the key \"a\" is given twice"},
        BrokenCase{"DuplicateRecordKey", Asset(R"({"name": "P", "keys": [{"name": "r", "type": "record",
            "keys": [{"name": "b", "type": "int"}, {"name": "b", "type": "int"}]}]})"),
                   "the key \"r.b\" is given twice"},
        BrokenCase{"UnknownType", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "long"}]})"),
                   "the key \"a\" has the unknown type \"long\""},
        BrokenCase{"UnknownKind", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"}],
            "bindings": [{"key": "a", "kind": "setColor", "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"a\" has the unknown kind \"setColor\""},
        BrokenCase{"MethodKindWithoutComponent",
                   Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"}],
            "bindings": [{"key": "a", "kind": "SetColor", "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"a\": the kind \"SetColor\" calls a method and needs \"component\" and "
                   "\"value\""},
        BrokenCase{"MethodKindOfAnUnknownValue",
                   Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"}],
            "bindings": [{"key": "a", "kind": "Play", "component": "A::B", "value": "long",
                          "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"a\" has the unknown value type \"long\""},
        BrokenCase{"ComponentNoCppType", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"}],
            "bindings": [{"key": "a", "kind": "Play", "component": "A; int", "value": "int",
                          "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"a\": \"A; int\" is no C++ type"},
        BrokenCase{"SelfWithTargets", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"}],
            "bindings": [{"key": "a", "kind": "Play", "component": "self", "value": "int",
                          "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"a\": a binding on the view itself takes no \"targets\""},
        BrokenCase{"SelfKindClashes", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "string"}],
            "bindings": [{"key": "a", "kind": "PlayAnimation", "component": "self", "value": "string"}]})"),
                   "the binding of \"a\": the kind \"PlayAnimation\" clashes with the view's own member"},
        BrokenCase{"CppRecordWithKeys", Asset(R"({"name": "P", "keys": [{"name": "r", "type": "record",
            "cpp": "A::R", "keys": []}]})"),
                   "the record \"r\" of the type A::R takes its keys from it"},
        BrokenCase{"CppOnANonRecord",
                   Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int", "cpp": "A"}]})"),
                   "the key \"a\" is no record but has \"cpp\""},
        BrokenCase{"ReadClashesWithTheView", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int",
            "read": "Data"}]})"),
                   "the key \"a\": the read \"Data\" is no free capitalised name"},
        BrokenCase{"SameListNameTwice", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"},
            {"name": "b", "type": "int"}], "bindings": [
              {"key": "a", "name": "x", "kind": "SetText", "targets": [{"ref": "level"}]},
              {"key": "b", "name": "x", "kind": "SetText", "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"b\": SetText is given twice for \"x\""},
        BrokenCase{"ButtonComponentWithoutTarget",
                   Asset(R"({"name": "P", "buttons": [{"name": "Go", "component": "A::Pad"}]})"),
                   "the button \"Go\": a \"component\" needs a \"target\""},
        BrokenCase{"ButtonComponentNoCppType",
                   Asset(R"({"name": "P", "buttons": [{"name": "Go", "target": {"ref": "close"},
            "component": "A; int"}]})"),
                   "the button \"Go\": \"A; int\" is no C++ type"},
        BrokenCase{"ButtonValueUndeclared",
                   Asset(R"({"name": "P", "buttons": [{"name": "Go", "value": "nope"}]})"),
                   "the button \"Go\": \"nope\" is no declared key"},
        BrokenCase{"RefWithoutTarget",
                   Asset(R"({"name": "P", "refs": [{"name": "t", "component": "engine::ui::Text"}]})"),
                   "the ref \"t\" needs a \"target\""},
        BrokenCase{"RefToNothing",
                   Asset(R"({"name": "P", "refs": [{"name": "t", "component": "engine::ui::Text",
            "target": {"ref": "nothing"}}]})"),
                   "the ref \"t\": the target 'nothing' names no component of the view"},
        BrokenCase{"IncludeOutsideTheTree", Asset(R"({"name": "P", "includes": ["../secret.h"]})"),
                   "every entry of \"includes\" must be a header path of the repository"},
        BrokenCase{"AppKeyWithoutApp", Asset(R"({"name": "P", "appKey": "env"})"),
                   "\"appKey\" needs an \"app\""},
        BrokenCase{"BadDefNamespace", Asset(R"({"name": "P", "defNamespace": "A::"})"),
                   "the namespace \"A::\" is not a C++ namespace"},
        BrokenCase{"UndeclaredKey", Asset(R"({"name": "P", "bindings": [{"key": "b", "kind": "SetText",
            "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"b\": \"b\" is no declared key"},
        BrokenCase{"SameBindingTwice", Asset(R"({"name": "P", "keys": [{"name": "a", "type": "int"}],
            "bindings": [{"key": "a", "kind": "SetText", "targets": [{"ref": "level"}]},
                         {"key": "a", "kind": "SetText", "format": "{a}!", "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"a\": SetText is given twice for \"a\""},
        BrokenCase{"DuplicateButton",
                   Asset(R"({"name": "P", "buttons": [{"name": "Go", "target": {"ref": "close"}},
            {"name": "Go", "target": {"ref": "close"}}]})"),
                   "the button \"Go\" is given twice"},
        BrokenCase{"ButtonClashesWithTheView",
                   Asset(R"({"name": "P", "buttons": [{"name": "Close", "target": {"ref": "close"}}]})"),
                   "the button \"Close\" clashes with the view's own \"OnClose\""},
        BrokenCase{"KeyClashesWithTheView",
                   Asset(R"({"name": "P", "keys": [{"name": "data", "type": "int"}]})"),
                   "the key \"data\" clashes with the view's own \"Data\""},
        BrokenCase{"UpperCaseKey", Asset(R"({"name": "P", "keys": [{"name": "New", "type": "int"}]})"),
                   "the key \"New\" is not a camelCase name"},
        BrokenCase{
            "RecordNamedLikeItsScheme",
            Asset(
                R"({"name": "P", "keys": [{"name": "r", "type": "record", "keys": [{"name": "r", "type": "record", "keys": []}]}]})"),
            "the record \"r.r\" would share its scheme's name RScheme"},
        BrokenCase{"NameNoIdentifier", Asset(R"({"name": "Level Popup"})"),
                   "the view name \"Level Popup\" must be an identifier"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#pragma once
// The view classes generated from a view definition: a view asset (".view") whose root carries an
// "ArtView" component describing the view's data keys, bindings and buttons.
//
//   {"type": "ArtView", "fields": {
//     "name": "LevelFailedPopup",                      // the classes' stem
//     "namespace": "ArtViews",                         // optional, "ArtViews" by default
//     "keys": [{"name": "maxLevel", "type": "int"},    // bool, int, float, string, object, record
//              {"name": "basicData", "type": "record", "keys": [{"name": "coinNum", "type": "int"}]}],
//     "bindings": [{"key": "maxLevel", "kind": "SetText", "format": "{maxLevel}",
//                   "targets": [{"ref": "level"}]}],   // SetText, SetActive, SetUnActive, SetEnabled
//     "buttons": [{"name": "CloseBtnClick", "target": {"ref": "close"}}]}}
//
// A binding's "key" is a declared key's dotted path ("basicData.coinNum"); its target list is
// named after it and the kind ("basicDataCoinNumSetText"); "format" defaults to the key in
// braces. A button writes the action key "actionOn" plus its name. Targets are components of the
// asset by id. For the name "LevelFailedPopup" the header holds the interface
// ILevelFailedPopupPrefab, the scheme LevelFailedPopupScheme and the view LevelFailedPopupPrefab.
//
// Views whose data and targets are the package's own C++ types say so:
//   "defNamespace": "Pkg::Def"        the scheme and the interface go there, the view stays in
//                                     "namespace"
//   "includes": ["pkg/icon_data.h"]   headers the named types need
//   "app": "Pkg::EnvApp<AppEnvKey>"   the view's app, a class with Instance(); "appKey": "env"
//                                     makes the char array AppEnvKey in the view's namespace
//   a key {"type": "record", "cpp": "Pkg::IconData"}: a record of that type, whose nested
//                                     Scheme is its key; "read" renames the interface's read
//   a binding {"name": "redState", "kind": "PlayCountdown", "component": "Pkg::Countdown",
//              "value": "int"}: the list is named after "name"; a kind other than the four
//                                     calls that method of each target with the value ("object"
//                                     passes the loose value, for records and lists); the
//                                     component "self" is the view, which declares the method
//                                     and is the only target; the value is bool, int, float,
//                                     string or a namespaced C++ type ("Pkg::IconData",
//                                     "std::vector<Pkg::Item>") converted by serialised names
//   a button without "target": an action key and event that code writes; "value": "iconData"
//                                     makes a press write that key's value instead of a map
//   a button {"name": "Buy", "target": {"ref": "buy"}, "component": "ArtCore::ArtCommonButton"}:
//                                     a press is the target's ClickEvent, not an engine button's
//   "refs": [{"name": "boxSprite", "component": "engine::ui::Image", "target": {"ref": "box"}}]:
//                                     typed members the view's code uses
//
//   ViewDefinition view = ReadViewDefinition(text, "ui/LevelFailedPopup.view");
//   WriteFile(header, ViewHeader(view));
//   WriteFile(source, ViewSource(view, "ui/level_failed_popup_prefab.h"));
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools::view_gen {

// A fault of the definition; the text begins with the file name ("FILE: ").
class ViewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DataKey {
    std::string name;
    std::string type;           // bool, int, float, string, object, record
    std::vector<DataKey> keys;  // a record's own keys
    std::string cpp;            // a record of a C++ type of the package; empty otherwise
    std::string read;           // the interface's read
};

struct Binding {
    std::string key;   // dotted path of a declared key
    std::string list;  // the target list's stem
    std::string kind;
    std::string format;
    std::string component;  // a method kind's target type
    std::string value;      // a method kind's value type
};

struct Button {
    std::string name;
    bool pressed = false;   // a button target of the asset
    std::string value;      // the key path a press writes; empty: an empty map
    std::string component;  // a target that is no engine button: its type, with a ClickEvent
};

struct Ref {
    std::string name;
    std::string component;
};

struct ViewDefinition {
    std::string name;
    std::string ns;
    std::string defNs;
    std::vector<std::string> includes;
    std::string app;
    std::string appKey;
    std::vector<DataKey> keys;
    std::vector<Binding> bindings;
    std::vector<Button> buttons;
    std::vector<Ref> refs;
};

// Throws ViewError for bad JSON, a root without exactly one "ArtView", a name that is no
// identifier or clashes with the view's own members, a type or kind it does not know, a key,
// binding or button given twice, a binding of an undeclared key and a target that names no
// component of the asset.
ViewDefinition ReadViewDefinition(std::string_view text, const std::string& fileName);

std::string ViewHeader(const ViewDefinition& view);
// `header` as the source includes it.
std::string ViewSource(const ViewDefinition& view, const std::string& header);

}  // namespace tools::view_gen

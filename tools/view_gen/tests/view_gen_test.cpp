#include "tools/view_gen/view_gen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using tools::view_gen::ReadViewDefinition;
using tools::view_gen::ViewError;
using tools::view_gen::ViewHeader;
using tools::view_gen::ViewSource;

// A view asset whose root carries the given "ArtView" fields, with a text "level", an image
// "badge" and a button "close".
std::string Asset(const std::string& fields) {
    return R"({"format": 1, "root": {"name": "Popup", "components": [{"type": "UiLogic"},
      {"type": "ArtView", "fields": )" +
           fields + R"(}], "children": [
      {"name": "Level", "components": [{"type": "Text", "id": "level"}]},
      {"name": "Badge", "components": [{"type": "Image", "id": "badge"}]},
      {"name": "Close", "components": [{"type": "Button", "id": "close"}]}]}})";
}

const std::string kPopup = Asset(R"({"name": "LevelFailedPopup",
    "keys": [{"name": "maxLevel", "type": "int"}, {"name": "state", "type": "bool"},
             {"name": "basicData", "type": "record", "keys": [{"name": "coinNum", "type": "int"}]}],
    "bindings": [{"key": "maxLevel", "kind": "SetText", "targets": [{"ref": "level"}]},
                 {"key": "basicData.coinNum", "kind": "SetText", "format": "{basicData.coinNum}/9",
                  "targets": [{"ref": "level"}]},
                 {"key": "state", "kind": "SetActive", "targets": [{"ref": "badge"}]},
                 {"key": "state", "kind": "SetUnActive", "targets": [{"ref": "badge"}]}],
    "buttons": [{"name": "CloseBtnClick", "target": {"ref": "close"}}]})");

TEST(ViewGenTest, TheInterfaceHasAReadPerKeyAnEventPerButtonAndItsActionKey) {
    const std::string header = ViewHeader(ReadViewDefinition(kPopup, "LevelFailedPopup.view"));
    EXPECT_THAT(header, HasSubstr("namespace ArtViews {"));
    EXPECT_THAT(header, HasSubstr("class ILevelFailedPopupPrefab : public virtual ArtCore::IArtPrefab, "
                                  "public virtual ArtCore::IArtTarget<LevelFailedPopupScheme>"));
    EXPECT_THAT(header,
                HasSubstr("std::int32_t MaxLevel() const { return ArtCore::ReadKey(Scheme().maxLevel, "
                          "Data()); }"));
    EXPECT_THAT(header, HasSubstr("static inline const ArtCore::ArtKey<Logic::Object> "
                                  "actionOnCloseBtnClick{\"actionOnCloseBtnClick\"};"));
    EXPECT_THAT(header, HasSubstr("virtual ArtCore::ArtButtonEvent& OnCloseBtnClick() = 0;"));
}

TEST(ViewGenTest, TheSchemeHoldsTypedCamelCaseKeysAndNestedRecordSchemes) {
    const std::string header = ViewHeader(ReadViewDefinition(kPopup, "LevelFailedPopup.view"));
    EXPECT_THAT(header, HasSubstr("class LevelFailedPopupScheme final : public ArtCore::ArtKey<>, public "
                                  "ArtCore::IArtScheme {"));
    EXPECT_THAT(header, HasSubstr("const ArtCore::ArtKey<std::int32_t> maxLevel{\"maxLevel\", this};"));
    EXPECT_THAT(header, HasSubstr("const ArtCore::ArtKey<bool> state{\"state\", this};"));
    EXPECT_THAT(header, HasSubstr("    class BasicDataScheme final : public ArtCore::ArtKey<Logic::Object>"));
    EXPECT_THAT(header, HasSubstr("        const ArtCore::ArtKey<std::int32_t> coinNum{\"coinNum\", this};"));
    EXPECT_THAT(header, HasSubstr("const BasicDataScheme basicData{\"basicData\", this};"));
}

TEST(ViewGenTest, TheViewHasATargetListAndHooksPerBindingAndBindsThemBeforeTheBaseWakes) {
    auto view = ReadViewDefinition(kPopup, "LevelFailedPopup.view");
    const std::string header = ViewHeader(view);
    EXPECT_THAT(header, HasSubstr("class LevelFailedPopupPrefab : public ArtCore::ArtPrefab, public virtual "
                                  "ILevelFailedPopupPrefab {"));
    EXPECT_THAT(header, HasSubstr("std::vector<engine::Ref<engine::ui::Text>> maxLevelSetText;"));
    EXPECT_THAT(header, HasSubstr("std::vector<engine::Ref<engine::ui::Text>> basicDataCoinNumSetText;"));
    EXPECT_THAT(header, HasSubstr("std::vector<engine::Ref<engine::GameObject>> stateSetActive;"));
    EXPECT_THAT(header, HasSubstr("std::vector<engine::Ref<engine::GameObject>> stateSetUnActive;"));
    EXPECT_THAT(header, HasSubstr("virtual bool OnWillMaxLevelSetText(const ArtCore::ContextPtr& context, "
                                  "const std::string& value) {"));
    EXPECT_THAT(header, HasSubstr("virtual void OnDidStateSetUnActive(const ArtCore::ContextPtr& context, "
                                  "const bool& value) {"));
    EXPECT_THAT(header, HasSubstr("ArtCore::ArtButtonEvent onCloseBtnClick;"));

    const std::string source = ViewSource(view, "ui/level_failed_popup_prefab.h");
    EXPECT_THAT(source, HasSubstr("#include \"ui/level_failed_popup_prefab.h\""));
    const auto text = source.find("UseStateSetText(\n        \"{maxLevel}\", maxLevelSetText,");
    const auto format = source.find("\"{basicData.coinNum}/9\", basicDataCoinNumSetText,");
    const auto unActive = source.find("UseStateSetUnActive(\n        \"{state}\", stateSetUnActive,");
    const auto action = source.find("std::vector<std::string>{\"actionOnCloseBtnClick\"});");
    const auto base = source.find("ArtPrefab::Awake();");
    ASSERT_NE(text, std::string::npos);
    ASSERT_NE(format, std::string::npos);
    ASSERT_NE(unActive, std::string::npos);
    ASSERT_NE(action, std::string::npos);
    EXPECT_LT(action, base) << "the base wake step runs last";
    EXPECT_THAT(source, HasSubstr("onCloseBtnClick(std::dynamic_pointer_cast<Logic::Pb::IRouteContext>(c), "
                                  "actionOnCloseBtnClick.As(data));"));
}

TEST(ViewGenTest, TextsReachTheCodeAsLiteralsOnly) {
    auto view = ReadViewDefinition(Asset(R"({"name": "Quote", "keys": [{"name": "a", "type": "string"}],
        "bindings": [{"key": "a", "kind": "SetText", "format": "\"{a}\"\\\n", "targets": [{"ref": "level"}]}]})"),
                                   "Quote.view");
    EXPECT_THAT(ViewSource(view, "q.h"), HasSubstr(R"("\"{a}\"\\\n", aSetText,)"));
    EXPECT_THAT(ViewHeader(view), Not(HasSubstr("\"{a}\"")));
}

struct BrokenCase {
    const char* name;
    std::string asset;
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class ViewGenBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ViewGenBrokenTest, FailsNamingTheFile) {
    try {
        ReadViewDefinition(GetParam().asset, "content/Popup.view");
        FAIL() << "a broken definition was read";
    } catch (const ViewError& e) {
        EXPECT_THAT(e.what(), HasSubstr(std::string("content/Popup.view: ") + GetParam().message));
    }
}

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
            "bindings": [{"key": "a", "kind": "SetColor", "targets": [{"ref": "level"}]}]})"),
                   "the binding of \"a\" has the unknown kind \"SetColor\""},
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
        BrokenCase{"KeywordKey", Asset(R"({"name": "P", "keys": [{"name": "new", "type": "int"}]})"),
                   "the key \"new\" is not a camelCase name"},
        BrokenCase{
            "RecordNamedLikeItsScheme",
            Asset(
                R"({"name": "P", "keys": [{"name": "r", "type": "record", "keys": [{"name": "r", "type": "record", "keys": []}]}]})"),
            "the record \"r.r\" would share its scheme's name RScheme"},
        BrokenCase{"NameNoIdentifier", Asset(R"({"name": "Level Popup"})"),
                   "the view name \"Level Popup\" must be an identifier"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

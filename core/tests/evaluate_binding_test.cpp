#include "core/evaluate/evaluate_binding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/evaluate/i_evaluate_service.h"
#include "core/logic/fields.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace evaluatebindingtest {

using RuvelEvaluate::EvaluateBinding;
using RuvelEvaluate::EvaluateCode;
using RuvelEvaluate::IEvaluate;
using RuvelEvaluate::IEvaluateContext;
using RuvelEvaluate::IEvaluateService;

struct Text : engine::Component {
    std::string GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    std::int32_t Length() const { return static_cast<std::int32_t>(text.size()); }
    void SetScale(float x, float y) { scale = x * y, ++pairCalls; }
    void SetScale(float s) { scale = s, ++singleCalls; }
    void SetFail(std::int32_t) { throw std::runtime_error("refused"); }

    std::string text;
    std::int32_t size = 0;
    float scale = 1;
    int pairCalls = 0;
    int singleCalls = 0;
};
LOGIC_FIELDS(Text, {"text", &Text::GetText, &Text::SetText}, {"length", &Text::Length},
             {"size", &Text::size});
LOGIC_REGISTER(Text);
// The two-argument overload comes first: only a method with exactly one parameter is called.
LOGIC_METHODS(Text, {"SetScale", static_cast<void (Text::*)(float, float)>(&Text::SetScale)},
              {"SetScale", static_cast<void (Text::*)(float)>(&Text::SetScale)}, {"SetFail", &Text::SetFail});

struct Image : engine::Component {};

// Reads the context under the body as one key.
class KeyEvaluate : public IEvaluate {
public:
    explicit KeyEvaluate(std::string key) : key_(std::move(key)) {}
    Logic::Object Exec(IEvaluateContext& ctx) override { return ctx.Get({key_}); }

private:
    std::string key_;
};

class KeyService : public IEvaluateService {
public:
    explicit KeyService(std::string type) : type_(std::move(type)) {}
    std::string Type() const override { return type_; }
    std::unique_ptr<IEvaluate> Compile(const EvaluateCode& code) override {
        ++compiles;
        return std::make_unique<KeyEvaluate>(code.body);
    }
    int compiles = 0;

private:
    std::string type_;
};

// A service delivered as a component, as catalog content brings it.
class ServiceComponent : public engine::Component, public IEvaluateService {
public:
    std::string Type() const override { return type; }
    std::unique_ptr<IEvaluate> Compile(const EvaluateCode& code) override {
        ++compiles;
        return std::make_unique<KeyEvaluate>(code.body);
    }
    std::string type;
    int compiles = 0;
};

engine::Ref<engine::GameObject>& ServiceRoot() {
    static engine::Ref<engine::GameObject> root;
    return root;
}

class DictionaryContext : public IEvaluateContext {
public:
    explicit DictionaryContext(Logic::Dictionary data) : data_(std::move(data)) {}
    Logic::Object Get(const std::vector<std::string>& keys) override { return data_.Get(keys.at(0)); }

private:
    Logic::Dictionary data_;
};

class EvaluateBindingTest : public ::testing::Test {
protected:
    void SetUp() override { IEvaluateService::ResetForTests(); }
    void TearDown() override { IEvaluateService::ResetForTests(); }

    static EvaluateBinding* AddBinding(engine::GameObject* go, std::string target, std::string type,
                                       std::string body) {
        auto* binding = go->AddComponent<EvaluateBinding>();
        binding->target = std::move(target);
        binding->evaluateCode = EvaluateCode{std::move(type), "id", std::move(body)};
        return binding;
    }

    engine::Engine e;
};

// Components in order: Transform 0, Image 1, (binding, not counted), Text first 2, Text second 3.
TEST_F(EvaluateBindingTest, TargetPicksComponentByClassAndIndexSkippingBindings) {
    struct Row {
        std::string target;
        bool first;
        bool second;
    };
    const std::vector<Row> rows = {
        {"Text.text", true, false},     {"Text:2.text", true, false},
        {"Text:3.text", false, true},   {"Text:1.text", false, false},
        {"Text:x.text", false, false},  {"Text.text.more", true, false},
        {"Image:1.text", false, false}, {"Label.text", false, false},
        {"Text", false, false},         {"", false, false},
        {"Text.missing", false, false},
    };
    auto* go = engine::GameObject::Create("view");
    go->AddComponent<Image>();
    go->AddComponent<EvaluateBinding>();
    auto* first = go->AddComponent<Text>();
    auto* second = go->AddComponent<Text>();
    for (const Row& row : rows) {
        first->text = second->text = "old";
        EvaluateBinding::Set(go, row.target, "new");
        EXPECT_EQ(first->text, row.first ? "new" : "old") << row.target;
        EXPECT_EQ(second->text, row.second ? "new" : "old") << row.target;
    }
}

TEST_F(EvaluateBindingTest, SetMemberCallsTheOneArgumentMethodConverted) {
    auto* go = engine::GameObject::Create("view");
    auto* text = go->AddComponent<Text>();
    EvaluateBinding::Set(go, "Text.SetScale", "2.5");
    EXPECT_FLOAT_EQ(text->scale, 2.5f);
    EXPECT_EQ(text->singleCalls, 1);
    EXPECT_EQ(text->pairCalls, 0);

    // A "Set" member is never read as a property, and a throwing call is swallowed.
    EvaluateBinding::Set(go, "Text.SetText", "x");
    EvaluateBinding::Set(go, "Text.SetFail", 1);
    EXPECT_EQ(text->text, "");
}

TEST_F(EvaluateBindingTest, PropertiesConvertAndFailuresLeaveTheTargetUnchanged) {
    auto* go = engine::GameObject::Create("view");
    auto* text = go->AddComponent<Text>();
    text->text = "abc";
    EvaluateBinding::Set(go, "Text.size", "42");
    EXPECT_EQ(text->size, 42);
    EvaluateBinding::Set(go, "Text.length", 7);  // read-only
    EXPECT_EQ(text->Length(), 3);
    EvaluateBinding::Set(go, "Text.text", Logic::Object(nlohmann::json::object()));  // no text: throws
    EXPECT_EQ(text->text, "abc");
}

TEST_F(EvaluateBindingTest, BindEvaluatesActiveBindingsAndCompilesOnce) {
    auto early = std::make_shared<KeyService>("DataFormat");
    auto replacing = std::make_shared<KeyService>("DataFormat");
    IEvaluateService::Register(early);
    IEvaluateService::Register(replacing);

    auto* root = engine::GameObject::Create("view");
    auto* rootText = root->AddComponent<Text>();
    AddBinding(root, "Text.text", "DataFormat", "name");
    auto* child = engine::GameObject::Create("child", root);
    auto* childText = child->AddComponent<Text>();
    AddBinding(child, "Text.size", "DataFormat", "count");
    auto* hidden = engine::GameObject::Create("hidden", root);
    auto* hiddenText = hidden->AddComponent<Text>();
    AddBinding(hidden, "Text.text", "DataFormat", "name");
    hidden->SetActive(false);
    auto* orphan = AddBinding(child, "Text.text", "Missing", "name");
    auto* empty = child->AddComponent<EvaluateBinding>();

    DictionaryContext ctx({{"name", "Ada"}, {"count", "5"}});
    EvaluateBinding::Bind(ctx, root);
    EvaluateBinding::Bind(ctx, root);
    EXPECT_EQ(rootText->text, "Ada");
    EXPECT_EQ(childText->size, 5);
    EXPECT_EQ(childText->text, "");
    EXPECT_EQ(hiddenText->text, "");
    EXPECT_EQ(early->compiles, 0);
    EXPECT_EQ(replacing->compiles, 2);  // once per binding that ran
    EXPECT_EQ(empty->GetEvaluate(), nullptr);

    // The table is fixed at the first lookup: a service offered later is never found.
    IEvaluateService::Register(std::make_shared<KeyService>("Missing"));
    EXPECT_EQ(orphan->GetEvaluate(), nullptr);
    EXPECT_EQ(IEvaluateService::Get("Missing"), nullptr);
}

TEST_F(EvaluateBindingTest, ServicesAreTheActiveComponentsUnderTheServiceRoot) {
    auto* root = engine::GameObject::Create("Bootstrap");
    ServiceRoot() = root;
    IEvaluateService::SetServiceRoot([] { return ServiceRoot().Get(); });
    auto registered = std::make_shared<KeyService>("DataFormat");
    IEvaluateService::Register(registered);
    auto* entry = engine::GameObject::Create("entry", root);
    auto* service = entry->AddComponent<ServiceComponent>();
    service->type = "DataFormat";
    auto* hidden = engine::GameObject::Create("hidden", root);
    hidden->AddComponent<ServiceComponent>()->type = "Hidden";
    hidden->SetActive(false);

    auto* view = engine::GameObject::Create("view");
    auto* text = view->AddComponent<Text>();
    AddBinding(view, "Text.text", "DataFormat", "name");
    DictionaryContext ctx({{"name", "Ada"}});
    EvaluateBinding::Bind(ctx, view);
    EXPECT_EQ(text->text, "Ada");
    EXPECT_EQ(service->compiles, 1);  // the component replaced the registered service
    EXPECT_EQ(registered->compiles, 0);
    EXPECT_EQ(IEvaluateService::Get("Hidden"), nullptr);

    // A component service destroyed since is never handed out.
    engine::Object::Destroy(entry);
    e.RunFrames(1);
    EXPECT_EQ(IEvaluateService::Get("DataFormat"), nullptr);
}

TEST_F(EvaluateBindingTest, CloneGivesAnEqualSeparateRecord) {
    EvaluateCode code{"DataFormat", "coins", "{count}"};
    EvaluateCode copy = code.Clone();
    EXPECT_EQ(copy.type, "DataFormat");
    EXPECT_EQ(copy.id, "coins");
    EXPECT_EQ(copy.body, "{count}");
    copy.body = "changed";
    EXPECT_EQ(code.body, "{count}");
}

}  // namespace evaluatebindingtest

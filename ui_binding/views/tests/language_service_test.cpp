/*
 * Checks the lang step of data formats, which turns a text id found in the data into its text, and
 * the evaluator that compiles such formats and runs them against a context. Texts serves as the
 * language service and records the ids it is asked for; Context supplies the data for the
 * evaluator and records the paths it reads. The service instance is static, so the fixture
 * installs Texts before each test and removes it afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/evaluate/evaluate_code.h"
#include "core/evaluate/i_evaluate_context.h"
#include "core/evaluate/i_evaluate_service.h"
#include "core/logic/value.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui_binding/data/data_format.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/views/art_data_format_evaluate_service.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_binding/views/language_key.h"

namespace {

using ArtConst::LanguageKey;
using ArtConst::LanguageKeyName;
using ArtCore::ArtDataFormatEvaluateService;
using ArtCore::IArtLanguageService;
using Logic::Dictionary;
using Logic::Object;
using Logic::Data::DataFormat;
using Logic::Data::DataObserver;

// Texts by id, recording what it was asked.
class Texts final : public IArtLanguageService {
public:
    std::string Get(std::int32_t key, const std::string& defaultValue) override {
        // The id is recorded before the lookup, so a test also sees requests for ids that have no
        // text.
        asked.push_back(key);
        auto it = texts.find(key);
        return it == texts.end() ? defaultValue : it->second;
    }
    std::map<std::int32_t, std::string> texts{{100002, "Coins"}, {100003, "Stars"}};
    std::vector<std::int32_t> asked;
};

class LanguageServiceTest : public ::testing::Test {
protected:
    void SetUp() override { IArtLanguageService::SetInstance(texts); }
    void TearDown() override { IArtLanguageService::SetInstance(nullptr); }

    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
};

TEST_F(LanguageServiceTest, LangShowsTheTextOfTheIdInTheTree) {
    DataObserver tree;
    // The id may be a number or a string of digits: tip holds "100003" and still yields "Stars".
    // There is no text for 42, so it takes the fallback.
    tree.Set({"item"}, Dictionary{{"name", 100002}, {"tip", "100003"}, {"none", 42}});
    EXPECT_EQ(*DataFormat("{item.name:lang}").GetValue(tree).As<std::string>(), "Coins");
    EXPECT_EQ(*DataFormat("You have {item.tip:lang}!").GetValue(tree).As<std::string>(), "You have Stars!");
    EXPECT_EQ(*DataFormat("{item.none:lang(No name)}").GetValue(tree).As<std::string>(), "No name");
    EXPECT_EQ(*DataFormat("{item.none:lang}").GetValue(tree).As<std::string>(), "");
    // The last two formats both read 42 and it is listed twice, so a miss is asked for again each
    // time.
    EXPECT_EQ(texts->asked, (std::vector<std::int32_t>{100002, 100003, 42, 42}));
}

TEST_F(LanguageServiceTest, WithoutAServiceLangFallsBackToItsArgument) {
    // This undoes SetUp. The id 100002 does have a text in the fixture's table, so the fallback
    // can only come from the absence of the service.
    IArtLanguageService::SetInstance(nullptr);
    DataObserver tree;
    tree.Set({"name"}, 100002);
    EXPECT_EQ(*DataFormat("{name:lang}").GetValue(tree).As<std::string>(), "");
    EXPECT_EQ(*DataFormat("{name:lang(Coins)}").GetValue(tree).As<std::string>(), "Coins");
}

TEST(LanguageKeyTest, NamesEachIdOfTheTextTableAfterItself) {
    EXPECT_EQ(static_cast<std::int32_t>(LanguageKey::Key_100002), 100002);
    EXPECT_EQ(LanguageKeyName::Get(LanguageKey::Key_100002), 100002);
    EXPECT_EQ(LanguageKeyName::Get(LanguageKey::Key_1), 1);
    // Zero is the answer both for None and for a number that is no known key, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(LanguageKeyName::Get(LanguageKey::None), 0);
    EXPECT_EQ(LanguageKeyName::Get(static_cast<LanguageKey>(999999999)), 0);
}

// The data a binding reads, by path.
class Context final : public RuvelEvaluate::IEvaluateContext {
public:
    Object Get(const std::vector<std::string>& keys) override {
        asked.push_back(keys);
        return Logic::Value::Get(Object(data), keys);
    }
    Dictionary data{{"coins", 30}, {"item", Dictionary{{"name", 100002}}}};
    std::vector<std::vector<std::string>> asked;
};

// Uses the language fixture because the compiled format contains a lang step, which needs Texts to
// be installed.
TEST_F(LanguageServiceTest, TheDataFormatEvaluatorReadsTheBindingsContext) {
    // Declared before the compiled code and the context, so it is destroyed after them.
    engine::Engine engine;
    RuvelEvaluate::IEvaluateService::ResetForTests();
    auto* root = engine::GameObject::Create("Bootstrap");
    root->AddComponent<ArtDataFormatEvaluateService>();
    // A static local can be used in the lambda below without a capture. It is assigned separately
    // because a static initialiser runs only once, and a repeated run would otherwise keep the old
    // root.
    static engine::GameObject* serviceRoot = nullptr;
    serviceRoot = root;
    RuvelEvaluate::IEvaluateService::SetServiceRoot([] { return serviceRoot; });

    RuvelEvaluate::IEvaluateService* service = RuvelEvaluate::IEvaluateService::Get("DataFormat");
    ASSERT_NE(service, nullptr);
    // Empty code compiles to a null pointer and not to an evaluator with an empty result, so
    // callers have to check before Exec.
    EXPECT_EQ(service->Compile(RuvelEvaluate::EvaluateCode{"DataFormat", "empty", ""}), nullptr);
    auto evaluate =
        service->Compile(RuvelEvaluate::EvaluateCode{"DataFormat", "c", "{coins} {item.name:lang}"});
    ASSERT_NE(evaluate, nullptr);
    Context ctx;
    EXPECT_EQ(*evaluate->Exec(ctx).As<std::string>(), "30 Coins");
    // Each group reads its path once, in the order of the text: first coins, then item.name, whose
    // 100002 becomes "Coins".
    EXPECT_EQ(ctx.asked, (std::vector<std::vector<std::string>>{{"coins"}, {"item", "name"}}));
    // A whole-text group keeps its value's kind.
    EXPECT_EQ(*service->Compile({"DataFormat", "n", "{coins}"})->Exec(ctx).As<std::int32_t>(), 30);

    // Clears the static service state again, so later tests do not look up services under this
    // test's root.
    RuvelEvaluate::IEvaluateService::ResetForTests();
}

}  // namespace

/*
 * Exercises a module's app object: registration by name, the config it looks up, its part of the
 * shared store, and the parent chain of contexts. The dotted app name becomes a key path in the
 * default store, so writes made through the app's data are checked through the store and the other
 * way round. Loading and saving finish over later frames, so the data tests run the store's wait
 * routines around their reads and writes.
 */
#include "modules/app/zur_app.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "engine/game_object.h"
#include "modules/app/tests/app_support.h"
#include "modules/context/zur_logic_context.h"

namespace apptest {
namespace {

using Logic::Object;
using RuvelData::KeyPath;

class ITestConfig {
public:
    // The virtual destructor makes the interface polymorphic, which the dynamic_cast to
    // TestDefaultConfig below needs.
    virtual ~ITestConfig() = default;
};
// Both classes share one interface, so the concrete type tells whether the app made its default or
// took the game's config.
class TestDefaultConfig : public engine::Component, public ITestConfig {};
class GameTestConfig : public engine::Component, public ITestConfig {};

class TestApp : public Zur::ZurApp<ITestConfig, TestDefaultConfig> {
public:
    explicit TestApp(std::string name) : ZurApp(std::move(name)) {}
};

using ZurAppTest = AppTest;

TEST_F(ZurAppTest, AnAppIsFoundByItsNameWhileItLives) {
    EXPECT_EQ(Zur::IZurApp<>::Find("zur.test.interface"), nullptr);
    {
        // The inner scope ends the app's life, so the last lookup of the test sees the effect of
        // its destructor.
        TestApp app("zur.test.interface");
        EXPECT_EQ(Zur::IZurApp<>::Find("zur.test.interface"), &app);
        EXPECT_EQ(Zur::IZurApp<>::Find("zur.test"), nullptr);
        EXPECT_THROW(TestApp("zur.test.interface"), std::logic_error) << "two apps of one name";
        EXPECT_EQ(Zur::IZurApp<>::Find("zur.test.interface"), &app) << "the refused one took nothing";
        EXPECT_THROW(TestApp(""), std::logic_error);
    }
    EXPECT_EQ(Zur::IZurApp<>::Find("zur.test.interface"), nullptr);
}

TEST_F(ZurAppTest, WithoutAConfigUnderTheRootOneDefaultIsAddedOnce) {
    TestApp app("zur.test.default.interface");
    ITestConfig* config = app.Config();
    ASSERT_NE(dynamic_cast<TestDefaultConfig*>(config), nullptr);
    EXPECT_EQ(app.Config(), config);
    EXPECT_EQ(Root()->GetComponents<ITestConfig>().size(), 1u);
}

TEST_F(ZurAppTest, ConfigIsTheGamesComponentUnderTheRootFoundOnce) {
    // An inactive object's config does not count; the active one below the root does.
    engine::GameObject* off = engine::GameObject::Create("off", Root());
    off->AddComponent<GameTestConfig>();
    off->SetActive(false);
    auto* game = engine::GameObject::Create("configs", Root())->AddComponent<GameTestConfig>();
    TestApp app("zur.test.game.interface");
    EXPECT_EQ(app.Config(), game);

    // Looked up once: a destroyed config reads as none and is not replaced.
    engine::Object::Destroy(game);
    // Destruction is deferred, so a frame has to pass before the config reads as null.
    e.RunFrames(1);
    EXPECT_EQ(app.Config(), nullptr);
}

TEST_F(ZurAppTest, DataLivesUnderTheModuleNamesPartsEmptyOnesKept) {
    // Splitting at the dots gives "zur", an empty part and "x", so the app's key a, b lies at zur,
    // "", x, a, b in the store.
    TestApp app("zur..x");
    auto& store = RuvelStorage::Storage::Default();
    ASSERT_TRUE(Run(store.WaitForReady()));
    std::vector<KeyPath> seen;
    // The empty key path subscribes to the whole subtree, so changes at different depths arrive in
    // one list.
    app.Data()->On({}, [&seen](const RuvelData::DataContextPtr&, RuvelData::IDataObserver&,
                               const KeyPath& keys) { seen.push_back(keys); });
    app.Data()->Set(nullptr, {"a", "b"}, Object(3));
    EXPECT_EQ(Logic::Value::IntValue(store.Data()->Get({"zur", "", "x", "a", "b"})), 3);
    EXPECT_EQ(seen, (std::vector<KeyPath>{{"a", "b"}})) << "once, relative to the subtree";

    // The store's own changes below the subtree reach it; those beside or above do not.
    store.Data()->Set(nullptr, {"zur", "", "x", "c"}, Object("y"));
    store.Data()->Set(nullptr, {"zur", "", "other"}, Object(1));
    EXPECT_EQ(seen, (std::vector<KeyPath>{{"a", "b"}, {"c"}}));
    EXPECT_EQ(Logic::Value::StringValue(app.Data()->Get({"c"})), "y");
    EXPECT_EQ(app.Data().get(), app.Data().get()) << "made once";
    EXPECT_NE(Root()->GetComponent<Zur::IZurDataService>(), nullptr) << "the data service was added";

    // Disposed, it hears nothing more.
    app.Data()->Dispose();
    store.Data()->Set(nullptr, {"zur", "", "x", "d"}, Object(2));
    EXPECT_EQ(seen.size(), 2u);
    // Lets the pending save finish before the fixture resets the store and its temporary folder is
    // removed.
    EXPECT_TRUE(Run(store.WaitForSave()));
}

TEST_F(ZurAppTest, DataSurvivesARestartOfTheStore) {
    // The second store is given this folder explicitly, so both work on the same files.
    const std::string base = RuvelStorage::Storage::PersistentDataPath() + "/RuvelStorage";
    {
        TestApp app("zur.test.saved.interface");
        ASSERT_TRUE(Run(app.Data()->WaitForReady()));
        app.Data()->Set(nullptr, {"count"}, Object(7));
        app.Data()->Set(nullptr, {"names", "first"}, Object("ada"));
        // Without this wait the reset below could come before the values are on disk, and the
        // second store would load too little.
        ASSERT_TRUE(Run(RuvelStorage::Storage::Default().WaitForSave()));
    }
    // Drops the default store, so what is read below has to come from the files and not from
    // memory.
    RuvelStorage::Storage::ResetDefaultForTests();

    RuvelStorage::Storage second(base);
    auto data = Zur::ZurDataService::With(second, {"zur", "test", "saved", "interface"});
    ASSERT_TRUE(Run(data->WaitForReady()));
    EXPECT_EQ(Logic::Value::IntValue(data->Get({"count"})), 7);
    EXPECT_EQ(Logic::Value::StringValue(data->Get({"names", "first"})), "ada");
    EXPECT_TRUE(Run(second.WaitForSave()));
}

TEST_F(ZurAppTest, ContextsChainToTheirParentsAndKeepTheirKind) {
    auto root = Zur::IZurContext::AppContext();
    EXPECT_EQ(root, Zur::IZurContext::AppContext());
    EXPECT_EQ(root->Parent(), nullptr);

    auto child = root->NewContext();
    EXPECT_NE(std::dynamic_pointer_cast<Zur::ZurContext>(child), nullptr);
    EXPECT_EQ(child->Parent(), root);

    // NewContext follows the kind of the context it is called on: the plain root gives a
    // ZurContext, the logic context gives another logic context.
    auto logic = std::make_shared<Zur::ZurLogicContext>(child);
    auto grandchild = logic->NewContext();
    EXPECT_NE(std::dynamic_pointer_cast<Zur::IZurLogicContext>(grandchild), nullptr);
    EXPECT_EQ(grandchild->Parent(), logic);
}

}  // namespace
}  // namespace apptest

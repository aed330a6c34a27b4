/*
 * Tests opening a module's view asset from a content catalog and running the script found on it.
 * The fixture writes a local catalog of three assets, loads it, posts open requests and pumps
 * frames until their callback has run. The fake script records the context and config value it was
 * opened with, and a static list of live scripts shows whether a failed open leaves an instance
 * behind. The last test covers how an object gets a context by searching up its parents.
 */
#include "modules/app/open/zur_open.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/component/router.h"
#include "core/logic/fields.h"
#include "engine/content/content_catalogs.h"
#include "engine/exception_text.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/context/i_zur_get_context.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using Logic::Dictionary;
using Logic::Object;

// These paths have the shape AssetPath builds: package zur.test.module and name Home give the
// first one. That is how requests by package and name find the catalog entries.
constexpr const char* kHome = "Packages/zur.test.module/Assets/Zur/Home.prefab";
constexpr const char* kOther = "Packages/zur.test.module/Assets/Zur/Other.prefab";
constexpr const char* kThrows = "Packages/zur.test.module/Assets/Zur/Throws.prefab";

struct TestApp {
    static TestApp& Instance() {
        static TestApp app;
        return app;
    }
};

class ITestConfig {
public:
    virtual ~ITestConfig() = default;
    virtual int Count() const = 0;
};

class TestConfig : public engine::Component, public ITestConfig {
public:
    // Also the value the script sees when a module is opened without data.
    std::int32_t count = 0;
    int Count() const override { return count; }
};
// Open data reaches count through this table, by key; applying data to a component without a field
// table is an error.
LOGIC_FIELDS(TestConfig, {"count", &TestConfig::count});
LOGIC_REGISTER(TestConfig);

// The module scripts alive now, newest last.
std::vector<class TestLogicScript*>& LiveScripts() {
    // The script's constructor adds an entry and its destructor removes it, so the list shrinks
    // only when an instance is really gone.
    static std::vector<TestLogicScript*> live;
    return live;
}

// Virtual inheritance keeps a single copy of the interface in a class that also gets it from
// another virtual base.
class ITestLogicScript : public virtual Zur::IZurLogicScript<TestApp, ITestConfig> {
public:
    virtual int Opened() const = 0;
};

// Implemented by no script here, so a request for it has to fail even when the asset loads.
class IOtherLogicScript : public virtual Zur::IZurLogicScript<> {};

class TestLogicScript : public Zur::ZurLogicScript<TestApp, ITestConfig, TestConfig>,
                        public ITestLogicScript {
public:
    using Zur::ZurLogicScript<TestApp, ITestConfig, TestConfig>::Open;
    TestLogicScript() { LiveScripts().push_back(this); }
    ~TestLogicScript() override { std::erase(LiveScripts(), this); }
    int Opened() const override { return opened_; }
    // The starting value means OnOpen did not get past its pause or failed there; -2 means it ran
    // without a config, and other values are the config's count.
    int seenCount = -1;
    std::shared_ptr<Zur::IZurLogicContext> seenContext;
    bool fail = false;

    // Narrows the return type to the concrete config; the cast gives null if the config is of
    // another class.
    TestConfig* Config() override { return dynamic_cast<TestConfig*>(ZurLogicScript::Config()); }
    TestApp* App() override { return ZurLogicScript::App(); }

    // The context is noted before the pause, the count after the failure check. An open that
    // throws therefore leaves seenCount and opened_ as they were.
    engine::Routine OnOpen(std::shared_ptr<Zur::IZurLogicContext> ctx, ITestConfig* config) override {
        seenContext = ctx;
        co_yield engine::NextFrame;
        // The object's name can trigger the failure because a test has no instance on which to set
        // fail before the asset is opened.
        if (fail || GetGameObject()->Name() == "Throws") throw std::runtime_error("popup missing");
        seenCount = config ? config->Count() : -2;
        ++opened_;
    }

private:
    int opened_ = 0;
};

// Builds a view with one root object that carries the given script type and a TestConfig. Both
// texts are pasted into the JSON unescaped, so they must not contain quotes or backslashes.
std::string ModuleAsset(const std::string& name, const std::string& script) {
    return R"({"format": 1, "root": {"name": ")" + name + R"(", "components": [{"type": ")" + script +
           R"("}, {"type": "TestConfig"}]}})";
}

class ZurOpenTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        // Reset before the base set-up, so that it does not start on the bootstrap or router of an
        // earlier test.
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        viewstest::ViewsTest::SetUp();
        // The registered names must equal the type texts in the asset JSON, which is all that
        // links an asset to its component classes.
        engine::view::ComponentRegistry::Register<TestLogicScript>("TestLogicScript", {});
        engine::view::ComponentRegistry::Register<TestConfig>("TestConfig", {});
        namespace fs = std::filesystem;
        const fs::path modules = temp.Path() / "modules";
        fs::create_directories(modules);
        // The "Other" asset names TestConfig as its script too, so it loads well but holds no
        // logic script; the test for a missing interface depends on that.
        const std::string catalog = corvane::testing::ContentServer::WriteLocalCatalog(
            modules, "modules",
            {{kHome, engine::catalog::AssetType::View, ModuleAsset("Home", "TestLogicScript"), ""},
             {kOther, engine::catalog::AssetType::View, ModuleAsset("Other", "TestConfig"), ""},
             {kThrows, engine::catalog::AssetType::View, ModuleAsset("Throws", "TestLogicScript"), ""}});
        bool loaded = false;
        boot->Post(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
            catalog, "", [&loaded](std::exception_ptr error, engine::catalog::LocatorPtr) {
                EXPECT_EQ(error, nullptr) << engine::ExceptionMessage(error);
                loaded = true;
            }));
        // Loading ends some frames later, and an open request made before that could miss its
        // asset. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(Pump([&] { return loaded; }));
    }
    void TearDown() override {
        // The base is torn down first, the reverse of SetUp, while the bootstrap and router are
        // still in place.
        viewstest::ViewsTest::TearDown();
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
    }

    template <class T>
    struct Result {
        int calls = 0;
        T* script = nullptr;
        std::string error;
    };
    template <class T>
    std::shared_ptr<Result<T>> OpenModule(std::string package, std::string name, Object data,
                                          engine::Transform* parent = nullptr) {
        // Shared with the callback, so the result stays valid even if the callback comes after
        // this helper has stopped waiting.
        auto result = std::make_shared<Result<T>>();
        boot->Post(Zur::ZurOpen::Open<T>(
            context, package, name, std::move(data),
            [result](T* script, std::exception_ptr error) {
                ++result->calls;
                result->script = script;
                result->error = engine::ExceptionMessage(error);
            },
            parent));
        // Waits for the callback and not for a script, so a failed open ends the wait as well.
        EXPECT_TRUE(Pump([&] { return result->calls > 0; })) << name;
        return result;
    }

    std::shared_ptr<Zur::IZurLogicContext> context = std::make_shared<Zur::ZurLogicContext>();
};

TEST_F(ZurOpenTest, OpensTheModuleAssetOfThePackageAndRunsItsScriptWithTheData) {
    EXPECT_EQ(Zur::ZurOpen::AssetPath("zur.activity.piggy.bank", "Home"),
              "Packages/zur.activity.piggy.bank/Assets/Zur/Home.prefab");
    auto* parent = engine::GameObject::Create("Modules");
    auto opened = OpenModule<ITestLogicScript>(
        "zur.test.module", "Home", Object(Dictionary{{"count", Object(7)}}), parent->GetTransform());
    ASSERT_NE(opened->script, nullptr) << opened->error;
    EXPECT_EQ(opened->calls, 1);
    EXPECT_EQ(opened->script->Opened(), 1);
    // The caller receives only the interface; the concrete class gives access to what the script
    // recorded.
    auto* script = dynamic_cast<TestLogicScript*>(opened->script);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->seenCount, 7) << "the config is filled from the open data";
    EXPECT_EQ(script->seenContext, context);
    EXPECT_EQ(script->App(), &TestApp::Instance());
    EXPECT_EQ(script->GetGameObject()->Parent(), parent);

    // Opening the same script again fills the config again over the earlier values.
    bool again = false;
    Object nine(Dictionary{{"count", Object(9)}});
    // Everything is passed as a parameter and nothing is captured. The lambda is a temporary that
    // is gone after this statement, while the coroutine frame keeps its own copies of the
    // parameters. The flag is a reference to a local that outlives the wait below.
    boot->Post([](TestLogicScript* s, std::shared_ptr<Zur::IZurLogicContext> ctx, Object data,
                  bool& done) -> engine::Routine {
        co_yield s->Open(std::move(ctx), std::move(data));
        done = true;
    }(script, context, nine, again));
    ASSERT_TRUE(Pump([&] { return again; }));
    EXPECT_EQ(script->seenCount, 9);
}

TEST_F(ZurOpenTest, WithoutACallbackTheModuleStillOpens) {
    // This form takes the full asset path. As no callback reports the script, the test finds it
    // through the list of live scripts.
    boot->Post(Zur::ZurOpen::Open<ITestLogicScript>(context, kHome, Object(), nullptr));
    ASSERT_TRUE(Pump([] { return LiveScripts().size() == 1 && LiveScripts()[0]->Opened() == 1; }));
    // No data was given, so the config keeps its initial 0; -2 would mean the script got no
    // config.
    EXPECT_EQ(LiveScripts()[0]->seenCount, 0);
}

TEST_F(ZurOpenTest, FailuresReachTheCallerAndLeaveNoInstance) {
    // The baseline for the last check: an asset still held by one of the failed opens would raise
    // the count.
    const int loadedBefore = engine::catalog::ContentCatalogs::LoadedAssetCount();
    auto missing = OpenModule<ITestLogicScript>("zur.test.module", "Missing", Object());
    EXPECT_EQ(missing->calls, 1);
    EXPECT_EQ(missing->script, nullptr);
    EXPECT_FALSE(missing->error.empty());

    auto other = OpenModule<ITestLogicScript>("zur.test.module", "Other", Object());
    EXPECT_EQ(other->script, nullptr);
    // The error has to name both the asset path and the interface that was asked for, so a caller
    // can tell which module lacks what.
    EXPECT_NE(other->error.find(std::string(kOther) + " not implemented "), std::string::npos)
        << other->error;
    EXPECT_NE(other->error.find("ITestLogicScript"), std::string::npos) << other->error;

    // Home does carry a logic script, so this failure comes from the requested interface alone.
    auto wrongInterface = OpenModule<IOtherLogicScript>("zur.test.module", "Home", Object());
    EXPECT_EQ(wrongInterface->script, nullptr);
    EXPECT_NE(wrongInterface->error.find("not implemented"), std::string::npos);

    // A script whose opening throws is reported, not left running half-open.
    auto throws = OpenModule<ITestLogicScript>("zur.test.module", "Throws", Object());
    EXPECT_EQ(throws->calls, 1);
    EXPECT_EQ(throws->script, nullptr);
    EXPECT_NE(throws->error.find("popup missing"), std::string::npos) << throws->error;

    // Config data that does not fit fails the same way.
    auto badData = OpenModule<ITestLogicScript>("zur.test.module", "Home",
                                                Object(Dictionary{{"count", Object("many")}}));
    EXPECT_EQ(badData->script, nullptr);
    EXPECT_FALSE(badData->error.empty());

    // Instances are destroyed at a later frame, so frames have to pass before the live scripts and
    // loaded assets are counted.
    Frame();
    Frame();
    EXPECT_TRUE(LiveScripts().empty()) << "every failed instance is released";
    EXPECT_EQ(engine::catalog::ContentCatalogs::LoadedAssetCount(), loadedBefore);
}

// Hands out whatever context the test stored, including none, which is the case that stops the
// search.
class ContextSupplier : public engine::Component, public Zur::IZurGetContext {
public:
    std::shared_ptr<Zur::IZurContext> context;
    std::shared_ptr<Zur::IZurContext> GetZurContext() override { return context; }
};

TEST_F(ZurOpenTest, AnObjectTakesAChildOfTheContextOfTheNearestSupplierUpItsChain) {
    auto* top = engine::GameObject::Create("Top");
    auto* supplier = top->AddComponent<ContextSupplier>();
    supplier->context = std::make_shared<Zur::ZurContext>();
    // Carries no supplier, so the search from the leaf has to go past it to reach the top object.
    auto* middle = engine::GameObject::Create("Middle", top);
    auto* leaf = engine::GameObject::Create("Leaf", middle);

    auto found = Zur::IZurGetContext::GetZurContextInGameObject(leaf);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, supplier->context) << "a new child, not the supplier's own";
    EXPECT_EQ(found->Parent(), supplier->context);
    EXPECT_NE(Zur::ZurMonoBehaviour::GetZurContext(leaf->GetTransform()), nullptr);

    // An object without a supplier on itself or above it gets null, not a context made up for it.
    EXPECT_EQ(Zur::IZurGetContext::GetZurContextInGameObject(engine::GameObject::Create("Alone")), nullptr);
    supplier->context.reset();
    EXPECT_EQ(Zur::IZurGetContext::GetZurContextInGameObject(leaf), nullptr)
        << "the nearest supplier without a context ends the search";
}

}  // namespace

/*
 * Tests the service that passes one context through the calculation and completion plugins below
 * the root. The fake plugins write to a static trace when they start and answer through a callback
 * a frame later. The fixture runs a service call to its end and hands back the number of
 * callbacks, the error and the result. The trace then shows the order of the plugins and which
 * were not reached after a failure, an exception or an early completion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "modules/app/calculate/zur_game_calculate_service.h"
#include "modules/app/tests/app_support.h"

namespace apptest {
namespace {

using ZurGameCalculateInterface::ContextPtr;
using ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase;
using ZurGameCalculateInterface::Outlet::IZurGameCalculatePlugin;
using ZurGameCalculateInterface::Outlet::IZurGameCompletePlugin;

// One list serves all the tests of this file and outlives each of them, so the fixture clears it
// before a test starts.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Adds an income of its id after a frame, or fails; the income count it saw is traced.
class IncomePlugin : public engine::Component, public IZurGameCalculatePlugin {
public:
    std::int32_t id = 0;
    bool fail = false;
    bool raise = false;

    // The trace entry is made before the pause, so a plugin that fails later still shows that it
    // ran. After the pause it throws, passes an error to cb, or stores Progress under its id and
    // reports success.
    engine::Routine Calculate(Zur::ZurDoneCallback cb, std::shared_ptr<Zur::IZurContext>,
                              ContextPtr inContext) override {
        Trace().push_back("calc " + std::to_string(id) + " saw " +
                          std::to_string(inContext->IncomeSet.size()));
        // The pause makes overlapping runs visible: started together, the second plugin would
        // trace the income count before the first had added its own.
        co_yield engine::NextFrame;
        if (raise) throw std::runtime_error("plugin threw");
        if (fail) {
            cb(std::make_exception_ptr(std::runtime_error("plugin failed")));
            // Stops here so that cb is called once and a failing plugin adds no income.
            co_return;
        }
        inContext->IncomeSet[id] = inContext->Progress;
        cb(nullptr);
    }
};

class CompletePlugin : public engine::Component, public IZurGameCompletePlugin {
public:
    std::int32_t id = 0;
    bool completes = false;
    bool fail = false;

    engine::Routine Complete(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext>,
                             ContextPtr) override {
        Trace().push_back("complete " + std::to_string(id));
        co_yield engine::NextFrame;
        cb(fail ? std::make_exception_ptr(std::runtime_error("plugin failed")) : nullptr, completes);
    }
};

// Holds what the service's callback delivered. The count starts at 0, so a missing callback and a
// repeated one both differ from the expected 1.
template <class R>
struct Reported {
    int calls = 0;
    std::exception_ptr error;
    R result{};
};

class ZurGameCalculateTest : public AppTest {
protected:
    ZurGameCalculateTest() {
        Trace().clear();
        // Added after the base constructor has reset the bootstrap, so the service sits on this
        // test's own root.
        service = Root()->AddComponent<ZurGameCalculate::ZurGameCalculateService>();
        // A successful income plugin stores this value, which is where the fives in the expected
        // income set come from.
        context->Progress = 5;
    }

    // Puts the plugin on a new object directly below the root. The order of these calls matters,
    // since the expected traces list the plugins in the order they were created.
    template <class P>
    P* Plugin(std::int32_t id, const char* object = nullptr) {
        auto* plugin = engine::GameObject::Create(object ? object : "plugin " + std::to_string(id), Root())
                           ->AddComponent<P>();
        plugin->id = id;
        return plugin;
    }

    Reported<std::int32_t> Calculate(ContextPtr in) {
        Reported<std::int32_t> r;
        EXPECT_TRUE(Run(service->Calculate(
            [&r](std::exception_ptr ex, std::int32_t n) {
                ++r.calls;
                r.error = ex;
                r.result = n;
            },
            std::make_shared<Zur::ZurContext>(), in)));
        return r;
    }
    Reported<bool> Complete() {
        Reported<bool> r;
        EXPECT_TRUE(Run(service->Complete(
            [&r](std::exception_ptr ex, bool done) {
                ++r.calls;
                r.error = ex;
                r.result = done;
            },
            std::make_shared<Zur::ZurContext>(), context)));
        return r;
    }

    ZurGameCalculate::ZurGameCalculateService* service = nullptr;
    ContextPtr context = std::make_shared<ZurGameCalculateContextBase>();
};

TEST_F(ZurGameCalculateTest, PluginsRunInTurnInTheOrderFoundOverOneContext) {
    Plugin<IncomePlugin>(1);
    Plugin<IncomePlugin>(2);
    // An inactive plugin is passed over, so there is neither a trace entry nor an income for id 3.
    Plugin<IncomePlugin>(3)->GetGameObject()->SetActive(false);
    context->IncomeSet[99] = 1;
    auto r = Calculate(context);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.error, nullptr);
    // Counts the whole set: incomes 1 and 2 from this pass plus the 99 put in beforehand.
    EXPECT_EQ(r.result, 3);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"calc 1 saw 1", "calc 2 saw 2"}))
        << "the second saw the first's";
    EXPECT_EQ(context->IncomeSet, (std::map<std::int32_t, std::int32_t>{{1, 5}, {2, 5}, {99, 1}}));
}

TEST_F(ZurGameCalculateTest, WithoutPluginsTheCurrentIncomesAreReported) {
    context->IncomeSet = {{1, 1}, {2, 2}};
    auto calc = Calculate(context);
    EXPECT_EQ(calc.error, nullptr);
    // The number of entries, not their sum, which would be 3.
    EXPECT_EQ(calc.result, 2);
    auto done = Complete();
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.error, nullptr);
    // With no plugin to answer true, the game counts as not complete, and that is no error.
    EXPECT_FALSE(done.result);
}

TEST_F(ZurGameCalculateTest, TheFirstFailingPluginEndsThePassWithItsError) {
    Plugin<IncomePlugin>(1)->fail = true;
    Plugin<IncomePlugin>(2);
    auto r = Calculate(context);
    EXPECT_EQ(r.calls, 1);
    EXPECT_NE(r.error, nullptr);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(Trace(), std::vector<std::string>{"calc 1 saw 0"});
}

TEST_F(ZurGameCalculateTest, APluginThatThrowsIsReportedAsAnError) {
    // Here the exception leaves the plugin's routine and cb is not called. The helper still
    // expects Run to return true, so the service has to catch it and turn it into its own single
    // callback.
    Plugin<IncomePlugin>(1)->raise = true;
    Plugin<IncomePlugin>(2);
    auto r = Calculate(context);
    EXPECT_EQ(r.calls, 1);
    EXPECT_NE(r.error, nullptr);
    EXPECT_EQ(Trace().size(), 1u);
}

TEST_F(ZurGameCalculateTest, ANullContextIsRefused) {
    Plugin<IncomePlugin>(1);
    auto r = Calculate(nullptr);
    EXPECT_EQ(r.calls, 1);
    EXPECT_NE(r.error, nullptr);
    // The empty trace shows the refusal came before a plugin could read through the null pointer.
    EXPECT_TRUE(Trace().empty());
}

TEST_F(ZurGameCalculateTest, CompleteEndsAtTheFirstPluginThatAnswersTrue) {
    Plugin<CompletePlugin>(1);
    // Plugin 1 answers false, so the pass goes on; this one answers true, so plugin 3 is not
    // asked.
    Plugin<CompletePlugin>(2)->completes = true;
    Plugin<CompletePlugin>(3);
    auto r = Complete();
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.error, nullptr);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"complete 1", "complete 2"}));
}

TEST_F(ZurGameCalculateTest, CompleteEndsAtTheFirstPluginThatFails) {
    Plugin<CompletePlugin>(1)->fail = true;
    // Would answer true if asked, so the false result shows that the error before it ended the
    // pass.
    Plugin<CompletePlugin>(2)->completes = true;
    auto r = Complete();
    EXPECT_NE(r.error, nullptr);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(Trace(), std::vector<std::string>{"complete 1"});
}

}  // namespace
}  // namespace apptest

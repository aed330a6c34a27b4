#include "modules/app/zur_service_routes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/component/router.h"
#include "core/logic/logic_exception.h"
#include "core/logic/value.h"
#include "engine/game_object.h"
#include "modules/app/tests/app_support.h"

namespace apptest {
namespace {

using Logic::Dictionary;
using Logic::Object;

class ILevelService {
public:
    virtual ~ILevelService() = default;
    virtual engine::Routine GetIndex(Zur::ZurResultCallback<std::int32_t> cb,
                                     std::shared_ptr<Zur::IZurContext> ctx, std::int32_t levelId,
                                     std::string mode) = 0;
    virtual engine::Routine GetIndexFailing(Zur::ZurResultCallback<std::int32_t> cb,
                                            std::shared_ptr<Zur::IZurContext> ctx) = 0;
    virtual void Mark(std::shared_ptr<Zur::IZurContext> ctx, bool on) = 0;
};

class LevelService : public engine::Component, public ILevelService {
public:
    std::shared_ptr<Zur::IZurContext> lastContext;
    std::vector<bool> marks;

    engine::Routine GetIndex(Zur::ZurResultCallback<std::int32_t> cb, std::shared_ptr<Zur::IZurContext> ctx,
                             std::int32_t levelId, std::string mode) override {
        lastContext = ctx;
        co_yield engine::NextFrame;
        cb(nullptr, levelId * 10 + static_cast<std::int32_t>(mode.size()));
    }
    engine::Routine GetIndexFailing(Zur::ZurResultCallback<std::int32_t>,
                                    std::shared_ptr<Zur::IZurContext>) override {
        co_yield engine::NextFrame;
        throw std::runtime_error("index table missing");
    }
    void Mark(std::shared_ptr<Zur::IZurContext>, bool on) override { marks.push_back(on); }
};

struct Answer {
    int calls = 0;
    Object value;
    std::exception_ptr error;

    std::string What() const {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            return ex.what();
        }
        return {};
    }
};

class ZurServiceRoutesTest : public AppTest {
protected:
    ZurServiceRoutesTest() {
        Zur::ZurServiceRoutes<ILevelService>("zur.level.dda.interface", "ILevelService")
            .Method("GetIndex", &ILevelService::GetIndex, {"levelId", "mode"})
            .Method("GetIndexFailing", &ILevelService::GetIndexFailing, {})
            .Method("Mark", &ILevelService::Mark, {"on"})
            .Use(RouterCore::Router::Root());
    }

    Answer Send(const std::string& uri, Object data,
                std::shared_ptr<RouterCore::IRouterContext> ctx = nullptr) {
        Answer answer;
        EXPECT_TRUE(Run(RouterCore::Router::Root().Send(
            std::move(ctx), uri, std::move(data), [&answer](const Object& value, std::exception_ptr ex) {
                ++answer.calls;
                answer.value = value;
                answer.error = ex;
            })));
        return answer;
    }

    LevelService* AddService() {
        return engine::GameObject::Create("dda", Root())->AddComponent<LevelService>();
    }
};

TEST_F(ZurServiceRoutesTest, ARouteCallsTheServiceWithItsArgumentsBoundByName) {
    auto* service = AddService();
    auto ctx = std::make_shared<Zur::ZurContext>();
    Answer answer = Send("zur://zur.level.dda.interface/ILevelService/GetIndex?from=home",
                         Dictionary{{"mode", "hard"}, {"levelId", "4"}}, ctx);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.error, nullptr) << answer.What();
    EXPECT_EQ(Logic::Value::IntValue(answer.value), 44);
    EXPECT_EQ(service->lastContext, ctx) << "a module context is passed on as it is";

    auto plain = std::make_shared<RouterCore::RouterContext>();
    Send("zur://zur.level.dda.interface/ILevelService/GetIndex", Dictionary{{"mode", ""}, {"levelId", 1}},
         plain);
    ASSERT_NE(service->lastContext, nullptr);
    EXPECT_EQ(service->lastContext->Parent(), plain) << "any other context gets a module context under it";
}

TEST_F(ZurServiceRoutesTest, AMethodWithoutResultIsCalledAndLeavesTheRouteUnanswered) {
    auto* service = AddService();
    Answer answer = Send("zur://zur.level.dda.interface/ILevelService/Mark", Dictionary{{"on", true}});
    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(service->marks, std::vector<bool>{true});
}

struct Failure {
    std::string name;
    std::string uri;
    Object data;
    bool withService;
    int errorCode;
    std::string message;  // contained in the error's text
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

class ZurServiceRouteFailureTest : public ZurServiceRoutesTest,
                                   public ::testing::WithParamInterface<Failure> {};

TEST_P(ZurServiceRouteFailureTest, AnswersTheCallerWithAClearError) {
    const Failure& f = GetParam();
    LevelService* service = f.withService ? AddService() : nullptr;
    Answer answer = Send(f.uri, f.data);
    EXPECT_EQ(answer.calls, 1);
    ASSERT_NE(answer.error, nullptr);
    EXPECT_EQ(Logic::LogicException::GetErrno(answer.error, 0), f.errorCode);
    EXPECT_NE(answer.What().find(f.message), std::string::npos) << answer.What();
    if (service) {
        EXPECT_EQ(service->lastContext, nullptr) << "the method did not run";
    }
}

const std::string Route = "zur://zur.level.dda.interface/ILevelService/";

INSTANTIATE_TEST_SUITE_P(
    Routes, ZurServiceRouteFailureTest,
    ::testing::Values(
        Failure{"UnknownMethod", Route + "GetLevel", Dictionary{}, true, 404, "has no route \"GetLevel\""},
        Failure{"LongerMethodName", Route + "GetIndexes", Dictionary{{"levelId", 1}, {"mode", "a"}}, true,
                404, "has no route \"GetIndexes\""},
        Failure{"MissingArgument", Route + "GetIndex", Dictionary{{"levelId", 1}}, true, 400,
                "missing argument \"mode\""},
        Failure{"NoData", Route + "Mark", Object(), true, 400, "missing argument \"on\""},
        Failure{"MistypedArgument", Route + "GetIndex", Dictionary{{"levelId", "four"}, {"mode", "a"}}, true,
                400, "levelId: cannot read \"four\""},
        Failure{"NoService", Route + "GetIndex", Dictionary{{"levelId", 1}, {"mode", "a"}}, false, 404,
                "not found service: ILevelService"},
        Failure{"MethodThrows", Route + "GetIndexFailing", Dictionary{}, true, 0, "index table missing"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

TEST_F(ZurServiceRoutesTest, TheServiceIsFoundAgainOnceTheOneFoundIsGone) {
    auto* first = AddService();
    Send(Route + "Mark", Dictionary{{"on", true}});
    engine::Object::Destroy(first->GetGameObject());
    e.RunFrames(1);
    auto* second = AddService();
    Send(Route + "Mark", Dictionary{{"on", false}});
    EXPECT_EQ(second->marks, std::vector<bool>{false});
}

}  // namespace
}  // namespace apptest

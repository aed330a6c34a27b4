#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/context.h"
#include "core/logic/fields.h"
#include "core/logic/logic_exception.h"
#include "core/logic/route_context.h"
#include "core/logic/value.h"
#include "engine/platform/web_request.h"
#include "net/http/http.h"
#include "net/http/http_content.h"
#include "net/http/http_status.h"
#include "net/http/tests/http_route_fixture.h"

namespace httpexchangetest {

struct Reward {
    std::int32_t Id = 0;
    std::string Name;
};
LOGIC_FIELDS(Reward, {"Id", &Reward::Id}, {"Name", &Reward::Name});
LOGIC_REGISTER(Reward);

}  // namespace httpexchangetest

namespace {

using corvane::testing::CannedReply;
using httpexchangetest::Reward;
using httptest::Describe;
using Logic::Dictionary;
using Logic::Object;
using Logic::Value;
using Logic::Http::Http;
using Logic::Http::HttpContent;
using Logic::Http::HttpRequestMessage;
using Bytes = std::vector<std::uint8_t>;

// Keeps the child contexts the route derives, to read their tags.
class RecordingContext : public Logic::RouteContext {
public:
    using RouteContext::RouteContext;
    std::shared_ptr<Logic::Pb::IContext> NewContext(const std::string& name) override {
        auto child = RouteContext::NewContext(name);
        children.push_back(child);
        return child;
    }
    std::vector<std::shared_ptr<Logic::Pb::IContext>> children;
};

class HttpExchange : public httptest::HttpRouteTest {
protected:
    std::shared_ptr<RecordingContext> NewRecordingContext() {
        return std::make_shared<RecordingContext>(boot, "HttpExchangeTest", Logic::Context::NewID(),
                                                  Logic::Boot::Session());
    }
    CannedReply Reply(int status, std::string type, std::string body) {
        CannedReply reply;
        reply.status = status;
        reply.contentType = std::move(type);
        reply.body = std::move(body);
        return reply;
    }
};

TEST_F(HttpExchange, RepliesAreDecodedByTheirMediaType) {
    const std::string png("\x89PNG\0\x01", 6);
    server.Serve("/json", Reply(200, "application/json; charset=utf-8", R"({"name":"box","count":3})"));
    server.Serve("/html", Reply(200, "text/html", "<p>hi</p>"));
    server.Serve("/plain", Reply(200, "text/plain", "hello"));
    server.Serve("/png", Reply(200, "image/png", png));

    auto json = Call(server.Url("/json"));
    ASSERT_EQ(json.error, nullptr) << Describe(json.error);
    ASSERT_TRUE(json.value.Is<Dictionary>());
    EXPECT_EQ(Value::StringValue(Value::Get(json.value, "name")), "box");
    EXPECT_EQ(Value::IntValue(Value::Get(json.value, "count")), 3);

    for (const char* path : {"/html", "/plain"}) {
        auto text = Call(server.Url(path));
        ASSERT_TRUE(text.value.Is<std::string>()) << path;
        EXPECT_EQ(*text.value.As<std::string>(), path == std::string("/html") ? "<p>hi</p>" : "hello");
    }

    auto bytes = Call(server.Url("/png"));
    ASSERT_TRUE(bytes.value.Is<Bytes>());
    EXPECT_EQ(*bytes.value.As<Bytes>(), Bytes(png.begin(), png.end()));
}

TEST_F(HttpExchange, FailuresReachTheCallerOnce) {
    server.Serve("/missing", Reply(404, "text/plain", "no such level"));
    server.Serve("/broken", Reply(500, "text/html", "down"));
    server.Serve("/untyped", Reply(200, "", "who knows"));
    server.Serve("/badjson", Reply(200, "application/json", "{\"oops\":"));
    CannedReply stalled = Reply(200, "text/plain", "never");
    stalled.stallAfterBytes = 0;
    server.Serve("/stall", stalled);

    struct Case {
        std::string uri;
        int errorNumber;  // -1: not a LogicException
        std::string text;
    };
    const std::vector<Case> cases = {
        {server.Url("/missing"), 404, "no such level"},
        {server.Url("/broken"), 500, "down"},
        {server.Url("/untyped"), -1, "no content type"},
        {server.Url("/badjson"), -1, "JSON"},
        {"http://127.0.0.1:1/closed", -1, ""},
        {server.Url("/stall"), -1, std::string(engine::kWebErrorTimeout)},
    };
    service->SetTimeout(std::chrono::milliseconds(300));
    for (const auto& c : cases) {
        auto answer = Call(c.uri);
        ASSERT_NE(answer.error, nullptr) << c.uri;
        EXPECT_TRUE(answer.value.IsNull()) << c.uri;
        EXPECT_NE(Describe(answer.error).find(c.text), std::string::npos)
            << c.uri << ": " << Describe(answer.error);
        EXPECT_EQ(Logic::LogicException::GetErrno(answer.error, -1), c.errorNumber) << c.uri;
    }
    try {
        std::rethrow_exception(Call(server.Url("/missing")).error);
    } catch (const Logic::LogicException& e) {
        EXPECT_STREQ(e.what(), "no such level");
    }
}

TEST_F(HttpExchange, PayloadsPickTheRequest) {
    server.Serve("/echo", Reply(200, "text/plain", "ok"));
    server.Serve("/other", Reply(200, "text/plain", "other"));
    const std::string raw("\x01\x00\x02", 3);

    struct Case {
        Object payload;
        std::string method, contentType, body;
    };
    const std::vector<Case> cases = {
        {Object(), "GET", "", ""},
        {Object("hello"), "POST", "text/plain", "hello"},
        {Object(Dictionary{{"level", 7}, {"name", "a"}}), "POST", "application/json",
         R"({"level":7,"name":"a"})"},
        {Object::Make<HttpContent>(HttpContent{raw, "application/octet-stream"}), "POST",
         "application/octet-stream", raw},
    };
    for (const auto& c : cases) {
        auto answer = Call(server.Url("/echo"), c.payload);
        ASSERT_EQ(answer.error, nullptr) << c.method << c.body << ": " << Describe(answer.error);
        auto seen = server.Requests("/echo").back();
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.Header("Content-Type").substr(0, c.contentType.size()), c.contentType);
        EXPECT_EQ(seen.body, c.body);
    }

    // A whole request message goes where it says; the route URI only picks the route.
    const int echoes = server.RequestCount("/echo");
    HttpRequestMessage message{"PUT", server.Url("/other"), {{"X-Token", "abc"}}, HttpContent::Text("t")};
    auto answer = Call(server.Url("/echo"), Object::Make<HttpRequestMessage>(message));
    ASSERT_EQ(answer.error, nullptr) << Describe(answer.error);
    EXPECT_EQ(*answer.value.As<std::string>(), "other");
    EXPECT_EQ(server.RequestCount("/echo"), echoes);
    auto seen = server.Requests("/other").back();
    EXPECT_EQ(seen.method, "PUT");
    EXPECT_EQ(seen.Header("X-Token"), "abc");
    EXPECT_EQ(seen.body, "t");
}

TEST_F(HttpExchange, RequestsAreTaggedAndLoggedOnAChildContext) {
    server.Serve("/tagged", Reply(200, "text/plain", "fine"));
    service->SetLogEnabled(true);

    auto ctx = NewRecordingContext();
    auto answer = Call(server.Url("/tagged") + "?q=1", Object("ping"), ctx);
    ASSERT_EQ(answer.error, nullptr) << Describe(answer.error);
    ASSERT_EQ(ctx->children.size(), 1u);
    auto& child = *ctx->children[0];
    EXPECT_EQ(child.Name(), "http");
    EXPECT_EQ(child.Trace(), ctx->Trace());
    EXPECT_EQ(child.GetTag("host"), "127.0.0.1");
    EXPECT_EQ(child.GetTag("path"), "/tagged");
    EXPECT_EQ(child.GetTag("code"), "200");
    auto logged = [&](const std::string& part) {
        for (const auto& e : log.Entries())
            if (e.message.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("[Http] " + server.Url("/tagged") + "?q=1 ping"));
    EXPECT_TRUE(logged("[Http] [200] " + server.Url("/tagged") + "?q=1 fine"));

    // A URI that does not parse still reaches the client, which refuses it.
    auto bad = NewRecordingContext();
    auto refused = Call("http://bad host/x", Object(), bad);
    EXPECT_NE(refused.error, nullptr);
    ASSERT_EQ(bad->children.size(), 1u);
    EXPECT_FALSE(bad->children[0]->HasTag("host"));
    EXPECT_FALSE(bad->children[0]->HasTag("path"));
}

TEST_F(HttpExchange, TypedCallersConvertTheAnswer) {
    server.Serve("/reward", Reply(200, "application/json", R"({"id":12,"name":"gem"})"));
    server.Serve("/gone", Reply(410, "text/plain", "expired"));
    auto ctx = boot->NewContext("HttpExchangeTest");

    struct Got {
        int calls = 0;
        std::shared_ptr<Reward> reward;
        std::exception_ptr error;
    };
    auto got = std::make_shared<Got>();
    auto record = [got](std::shared_ptr<Reward> r, std::exception_ptr ex) {
        ++got->calls;
        got->reward = std::move(r);
        got->error = std::move(ex);
    };
    boot->Post(Http::Get<Reward>(ctx, server.Url("/reward"), record));
    ASSERT_TRUE(RunUntil([&] { return got->calls == 1; }));
    ASSERT_NE(got->reward, nullptr) << Describe(got->error);
    EXPECT_EQ(got->reward->Id, 12);
    EXPECT_EQ(got->reward->Name, "gem");

    boot->Post(
        Http::Post<Reward>(ctx, server.Url("/gone"), HttpContent::Text("{}", "application/json"), record));
    ASSERT_TRUE(RunUntil([&] { return got->calls == 2; }));
    EXPECT_EQ(got->reward, nullptr);
    EXPECT_EQ(Logic::LogicException::GetErrno(got->error, -1), 410);
    EXPECT_EQ(server.Requests("/gone").back().method, "POST");
}

TEST(HttpNames, KeysAndStatusNames) {
    EXPECT_EQ(Http::GetKey("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Logic::Http::StatusName(404), "NotFound");
    EXPECT_EQ(Logic::Http::StatusName(500), "InternalServerError");
    EXPECT_EQ(Logic::Http::StatusName(416), "RequestedRangeNotSatisfiable");
    EXPECT_EQ(Logic::Http::StatusName(599), "599");
}

}  // namespace

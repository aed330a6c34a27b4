// Request and reply exchanges: the request is built on the main thread, sent and decoded on a
// pool task, and answered on the main thread once the task has cleared its loading flag.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/logic_exception.h"
#include "core/logic/value.h"
#include "engine/platform/web_request.h"
#include "engine/thread_pool.h"
#include "net/http/http_content.h"
#include "net/http/http_service_state.h"

namespace Logic::Http::detail {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Shared by the routed call and its task. The task writes status, value and error before it
// clears `loading` (release); the call reads them after seeing it cleared (acquire).
struct Exchange {
    // Stays 0 until a reply arrives; RunExchange then sets no code tag.
    long status = 0;
    Object value;
    std::exception_ptr error;
    std::atomic<bool> loading{false};
};

// ASCII case folding for media types. The lambda takes unsigned char because tolower is undefined
// for negative char values, which bytes above 127 can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Log form for bodies that are not text, so raw bytes stay out of the log: "HttpContent(image/png,
// 2048 bytes)".
std::string ContentForm(const HttpContent& content) {
    return "HttpContent(" + (content.MediaType.empty() ? std::string("no type") : content.MediaType) + ", " +
           std::to_string(content.Bytes.size()) + " bytes)";
}

void SetContent(engine::WebRequestSpec& spec, const HttpContent& content) {
    spec.body = content.Bytes;
    if (!content.MediaType.empty()) spec.headers.push_back({"Content-Type", content.MediaType});
}

// OnNewRequest. Runs on the main thread: the payload may be shared with game state.
engine::WebRequestSpec NewRequest(const HttpServiceState& state, const Pb::IContext& ctx,
                                  const std::string& uri, const Object& data) {
    const bool log = state.logEnabled.load();
    engine::WebRequestSpec spec = state.NewSpec(uri);
    // Null data means no body: the spec goes out as NewSpec made it, with the route URI and the
    // default method.
    if (data.IsNull()) {
        if (log) ctx.Log("[Http] " + uri);
        return spec;
    }
    // A full request replaces the method and the URL, while timeout and proxy still come from
    // NewSpec. Its Method is used as given, so a message with Content is still a GET unless the
    // caller sets another method. Later logs and errors name this URL, not the route URI.
    if (const auto* message = data.As<HttpRequestMessage>()) {
        spec.method = message->Method;
        spec.url = message->Uri;
        for (const auto& [name, value] : message->Headers) spec.headers.push_back({name, value});
        if (message->Content) SetContent(spec, *message->Content);
        if (log) {
            if (!message->Content)
                ctx.Log("[Http] " + spec.url);
            else if (message->Content->IsText())
                ctx.Log("[Http] " + spec.url + " " + message->Content->Bytes);
            else
                ctx.Log("[Http] " + spec.url + " " + ContentForm(*message->Content));
        }
        return spec;
    }
    spec.method = "POST";
    if (const auto* content = data.As<HttpContent>()) {
        SetContent(spec, *content);
        if (log)
            ctx.Log("[Http] " + uri + " " + (content->IsText() ? content->Bytes : ContentForm(*content)));
        return spec;
    }
    // A string goes out unchanged as "text/plain; charset=utf-8"; any other payload is serialized
    // and sent as "application/json; charset=utf-8". Both are text, so the log line below can
    // print the bytes directly.
    HttpContent body = data.Is<std::string>() ? HttpContent::Text(*data.As<std::string>())
                                              : HttpContent::Text(Value::ToJson(data), "application/json");
    SetContent(spec, body);
    if (log) ctx.Log("[Http] " + uri + " " + body.Bytes);
    return spec;
}

// A JSON answer. Value::FromJson reads malformed text as no value; a reply that is not JSON
// must fail instead of answering nothing.
Object ParseJson(const std::string& body) {
    Object value = Value::FromJson(body);
    // A null value is ambiguous: the body was blank, a literal null, or malformed. A blank body is
    // accepted as null here; the other two are told apart by the second parse below.
    if (!value.IsNull() || body.find_first_not_of(" \t\r\n") == std::string::npos) return value;
    // Builds nothing and only checks syntax: every event returns true to go on, and a syntax error
    // keeps its message and stops the parse. With the body "null" the parse succeeds and null is
    // returned; with "{" it ends in parse_error and the message goes into the exception.
    struct Checker : nlohmann::json_sax<nlohmann::json> {
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
            error = ex.what();
            return false;
        }
        std::string error;
    } checker;
    bool ok = false;
    try {
        // With strict off, the parser stops after the first complete value and does not look at
        // what follows it.
        ok = nlohmann::json::sax_parse(body, &checker, nlohmann::json::input_format_t::json, /*strict=*/false,
                                       /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        checker.error = e.what();
    }
    if (ok) return value;  // the text is a JSON null
    throw std::runtime_error("http: the JSON reply cannot be read: " + checker.error);
}

// OnResponse, on the task.
Object DecodeReply(const engine::WebResponse& reply, const std::string& uri, bool log,
                   const Pb::IContext& ctx) {
    // Error statuses count as answers too: a 404 with ProtocolError passes and is turned into a
    // LogicException below. A transfer that broke after a 200 status arrived has another result
    // and fails here, so a partial body is never decoded.
    const bool answered = reply.status != 0 && (reply.result == engine::WebResult::Success ||
                                                reply.result == engine::WebResult::ProtocolError);
    if (!answered) throw std::runtime_error(reply.error.empty() ? "http: no reply from " + uri : reply.error);
    // Only 200 is a success; 201 and 204 take this path as well. The caller gets the reply body as
    // the message and the status as the code.
    if (reply.status != 200) {
        if (log) ctx.Log("[Http] [" + std::to_string(reply.status) + "] " + uri + " " + reply.body);
        throw LogicException(reply.body, static_cast<int>(reply.status));
    }
    // Parameters are cut off and case is folded, so "Application/JSON; charset=utf-8" is compared
    // as "application/json". JSON is tested before text, so "text/json" is parsed rather than
    // returned as a string.
    std::string mediaType = Lower(MediaTypeOf(reply.Header("Content-Type")));
    if (mediaType.empty()) throw std::runtime_error("http: the reply has no content type: " + uri);
    if (mediaType.find("json") != std::string::npos) {
        if (log) ctx.Log("[Http] [200] " + uri + " " + reply.body);
        return ParseJson(reply.body);
    }
    if (mediaType.find("text") != std::string::npos) {
        if (log) ctx.Log("[Http] [200] " + uri + " " + reply.body);
        return Object(reply.body);
    }
    if (log) ctx.Log("[Http] [200] " + uri + " byteLength:" + std::to_string(reply.body.size()));
    // Any other type is answered as a byte vector, which the caller must ask for as
    // std::vector<std::uint8_t>.
    return Object::Make<Bytes>(reply.body.begin(), reply.body.end());
}

// The worker half of an exchange. No exception leaves it: each one is stored for RunExchange to
// hand to the caller.
void RunTask(const std::shared_ptr<Exchange>& exchange, engine::WebRequestSpec spec, bool log,
             const std::shared_ptr<Pb::IContext>& ctx) {
    try {
        // Copied first, because spec is moved into the send and the URL is still needed for logs
        // and errors.
        const std::string uri = spec.url;
        engine::WebResponse reply = engine::WebRequests::SendBlocking(std::move(spec));
        // Stored before decoding, so the code tag is set even when DecodeReply throws, as it does
        // for a 404.
        exchange->status = reply.status;
        exchange->value = DecodeReply(reply, uri, log, *ctx);
    } catch (...) {
        exchange->value = Object();
        exchange->error = std::current_exception();
    }
    // Must stay last and be reached on both paths: RunExchange reads the other fields once this is
    // false, and would wait forever if it were skipped.
    exchange->loading.store(false, std::memory_order_release);
}

}  // namespace

// The main-thread half: builds the request, starts RunTask and looks at the flag once a frame.
// Each path calls onResult once, with either a value or an error. The task holds its own shared
// pointers to the exchange and the context, so both live until it ends.
engine::Routine RunExchange(std::shared_ptr<HttpServiceState> state, std::shared_ptr<Pb::IContext> ctx,
                            std::string uri, Object data, Pb::ResultCallback onResult) {
    auto exchange = std::make_shared<Exchange>();
    // Set before the task exists, so relaxed order is enough. Setting it after Run could overwrite
    // the task's false and leave the loop below waiting forever.
    exchange->loading.store(true, std::memory_order_relaxed);
    try {
        engine::WebRequestSpec spec = NewRequest(*state, *ctx, uri, data);
        const bool log = state->logEnabled.load();
        engine::ThreadPool::Run(
            [exchange, spec = std::move(spec), log, ctx]() { RunTask(exchange, spec, log, ctx); });
    } catch (...) {
        // Building the request can fail, for instance while serializing the payload. No task will
        // clear the flag then, so the call is answered here.
        onResult(Object(), std::current_exception());
        co_return;
    }
    while (exchange->loading.load(std::memory_order_acquire)) co_yield engine::NextFrame;
    // Tags are set on the main thread: contexts take no lock.
    if (exchange->status != 0)
        ctx->SetTag("code", [code = exchange->status] { return std::to_string(code); });
    onResult(exchange->value, exchange->error);
}

}  // namespace Logic::Http::detail

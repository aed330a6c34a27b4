/*
 * Sends one request to the game server as a JSON POST and hands the outcome to a callback. Send
 * writes the data as JSON, yields the route's own routine, and collects the answer in an Exchange
 * that it shares with the route's callback. Read then unwraps the answer's code and data. A
 * failure on the way is kept as an exception pointer, so one place near the end of Send logs it
 * and passes it on.
 */
#include "net/gs/gs_http_client.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/logic/logic_exception.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/value.h"
#include "engine/exception_text.h"
#include "net/gs/gs_ws_client.h"
#include "net/http/http_content.h"
#include "net/ws/ruvel_net.h"

namespace Logic::Gs {
namespace {

// What the route's callback leaves for Send. It is shared, so a callback kept after the routine's
// frame is gone still writes to live memory. The answered flag tells a null answer from a route
// that did not call back.
struct Exchange {
    bool answered = false;
    Object raw;
    std::exception_ptr error;
};

// A request's or answer's JSON as a log line shows it: device ids and the session secret masked,
// an answer the route left as text read first.
std::string JsonOf(const Object& value) {
    try {
        if (const std::string* text = value.As<std::string>()) {
            // With exceptions turned off, text that is not JSON comes back as a discarded value,
            // and the text itself is then logged.
            const auto parsed = nlohmann::json::parse(*text, nullptr, false);
            return parsed.is_discarded() ? Value::ToJson(value) : RuvelNet::detail::LoggedJson(parsed);
        }
        return detail::LoggedData(value);
    } catch (...) {
        // A value that cannot be written must not fail the request it is logged for.
        return "null";
    }
}

// The answer as a dictionary; a JSON text the route did not decode is read here.
const Dictionary* AnswerObject(const Object& raw, Object& parsed) {
    // The result points into raw or into parsed, so both must outlive it; this is why the caller
    // owns parsed.
    if (const Dictionary* answer = raw.As<Dictionary>()) return answer;
    if (const std::string* text = raw.As<std::string>()) {
        parsed = Value::FromJson(*text);
        return parsed.As<Dictionary>();
    }
    return nullptr;
}

// The answer's data, or throws the failure it reports.
std::shared_ptr<Dictionary> Read(const Object& raw) {
    Object parsed;
    const Dictionary* answer = AnswerObject(raw, parsed);
    if (!answer)
        throw LogicException("the game server's answer is not a JSON object", GsHttpClient::ErrnoUnreadable);
    const Object code = answer->Get("code");
    const Object message = answer->Get("message");
    const std::string text = Value::StringValue(message).value_or("");
    // Checked before the code is read as a number. The server's own message is preferred if it
    // sent one.
    if (code.IsNull() || code.Is<std::string>())
        throw LogicException(text.empty() ? "the game server's answer carries no code" : text,
                             GsHttpClient::ErrnoUnreadable);
    const std::int64_t number = Value::LongValue(code);
    // For example, code 7 with message "full" throws a LogicException with the text "full" and
    // errno 7.
    if (number != 0) throw LogicException(text, static_cast<int>(number));
    const Object data = answer->Get("data");
    // Success without data gives an empty dictionary, so the caller's callback sees a null answer
    // only together with an error.
    if (data.IsNull()) return std::make_shared<Dictionary>();
    if (const Dictionary* dictionary = data.As<Dictionary>())
        return std::make_shared<Dictionary>(*dictionary);
    throw LogicException("the game server's answer data is not an object", GsHttpClient::ErrnoUnreadable);
}

void LogFailure(const std::shared_ptr<Pb::IContext>& ctx, const std::string& path,
                const std::exception_ptr& error, const Object& raw) {
    std::string line = "[GS] [code:";
    try {
        // Rethrowing is how the stored error's type is found: a LogicException logs its own errno,
        // anything else logs 500.
        std::rethrow_exception(error);
    } catch (const LogicException& ex) {
        line += std::to_string(ex.Errno());
    } catch (...) {
        line += "500";
    }
    line += "] ";
    line += path;
    line += " ";
    line += engine::ExceptionMessage(error);
    line += " ";
    line += JsonOf(raw);
    ctx->Log(line);
}

}  // namespace

GsHttpClient::GsHttpClient(std::string baseURL) : baseURL_(std::move(baseURL)) {}

engine::Routine GsHttpClient::Send(std::shared_ptr<Pb::IContext> ctx, std::string path, Dictionary data,
                                   Result result) {
    auto exchange = std::make_shared<Exchange>();
    std::shared_ptr<Pb::IRouteContext> route;
    std::string json;
    try {
        if (!ctx) throw std::invalid_argument("GsHttpClient: no context");
        Object body(std::move(data));
        json = Value::ToJson(body);
        std::string line = "[GS] ";
        line += path;
        line += " ";
        line += JsonOf(body);
        ctx->Log(line);
        route = ctx->As<Pb::IRouteContext>();
        if (!route) throw std::logic_error("GsHttpClient: the context cannot route");
    } catch (...) {
        // A coroutine cannot yield inside a handler, and Send reports failures through result, so
        // the error is stored and dealt with below.
        exchange->error = std::current_exception();
    }
    // The route is set last above, so a non-null route means that the body was written and logged.
    if (route) {
        std::string uri = baseURL_;
        uri += path;
        try {
            engine::Routine sent = route->Send(
                std::move(uri),
                Object::Make<Http::HttpContent>(Http::HttpContent::Text(json, "application/json")),
                [exchange](const Object& answer, std::exception_ptr ex) {
                    exchange->answered = true;
                    exchange->raw = answer;
                    exchange->error = std::move(ex);
                });
            co_yield std::move(sent);
        } catch (...) {
            exchange->error = std::current_exception();
        }
        // A route may end without calling back. Without this check Read would report an unreadable
        // answer and hide the real cause.
        if (!exchange->answered && !exchange->error)
            exchange->error = std::make_exception_ptr(
                std::runtime_error("GsHttpClient: no HTTP route answered " + baseURL_ + path));
    }
    std::shared_ptr<Dictionary> answer;
    if (!exchange->error) {
        try {
            answer = Read(exchange->raw);
        } catch (...) {
            exchange->error = std::current_exception();
        }
    }
    if (exchange->error) {
        // A null context is itself one of the stored errors, so the log line is skipped but result
        // still hears of it.
        if (ctx) LogFailure(ctx, path, exchange->error, exchange->raw);
        if (result) result(nullptr, exchange->error);
        co_return;
    }
    std::string line = "[GS] [code:200] ";
    line += path;
    line += " ";
    line += JsonOf(Object(*answer));
    // The context cannot be null here, since that case has already returned with its error.
    ctx->Log(line);
    if (result) result(std::move(answer), nullptr);
}

}  // namespace Logic::Gs

/*
 * Sends a URI through the caller's context and hands the outcome to a callback. Download passes
 * its downloader along as the payload, yields Route and then reads the Answer they share, which is
 * filled only once that yield is over. Failures from routing or conversion reach the callback as
 * an exception pointer.
 */
#include "net/http/http.h"

#include <optional>

#include "core/crypto/md5.h"

namespace Logic::Http {

std::string Http::GetKey(const std::string& uri) {
    return core::Md5Hex(uri);
}

engine::Routine Http::Route(std::shared_ptr<Pb::IContext> context, std::string uri, Object data,
                            std::shared_ptr<Answer> answer) {
    std::shared_ptr<Pb::IRouteContext> routed = context ? context->As<Pb::IRouteContext>() : nullptr;
    // A null context and one that cannot route end the same way.
    if (!routed) {
        answer->error =
            std::make_exception_ptr(std::invalid_argument("Http: the context cannot route " + uri));
        co_return;
    }
    // The callback owns a share of `answer`, so the target outlives this routine if need be.
    engine::Routine sent =
        routed->Send(std::move(uri), std::move(data), [answer](const Object& value, std::exception_ptr ex) {
            answer->value = value;
            answer->error = std::move(ex);
        });
    co_yield std::move(sent);
}

engine::Routine Http::Download(std::shared_ptr<Pb::IContext> context, std::string uri,
                               std::shared_ptr<IHttpDownloader> downloader, PathCallback onResult) {
    auto answer = std::make_shared<Answer>();
    Object payload = Object::Make<std::shared_ptr<IHttpDownloader>>(std::move(downloader));
    engine::Routine routed = Route(std::move(context), std::move(uri), std::move(payload), answer);
    co_yield std::move(routed);
    std::optional<std::string> path;
    std::exception_ptr error = answer->error;
    if (!error) {
        try {
            // A value that does not convert to a string becomes the callback's error.
            path = Value::StringValue(answer->value);
        } catch (...) {
            error = std::current_exception();
        }
    }
    // On failure the path is empty, so callers should look at the error first.
    if (onResult) onResult(path.value_or(""), error);
}

}  // namespace Logic::Http

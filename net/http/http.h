#pragma once
// Typed callers of the HTTP route:
//
//   co_yield Http::Get<Reward>(ctx, "https://host/reward", [](std::shared_ptr<Reward> r, std::exception_ptr
//   ex) {...}); co_yield Http::Download(ctx, uri, downloader, [](const std::string& path, std::exception_ptr
//   ex) {...});
//
// Each routine routes the URI through the context's router and calls its callback once, when
// the routed call has ended.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/value.h"
#include "engine/routine.h"
#include "net/http/http_content.h"
#include "net/http/i_http_downloader.h"

namespace Logic::Http {

class Http {
public:
    Http() = delete;

    // The URIs the route serves.
    static constexpr const char* Pattern = R"((^https?:\/\/)|(^jar:file:\/\/))";

    // The cache key of a URI: the MD5 of its UTF-8 bytes as 32 lower-case hex digits.
    static std::string GetKey(const std::string& uri);

    template <class T>
    using ResultCallback = std::function<void(std::shared_ptr<T> result, std::exception_ptr ex)>;
    using PathCallback = std::function<void(const std::string& path, std::exception_ptr ex)>;

    // A GET; the answer converted with Value::GetObject<T>.
    template <class T>
    static engine::Routine Get(std::shared_ptr<Pb::IContext> context, std::string uri,
                               ResultCallback<T> onResult) {
        return Typed<T>(std::move(context), std::move(uri), Object(), std::move(onResult));
    }

    // A POST of `content`; the answer converted with Value::GetObject<T>.
    template <class T>
    static engine::Routine Post(std::shared_ptr<Pb::IContext> context, std::string uri, HttpContent content,
                                ResultCallback<T> onResult) {
        return Typed<T>(std::move(context), std::move(uri), Object::Make<HttpContent>(std::move(content)),
                        std::move(onResult));
    }

    // A cached download; the callback receives the cached file's path.
    static engine::Routine Download(std::shared_ptr<Pb::IContext> context, std::string uri,
                                    std::shared_ptr<IHttpDownloader> downloader, PathCallback onResult);

private:
    struct Answer {
        Object value;
        std::exception_ptr error;
    };

    // Routes and leaves the answer in `answer`; a context that cannot route fails at once.
    static engine::Routine Route(std::shared_ptr<Pb::IContext> context, std::string uri, Object data,
                                 std::shared_ptr<Answer> answer);

    template <class T>
    static engine::Routine Typed(std::shared_ptr<Pb::IContext> context, std::string uri, Object data,
                                 ResultCallback<T> onResult) {
        auto answer = std::make_shared<Answer>();
        engine::Routine routed = Route(std::move(context), std::move(uri), std::move(data), answer);
        co_yield std::move(routed);
        std::shared_ptr<T> result;
        std::exception_ptr error = answer->error;
        if (!error) {
            try {
                result = Value::GetObject<T>(answer->value);
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (onResult) onResult(std::move(result), error);
    }
};

}  // namespace Logic::Http

#pragma once
// A way to the game server over HTTP: each request is a JSON POST to the base URL followed by
// the request path, through the HTTP route of the root router. The server answers
// {"code": 0, "data": {...}} or {"code": n, "message": "..."}.
#include <string>

#include "net/gs/i_gs_client.h"

namespace Logic::Gs {

class GsHttpClient : public IGsClient {
public:
    // The errno of an answer that cannot be read as the game server's.
    static constexpr int ErrnoUnreadable = -1;

    explicit GsHttpClient(std::string baseURL);

    const std::string& BaseURL() const { return baseURL_; }

    // Never throws: every failure reaches `result`.
    engine::Routine Send(std::shared_ptr<Pb::IContext> ctx, std::string path, Dictionary data,
                         Result result) override;

private:
    std::string baseURL_;
};

}  // namespace Logic::Gs

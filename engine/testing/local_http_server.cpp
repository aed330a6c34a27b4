// Placeholder until the server lands.
#include "engine/testing/local_http_server.h"

#include <stdexcept>

namespace corvane::testing {
struct LocalHttpServer::Impl {};
LocalHttpServer::LocalHttpServer() { throw std::logic_error("LocalHttpServer: not built yet"); }
LocalHttpServer::~LocalHttpServer() = default;
}  // namespace corvane::testing

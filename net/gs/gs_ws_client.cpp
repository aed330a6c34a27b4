#include "net/gs/gs_ws_client.h"

#include <utility>

namespace Logic::Gs {

GsWsClient::GsWsClient(std::string url, std::uint16_t magic) : url_(std::move(url)), magic_(magic) {}

}  // namespace Logic::Gs

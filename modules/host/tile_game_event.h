#pragma once
// The game's ITileEvent: module errors to the error log (module "Triple"), analytics events to
// the log collector only, AB-test app actions.
#include "modules/host/tile_host_apis.h"

namespace Corvane::Launch::Modules {

class TileGameEvent final : public ZurTile::ITileEvent {
public:
    static constexpr const char* Module = "Triple";

    // P1 when noticeable, else P2; an exception's message goes in front of `msg`.
    void LogFatal(const std::string& msg, const std::exception_ptr& e, bool noticeable) override;
    void LogEs(const std::string& name, const Logic::Dictionary& param) override;
    void LogAB(const std::string& name, std::int32_t value) override;
};

}  // namespace Corvane::Launch::Modules

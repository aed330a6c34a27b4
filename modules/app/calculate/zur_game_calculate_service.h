#pragma once
// The level calculation module's service: runs the plugins under the bootstrap root one after
// another, in the order they are found there, over the caller's level context.
#include <cstdint>
#include <memory>

#include "modules/app/calculate/zur_game_calculate_interface.h"

namespace ZurGameCalculate {

class ZurGameCalculateService final : public Zur::ZurAppService<ZurGameCalculateInterface::App>,
                                      public ZurGameCalculateInterface::Gen::IZurGameCalculateService {
public:
    ZurGameCalculateService() : ZurAppService(ZurGameCalculateInterface::App::Instance()) {}

    // A plugin that throws instead of reporting ends the pass as one that reports; a null level
    // context is refused. Plugins destroyed during the pass are skipped.
    engine::Routine Calculate(Zur::ZurResultCallback<std::int32_t> cb, std::shared_ptr<Zur::IZurContext> ctx,
                              ZurGameCalculateInterface::ContextPtr inContext) override;
    engine::Routine Complete(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                             ZurGameCalculateInterface::ContextPtr inContext) override;
};

}  // namespace ZurGameCalculate

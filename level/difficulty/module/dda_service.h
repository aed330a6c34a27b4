/*
 * Joins the App's service base with the IDDAService interface, so that one component can be found
 * by the router and serve the selection. It declares no data of its own; the choices live in the
 * saved preferences behind the selection helper.
 */
#pragma once
// The difficulty module's router service: each operation runs the difficulty selection at once
// and answers through its callback, a failure with the zero value.
#include "level/difficulty/module/zur_level_dda_interface.h"

namespace ZurLevelDda {

// A component: the routes reach it once it has been added to a game object, and report a missing
// service before that.
class DDAService final : public Zur::ZurAppService<ZurLevelDdaInterface::App>,
                         public ZurLevelDdaInterface::IDDAService {
public:
    // Binds the service to the shared App instance, creating that instance if it does not exist
    // yet.
    DDAService() : ZurAppService(ZurLevelDdaInterface::App::Instance()) {}

    // The call is qualified with the base class; unqualified, it would call this override again
    // without end.
    ZurLevelDdaInterface::App& App() const override { return ZurAppService::App(); }

    void OnIapBuySuccess() override;
    engine::Routine GetKnDupParaIndex(Zur::ZurResultCallback<std::int32_t> cb,
                                      std::shared_ptr<Zur::IZurContext> ctx, LevelRow levelRawMeta,
                                      bool useDDA, std::int32_t levelIndexFromZero,
                                      std::int32_t k1DupIndex) override;
    engine::Routine GetK1DupParaIndex(Zur::ZurResultCallback<std::pair<std::int32_t, std::string>> cb,
                                      std::shared_ptr<Zur::IZurContext> ctx,
                                      ListRow levelListRawMeta) override;
    engine::Routine ShouldUseNewDDA(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                    ListRow levelListRawMeta) override;
    engine::Routine DeviceLevelId(Zur::ZurResultCallback<std::string> cb,
                                  std::shared_ptr<Zur::IZurContext> ctx, ListRow levelListRawMeta) override;
};

}  // namespace ZurLevelDda

#pragma once
// The props carnival's rule: while switched on, every won level adds a point; reaching the target
// activates the event (its reward, asset 530, granted once and its reward popup queued); the first
// lost or quit level while activated takes the asset away and starts a new count. Switching off
// clears the run. Sits on the module's object under the bootstrap root; main thread only.
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "modules/context/i_zur_context.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace ZurActivityZodidAzodadev {

class IZodidAzodadevDataReady {
public:
    virtual ~IZodidAzodadevDataReady() = default;
    // The first check has ended.
    virtual bool IsDataReady() const = 0;
};

// The game's config under the bootstrap root, else the module's own.
ZurActivityZodidAzodadevInterface::Gen::IZurActivityZodidAzodadevInterfaceConfig* Config();

class ZodidAzodadevActivityDataLogic final : public engine::Behaviour, public IZodidAzodadevDataReady {
public:
    using Context = std::shared_ptr<Zur::IZurContext>;

    bool IsDataReady() const override { return dataReady_; }

    engine::Routine CheckData(Context context);
    engine::Routine OnLevelChangeAction(Context context, const std::string& actName,
                                        const Zur::ZurActTileLevelIndexChange& act);
    engine::Routine OnLevelEndAction(Context context, const std::string& actName,
                                     const Zur::ZurActTileLevelEnd& act);
    // Grants the configured reward; the reward popup is queued only once the grant went through.
    engine::Routine ClaimReward(Context context);
    // Takes every owned unit of the event asset away.
    void ConsumeAsset();

    void ReportActivityStart();
    void ReportActivityTaskBegin(std::int32_t taskIndex);
    void ReportActivityTaskEnd(const std::string& name);
    void ReportActivityTaskGetReward(const std::string& name);
    void ReportActivityFinish();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CheckDataWhenColdStart();

    bool dataReady_ = false;
    Zur::Unsubscribe offLevelChange_;
    Zur::Unsubscribe offLevelEnd_;
};

}  // namespace ZurActivityZodidAzodadev

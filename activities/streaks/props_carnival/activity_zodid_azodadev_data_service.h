#pragma once
// The props carnival's query service: its single task, its target and its progress, answered
// once the rule component beside it has ended its first check (the analytics common fields ask
// them in this order). Without a rule component it answers from the saved keys and logs so.
#include <cstdint>
#include <memory>

#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"
#include "engine/routine.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"

namespace ZurActivityZodidAzodadev {

class IActivityZodidAzodadevDataService
    : public virtual Zur::IZurAppService<ZurActivityZodidAzodadevInterface::App> {
public:
    using Callback = Zur::ZurResultCallback<std::int32_t>;
    using Context = std::shared_ptr<Zur::IZurContext>;
    virtual engine::Routine GetTaskIndex(Callback callback, Context context) = 0;
    virtual engine::Routine GetRequirement(Callback callback, Context context) = 0;
    virtual engine::Routine GetCurProgress(Callback callback, Context context) = 0;
};

class ActivityZodidAzodadevDataService final
    : public Zur::ZurAppService<ZurActivityZodidAzodadevInterface::App>,
      public IActivityZodidAzodadevDataService {
public:
    ActivityZodidAzodadevDataService();

    engine::Routine GetTaskIndex(Callback callback, Context context) override;
    engine::Routine GetRequirement(Callback callback, Context context) override;
    engine::Routine GetCurProgress(Callback callback, Context context) override;

private:
    engine::Routine WaitForDataReady();

    IZodidAzodadevDataReady* dataReady_ = nullptr;
    bool searched_ = false;
};

}  // namespace ZurActivityZodidAzodadev

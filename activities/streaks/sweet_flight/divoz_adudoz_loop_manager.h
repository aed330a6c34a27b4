#pragma once
// Which loop of the loop service is the vivud oredaz's current run: saved under "currentLoop",
// watched once a second for its end, and handed to the rules and screens. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/configs/activity_loop_service.h"
#include "modules/context/i_zur_context.h"

namespace ZurActivityDivozAdudoz {

class DivozAdudozLoopManager final : public engine::Behaviour {
public:
    using Loop = ZurActivityLoopInterface::ActivityLoop;
    using Context = std::shared_ptr<Zur::IZurContext>;
    using LoopResult = std::function<void(std::exception_ptr error, std::optional<Loop> loop)>;
    using LoopEnd = std::function<void(const Loop& loop)>;

    // Makes the saved loop current when it is still running.
    engine::Routine LoadAlreadyLoop(Context context);
    // Makes sure a running loop is current, asking the loop service for a new one when needed.
    engine::Routine RefreshActivityLoop(LoopResult onResult, Context context);
    // The current loop, else the saved one (kept once read, until a new loop is saved).
    std::optional<Loop> GetCurrentLoop();
    const std::optional<Loop>& GetCurrentValidLoop() const { return _currentLoop; }
    engine::Routine GetSavedActivityLoop(LoopResult onFinish);
    static bool IsLoopValid(const std::optional<Loop>& loop);
    void StartLoopCountDown();

    // Called once when the current loop's end has passed; answers a token for RemoveLoopEnd.
    int AddLoopEnd(LoopEnd callback);
    void RemoveLoopEnd(int token);

    std::int32_t LoopChangeIndex = 0;

    void TimerTick(core::LocalDateTime now);

protected:
    void OnDestroy() override;

private:
    static ZurActivityLoopInterface::IActivityLoopService* Service();

    std::optional<Loop> _currentLoop;
    std::optional<Loop> _notValidLoop;
    bool _hasReadData = false;
    bool _ticking = false;
    std::map<int, LoopEnd> loopEnd_;
    int nextToken_ = 0;
};

}  // namespace ZurActivityDivozAdudoz

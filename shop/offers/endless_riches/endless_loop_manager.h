#pragma once
// Finds the endless riches loop that runs now for whoever asks (the popup's logic, the home
// icon, the popup flow: each keeps its own manager on its object) and adopts a new loop when the
// stored one is over: the chain starts again at 0 and the automatic popup is armed again. The
// stored record is read again before adopting, so a loop another host adopted is taken as it is
// and its position is kept.
//
//   auto* manager = object->AddComponent<EndlessLoopManager>();
//   co_yield manager->GetCurrentActivityLoop([](std::exception_ptr e, std::optional<ActivityLoop> loop)
//   {...},
//                                            ctx);
//
// Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/zur_data.h"
#include "modules/configs/activity_loop_service.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "modules/context/i_zur_context.h"

namespace ZurActivityEndlessRiches {

using ZurActivityLoopInterface::ActivityLoop;

// The module's config (the game's, on the bootstrap asset); null while there is none.
const ZurActivityEndlessRichesInterface::Gen::IZurActivityEndlessRichesInterfaceConfig* EndlessConfig();
// The module's data subtree, where its record is kept.
std::shared_ptr<Zur::IZurData> EndlessData();

// The module's record as stored.
struct EndlessRecord {
    std::int32_t TaskIndex = 0;
    std::string CurrentLoop;
    bool PopupHasShown = false;

    static EndlessRecord Load();
    static void SetTaskIndex(const std::shared_ptr<Zur::IZurContext>& ctx, std::int32_t index);
    static void SetPopupHasShown(const std::shared_ptr<Zur::IZurContext>& ctx, bool shown);
};

class EndlessLoopManager : public engine::Behaviour {
public:
    using LoopResult = std::function<void(std::exception_ptr, std::optional<ActivityLoop>)>;

    // Calls `onResult` exactly once.
    engine::Routine GetCurrentActivityLoop(LoopResult onResult, std::shared_ptr<Zur::IZurContext> ctx);

    // The loop has begun and not yet ended (local clock).
    static bool IsLoopValid(const std::optional<ActivityLoop>& loop);

    static void ReportActivityStart(std::int32_t loopId);
    static void ReportActivityTaskBegin(const std::optional<ActivityLoop>& loop, std::int32_t taskIndex);
    static void ReportActivityFinish(std::int32_t loopId);

    const std::optional<ActivityLoop>& HeldLoop() const { return _currentLoop; }

private:
    static engine::Routine Run(engine::Ref<EndlessLoopManager> self, LoopResult onResult,
                               std::shared_ptr<Zur::IZurContext> ctx);

    std::optional<ActivityLoop> _currentLoop;
    bool _hasReadData = false;
};

}  // namespace ZurActivityEndlessRiches

#pragma once
// ArtRemainOutletView: the retention outlet inside the out-of-space, quit and time-is-up popups.
// A press on the popup's close goes to Close(): while a retention step has content (step 1: the
// items at stake in the running events, step 2: a reward nearly earned) the outlet shows it in the
// popup instead; only when no step is left does it raise onClose, which the popup wires to its
// real close. Steps only advance (0, 1, 2); the next step's content is loaded ahead.
//
//   outlet->onClose.Add([popup] { popup->CloseNow(); });
//   closeButton->SetOnClickEvent([outlet] { outlet->Close(); });
//
// Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "shop/retention/remain_types.h"
#include "ui_binding/views/act_type.h"

namespace engine {
class GameObject;
}

namespace ArtRemain {

enum class PreloadMode : std::int32_t { All = 0, NextOne = 1 };

class ArtRemainOutletView : public engine::Behaviour {
public:
    static constexpr const char* ContextName = "ArtRemainOutletView";
    static constexpr std::int32_t StepCount = 3;  // the empty step 0, then steps 1 and 2

    using MoveCallback = std::function<void(std::exception_ptr error, bool hasMain)>;
    using ResetCallback = std::function<void(std::exception_ptr error, bool done)>;

    // Raised when a close goes through.
    engine::Signal<> onClose;
    // Raised after a retention step has been shown.
    engine::Signal<> onRemain;
    std::vector<engine::Ref<engine::GameObject>> remainUnActiveObjects;
    std::vector<engine::Ref<engine::GameObject>> remainActiveObjects;
    // The card scaled while the content is swapped; none swaps at once.
    engine::Ref<engine::GameObject> contentView;
    ArtConst::ActType remainDidShowActType = ArtConst::ActType::None;
    ArtConst::ActType btnCloseClickActType = ArtConst::ActType::None;
    PreloadMode preloadMode = PreloadMode::NextOne;

    // The close button's handler. A press while an earlier one is still moving is ignored, so a
    // double tap never passes over a step.
    void Close();
    // Moves to the next step that has content; cb(null, whether one was found).
    engine::Routine MoveNext(MoveCallback cb, OpenContextPtr ctx, bool showNextImmediately);
    // Closes and forgets the shown, the next and the loaded views; the step goes back to 0.
    engine::Routine ResetOutlet(ResetCallback cb, OpenContextPtr ctx);
    std::int32_t CurrentStep() const { return step_; }
    bool IsClosing() const { return closing_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Held {
        ArtCore::IArtPrefab* view = nullptr;
        engine::Ref<engine::GameObject> object;
        ArtCore::IArtPrefab* Get() const { return object ? view : nullptr; }
    };
    using Loaded = std::function<void(ArtCore::IArtPrefab* view)>;

    engine::Routine CloseRoutine();
    engine::Routine Preload();
    engine::Routine Fetch(std::int32_t step, Loaded done);
    engine::Routine Load(std::int32_t step, Loaded done);
    engine::Routine RunStep(std::int32_t step, ViewCallback cb);
    engine::Routine StepFirst(ViewCallback cb);
    engine::Routine StepSecond(ViewCallback cb);
    engine::Routine Show();
    void Swap();
    void Report(ArtConst::ActType act, const Logic::Object& data);
    static void CloseView(Held& held);

    OpenContextPtr context_;
    Held current_;
    Held next_;
    std::int32_t step_ = 0;
    std::map<std::int32_t, Held> loaded_;
    std::set<std::int32_t> loading_;
    std::map<std::int32_t, std::vector<Loaded>> waiting_;
    bool closing_ = false;
};

void RegisterRemainOutletComponents();

}  // namespace ArtRemain

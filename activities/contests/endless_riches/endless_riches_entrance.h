#pragma once
// The home page's endless riches button: a press opens the offer module's home asset, whose
// logic script runs the offer; the button shows while the offer's config is switched on. One
// open at a time: presses while an open is under way are ignored.
//
//   entrance->OnPressed();   // bound to the button
//
// Main thread only.
#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine::ui {
class Button;
}

namespace Corvane::Activity::Systems::EndlessRiches {

class EndlessRichesEntrance final : public engine::Behaviour {
public:
    static constexpr const char* HomeAssetPath =
        "Packages/zur.activity.endless.riches/Assets/Zur/Home.prefab";
    static constexpr const char* RouteName = "ZurActivityEndlessRiches.Home";
    static constexpr const char* OpenFailed = "Launch ZurActivityEndlessRiches Failed";

    // The pressed control; shown and hidden with the offer's switch.
    engine::Ref<engine::ui::Button> button;

    void OnPressed();
    // An open is under way (from the press until the module's asset is released).
    bool Opening() const { return opening_; }
    // Shows the button while the offer's config is Enabled.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine Open(engine::Ref<EndlessRichesEntrance> self);
    void Tick(core::LocalDateTime now);

    bool opening_ = false;
    bool bound_ = false;
    bool ticking_ = false;
};

// The entrance's component for the home scene asset. Once.
void RegisterEndlessRichesEntrance();

}  // namespace Corvane::Activity::Systems::EndlessRiches

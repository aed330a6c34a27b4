#pragma once
// The tray's warning glow under pressure. The tray calls OnBagChanged after every change; when
// the tray is one tile short of full the glow shows, by two checks each behind its client switch
// and level: one while a matching tile can still be tapped, one at a dead end.
//
//   auto control = std::make_shared<WarningTipsControl>(bagView);
//   bagController->Init(service, guideHook, [control] { control->OnBagChanged(); });
//
// Main thread only.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "play/bars/bag_view.h"
#include "play/guides/guide_tray_facts.h"
#include "ui_kit/components/particle_callback.h"

namespace Corvane::GamePlayer::Guide {

class WarningTipsHelper {
public:
    WarningTipsHelper() = delete;
    // The check while a matching tile is reachable, and the dead-end check.
    static bool HasMatchingTilesCheckOn();
    static bool NoMatchingTilesCheckOn();
};

class WarningTipsControl {
public:
    using IWarningTips = View::CorePlay::Bag::IWarningTips;

    // `warningTips` must outlive the control (the tray owns the control's only caller).
    explicit WarningTipsControl(IWarningTips* warningTips, GuideTrayFacts tray = GuideTrayFacts::Current());
    void OnBagChanged();

private:
    IWarningTips* _warningTips;
    GuideTrayFacts _tray;
};

// The glow: a particle played over and over while shown; a stop lets the running cycle end.
class WarningTipsView : public engine::Behaviour {
public:
    Infrastructure::Component::Particles::ParticleCallback* particle = nullptr;
    // The eight-slot tray's glow is wider.
    bool isBig = false;

    // At the tray's set-up: sized for the level's type.
    void Init();
    void Play();
    void Stop();
    bool IsPlaying() const { return _isPlay; }

private:
    void PlayOnce();
    bool _isPlay = false;
};

}  // namespace Corvane::GamePlayer::Guide

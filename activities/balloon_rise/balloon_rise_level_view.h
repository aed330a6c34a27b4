#pragma once
// The Rerired Edor event's progress view on the level pass and level failed popups. The event's
// strip (activities/contests/balloon_rise) installs its maker at the launch; until a maker is set
// every popup gets BalloonRiseLevelViewStandIn, which shows nothing. Tests install their own.
//
//   auto view = BalloonRiseLevelView::Create(popupObject);
//   view->InitView(levelType); view->ShowView(true); view->PlayShowAnimation(LevelPopupEnum::Fail);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "level/progress/level_type.h"

namespace engine {
class GameObject;
}

namespace Corvane::Activity::BalloonRise {

enum class LevelPopupEnum : std::int32_t { Pass = 0, Fail = 1 };

class BalloonRiseLevelView {
public:
    using Maker = std::function<std::unique_ptr<BalloonRiseLevelView>(engine::GameObject* parent)>;

    virtual ~BalloonRiseLevelView() = default;

    virtual void InitView(Home::Level::LevelType levelType) = 0;
    virtual void ShowView(bool show) = 0;
    virtual void SetShowAniDelay(float seconds) = 0;
    virtual void PlayShowAnimation(LevelPopupEnum levelPopup) = 0;
    virtual void CloseView() = 0;

    // The view for a popup, made under `parent`; never null.
    static std::unique_ptr<BalloonRiseLevelView> Create(engine::GameObject* parent);
    // Empty puts the stand-in back.
    static void SetMaker(Maker maker);
};

class BalloonRiseLevelViewStandIn final : public BalloonRiseLevelView {
public:
    void InitView(Home::Level::LevelType) override {}
    void ShowView(bool) override {}
    void SetShowAniDelay(float) override {}
    void PlayShowAnimation(LevelPopupEnum) override {}
    void CloseView() override {}
};

}  // namespace Corvane::Activity::BalloonRise

#pragma once
// The spring and the tongs toggles of the play screen: a press flips the option's flag in
// GamePlayerViewHelper and the image takes the bright colour while it is on, the dark one while
// it is off. The flags live for the process; nothing in play reads them yet.
//
// Main thread only.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace Corvane::GamePlayer::View::CorePlay::Prop {

class OptionToggleView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;
    engine::ui::Color darkColor{0.3f, 0.3f, 0.3f, 1};
    engine::ui::Color brightColor{1, 1, 1, 1};
    engine::Ref<engine::ui::Button> button;

    void SetButtonStatus(bool isSelected);
    void Clicked();

protected:
    void Start() override;
    void OnDestroy() override;
    virtual bool& Flag() const = 0;

private:
    engine::Signal<>::Token _clickToken = 0;
};

class SpringView final : public OptionToggleView {
protected:
    bool& Flag() const override;
};

class TongsView final : public OptionToggleView {
protected:
    bool& Flag() const override;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Prop

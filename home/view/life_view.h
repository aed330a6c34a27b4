#pragma once
// The heart of the home top bar: the life count (or the unlimited icon) with the time to the
// next life, and the plus sign that opens the refill-lives popup. It follows both life managers.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/view/life_recover_manager.h"
#include "state/store/attr_value.h"

namespace Corvane::Home::View {

class LifeView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> lifeCountText;
    engine::Ref<engine::ui::Text> lifeCountShadowText;  // optional
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::Image> plusSign;
    engine::Ref<engine::ui::Button> tapArea;
    engine::Ref<engine::GameObject> unlimitedIcon;

    void RefreshUi();
    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowLife();
    void ShowUnlimited();
    void UpdatePlus(bool unlimited);
    void OnUnlimitedEndChanged(const std::string&, const std::string&,
                               const Infrastructure::Durnel::Attr::AttrValue&,
                               const Infrastructure::Durnel::Attr::AttrValue&);
    static void SyncBoth();

    engine::Ref<LifeRecoverMananger> recover_;
    engine::Ref<LifeLimitlessManager> limitless_;
    bool started_ = false;
    engine::Signal<>::Token clickToken_ = 0;
};

}  // namespace Corvane::Home::View

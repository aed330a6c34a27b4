#pragma once
// The retention module: "zur.remain.interface" with its config (whether the two retention steps
// may be offered, and from which level progress; the event modules' plug-ins read it), and the
// module ZurRemain's RemainService, which turns what the player does in the out-of-space, quit
// and time-is-up popups into "retail_popup_*" up events. A game calculation (run before each of
// those popups opens) resets its step. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "engine/component.h"
#include "modules/app/calculate/zur_game_calculate_interface.h"
#include "modules/app/interface_app.h"
#include "modules/app/zur_service.h"
#include "shop/retention/zur_remain_interface_config.h"
#include "ui_binding/views/act_type.h"

namespace ArtCore {
class IArtActObserver;
}

namespace ZurRemainInterface {

using Corvane::Launch::Modules::Zur::IZurRemainInterfaceConfig;

// The package's own config, set on the module asset; the game's component answers instead.
class ZurRemainInterfaceConfig : public engine::Component, public IZurRemainInterfaceConfig {
public:
    bool firstStepSwitch = false;
    bool secondStepSwitch = false;
    std::int32_t progressLimit = 0;

    bool FirstStepSwitch() const override { return firstStepSwitch; }
    bool SecondStepSwitch() const override { return secondStepSwitch; }
    std::int32_t ProgressLimit() const override { return progressLimit; }
};

inline constexpr char ModuleName[] = "zur.remain.interface";
using App = Zur::InterfaceApp<IZurRemainInterfaceConfig, ZurRemainInterfaceConfig, ModuleName>;

}  // namespace ZurRemainInterface

namespace ZurRemain {

class RemainService final : public Zur::ZurAppService<ZurRemainInterface::App>,
                            public ZurGameCalculateInterface::Outlet::IZurGameCalculatePlugin {
public:
    static constexpr const char* EventShow = "retail_popup_show";
    static constexpr const char* EventClick = "retail_popup_click";
    static constexpr const char* EventPay = "retail_popup_pay";
    static constexpr const char* SourceOutOfSpace = "no_more_space";
    static constexpr const char* SourceQuit = "quit";
    static constexpr const char* SourceTimeIsUp = "time_is_up";
    static constexpr std::int32_t ClickTypeContinue = 1;
    static constexpr std::int32_t ClickTypeAd = 2;
    static constexpr std::int32_t ClickTypeClose = 3;
    static constexpr std::int32_t ClickTypeQuit = 4;
    // The pay report's "pay_request": whether the purchase went through.
    static constexpr std::int32_t BuySuccess = 1;
    static constexpr std::int32_t BuyFail = 0;

    RemainService() : ZurAppService(ZurRemainInterface::App::Instance()) {}

    engine::Routine Calculate(Zur::ZurDoneCallback cb, std::shared_ptr<Zur::IZurContext> ctx,
                              ZurGameCalculateInterface::ContextPtr inContext) override;

    std::int32_t Step() const { return step_; }
    // Handles one act: a did-show act sets the step, and while it is above 0 the popups' acts are
    // reported.
    void OnAct(ArtConst::ActType act, const Logic::Object& data);

protected:
    void HandleAwake() override;
    void HandleActiveChanged(bool activeInHierarchy) override;
    void HandleDestroy() override;

private:
    void StartListening();
    static engine::Routine Listen(engine::Ref<RemainService> self,
                                  std::shared_ptr<ArtCore::IArtActObserver> observer);
    void Report(const std::string& name, Logic::Dictionary parameters);

    std::int32_t step_ = 0;
    std::shared_ptr<ArtCore::IArtActObserver> observer_;
};

}  // namespace ZurRemain

namespace ArtRemain {
// The retention components of view assets and of the bootstrap's module objects.
void RegisterRemainComponents();
}  // namespace ArtRemain

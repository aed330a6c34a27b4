#pragma once
// The props carnival's reward popup logic and its two popup-flow entries. The reward popup
// presents the reward granted at activation through the shared reward popup; the entries offer
// it (and the progress popup) on the home screen's popup flow.
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"

namespace ZurActivityZodidAzodadev {

inline constexpr const char* ShowProgressPopupLogicPath =
    "Packages/zur.activity.props.carnival/Assets/Zur/ShowProgressPopupLogic.prefab";
inline constexpr const char* ShowRewardPopupLogicPath =
    "Packages/zur.activity.props.carnival/Assets/Zur/ShowRewardPopupLogic.prefab";

class IShowRewardPopupLogicScript : public virtual Zur::IZurLogicScript<> {};

class ZodidAzodadevShowRewardPopupLogic final : public engine::Behaviour, public IShowRewardPopupLogicScript {
public:
    static constexpr const char* ComponentName = "ZodidAzodadevShowRewardPopupLogic";
    static constexpr std::int32_t TitleId = 152123;
    static constexpr std::int32_t DescriptionId = 152124;
    static constexpr std::int32_t ButtonId = 152113;
    // Makes the component known to view assets.
    static void Register();

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    engine::Routine OnOpen(std::shared_ptr<Zur::IZurLogicContext> ctx);
};

// The condition is run to its end at once, for at most 0.3 s; no answer by then is a no.
class ZodidAzodadevFlowChancePluginBase : public engine::Behaviour,
                                          public ArtTile::Outlet::IArtTileFlowChancePlugin {
public:
    bool CanShow() const override;
    bool NeedInteract() const override { return true; }
    void Show(std::function<void()> complete) override;

protected:
    virtual bool Due() const = 0;  // read once the module data is ready
    virtual const char* RouteName() const = 0;
    virtual const char* ErrorText() const = 0;
    virtual const char* LogicPath() const = 0;
    virtual Logic::Object OpenData() const = 0;

private:
    engine::Routine _CanShow(std::function<void(bool)> answer) const;
    engine::Routine OpenLogicPrefab(std::function<void()> complete);
};

class ZodidAzodadevShowRewardPopupFlowChancePlugin final : public ZodidAzodadevFlowChancePluginBase {
public:
    std::string FlowName() const override { return "ShowPropCarnivalRewardPopup"; }

protected:
    bool Due() const override;
    const char* RouteName() const override { return "ZodidAzodadevRewardFlowChancePlugin.Show"; }
    const char* ErrorText() const override {
        return "ZodidAzodadevShowRewardPopupFlowChancePlugin OpenLogicPrefab error: {0}";
    }
    const char* LogicPath() const override { return ShowRewardPopupLogicPath; }
    Logic::Object OpenData() const override { return nullptr; }
};

// Offered while the run collects and the progress popup has not been shown in this period; its
// popup comes with the event's view package, so no flow row offers it yet.
class ZodidAzodadevShowProgressPopupFlowChancePlugin final : public ZodidAzodadevFlowChancePluginBase {
public:
    std::string FlowName() const override { return "ShowPropCarnivalProgressPopup"; }

protected:
    bool Due() const override;
    const char* RouteName() const override { return "ZodidAzodadevProgressFlowChancePlugin.Show"; }
    const char* ErrorText() const override { return "OpenLogicPrefab error - {0}"; }
    const char* LogicPath() const override { return ShowProgressPopupLogicPath; }
    Logic::Object OpenData() const override { return false; }  // not a tap on the icon
};

}  // namespace ZurActivityZodidAzodadev

#pragma once
// The piggy bank on the home screen: the "Home" module asset's logic script with the popup, the
// Lua flow item "ShowPiggyBankInfo", the entrance icon with its coin count, and the fly-in of
// the coins a won level dropped. Each opener of the popup hands the script the product, whether
// the flow opened it, and a completion that runs exactly once. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/app/open/zur_logic_script.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"

namespace engine::ui {
class Text;
}

namespace ArtCore {
class ArtOpenContext;
}
namespace ArtActivityPiggyBank::Art {
class ArtPiggyBankIconPrefab;
class ArtPiggyBankUIPrefab;
}  // namespace ArtActivityPiggyBank::Art

namespace ZurActivityPiggyBank {

inline constexpr const char* PackageName = "zur.activity.piggy.bank";
inline constexpr const char* HomeAsset = "Home";
inline constexpr const char* SourceIconClick = "home_icon_click";
inline constexpr const char* SourceAutoPopup = "home_auto_popup";
inline constexpr const char* IconAddress =
    "Packages/art.activity.piggy.bank/Assets/Art/ArtPiggyBankIcon.view";

// What both openers hand the "Home" asset's script.
struct HomePopupData {
    std::string ProductId;
    bool AutoPopup = false;
    std::function<void()> Complete;
};

class HomeLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    // The popup view's address (the home config's `View`).
    std::string View;

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    engine::Routine OnOpen(std::shared_ptr<Zur::IZurLogicContext> ctx);
    // Fills the popup's keys from the record and the config.
    static void SetPopupData(ArtActivityPiggyBank::Art::ArtPiggyBankUIPrefab& view,
                             const std::shared_ptr<ArtCore::ArtOpenContext>& ctx);
    // The purchase went through: the view closes, then the bank is reset.
    static void BuySuccess(const RuvelData::DataContextPtr& ctx, engine::Ref<engine::GameObject> view);

private:
    HomePopupData data_;
};

// Opens the "Home" asset; the asset's object goes once its script ended. `complete` runs once,
// also when the asset cannot be opened.
engine::Routine OpenHome(HomePopupData data, bool destroyAfter);

class ArtTileFlowChancePlugin final : public engine::Behaviour,
                                      public ArtTile::Outlet::IArtTileLuaFlowChancePlugin {
public:
    std::string FlowName() const override { return "ShowPiggyBankInfo"; }
    bool NeedInteract() const override { return true; }
    void Show(std::function<void()> onComplete) override;
};

class PiggyBankHomeIconPlugin final : public engine::Behaviour,
                                      public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    static constexpr const char* IconTitle = "PiggyBank";

    std::int32_t ActivityId() const override;
    std::string Title() const override { return IconTitle; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    bool ActivityEnabled() const override;
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override;
    void UpdateGameObject(engine::GameObject* viewGameObject) override;
    std::function<void()> ActiveChangeHandler() const override { return activeChange_; }
    void SetActiveChangeHandler(std::function<void()> handler) override {
        activeChange_ = std::move(handler);
    }

    ArtActivityPiggyBank::Art::ArtPiggyBankIconPrefab* IconView() const;
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine Create(engine::Ref<PiggyBankHomeIconPlugin> self,
                                  std::function<void(engine::GameObject*)> onResult,
                                  engine::Ref<engine::GameObject> parent);
    static engine::Routine IconClick();

    engine::Ref<engine::GameObject> icon_;
    std::function<void()> activeChange_;
    std::vector<Zur::Unsubscribe> subscriptions_;
};

class PiggyBankHomeIconCollectPlugin final : public engine::Behaviour,
                                             public ArtTile::Outlet::IArtTileHomeActivityCollectPlugin {
public:
    static constexpr float CollectInterval = 0.15f;
    static constexpr std::int32_t CollectCurrencyId = 400011;
    static constexpr float FlightSeconds = 0.6f;

    std::int32_t ActivityId() const override;
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    float Interval() const override { return CollectInterval; }
    engine::Routine Load(std::function<void()> finishCb) override;
    engine::Routine Play(float delay, std::function<void()> finishCb) override;
    std::int32_t GetCollectNumber() override;

    // The fly-in's label while it flies.
    engine::ui::Text* FlyLabel() const;

private:
    engine::Ref<engine::GameObject> fly_;
};

// The module's components and views for its assets. Once.
void RegisterPiggyBankComponents();

}  // namespace ZurActivityPiggyBank

#pragma once
// The "+" beside a coin counter: opens the shop, the shop tab when the carrying screen is the home
// screen ("home_coin") and it has one, else the popup. Shown only while "iap_shop_switch" is on.
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Corvane::IAP::View {

class IAPCoinView : public engine::Behaviour {
public:
    static constexpr const char* HomeCoinSource = "home_coin";

    engine::Ref<engine::GameObject> buttonGo;
    engine::Ref<engine::ui::Button> button;
    std::string iapSource;
    std::string startPage;
    bool initiativeEntryShop = false;

    void SetIapSource(std::string source) { iapSource = std::move(source); }
    void SetStartPageForCoinBtn(std::string page) { startPage = std::move(page); }
    void JumpToIAPShop();

protected:
    void Start() override;

private:
    bool _wired = false;
};

}  // namespace Corvane::IAP::View

#pragma once
// The help offered when the player retries a level: one extra tray slot for this try, for a
// rewarded ad or for coins. The handler picks the first offer that applies to the configured
// offer type ("retry_extra_space_type"), runs it and reports its outcome; the play view grants
// the slot and uses it at once.
//
//   handler.TryShowLetHelp([](std::exception_ptr error, const std::string& reward, const std::string& source)
//   {});
//
// Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::GamePlayer::LetHelp {

struct LetHelpConst {
    static constexpr const char* LetHelpAd = "ad";
    static constexpr const char* LetHelpAdSource = "reward_retry_extra_space";
    static constexpr const char* LetHelpCoin = "coin";
    static constexpr const char* LetHelpCoinSource = "coin_retry_extra_space";
    static constexpr const char* LetHelpClose = "close";
};

// (error, reward text, source): no error, what to grant and how it was paid; or an error and
// both texts empty.
using LetHelpClose =
    std::function<void(std::exception_ptr error, const std::string& rewardStr, const std::string& source)>;

class ILetHelpShow {
public:
    virtual ~ILetHelpShow() = default;
    virtual std::string Name() const = 0;
    virtual bool CanShow(const std::string& retryExtraSpaceType) = 0;
    virtual void Show(LetHelpClose onClose) = 0;
    // The configured offer type found no offer that applies.
    virtual void NotShowWhenShould() = 0;
};

class AdLetHelp final : public ILetHelpShow {
public:
    static constexpr const char* Reward = "508_1";

    std::string Name() const override { return LetHelpConst::LetHelpAd; }
    bool CanShow(const std::string& retryExtraSpaceType) override;
    void Show(LetHelpClose onClose) override;
    void NotShowWhenShould() override;
};

class CoinLetHelp final : public ILetHelpShow {
public:
    static constexpr const char* ProductId = "coreplay_retry_buy_extra_space";
    static constexpr const char* StartLevelKey = "coin_retry_extra_space_start_level";
    static constexpr std::int32_t DefaultStartLevel = 20;
    static constexpr std::int32_t BuyTextId = 104009;
    static constexpr const char* BuyText = "Buy <size=6><sprite index=5></size> <size=6.5>{0}</size>";

    std::string Name() const override { return LetHelpConst::LetHelpCoin; }
    bool CanShow(const std::string& retryExtraSpaceType) override;
    void Show(LetHelpClose onClose) override;
    void NotShowWhenShould() override {}

    // Opens the shop on its coin page; `closeAction` runs when it closes.
    static void JumpIAPShop(std::function<void()> closeAction);
};

class LetHelpPopupHandler {
public:
    static constexpr const char* TypeKey = "retry_extra_space_type";

    LetHelpPopupHandler();

    // The extra slot is possible on this try and an offer applies to the configured type.
    bool CanShowLetHelp();
    void TryShowLetHelp(LetHelpClose onClose);

    static void ReportClick(const std::string& type, const std::string& clickType);
    static void ReportPay(const std::string& type, bool success);
    // The tray has no extra slot yet, the level is being retried, the extra-slot booster is on
    // and unlocked, and no unlimited extra slot is running.
    static bool IsExtraSpaceEnableWhenTryAgain();

private:
    ILetHelpShow* FirstApplicable(const std::string& type);

    std::vector<std::unique_ptr<ILetHelpShow>> _letHelpShows;
};

}  // namespace Corvane::GamePlayer::LetHelp

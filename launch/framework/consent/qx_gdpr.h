#pragma once
// Privacy consent: whether the player lives where European-style data-protection rules apply,
// whether they accepted the privacy terms, and the one-button dialog that asks for it.
//
// The region is decided anew at every launch (Init) from the country of the device settings,
// else of the SIM card. Both values live in the engine's own preference store
// ("GdprUserState", "GrantedState"), written at once on every change; an acceptance lasts
// across launches. Players outside the listed regions count as having accepted; one whose country
// neither the settings nor the SIM card tell is asked.
//
//   QxGdpr::Init();
//   QxGdpr::ShowGPDRAlert(ServicePolicyConfig::PrivacyPolicy(), ServicePolicyConfig::TermsOfService(),
//                         [](bool accepted) { ... });
//
// Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/delegate.h"

namespace Basic::Consent {

enum class GdprState { Accepted = 0, Declined = 1, ToBeConfirmed = 2, Unknown = 3 };

// Told (old state, new state) when an answer or the region changes the state.
using GdprStateListener = core::Delegate<void(GdprState, GdprState)>;
using OnAccept = std::function<void(bool)>;

class QxGdpr {
public:
    // The European Economic Area, the United Kingdom and Brazil.
    static constexpr std::array<std::string_view, 32> EU_COUNTRIES{
        "AT", "BE", "BG", "CY", "CZ", "DK", "EE", "FI", "DE", "HR", "FR", "GR", "HU", "IE", "IS", "IT",
        "LI", "LV", "LT", "LU", "MT", "NL", "NO", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "BR"};

    static constexpr const char* GdprUserStateKey = "GdprUserState";
    static constexpr const char* GrantedStateKey = "GrantedState";

    static constexpr const char* AlertTitle = "Privacy Policy Updates";
    static constexpr const char* AlertButton = "CONTINUE";
    // {0}: the privacy-policy address, {1}: the terms-of-service address.
    static constexpr const char* AlertMessage =
        "We\u2019ve embraced a few changes in our Privacy Policy to make it even easier to understand what "
        "data we collect, how it\u2019s processed and the controls you have. You can find more details about "
        "our updates for new European data protection laws (GDPR) by reading our <a href=\"{0}\">Privacy "
        "Policy </a>and <a href=\"{1}\">Terms of Service</a>. By continuing, you are confirming that you are "
        "over the age of 16 or under guidance of the holder of your parental responsibility and agree to our "
        "revisions.  ";

    // Loads both stored values, decides and stores the region, then computes the state.
    static void Init();

    static bool IsGDPRUser();
    static bool IsGranted();
    // The stored answer as it stands: 0 not answered, 1 accepted, anything else declined.
    static std::int32_t getGdprStatusCode();
    static GdprState CurrentState();
    // From the stored values alone, so also before Init: true only where a past launch found
    // the player outside the listed regions or the player has accepted.
    static bool StoredStateAllowsIds();

    // Calls onAccept(true) at once for a player who has accepted (or needs not); otherwise
    // shows the dialog, whose one button records the acceptance and then calls onAccept(true).
    // The dialog has no other way out, so onAccept(false) never comes.
    static void ShowGPDRAlert(const std::string& urlPolicy, const std::string& urlService, OnAccept onAccept);
    // The same dialog with the configured addresses; its button records nothing.
    static void DebugShowAlter();

    // Listeners run in the order added; one that throws is reported and the others still run.
    static void AddListener(const GdprStateListener& listener);
    static void RemoveListener(const GdprStateListener& listener);

    static void setGranted(std::int32_t value);

    // The dialog's message with the two addresses filled in.
    static std::string AlertText(std::string_view urlPolicy, std::string_view urlService);

    // Tests only: back to the state of a fresh process (nothing loaded, no listeners).
    static void ResetForTests();

    QxGdpr() = delete;

private:
    static void setGdprUser(std::int32_t value);
};

}  // namespace Basic::Consent

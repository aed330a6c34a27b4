/*
 * Decides whether the player must accept the privacy terms and records the answer. One
 * process-wide State holds the region, the answer and the state derived from them; both setters go
 * through Record, which saves the value, recomputes the state and tells the listeners of a change.
 * Init loads the stored values and has to run before the state means anything, while
 * StoredStateAllowsIds reads the store directly. The dialog feeds its answer back through
 * setGranted.
 */
#include "launch/framework/consent/qx_gdpr.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/log.h"
#include "engine/platform/dialogs.h"
#include "engine/platform/preferences.h"
#include "launch/framework/infrastructure/service_policy_config.h"

namespace Basic::Consent {
namespace {

struct State {
    std::int32_t isGdprUser = 0;  // 0 not decided, 1 in a listed region, -1 not
    std::int32_t isGranted = 0;   // 0 not answered, 1 accepted, other declined
    // Derived from the two numbers above by ComputeState; after a direct write to either it stays
    // stale until that runs.
    GdprState curState = GdprState::Unknown;
    std::vector<GdprStateListener> listeners;
};

State& S() {
    static State state;
    return state;
}

const char* Name(GdprState state) {
    switch (state) {
        case GdprState::Accepted:
            return "Accepted";
        case GdprState::Declined:
            return "Declined";
        case GdprState::ToBeConfirmed:
            return "ToBeConfirmed";
        case GdprState::Unknown:
            return "Unknown";
    }
    return "?";
}

void Trace(const std::string& line) {
    engine::Debug::Log("QxGdpr: " + line);
}

// The region is weighed before the answer, so a declined answer counts only in a listed region:
// (-1, 2) gives Accepted, (1, 2) gives Declined and (0, 1) still gives Unknown.
GdprState Compute(std::int32_t isGdprUser, std::int32_t isGranted) {
    if (isGdprUser == 0) return GdprState::Unknown;
    if (isGdprUser != 1) return GdprState::Accepted;
    if (isGranted == 0) return GdprState::ToBeConfirmed;
    if (isGranted == 1) return GdprState::Accepted;
    return GdprState::Declined;
}

GdprState ComputeState() {
    State& s = S();
    s.curState = Compute(s.isGdprUser, s.isGranted);
    return s.curState;
}

// Folds only ASCII letters, so the result does not depend on the locale; "de" matches "DE", and an
// empty code matches nothing.
bool Listed(std::string code) {
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return std::find(QxGdpr::EU_COUNTRIES.begin(), QxGdpr::EU_COUNTRIES.end(), code) !=
           QxGdpr::EU_COUNTRIES.end();
}

bool Known(const std::string& code) {
    return code.size() == 2 && code != QxFramework::QxFAppInfo::UNKNOWN;
}

// The common steps of recording the region and the answer.
void Record(std::int32_t& field, const char* key, std::int32_t value) {
    // Zero is also what a missing key reads as, so a zero is written out even when the field
    // already holds it.
    if (field != 0 && field == value) return;
    field = value;
    auto& store = engine::Preferences::EngineStore();
    store.SetInt(key, value);
    store.Save();
    // Read before ComputeState overwrites it, because listeners are given the old state and are
    // called only if it differs from the new one.
    GdprState before = S().curState;
    GdprState after = ComputeState();
    Trace(std::string(key) + " = " + std::to_string(value) + ", state " + Name(before) + " -> " +
          Name(after));
    if (before == after) return;
    // A copy: a listener may add or remove listeners.
    auto listeners = S().listeners;
    for (auto& listener : listeners) {
        try {
            listener(before, after);
        } catch (...) {
            // The dialog's button records the answer through here, and its caller still has to
            // hear of the acceptance.
            Basic::Log::LogManager::LogFatal("QxGdpr state listener failed", std::current_exception(),
                                             "Launch", "P1");
        }
    }
}

void ShowDialog(const std::string& urlPolicy, const std::string& urlService,
                engine::DialogCallback onChosen) {
    engine::Dialogs::Show(
        {QxGdpr::AlertTitle, QxGdpr::AlertText(urlPolicy, urlService), {QxGdpr::AlertButton}, 0},
        std::move(onChosen));
}

}  // namespace

bool QxGdpr::StoredStateAllowsIds() {
    auto& store = engine::Preferences::EngineStore();
    // Missing keys read as 0, which Compute turns into Unknown, so a first launch gives false.
    return Compute(store.GetInt(GdprUserStateKey, 0), store.GetInt(GrantedStateKey, 0)) ==
           GdprState::Accepted;
}

void QxGdpr::Init() {
    State& s = S();
    auto& store = engine::Preferences::EngineStore();
    s.isGdprUser = store.GetInt(GdprUserStateKey, 0);
    s.isGranted = store.GetInt(GrantedStateKey, 0);
    Trace("loaded " + std::string(GdprUserStateKey) + " = " + std::to_string(s.isGdprUser) + ", " +
          GrantedStateKey + " = " + std::to_string(s.isGranted));

    std::string settings = QxFramework::QxFAppInfo::GetCountryCodeFromSettings();
    std::int32_t region;
    if (Listed(settings)) {
        region = 1;
        Trace("settings country \"" + settings + "\" is listed");
    } else {
        // The SIM is asked only when the settings country is not listed, and either one is enough:
        // settings "US" with SIM "FR" gives 1.
        std::string sim = QxFramework::QxFAppInfo::GetCountryCodeFromSim();
        region = Listed(sim) ? 1 : -1;
        Trace("settings country \"" + settings + "\" is not listed, SIM country \"" + sim + "\"" +
              (region == 1 ? " is" : " is not"));
        // Where neither country is known the player may well live under those rules: asked.
        if (region != 1 && !Known(settings) && !Known(sim)) {
            region = 1;
            Trace("no country known: asked as in a listed region");
        }
    }
    setGdprUser(region);
    // setGdprUser returns early when the stored region equals the new one, so without this call
    // the loaded values would leave the state uncomputed. Listeners are not told on that path.
    GdprState state = ComputeState();
    Trace(std::string("state ") + Name(state));
}

bool QxGdpr::IsGDPRUser() {
    return S().isGdprUser == 1;
}

bool QxGdpr::IsGranted() {
    // Also true outside the listed regions, where getGdprStatusCode may still give 0.
    return S().curState == GdprState::Accepted;
}

std::int32_t QxGdpr::getGdprStatusCode() {
    return S().isGranted;
}

GdprState QxGdpr::CurrentState() {
    return S().curState;
}

void QxGdpr::ShowGPDRAlert(const std::string& urlPolicy, const std::string& urlService, OnAccept onAccept) {
    if (IsGranted()) {
        Trace("already accepted, no dialog");
        if (onAccept) onAccept(true);
        return;
    }
    Trace(std::string("state ") + Name(S().curState) + ", showing the dialog");
    ShowDialog(urlPolicy, urlService, [onAccept = std::move(onAccept)](int) {
        // Recorded first, so the answer is saved and any listeners have run before onAccept
        // continues the caller.
        setGranted(1);
        if (onAccept) onAccept(true);
    });
}

void QxGdpr::DebugShowAlter() {
    ShowDialog(Infrastructure::ServicePolicyConfig::PrivacyPolicy(),
               Infrastructure::ServicePolicyConfig::TermsOfService(), [](int) {});
}

void QxGdpr::AddListener(const GdprStateListener& listener) {
    // Duplicates are kept: a listener added twice is called twice and has to be removed twice.
    S().listeners.push_back(listener);
}

void QxGdpr::RemoveListener(const GdprStateListener& listener) {
    auto& listeners = S().listeners;
    if (auto it = std::find(listeners.begin(), listeners.end(), listener); it != listeners.end())
        listeners.erase(it);
}

void QxGdpr::setGranted(std::int32_t value) {
    Record(S().isGranted, GrantedStateKey, value);
}

void QxGdpr::setGdprUser(std::int32_t value) {
    Record(S().isGdprUser, GdprUserStateKey, value);
}

std::string QxGdpr::AlertText(std::string_view urlPolicy, std::string_view urlService) {
    // One pass, so that an address that itself holds "{1}" stays as it is.
    std::string_view message = AlertMessage;
    std::string text;
    for (std::size_t i = 0; i < message.size(); ++i) {
        std::string_view rest = message.substr(i);
        if (rest.starts_with("{0}") || rest.starts_with("{1}")) {
            text += rest[1] == '0' ? urlPolicy : urlService;
            // Together with the loop's own step this passes the three characters of the
            // placeholder.
            i += 2;
        } else {
            text += message[i];
        }
    }
    return text;
}

void QxGdpr::ResetForTests() {
    // Clears memory only; the values in the preference store remain and the next Init loads them.
    S() = State{};
}

}  // namespace Basic::Consent

/*
 * Keeps typed values under string keys, with static facade calls forwarded to one backend object
 * chosen at run time. The desktop backend reads and writes a named store, while the editor backend
 * works directly on the engine's own store. The facade creates the desktop backend on the first
 * call, unless another was installed before, and the same object then serves the calls that
 * follow. Migration is the one path that touches both stores: it reads from the engine's store and
 * writes to the named one.
 */
#include "core/platform/qx_preferences.h"

#include <exception>
#include <mutex>

#include "core/log/log_manager.h"
#include "engine/platform/preferences.h"

namespace QxFramework {

// --- the "qx_default_prefs" file -------------------------------------------------------------

// Looked up on every call, so that the store follows the data folder (tests change it).
engine::Preferences& QxDesktopPreferences::Store() {
    return engine::Preferences::Named(PREF_NAMES);
}

void QxDesktopPreferences::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
std::string QxDesktopPreferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void QxDesktopPreferences::SetInt(const std::string& key, std::int32_t value) {
    Store().SetInt(key, value);
}
std::int32_t QxDesktopPreferences::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void QxDesktopPreferences::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
float QxDesktopPreferences::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
bool QxDesktopPreferences::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void QxDesktopPreferences::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void QxDesktopPreferences::DeleteAll() {
    Store().DeleteAll();
}

// Reads each listed key from the engine's store with the getter of its list and stages it in a
// single edit. If a key in savedIntList actually holds a string, GetInt throws, control jumps to
// the catch before Commit, and the strings staged by the first pass are not committed either.
void QxDesktopPreferences::MigratePrefsData(const std::vector<std::string>& savedStringList,
                                            const std::vector<std::string>& savedIntList,
                                            const std::vector<std::string>& savedFloatList) {
    try {
        engine::Preferences& from = engine::Preferences::EngineStore();
        auto edit = Store().Edit();
        // HasKey comes first so that a key absent from the source is skipped. Without it the
        // fallback "" would be staged and could replace a value this store already has.
        for (auto& key : savedStringList)
            if (from.HasKey(key)) edit.PutString(key, from.GetString(key, ""));
        for (auto& key : savedIntList)
            if (from.HasKey(key)) edit.PutInt(key, from.GetInt(key, 0));
        for (auto& key : savedFloatList)
            if (from.HasKey(key)) edit.PutFloat(key, from.GetFloat(key, 0.0f));
        // Reached only after all three passes have finished without an exception, which is what
        // makes the copy all or nothing.
        edit.Commit();
    } catch (...) {
        // The exception ends here, so the caller gets no sign of the failure except the log entry.
        Basic::Log::LogManager::LogFatal("MigratePrefsData failed, nothing was copied",
                                         std::current_exception(), "Utils", "P2");
    }
}

void QxDesktopPreferences::Save() {
    Store().Save();
}

// --- the engine's own store ------------------------------------------------------------------

namespace {
engine::Preferences& EngineStore() {
    return engine::Preferences::EngineStore();
}
}  // namespace

// This class shares its store with the source side of QxDesktopPreferences::MigratePrefsData, so
// values set here under a listed key are what a later migration copies.
void QxEditorPreferences::SetString(const std::string& key, const std::string& value) {
    EngineStore().SetString(key, value);
}
std::string QxEditorPreferences::GetString(const std::string& key, const std::string& defaultValue) {
    return EngineStore().GetString(key, defaultValue);
}
void QxEditorPreferences::SetInt(const std::string& key, std::int32_t value) {
    EngineStore().SetInt(key, value);
}
std::int32_t QxEditorPreferences::GetInt(const std::string& key, std::int32_t defaultValue) {
    return EngineStore().GetInt(key, defaultValue);
}
void QxEditorPreferences::SetFloat(const std::string& key, float value) {
    EngineStore().SetFloat(key, value);
}
float QxEditorPreferences::GetFloat(const std::string& key, float defaultValue) {
    return EngineStore().GetFloat(key, defaultValue);
}
bool QxEditorPreferences::HasKey(const std::string& key) {
    return EngineStore().HasKey(key);
}
void QxEditorPreferences::DeleteKey(const std::string& key) {
    EngineStore().DeleteKey(key);
}
void QxEditorPreferences::DeleteAll() {
    EngineStore().DeleteAll();
}
void QxEditorPreferences::MigratePrefsData(const std::vector<std::string>&, const std::vector<std::string>&,
                                           const std::vector<std::string>&) {}

// --- the facade ------------------------------------------------------------------------------

namespace {
// The mutex guards the pointer only, not the work done by the backend behind it.
struct Facade {
    std::mutex mutex;
    std::unique_ptr<QxPreferencesPlatformApi> prefs;
};
// A function-local static is built on the first call, and the language makes that safe between
// threads, so the facade also works during the initialization of other static objects.
Facade& Shared() {
    static Facade f;
    return f;
}
}  // namespace

// The lock makes two threads racing on first use agree on one backend. It is released on return,
// so the store call itself runs unlocked and relies on the backend's own thread safety.
QxPreferencesPlatformApi& QxPreferences::Prefs() {
    auto& f = Shared();
    std::lock_guard lock(f.mutex);
    if (!f.prefs) f.prefs = std::make_unique<QxDesktopPreferences>();
    return *f.prefs;
}

// Assigning destroys the previous backend, and references handed out by Prefs point into it. Swap
// only while no other thread is inside a facade call.
void QxPreferences::SetPlatformApiForTests(std::unique_ptr<QxPreferencesPlatformApi> api) {
    auto& f = Shared();
    std::lock_guard lock(f.mutex);
    f.prefs = std::move(api);
}

void QxPreferences::SetString(const std::string& key, const std::string& value) {
    Prefs().SetString(key, value);
}
std::string QxPreferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Prefs().GetString(key, defaultValue);
}
void QxPreferences::SetInt(const std::string& key, std::int32_t value) {
    Prefs().SetInt(key, value);
}
std::int32_t QxPreferences::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Prefs().GetInt(key, defaultValue);
}
void QxPreferences::SetFloat(const std::string& key, float value) {
    Prefs().SetFloat(key, value);
}
float QxPreferences::GetFloat(const std::string& key, float defaultValue) {
    return Prefs().GetFloat(key, defaultValue);
}
bool QxPreferences::HasKey(const std::string& key) {
    return Prefs().HasKey(key);
}
void QxPreferences::DeleteKey(const std::string& key) {
    Prefs().DeleteKey(key);
}
// With the desktop backend this empties the named store alone. The engine's store keeps its
// values, so a later migration can bring listed keys back.
void QxPreferences::DeleteAll() {
    Prefs().DeleteAll();
}
void QxPreferences::MigratePrefsData(const std::vector<std::string>& savedStringList,
                                     const std::vector<std::string>& savedIntList,
                                     const std::vector<std::string>& savedFloatList) {
    Prefs().MigratePrefsData(savedStringList, savedIntList, savedFloatList);
}
void QxPreferences::Save() {
    Prefs().Save();
}

}  // namespace QxFramework

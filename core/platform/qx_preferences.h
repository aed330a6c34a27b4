#pragma once
// The one facade through which the game keeps small per-device values by string key.
//
//   QxFramework::QxPreferences::SetInt("SessionKeyColdLaunchCount", 3);
//   QxFramework::QxPreferences::GetString("UserInfoKEYUUID", "");
//
// Behind it sits one QxPreferencesPlatformApi, made on first use: the desktop store, the file
// "qx_default_prefs" in the data folder. A write is seen by reads at once and reaches the disk on
// the engine's preference writer (Save waits for it). Reading a key as another type than it was
// stored with throws engine::PreferenceTypeError. Any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Preferences;
}

namespace QxFramework {

class QxPreferencesPlatformApi {
public:
    virtual ~QxPreferencesPlatformApi() = default;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Copies the listed keys that the engine's own store holds into this store.
    virtual void MigratePrefsData(const std::vector<std::string>& savedStringList,
                                  const std::vector<std::string>& savedIntList,
                                  const std::vector<std::string>& savedFloatList) = 0;
    // Waits until the changes made so far are on the disk; stores that write at once do nothing.
    virtual void Save() {}
};

// The store "qx_default_prefs": one file in the current data folder.
class QxDesktopPreferences : public QxPreferencesPlatformApi {
public:
    static constexpr const char* PREF_NAMES = "qx_default_prefs";

    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // One write at the end; a failure in any pass (a listed key holding another type) is
    // logged and nothing is copied. Keys stay in the engine's store.
    void MigratePrefsData(const std::vector<std::string>& savedStringList,
                          const std::vector<std::string>& savedIntList,
                          const std::vector<std::string>& savedFloatList) override;
    void Save() override;

private:
    static engine::Preferences& Store();
};

// The engine's own store; MigratePrefsData does nothing (it would copy onto itself).
class QxEditorPreferences : public QxPreferencesPlatformApi {
public:
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void MigratePrefsData(const std::vector<std::string>& savedStringList,
                          const std::vector<std::string>& savedIntList,
                          const std::vector<std::string>& savedFloatList) override;
};

class QxPreferences {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void MigratePrefsData(const std::vector<std::string>& savedStringList,
                                 const std::vector<std::string>& savedIntList,
                                 const std::vector<std::string>& savedFloatList);
    // Waits until every value set so far is on the disk: for facts a process killed right
    // afterwards must still have. The writing is another thread's; the caller only waits.
    static void Save();

    // Tests only: the store to use from now on (null: a new default store on next use).
    static void SetPlatformApiForTests(std::unique_ptr<QxPreferencesPlatformApi> api);

private:
    static QxPreferencesPlatformApi& Prefs();
};

}  // namespace QxFramework

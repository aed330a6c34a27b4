#pragma once
// Preference copies of four player values, read where the player state may not be loaded yet
// (the AB-test audience at start-up). Refreshed at start and at every change of their key paths.
//
//   PersistInfoSaveManager::Instance().Init();                       // at start, store started
//   int level = PersistInfoReadHelper::GetInt(PersistInfo::UserLevelIndexInt);
//
// Main thread only.
#include <cstdint>
#include <string>

#include "core/pattern/singleton.h"
#include "state/store/attr_value.h"

namespace Corvane::KeyLog {

struct PersistInfo {
    std::string Name;
    std::string SaveKey() const { return "PersistInfo_" + Name; }

    static const PersistInfo UserLevelIndexInt;
    static const PersistInfo UserGroupTagString;
    static const PersistInfo UserIapCountInt;
    static const PersistInfo UserIapLtvFloat;
};

class PersistInfoSaveManager : public QxLib::Basic::Pattern::Singleton<PersistInfoSaveManager> {
public:
    ~PersistInfoSaveManager() override;
    void Init();

private:
    void SaveIap();
    void SaveLevel();
    void OnIapChange(const std::string&, const std::string&, const Infrastructure::Durnel::Attr::AttrValue&,
                     const Infrastructure::Durnel::Attr::AttrValue&);
    void OnLevelChange(const std::string&, const std::string&, const Infrastructure::Durnel::Attr::AttrValue&,
                       const Infrastructure::Durnel::Attr::AttrValue&);

    bool observing_ = false;
};

class PersistInfoReadHelper {
public:
    PersistInfoReadHelper() = delete;
    static std::string GetString(const PersistInfo& info);
    static std::int32_t GetInt(const PersistInfo& info);
    static float GetFloat(const PersistInfo& info);
};

// The name of the player's user group ("u0_0", ...).
std::string UserGroupName();

}  // namespace Corvane::KeyLog

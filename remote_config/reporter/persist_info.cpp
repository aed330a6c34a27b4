/*
 * Keeps copies of a few player values in the preferences, where they can be read without the
 * player state. PersistInfoSaveManager::Init writes the copies once and then observes four store
 * paths; a change on either purchase path rewrites both purchase values, and a change of level or
 * group rewrites those two. PersistInfoReadHelper reads them back through the same PersistInfo
 * keys.
 */
#include "remote_config/reporter/persist_info.h"

#include "core/logic/convert.h"
#include "core/platform/qx_preferences.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::KeyLog {
namespace {

using QxFramework::QxPreferences;
using ServerData::Durnel;

constexpr const char* kIapCountPath = "iap.products_count";
constexpr const char* kIapLtvPath = "iap.iap_ltv";
constexpr const char* kLevelPath = "level.current_level";
constexpr const char* kGroupPath = "usergroup.tag";

}  // namespace

// The saver and the readers both take the preference key from these objects, so a write and a
// later read meet at the same entry.
const PersistInfo PersistInfo::UserLevelIndexInt{"UserLevelIndexInt"};
const PersistInfo PersistInfo::UserGroupTagString{"UserGroupTagString"};
const PersistInfo PersistInfo::UserIapCountInt{"UserIapCountInt"};
const PersistInfo PersistInfo::UserIapLtvFloat{"UserIapLtvFloat"};

// The enum's text form, or "u0_0" when the conversion yields none. The event field and the saved
// copy both use it, so they name a group alike.
std::string UserGroupName() {
    return RuvelConvert::Convert::StringValue(Logic::Object::Make<ServerData::Actions::UserGroupEnum>(
                                                  ServerData::Requests::Request::GetUserGroupEnum()))
        .value_or("u0_0");
}

// The observers were registered with a raw `this`, so they must be gone before the object is. Each
// path and handler pair has to match one added in Init.
PersistInfoSaveManager::~PersistInfoSaveManager() {
    if (!observing_) return;
    Durnel::RemoveObserver(kIapCountPath, {this, &PersistInfoSaveManager::OnIapChange});
    Durnel::RemoveObserver(kIapLtvPath, {this, &PersistInfoSaveManager::OnIapChange});
    Durnel::RemoveObserver(kLevelPath, {this, &PersistInfoSaveManager::OnLevelChange});
    Durnel::RemoveObserver(kGroupPath, {this, &PersistInfoSaveManager::OnLevelChange});
}

// The first save covers values that changed before anyone observed them. A repeated call saves
// again but stops at observing_, so no observer is added twice.
void PersistInfoSaveManager::Init() {
    SaveIap();
    SaveLevel();
    if (observing_) return;
    observing_ = true;
    Durnel::AddObserver(kIapCountPath, {this, &PersistInfoSaveManager::OnIapChange});
    Durnel::AddObserver(kIapLtvPath, {this, &PersistInfoSaveManager::OnIapChange});
    Durnel::AddObserver(kLevelPath, {this, &PersistInfoSaveManager::OnLevelChange});
    Durnel::AddObserver(kGroupPath, {this, &PersistInfoSaveManager::OnLevelChange});
}

void PersistInfoSaveManager::SaveIap() {
    const auto* root = Durnel::RootAttr();
    // Without a player state the earlier copies stay as they are instead of being overwritten with
    // zeros.
    if (!root) return;
    QxPreferences::SetInt(PersistInfo::UserIapCountInt.SaveKey(),
                          static_cast<std::int32_t>(ServerData::Requests::Request::GetHistoryUserIapCount()));
    // The lifetime purchase value as the player state keeps it.
    QxPreferences::SetFloat(PersistInfo::UserIapLtvFloat.SaveKey(), root->iap().iap_ltv());
}

void PersistInfoSaveManager::SaveLevel() {
    const auto* root = Durnel::RootAttr();
    if (!root) return;
    QxPreferences::SetInt(PersistInfo::UserLevelIndexInt.SaveKey(), root->level().current_level());
    QxPreferences::SetString(PersistInfo::UserGroupTagString.SaveKey(), UserGroupName());
}

// The handler ignores the reported values and reads the store again, which lets one handler serve
// both purchase paths.
void PersistInfoSaveManager::OnIapChange(const std::string&, const std::string&,
                                         const Infrastructure::Durnel::Attr::AttrValue&,
                                         const Infrastructure::Durnel::Attr::AttrValue&) {
    SaveIap();
}

void PersistInfoSaveManager::OnLevelChange(const std::string&, const std::string&,
                                           const Infrastructure::Durnel::Attr::AttrValue&,
                                           const Infrastructure::Durnel::Attr::AttrValue&) {
    SaveLevel();
}

std::string PersistInfoReadHelper::GetString(const PersistInfo& info) {
    return QxPreferences::GetString(info.SaveKey(), "");
}

// A missing entry reads as 0, which a caller cannot tell from a saved 0.
std::int32_t PersistInfoReadHelper::GetInt(const PersistInfo& info) {
    return QxPreferences::GetInt(info.SaveKey(), 0);
}

float PersistInfoReadHelper::GetFloat(const PersistInfo& info) {
    return QxPreferences::GetFloat(info.SaveKey(), 0.0f);
}

}  // namespace Corvane::KeyLog

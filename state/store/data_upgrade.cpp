/*
 * Brings saved player data up to the data version of the running build, one numbered step at a
 * time. DoUpgrade compares a module's stored version with the one it wants, UpgradeModule walks
 * the numbers in between, and RunStep runs the matching step inside a change-tracking scope so
 * that a failure can be undone. The version is kept in both the attribute tree and the
 * preferences, and the tree must reach the disk before the preferences are raised. The store has
 * to be loaded first, since the steps work on its live tree.
 */
#include "state/store/data_upgrade.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "state/store/asset_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/durnel_loop_thread.h"
#include "state/store/user_asset.h"

namespace Corvane::ServerData {

namespace {

using Actions::AssetEnum;
using Basic::Log::LogManager;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;

std::string VersionKey(const IUpgradableModule& module) {
    return module.ModuleName() + UpgraderMgr::KVersionSuffix;
}

// The preference; a value of another kind reads as absent.
std::int32_t PreferenceVersion(const std::string& key) {
    try {
        return QxFramework::QxPreferences::GetInt(key, 0);
    } catch (const std::exception&) {
        return 0;
    }
}

// The version recorded in the tree, which reaches the file together with the migrated state.
std::int32_t TreeVersion(const std::string& key) {
    const Attributes::RootAttr* root = Durnel::RootAttr();
    if (!root) return 0;
    const auto& ints = root->kvpairs().ints();
    auto found = ints.find(key);
    return found == ints.end() ? 0 : found->second;
}

void RecordTreeVersion(const std::string& key, std::int32_t version) {
    if (Attributes::RootAttr* root = Durnel::RootAttr())
        (*root->mutable_kvpairs()->mutable_ints())[key] = version;
}

Attributes::RootAttr& Root() {
    Attributes::RootAttr* root = Durnel::RootAttr();
    if (!root) throw std::logic_error("data upgrade before the attribute store started");
    return *root;
}

// Old saves may hold negative counts, which the facade refuses: they carry over as none.
void SetCount(AssetEnum id, std::int32_t count) {
    UserAsset::SetAssetByCount(id, std::max(count, 0), "DoUpgrade");
}

}  // namespace

// --- the manager ---

void UpgraderMgr::AddUpgradeModule(std::unique_ptr<IUpgradableModule> module) {
    if (module) _modules.push_back(std::move(module));
}

std::int32_t UpgraderMgr::GetModuleCurrentVersionX(const IUpgradableModule& module) const {
    const std::string key = VersionKey(module);
    // If the process dies after the tree was saved but before the preferences were, the preference
    // may say 0 and the tree 2; the result 2 keeps steps 1 and 2 from running again on migrated
    // data.
    return std::max(PreferenceVersion(key), TreeVersion(key));
}

void UpgraderMgr::DoUpgrade() {
    // No step may run on such data: step 1, for instance, would overwrite the asset counts with
    // the old booster fields.
    if (QxFramework::QxFAppInfo::GetFirstLoginAppVersion() == QxFramework::QxFAppInfo::GetAppVersion()) {
        // The data was made by this version.
        for (const auto& module : _modules)
            QxFramework::QxPreferences::SetInt(VersionKey(*module), module->VersionX());
        return;
    }
    bool hadPending = false;
    // Holds the version a pending module got to, which falls short of VersionX after a failed
    // step. It waits here until the save below has succeeded.
    std::map<IUpgradableModule*, std::int32_t> reached;
    for (const auto& module : _modules) {
        const std::int32_t stored = GetModuleCurrentVersionX(*module);
        if (stored >= module->VersionX()) continue;
        hadPending = true;
        reached[module.get()] = UpgradeModule(*module, stored);
    }
    if (!hadPending) return;
    auto& loop = Infrastructure::Durnel::DurnelLoopThread::Instance();
    // Force makes this call wait for the write. TakeSnapshot clears the dirty mark and puts it
    // back when it fails, so a mark still set afterwards is read as a failed save.
    loop.SaveSync("DoUpgrade", true);
    // The versions follow the state onto the disk, never ahead of it.
    const auto* saver = loop.Strategy();
    if (!saver || saver->IsDirty()) {
        LogManager::LogFatal("UpgraderMgr save failed; the data versions stay", nullptr, LogModuleName,
                             FatalLevel::P0);
        return;
    }
    // With preference 0 and tree record 2, a failing step 3 still raises the preference to 2. A
    // number that is already there is not written again.
    for (const auto& [module, version] : reached)
        if (version > PreferenceVersion(VersionKey(*module)))
            QxFramework::QxPreferences::SetInt(VersionKey(*module), version);
    // Done once on the disk: the next start finds nothing left to migrate.
    QxFramework::QxPreferences::Save();
}

// Example: going from 0 to 3 with step 2 failing, version becomes 1, the loop breaks and 1 is
// returned, so the next start resumes with step 2. Step 3 is not tried, because a stored 3 would
// also claim step 2. The exception ends here, which lets the other modules go on.
std::int32_t UpgraderMgr::UpgradeModule(IUpgradableModule& module, std::int32_t from) {
    std::int32_t version = from;
    while (version < module.VersionX()) {
        try {
            RunStep(module, version + 1);
        } catch (...) {
            LogManager::LogFatal("UpgraderMgr " + module.ModuleName() + "从 " + std::to_string(version) +
                                     " 升级到 " + std::to_string(version + 1) + " 失败",
                                 std::current_exception(), LogModuleName, FatalLevel::P0);
            break;
        }
        ++version;
        RecordTreeVersion(VersionKey(module), version);
    }
    return version;
}

void UpgraderMgr::RunStep(IUpgradableModule& module, std::int32_t target) {
    // The step is found by its number, not its position. A target without a matching step returns
    // normally and counts as reached.
    for (IUpgradableModule::Step& step : module.Steps()) {
        if (step.Upgrade.VerX != target) continue;
        // A step is whole or not at all: what it changed before failing is set back (and the
        // asset observers hear of it), so that it runs again from the same data.
        auto& changes = Infrastructure::Durnel::DurnelInner::Instance().AttrChangeMananger();
        changes.BeginTracking();
        try {
            step.Run();
        } catch (...) {
            // The exception is held while the changes are undone and the scope is closed, then
            // thrown on so that UpgradeModule does not count the version.
            const std::exception_ptr error = std::current_exception();
            changes.UndoChangesDuringThisTracking();
            changes.EndTracking();
            LogManager::LogFatal(module.ModuleName() + "升级到" + std::to_string(target) + "失败", error,
                                 LogModuleName, FatalLevel::P0);
            std::rethrow_exception(error);
        }
        changes.EndTracking();
        return;
    }
}

// --- the store's module ---

std::vector<IUpgradableModule::Step> DurnelUpgradeModule::Steps() {
    return {{{1}, [this] { UpgradeToVersionX_1(); }},
            {{2}, [this] { UpgradeToVersionX_2(); }},
            {{3}, [this] { UpgradeToVersionX_3(); }}};
}

void DurnelUpgradeModule::UpgradeToVersionX_1() {
    const Attributes::prop& prop = Root().prop();
    SetCount(AssetEnum::add_skill, prop.add_skill_count());
    SetCount(AssetEnum::undo, prop.undo_count());
    SetCount(AssetEnum::storm, prop.storm_count());
    SetCount(AssetEnum::spring, prop.spring_count());
    SetCount(AssetEnum::propeller, prop.propeller_count());
    SetCount(AssetEnum::bag_spring, prop.bagspring_count());
    SetCount(AssetEnum::extra_space_booster, prop.bagexpensionone_count());
    // Springs became magnets.
    const std::int64_t magnets = std::int64_t{prop.magneto_count()} + prop.spring_count();
    // The sum is made in 64 bits so that this test sees its true value: 5 magnets and 7 springs
    // give 12, while two counts near the 32-bit limit throw and end the step. The springs keep
    // their own count above as well.
    if (magnets > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("magneto count out of range");
    SetCount(AssetEnum::magneto, static_cast<std::int32_t>(magnets));
}

void DurnelUpgradeModule::UpgradeToVersionX_2() {
    MoveBots(KVizuzuDavodedeType, KVizuzuDavodedeOffset);
    MoveBots(KVozeziZivType, KVozeziZivOffset);
}

void DurnelUpgradeModule::MoveBots(std::int32_t activityType, std::int32_t offset) {
    if (!_bots) return;
    std::optional<std::map<std::int32_t, ActivityRankingBotInfo>> bots = _bots->LoadBots(activityType);
    if (!bots) return;
    _bots->ClearBots(activityType);
    for (const auto& [key, bot] : *bots) {
        if (key >= offset) continue;
        const std::int64_t userId = std::int64_t{bot.BotUserId} + offset;
        // With offset 3000 the bot 17 becomes 3017. With offset 4000 the highest id that passes is
        // 2147479647; a higher one ends the step.
        if (userId > std::numeric_limits<std::int32_t>::max())
            throw std::overflow_error("bot user id out of range: " + std::to_string(bot.BotUserId));
        ActivityRankingBotInfo moved = bot;
        moved.BotUserId = static_cast<std::int32_t>(userId);
        _bots->RecordBot(activityType, moved);
    }
}

void DurnelUpgradeModule::UpgradeToVersionX_3() {
    // The initial value doubles as the default of GetInt, so a missing preference and one of
    // another kind give the same result.
    std::int32_t stars = Helper::AssetHelper::GetInitialValue(AssetEnum::star);
    try {
        stars = QxFramework::QxPreferences::GetInt(KRescueStarKey, stars);
    } catch (const std::exception&) {
        // a value of another kind: the table's initial value
    }
    SetCount(AssetEnum::star, stars);
    SetCount(AssetEnum::coin, Root().currency().current_coin());
}

}  // namespace Corvane::ServerData

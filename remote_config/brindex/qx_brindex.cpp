/*
 * Runs the start-up of the remote configuration and then answers lookups in the tables it loaded.
 * DoInitialize starts the AB test manager, the config and cms table managers and the conservative
 * manager, whose reports meet in OnSubmoduleReport while a timer leads to OnTimeout. Both go
 * through TryApplyAll, which applies tables first, then AB records, then the conservative record,
 * and through Finish, which completes once. Rows live in _dataListDic; key maps and views are
 * built from it on demand. The row lookups return nothing until start-up has finished, and parsed
 * values are cached until ClearConfigCacheData.
 */
#include "remote_config/brindex/qx_brindex.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/logic/convert.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/log.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "remote_config/ab/ab_parse.h"
#include "remote_config/ab/conservative_mgr.h"
#include "remote_config/ab/debug_brindex_mock.h"
#include "remote_config/ab/qx_ab_test_manager.h"
#include "remote_config/brindex/brindex_event_log.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/config_unzip_util.h"
#include "remote_config/brindex/network_report_helper.h"
#include "remote_config/brindex/qx_config_path_util.h"
#include "remote_config/brindex/qx_remote_cms_mgr.h"
#include "remote_config/brindex/qx_remote_config_mgr.h"
#include "remote_config/brindex/qx_remote_config_zip_downloader.h"
#include "state/config/client_config.h"
#include "state/config/csv_utils.h"
#include "state/config/server_config.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;
using Basic::Log::Interface::FatalLevel::P0;
using Basic::Log::Interface::FatalLevel::P2;
using Corvane::Config::CsvMapper;
using Corvane::Config::GameValue;
using Corvane::Config::IPrimaryKey;
using Corvane::Config::PrimaryKey;
using Corvane::Config::RawMetaType;

namespace {

constexpr std::size_t kRowsStartIndex = 3;  // line 0 names the columns, lines 1 and 2 are for people

const char* Name(InitStatus status) {
    switch (status) {
        case InitStatus::Unknown:
            return "Unknown";
        case InitStatus::Fail:
            return "Fail";
        case InitStatus::SuccessNotUpdate:
            return "SuccessNotUpdate";
        case InitStatus::SuccessUpdated:
            return "SuccessUpdated";
    }
    return "Unknown";
}

const char* Name(ApplyStatus status) {
    switch (status) {
        case ApplyStatus::Unknown:
            return "Unknown";
        case ApplyStatus::Success:
            return "Success";
        case ApplyStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

const char* Name(BrindexInitializeStatus status) {
    switch (status) {
        case BrindexInitializeStatus::NotStart:
            return "NotStart";
        case BrindexInitializeStatus::During:
            return "During";
        case BrindexInitializeStatus::FinishWithoutTimeout:
            return "FinishWithoutTimeout";
        case BrindexInitializeStatus::FinishWithTimeout:
            return "FinishWithTimeout";
    }
    return "NotStart";
}

// Unknown counts as no success, so data applied by the time-out before its manager has reported is
// used for this run but not saved.
bool Succeeded(InitStatus status) {
    return status == InitStatus::SuccessNotUpdate || status == InitStatus::SuccessUpdated;
}

// Measured on the steady clock, so a change of the device's time cannot bend it. Fractions are cut
// off: 1999 microseconds give 1.
std::int64_t MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// The number 7 and the text "7" give the same result, so GetConfigModel treats them as one key
// when it decides whether a miss was already reported.
std::string KeyText(const PrimaryKey& key) {
    if (const auto* number = std::get_if<std::int32_t>(&key)) return std::to_string(*number);
    return std::get<std::string>(key);
}

// An exception is recorded with the prefix and start-up goes on.
template <class F>
void SafelyDoAction(F&& action, const char* errPrefix) {
    try {
        action();
    } catch (...) {
        BrindexFatal(errPrefix, std::current_exception(), P0);
    }
}

// The text as a value of `kind`'s alternative, or none.
std::optional<GameValue> ParseAs(std::string_view text, const GameValue& kind) {
    // An empty cell has no value even where a string is wanted, so the caller's default stands in
    // for it.
    if (text.empty()) return std::nullopt;
    // Only the alternative held by `kind` matters, never its value: a default of int32 5 has "12"
    // parsed as an int32, a default of 5.0f has the same text parsed as a float.
    return std::visit(
        [text](const auto& sample) -> std::optional<GameValue> {
            using T = std::decay_t<decltype(sample)>;
            std::optional<T> value;
            if constexpr (std::is_same_v<T, bool>)
                value = ValueParse::ParseBool(text);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                value = ValueParse::ParseInt(text);
            else if constexpr (std::is_same_v<T, float>)
                value = ValueParse::ParseFloat(text);
            else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
                value = ValueParse::ParseIntArray(text);
            else if constexpr (std::is_same_v<T, std::vector<float>>)
                value = ValueParse::ParseFloatArray(text);
            else if constexpr (std::is_same_v<T, std::string>)
                value = std::string(text);
            else
                value = ValueParse::ParseStringArray(text);
            if (!value) return std::nullopt;
            // Naming the alternative keeps the result's index equal to that of `kind`. The caches
            // use this index in their keys, so a cached value has the type its caller asked for.
            return GameValue(std::in_place_type<T>, std::move(*value));
        },
        kind);
}

}  // namespace

// What ApplyTables needs to treat config and cms alike. The references lead to fields of
// QxBrindex, so results are written straight into it, while initStatus is a copy taken when the
// apply begins.
struct QxBrindex::TableKind {
    const char* applyName;  // "ApplyConfigData" / "ApplyCmsData"
    QxRemoteMgrBase& mgr;
    const CsvMapper& mapper;
    InitStatus initStatus;
    ApplyStatus& applyStatus;
    std::int64_t& time;
    bool& syncFinish;
};

QxBrindex::QxBrindex() = default;
QxBrindex::~QxBrindex() = default;

// Wraps a callback that others may keep longer than this object lives. The wrapper holds only a
// weak pointer to alive_; once that has expired the call is dropped before the captured `this` is
// touched.
template <class F>
auto QxBrindex::Guarded(F call) {
    return [alive = std::weak_ptr<char>(alive_), call = std::move(call)](auto&&... args) {
        if (alive.expired()) return;
        call(std::forward<decltype(args)>(args)...);
    };
}

// Has to come before Initialize: DoInitialize reads the plugins while it sets up its submodules,
// and a later change does not replace what was made.
void QxBrindex::SetPlugins(QxBrindexPlugins plugins) {
    Instance()._plugins = std::move(plugins);
}

void QxBrindex::Initialize(const CsvMapper& configMapper, const CsvMapper& cmsMapper,
                           FinishAction finishAction) {
    Instance().DoInitialize(configMapper, cmsMapper, std::move(finishAction));
}

void QxBrindex::Initialize(const CsvMapper& configMapper, const CsvMapper& cmsMapper,
                           std::shared_ptr<IAbAudienceProvider> audienceProvider, FinishAction finishAction) {
    // Stored before start-up begins, so that a submodule asking AudienceProvider during its Init
    // already gets it.
    Instance().audienceProvider_ = std::move(audienceProvider);
    Initialize(configMapper, cmsMapper, std::move(finishAction));
}

std::shared_ptr<IAbAudienceProvider> QxBrindex::AudienceProvider() {
    return Instance().audienceProvider_;
}

void QxBrindex::Initialize(FinishAction finishAction) {
    Initialize(FacadeConfigMapper(), FacadeCmsMapper(), std::move(finishAction));
}

CsvMapper QxBrindex::FacadeConfigMapper() {
    CsvMapper mapper = Corvane::Config::ClientConfig::GetConfigMapper();
    // insert leaves a name that is already present alone, so the client's type wins where client
    // and server both list a table.
    for (const auto& entry : Corvane::Config::ServerConfig::GetConfigMapper()) mapper.insert(entry);
    return mapper;
}

CsvMapper QxBrindex::FacadeCmsMapper() {
    CsvMapper mapper = Corvane::Config::ClientConfig::GetCmsMapper();
    for (const auto& entry : Corvane::Config::ServerConfig::GetCmsMapper()) mapper.insert(entry);
    return mapper;
}

bool QxBrindex::IsInitializeFinished() {
    // Relies on the order of the enumerators: both finish values have to stay above During.
    // DoInitialize, Finish and RowsChanged compare in the same way.
    return Instance()._initializeStatus > BrindexInitializeStatus::During;
}

BrindexInitializeStatus QxBrindex::InitializeStatus() {
    return Instance()._initializeStatus;
}

std::uint64_t QxBrindex::Generation() {
    return Instance().generation_;
}

// Only a first install or an upgrade may wait for the network; any other start gets 0 whatever the
// setting says. A setting of -5 becomes 0, and one above MaxTimeoutMs becomes MaxTimeoutMs.
std::int32_t QxBrindex::TimeoutMs(bool isFirstInstall, bool isUpgradeUser, std::int32_t setting) {
    if (!isFirstInstall && !isUpgradeUser) return 0;
    return std::clamp(setting, 0, MaxTimeoutMs);
}

std::string QxBrindex::StartType(bool isFirstInstall, bool isUpgradeUser) {
    if (isFirstInstall) return "first";
    return isUpgradeUser ? "update" : "not_first";
}

void QxBrindex::Log(std::string_view msg) {
    std::string line = _LogTag;
    line += ' ';
    line += msg;
    engine::Debug::Log(line);
}

std::int64_t QxBrindex::SinceStart() const {
    return MsSince(_stopwatch);
}

// ---- start-up ----

void QxBrindex::DoInitialize(const CsvMapper& configMapper, const CsvMapper& cmsMapper,
                             FinishAction finishAction) {
    // Start-up runs once per instance. A second call returns here, and its mappers and finish
    // action are dropped without being called.
    if (_initializeStatus > BrindexInitializeStatus::NotStart) return;
    _stopwatch = Clock::now();
    QxFramework::FileUtils::InternalPersistentDataPath();
    QxFramework::FileUtils::RootPersistentDataPath();
    InitMappers(configMapper, cmsMapper);
    _initializeFinishAction = std::move(finishAction);
    // Set before any submodule is started, because these may report from inside their Init and a
    // nested Initialize has to be turned away by the check above.
    _initializeStatus = BrindexInitializeStatus::During;

    // From here on nothing may throw out of start-up: it must reach its finish.
    SafelyDoAction(
        [this] {
            if (_plugins.abTestManager) abTestManager_ = &_plugins.abTestManager();
        },
        "ABTestManager");
    // Also reached when the plugin threw. From here on abTestManager_ is never null, which the
    // later steps rely on when they use it without a check.
    if (!abTestManager_) abTestManager_ = &ABTest::QxABTestManager::Instance();
    SafelyDoAction(
        [this] {
            // If making the parser throws, _abParse stays null and start-up goes on; ApplyAbData
            // then counts each record as failed.
            _abParse = _plugins.makeAbParse ? _plugins.makeAbParse(_configMapper, _cmsMapper, *this)
                                            : std::make_unique<AbParse>(_configMapper, _cmsMapper, *this);
        },
        "AbParse");
    SafelyDoAction(
        [this] {
            if (_plugins.makeConservativeMgr) _conservativeMgr = _plugins.makeConservativeMgr();
        },
        "ConservativeMgr");
    // Covers both a missing plugin and one that threw or returned null, since ApplyConservative
    // uses the pointer unchecked.
    if (!_conservativeMgr) _conservativeMgr = std::make_unique<Conservative::ConservativeMgr>();

    std::string stored;
    SafelyDoAction([&stored] { stored = QxFramework::QxPreferences::GetString(ApplicationVersionKey, ""); },
                   ApplicationVersionKey);
    // No stored version means a first install, and a failed read ends up here too. With "1.2"
    // stored and "1.3" running it is an upgrade; with "1.3" stored it is neither. Finish writes
    // the version, so a start that is cut off before it is judged the same way next time.
    _isFirstInstall = stored.empty();
    _isUpgradeUser = !_isFirstInstall && stored != QxFramework::QxFAppInfo::GetAppVersion();
    Log("Initialize begin _isFirstInstall:" + std::string(_isFirstInstall ? "True" : "False") +
        " _isUpgradeUser:" + (_isUpgradeUser ? "True" : "False") + " _dontUpdate:False");
    BrindexEventLog::LogAppAction("brindex_init",
                                  {{"brindex_start_type", StartType(_isFirstInstall, _isUpgradeUser)}});

    abStart_ = Clock::now();
    SafelyDoAction(
        [this] {
            // The report may arrive inside Init or later. The status is stored before
            // OnSubmoduleReport because TryApplyAll reads it there; an early AB report applies
            // nothing yet, as the tables have to go first.
            abTestManager_->Init(_isFirstInstall, _isUpgradeUser, false, Guarded([this](InitStatus status) {
                                     _abInitStatus = status;
                                     Log("ab init " + std::string(Name(status)) +
                                         " time: " + std::to_string(MsSince(abStart_)) + "ms");
                                     OnSubmoduleReport();
                                 }));
        },
        "ABTestManager.init");

    // The packaged step may fail in any way; the table managers start all the same, so that
    // start-up still reaches its time-out.
    tablesStart_ = Clock::now();
    // Makes sure that the managers are started exactly once, by the callback or by the fallback
    // below. The callback holds this local by reference, so it has to run before DoInitialize
    // returns.
    bool managersStarted = false;
    SafelyDoAction(
        [this, &managersStarted] {
            QxRemoteConfigZipDownloader::DownloadRemoteCSVZip([this, &managersStarted] {
                if (managersStarted) return;
                // The archive is unpacked before the managers start, so that they find its files.
                // A failure here is recorded and does not keep them from starting.
                SafelyDoAction([] { ConfigUnzipUtil::UnzipRemoteConfigZipToFolder(); },
                               "UnzipRemoteConfigZipToFolder");
                // Taken before the managers start, since their reports print it and may come at
                // once.
                loadAndUnzipTime_ = MsSince(tablesStart_);
                managersStarted = true;
                StartTableManagers();
            });
        },
        "DownloadRemoteCSVZip");
    // Reached with the flag unset when the download step threw or returned without calling back.
    if (!managersStarted) {
        loadAndUnzipTime_ = MsSince(tablesStart_);
        managersStarted = true;
        StartTableManagers();
    }

    SafelyDoAction(
        [this] {
            _conservativeMgr->Init(_isFirstInstall, _isUpgradeUser, false, Guarded([this](InitStatus status) {
                                       _conservativeInitStatus = status;
                                       OnSubmoduleReport();
                                   }));
        },
        "ConservativeMgr.Init");

    // Armed last, when all submodules have been started. If everything has finished by the time it
    // fires, TryApplyAll finds nothing left to attempt and Finish returns early.
    ArmTimeout();
}

// Copies both mappers and builds the reverse map from type to table name that GetConfigModel uses.
// Entries without a type are skipped.
void QxBrindex::InitMappers(const CsvMapper& configMapper, const CsvMapper& cmsMapper) {
    std::set<const RawMetaType*> repeated;
    auto copy = [&](const CsvMapper& from, CsvMapper& into) {
        for (const auto& [name, type] : from) {
            if (!type) continue;
            into[name] = type;
            // A type seen a second time no longer tells which table is meant. It is only noted
            // here and erased after both copies; erasing it at once would let a third use put it
            // back.
            if (!_typeMapper.emplace(type, name).second) repeated.insert(type);
        }
    };
    copy(configMapper, _configMapper);
    copy(cmsMapper, _cmsMapper);
    for (const RawMetaType* type : repeated) _typeMapper.erase(type);
}

// The member pointer lets one routine serve both managers: each report lands in its own status
// field. Each Init is guarded separately, so a config manager that throws does not stop the cms
// manager.
void QxBrindex::StartTableManagers() {
    auto start = [this](QxRemoteMgrBase& mgr, InitStatus QxBrindex::*field, const char* label,
                        const char* prefix) {
        Clock::time_point begun = Clock::now();
        SafelyDoAction(
            [&] {
                mgr.Init(_isFirstInstall, _isUpgradeUser, false,
                         Guarded([this, field, label, begun](InitStatus status) {
                             this->*field = status;
                             Log(std::string(label) + " " + Name(status) +
                                 " time: " + std::to_string(MsSince(begun)) +
                                 "ms  loadAndUnzip:" + std::to_string(loadAndUnzipTime_) + "ms");
                             OnSubmoduleReport();
                         }));
            },
            prefix);
    };
    start(QxRemoteConfigMgr::Instance(), &QxBrindex::_configInitStatus, "config int",
          "QxRemoteConfigMgr.init");
    start(QxRemoteCmsMgr::Instance(), &QxBrindex::_cmsInitStatus, "cms init", "QxRemoteCmsMgr.init");
}

void QxBrindex::ArmTimeout() {
    std::int32_t setting = 0;
    // An ordinary start does not load the settings at all, since TimeoutMs would ignore them. If
    // reading fails, the setting stays 0 and the wait is as short as on an ordinary start.
    if (_isFirstInstall || _isUpgradeUser) {
        SafelyDoAction(
            [&setting] {
                auto& settings = Basic::Infrastructure::InfrastructureConfigMgr::Instance();
                settings.Init();
                setting = settings.BrindexTimeoutMs();
            },
            "BrindexTimeoutMs");
    }
    // The delay is passed on in seconds: 2500 ms become 2.5. With 0 the time-out is still
    // dispatched rather than called directly, so start-up always has this way to its end.
    std::int32_t timeout = TimeoutMs(_isFirstInstall, _isUpgradeUser, setting);
    Log("timeout: " + std::to_string(timeout) + "ms");
    // A lambda is a key of its own, so no other pending call is replaced.
    QxFramework::CoroutineUtil::DispatchAfter(static_cast<float>(timeout) / 1000.0f,
                                              Guarded([this] { OnTimeout(); }));
}

// Called after each submodule's report. Most calls end without finishing, because Finish waits
// until all four parts have been attempted.
void QxBrindex::OnSubmoduleReport() {
    TryApplyAll(false);
    Finish(BrindexInitializeStatus::FinishWithoutTimeout);
}

// Applies whatever has not been attempted yet, with the data at hand. After that no part is
// Unknown, so Finish goes through.
void QxBrindex::OnTimeout() {
    TryApplyAll(true);
    Finish(BrindexInitializeStatus::FinishWithTimeout);
}

// Attempts each part at most once, as soon as its manager has reported, or regardless of that when
// ignoreStatus is set. The order is fixed: AB waits for both tables, conservative also for AB. If
// AB reports first, nothing happens; when the second table's report arrives, that call applies the
// table and AB together.
void QxBrindex::TryApplyAll(bool ignoreStatus) {
    auto attempted = [](ApplyStatus status) { return status != ApplyStatus::Unknown; };
    if (!attempted(_configApplyStatus) && (ignoreStatus || _configInitStatus != InitStatus::Unknown)) {
        // Set to Fail before the work starts. An exception thus leaves a failed attempt instead of
        // Unknown, which would block Finish, and a nested call does not start the same apply
        // again.
        _configApplyStatus = ApplyStatus::Fail;
        SafelyDoAction(
            [this] {
                ApplyTables({"ApplyConfigData", QxRemoteConfigMgr::Instance(), _configMapper,
                             _configInitStatus, _configApplyStatus, _configTime, _configSyncFinish});
            },
            "ApplyConfigData");
    }
    if (!attempted(_cmsApplyStatus) && (ignoreStatus || _cmsInitStatus != InitStatus::Unknown)) {
        _cmsApplyStatus = ApplyStatus::Fail;
        SafelyDoAction(
            [this] {
                ApplyTables({"ApplyCmsData", QxRemoteCmsMgr::Instance(), _cmsMapper, _cmsInitStatus,
                             _cmsApplyStatus, _cmsTime, _cmsSyncFinish});
            },
            "ApplyCmsData");
    }
    // Read again after both table blocks, so that tables applied in this very call count.
    // Attempted is enough: a failed table does not hold back the AB records.
    bool tablesAttempted = attempted(_configApplyStatus) && attempted(_cmsApplyStatus);
    if (!attempted(_abApplyStatus) && (ignoreStatus || _abInitStatus != InitStatus::Unknown) &&
        tablesAttempted) {
        _abApplyStatus = ApplyStatus::Fail;
        SafelyDoAction([this] { ApplyAbData(); }, "ApplyAbData");
    }
    if (!attempted(_conservativeApplyStatus) &&
        (ignoreStatus || _conservativeInitStatus != InitStatus::Unknown) && tablesAttempted &&
        attempted(_abApplyStatus)) {
        _conservativeApplyStatus = ApplyStatus::Fail;
        SafelyDoAction([this] { ApplyConservative(); }, "TryApplyConservative");
    }
}

// ---- applies ----

void QxBrindex::ApplyTables(const TableKind& kind) {
    Clock::time_point begun = Clock::now();
    std::vector<std::string> names;
    names.reserve(kind.mapper.size());
    for (const auto& [name, type] : kind.mapper) names.push_back(name);
    std::map<std::string, std::string> paths = kind.mgr.GetAllConfigCsvPaths(names);

    const std::string files = QxFramework::FileUtils::InternalPersistentDataPath();
    bool allRead = true;
    for (const auto& [name, path] : paths) {
        auto type = kind.mapper.find(name);
        if (type == kind.mapper.end()) continue;
        // The manager's choice first; when it does not read, the installed and then the packaged
        // file, so that one bad file never leaves the game without the table.
        std::vector<std::string> candidates{path};
        // A path already in the list is skipped, so a manager that chose the installed file does
        // not have it read, and reported as bad, twice.
        for (std::string other :
             {QxConfigPathUtil::Join(QxConfigPathUtil::Join(files, kind.mgr.DiskFolder()), name + ".csv"),
              QxConfigPathUtil::GetInitCsvFilePath(kind.mgr.BundleCsvFolder(), name, "csv")})
            if (std::find(candidates.begin(), candidates.end(), other) == candidates.end())
                candidates.push_back(std::move(other));
        if (!LoadTable(name, *type->second, candidates)) allRead = false;
    }

    // Says that loading is over, not that it went well. The pass that ends second finds both flags
    // set and opens RouterCsv.
    kind.syncFinish = true;
    if (_configSyncFinish && _cmsSyncFinish) routerCsv_ = true;
    bool save = Succeeded(kind.initStatus);
    if (save && !allRead) {
        // Installing would put the unreadable file in front of the good ones at every start.
        Log(std::string(kind.applyName) + ": a table did not read, the waiting files stay waiting");
        save = false;
    }
    // Called with false as well, so the manager learns the outcome of each completed pass.
    kind.mgr.SaveUpdateData(save);
    kind.time = MsSince(begun);
    kind.applyStatus = allRead ? ApplyStatus::Success : ApplyStatus::Fail;
    Log(std::string(kind.applyName) + ": " + Name(kind.applyStatus) + " " + std::to_string(kind.time) + "ms");
}

// Takes the first candidate that loads. The result tells whether a present file failed on the way:
// with a broken first file and a good second one the table is filled, yet false is returned and
// ApplyTables does not install the update. Absent files alone do not make it false.
bool QxBrindex::LoadTable(const std::string& name, const RawMetaType& type,
                          const std::vector<std::string>& candidates) {
    bool firstRead = true;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& path = candidates[i];
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            // Only the manager's choice counts as missing; the fallbacks are often absent.
            if (i == 0) BrindexFatal("csv file missing: " + path, nullptr, P0);
            continue;
        }
        try {
            auto [columns, rows] =
                Corvane::Config::CSVUtils::Key_ModelListWithPath(path, kRowsStartIndex, type, name + ".csv");
            // Reached only after the whole file has been parsed, so a failed read leaves the
            // previous rows in place. The key map and the view of this table are dropped along
            // with the old rows, or lookups would go on returning those.
            _dataListDic[name] = std::make_shared<DataList>(std::move(rows));
            _csvKeys[name] = std::move(columns);
            _lazyDataMapDic.erase(name);
            views_.erase(name);
            return firstRead;
        } catch (const std::exception& e) {
            BrindexFatal(std::string("csv table not loaded: ") + e.what() + " (" + path + ")",
                         std::current_exception(), P0);
            firstRead = false;
        }
    }
    return firstRead;
}

// Feeds the AB records to the parser in the order given and reports back which ones took. One bad
// record does not fail the apply: of three records with one refused, two are applied, one is
// failed and the status is Success.
void QxBrindex::ApplyAbData() {
    Clock::time_point begun = Clock::now();
    bool success = false;
    std::vector<AbRecordInfo> applied;
    std::vector<AbRecordInfo> failed;
    SafelyDoAction(
        [&] {
            Clock::time_point readStart = Clock::now();
            std::optional<std::vector<AbRecordInfo>> records = abTestManager_->GetAbConfig();
            // No list at all is a failure; an empty list is a success with nothing to apply.
            if (!records) {
                Log("SyncAbData break with null abRecords");
                return;
            }
            std::int64_t readMs = MsSince(readStart);
            Clock::time_point syncStart = Clock::now();
            for (const AbRecordInfo& record : *records) {
                // Without a parser each record goes to `failed`.
                bool ok = _abParse && _abParse->ParseAbRecord(record);
                (ok ? applied : failed).push_back(record);
            }
            Log("SyncAbData read:" + std::to_string(readMs) + "ms sync:" +
                std::to_string(MsSince(syncStart)) + "ms  records:" + std::to_string(records->size()) +
                " succRecords:" + std::to_string(applied.size()) +
                " failRecords:" + std::to_string(failed.size()));
            routerAb_ = AbRouterData{true, applied};
            success = true;
        },
        "DoApplyAbData");
    // Stands outside the guarded block, so the manager is told even when reading or parsing threw.
    // Saving needs both a successful init and a completed pass; after a time-out without an AB
    // report it is false.
    abTestManager_->SaveUpdateData(Succeeded(_abInitStatus) && success, applied, failed);
    _abTime = MsSince(begun);
    _abApplyStatus = success ? ApplyStatus::Success : ApplyStatus::Fail;
    Log("ApplyAbData: " + std::string(Name(_abApplyStatus)) + " " + std::to_string(_abTime) + "ms");
}

// Applies the conservative record through the same parser as the AB records, after them. Without
// valid information the status keeps the Fail set by TryApplyAll.
void QxBrindex::ApplyConservative() {
    try {
        if (_conservativeMgr->IsConservativeInfoValid()) {
            if (std::optional<std::string> info = _conservativeMgr->GetConservativeInfo()) {
                AbRecordInfo record{"conservative", "conservative", "conservative", {std::move(*info)}};
                if (_abParse) _abParse->ParseAbRecord(record);
                _conservativeApplyStatus = ApplyStatus::Success;
            }
        }
    } catch (...) {
        // The manager is told on both ways out, and the exception then goes on to the guard in
        // TryApplyAll, which records it.
        _conservativeMgr->XmInitFinished();
        throw;
    }
    _conservativeMgr->XmInitFinished();
    Log("ConservativeCsvApply: " + std::string(Name(_conservativeApplyStatus)));
}

// ---- finish ----

void QxBrindex::Finish(BrindexInitializeStatus status) {
    // One part still Unknown means that another report or the time-out will call again.
    for (ApplyStatus apply : {_configApplyStatus, _cmsApplyStatus, _abApplyStatus, _conservativeApplyStatus})
        if (apply == ApplyStatus::Unknown) return;
    // The first caller to get here decides the status; a time-out that fires after a normal finish
    // changes nothing.
    if (_initializeStatus > BrindexInitializeStatus::During) return;
    // Set before the steps below: RowsChanged ignores calls during start-up, and the finish action
    // must already be able to look up rows.
    _initializeStatus = status;
    totalTime_ = SinceStart();
    SafelyDoAction(
        [] {
            // Written only now, because the first-install and upgrade flags of this run were
            // derived from the old value.
            QxFramework::QxPreferences::SetString(ApplicationVersionKey,
                                                  QxFramework::QxFAppInfo::GetAppVersion());
        },
        ApplicationVersionKey);
    ReportFinishEvents(totalTime_);
    Log("Initialize end: " + std::string(Name(status)) + " totalTime: " + std::to_string(totalTime_) + "ms " +
        "CfgVer: " + std::to_string(GetConfigVersion()) + " CmsVer:" + std::to_string(GetCmsVersion()) +
        " AB:" + Name(_abApplyStatus) + " ConservativeCsv:" + Name(_conservativeApplyStatus));
    RowsChanged();
    // Moved into a local, so the action and whatever it captured are released once it has run.
    if (FinishAction finish = std::move(_initializeFinishAction))
        SafelyDoAction(finish, "InitializeFinishAction");
    // The managers' closing work and the queued network reports are put off, so that they do not
    // run inside the finish itself.
    QxFramework::CoroutineUtil::DispatchAfter(FinishedWorkDelaySeconds, Guarded([this] { AfterFinish(); }));
    // RouterFinal returns null up to this point, also while the finish action runs.
    routerFinal_ = true;
}

void QxBrindex::ReportFinishEvents(std::int64_t totalMs) {
    std::int64_t total = RoundTotalTime(totalMs);
    Log("FinishEvent ab:" + std::to_string(_abTime) + "ms  config:" + std::to_string(_configTime) +
        "ms  cms:" + std::to_string(_cmsTime) + "ms  total:" + std::to_string(total) + "ms");
    BrindexEventLog::LogAppAction(
        "brindex_finish",
        {{"brindex_start_type", StartType(_isFirstInstall, _isUpgradeUser)},
         {"brindex_total_time", total},
         {"ab_apply_status", std::string(_abApplyStatus == ApplyStatus::Success ? "success" : "fail")},
         {"ab_total_time", RoundApplyTime(_abTime)},
         {"config_total_time", RoundApplyTime(_configTime)},
         {"cms_total_time", RoundApplyTime(_cmsTime)}});
    BrindexEventLog::LogAppAction(
        "conservativecsv_update",
        {{"update_content", std::int64_t{_conservativeApplyStatus == ApplyStatus::Success ? 1 : 0}}});
}

// Each step has its own guard, so a manager that throws does not keep the others from closing. The
// report queue is sent last; from then on network reports go out at once.
void QxBrindex::AfterFinish() {
    SafelyDoAction([] { QxRemoteCmsMgr::Instance().XmInitFinished(); }, "QxRemoteCmsMgr.XmInitFinished");
    SafelyDoAction([] { QxRemoteConfigMgr::Instance().XmInitFinished(); },
                   "QxRemoteConfigMgr.XmInitFinished");
    SafelyDoAction([this] { abTestManager_->XmInitFinished(); }, "ABTestManager.XmInitFinished");
    SafelyDoAction([] { NetworkReportHelper::ProcessQueue(); }, "NetworkReportHelper.ProcessQueue");
}

// Marks the rows as changed for callers that compare Generation, and drops the snapshots so that
// View builds new ones. Changes during start-up are not counted one by one; Finish counts them
// together.
void QxBrindex::RowsChanged() {
    if (_initializeStatus <= BrindexInitializeStatus::During) return;
    ++generation_;
    views_.clear();
}

// ---- lookups ----

bool QxBrindex::CheckCsvNameValid(std::string_view csvName) {
    return Instance().CheckName(csvName);
}

// A name is valid when either mapper lists it, even if its table did not load. An unknown name is
// reported the first time only, so a lookup repeated every frame does not flood the log.
bool QxBrindex::CheckName(std::string_view csvName) {
    if (_configMapper.contains(csvName) || _cmsMapper.contains(csvName)) return true;
    if (notFoundCsvReported_.emplace(csvName).second)
        BrindexFatal("csv not found: " + std::string(csvName) + " ", nullptr, P0);
    return false;
}

// Builds the key map of a table on its first lookup, so tables that are never searched by key cost
// nothing. LoadTable erases the map when it replaces the rows.
std::shared_ptr<IPrimaryKey> QxBrindex::FindRow(std::string_view csvName, const PrimaryKey& key) {
    auto table = _dataListDic.find(csvName);
    if (table == _dataListDic.end() || !table->second) return nullptr;
    auto keyMap = _lazyDataMapDic.find(csvName);
    if (keyMap == _lazyDataMapDic.end()) {
        keyMap = _lazyDataMapDic.emplace(std::string(csvName), KeyMap{}).first;
        const DataList& rows = *table->second;
        keyMap->second.reserve(rows.size());
        // From the last row to the first, so that the earliest of equal keys wins.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if (*row) keyMap->second[(*row)->GetKey()] = *row;
    }
    auto found = keyMap->second.find(key);
    return found == keyMap->second.end() ? nullptr : found->second;
}

// The type is not used: the table name alone decides which row is returned.
std::shared_ptr<const IPrimaryKey> QxBrindex::GetRawMetaNoneGeneric(const RawMetaType&,
                                                                    std::string_view csvName,
                                                                    const PrimaryKey& key) {
    QxBrindex& self = Instance();
    if (!IsInitializeFinished() || !self.CheckName(csvName)) return nullptr;
    return self.FindRow(csvName, key);
}

// Returns a shared list that is reused until the rows change. A caller still holding an older one
// keeps it valid, because RowsChanged only drops this object's reference. A table that was not
// loaded gives an empty list, which is not cached.
std::shared_ptr<const QxBrindex::Rows> QxBrindex::View(std::string_view csvName) {
    auto view = views_.find(csvName);
    if (view != views_.end()) return view->second;
    auto table = _dataListDic.find(csvName);
    if (table == _dataListDic.end() || !table->second) return std::make_shared<const Rows>();
    auto rows = std::make_shared<const Rows>(table->second->begin(), table->second->end());
    views_.emplace(std::string(csvName), rows);
    return rows;
}

std::shared_ptr<const QxBrindex::Rows> QxBrindex::GetRawMetasNoneGeneric(const RawMetaType&,
                                                                         std::string_view csvName) {
    QxBrindex& self = Instance();
    // Callers may iterate over the result without a null check: too early or with an unknown name
    // they get an empty list.
    if (!IsInitializeFinished() || !self.CheckName(csvName)) return std::make_shared<const Rows>();
    return self.View(csvName);
}

// Unlike GetRawMetasNoneGeneric this hands out the live list itself, and null when there is none.
std::shared_ptr<DataList> QxBrindex::DebugGetRawMetasAsObject(const RawMetaType&, std::string_view csvName) {
    QxBrindex& self = Instance();
    if (!IsInitializeFinished() || !self.CheckName(csvName)) return nullptr;
    auto table = self._dataListDic.find(csvName);
    return table == self._dataListDic.end() ? nullptr : table->second;
}

CsvMapper QxBrindex::DebugGetAllMapper() {
    QxBrindex& self = Instance();
    CsvMapper all = self._configMapper;
    // Assignment replaces an existing entry, so the cms type wins for a name that both mappers
    // list.
    for (const auto& [name, type] : self._cmsMapper) all[name] = type;
    return all;
}

// Finds the table through the type. A type that serves several tables was removed by InitMappers,
// so it finds no row here; such tables have to be read by name.
std::shared_ptr<const IPrimaryKey> QxBrindex::GetConfigModel(const RawMetaType& metaType,
                                                             const PrimaryKey& key) {
    QxBrindex& self = Instance();
    std::shared_ptr<const IPrimaryKey> row;
    auto name = self._typeMapper.find(&metaType);
    if (name != self._typeMapper.end()) row = GetRawMetaNoneGeneric(metaType, name->second, key);
    if (!row) {
        std::string text = KeyText(key);
        // Reported once per key text, whatever the type, so a miss that repeats does not fill the
        // log.
        if (self.reportedKeyList_.insert(text).second)
            BrindexFatal("config key 404 key: " + text + " type: " + metaType.Name(), nullptr, P2);
    }
    return row;
}

GameValue QxBrindex::GameConfigResult(const RawMetaType& metaType, std::string_view key,
                                      const GameValue& defaultVal, const RowPredicate& valueOf) {
    QxBrindex& self = Instance();
    // The wanted type is part of the key: the same entry asked for with an int32 default and with
    // a float default is cached twice. valueOf is not part of it, so a hit returns the stored
    // value without calling valueOf.
    auto cacheKey = std::make_tuple(metaType.TypeIndex(), std::string(key), defaultVal.index());
    if (auto cached = self.gameConfigDictionary_.find(cacheKey); cached != self.gameConfigDictionary_.end())
        return cached->second;
    std::shared_ptr<const IPrimaryKey> row = GetConfigModel(metaType, PrimaryKey(std::string(key)));
    if (!row || !valueOf) return defaultVal;
    // Only values that convert are kept: every caller of a text that does not gets its own default.
    std::optional<GameValue> value = ParseAs(valueOf(*row), defaultVal);
    if (!value) return defaultVal;
    // Missing rows and unreadable texts never get here, so no caller's default is handed to
    // another caller.
    self.gameConfigDictionary_.emplace(std::move(cacheKey), *value);
    return *value;
}

// Differs from GameConfigResult in that the row is looked up and the predicate run on each call;
// the cache saves only the parsing.
GameValue QxBrindex::GroupConfigResult(const RawMetaType& metaType, std::string_view key,
                                       const RowPredicate& predicate, const GameValue& defaultVal) {
    QxBrindex& self = Instance();
    std::shared_ptr<const IPrimaryKey> row = GetConfigModel(metaType, PrimaryKey(std::string(key)));
    if (!row || !predicate) return defaultVal;
    std::string_view raw = predicate(*row);
    if (raw.empty()) return defaultVal;
    // The raw text belongs to the key because the predicate may pick another column each time: for
    // one key, "10" and "20" are kept as separate entries.
    auto cacheKey =
        std::make_tuple(metaType.TypeIndex(), std::string(key), std::string(raw), defaultVal.index());
    if (auto cached = self.groupConfigDictionary_.find(cacheKey); cached != self.groupConfigDictionary_.end())
        return cached->second;
    std::optional<GameValue> value = ParseAs(raw, defaultVal);
    if (!value) return defaultVal;
    self.groupConfigDictionary_.emplace(std::move(cacheKey), *value);
    return *value;
}

// Needed after rows have been changed in place, since cached values would otherwise outlive them.
// RowsChanged also raises the generation, which tells holders of older results to fetch them
// again.
void QxBrindex::ClearConfigCacheData() {
    QxBrindex& self = Instance();
    self.gameConfigDictionary_.clear();
    self.groupConfigDictionary_.clear();
    self.RowsChanged();
}

std::int32_t QxBrindex::GetConfigVersion() {
    return QxRemoteConfigMgr::Instance().GetVersion();
}
std::int32_t QxBrindex::GetCmsVersion() {
    return QxRemoteCmsMgr::Instance().GetVersion();
}

std::vector<std::string> QxBrindex::GetAbAppliedCombList() {
    IAbTestSubmodule* ab = Instance().abTestManager_;
    // Before Initialize there is no manager yet, so the list is empty; LogAppAction drops its
    // event in that case.
    return ab ? ab->GetAbAppliedCombList() : std::vector<std::string>{};
}

void QxBrindex::LogAppAction(const std::string& appActionName, const AbActionValue& actionValue) {
    if (IAbTestSubmodule* ab = Instance().abTestManager_) ab->LogAppAction(appActionName, actionValue);
}

bool QxBrindex::IsConservativeCsvValid() {
    return Instance()._conservativeApplyStatus == ApplyStatus::Success;
}

// Null until both table passes have run to their end. The pointer leads to the live map, not to a
// copy, so AB records that change rows later show through it.
const DataListMap* QxBrindex::RouterCsv() {
    QxBrindex& self = Instance();
    return self.routerCsv_ ? &self._dataListDic : nullptr;
}

const DataListMap* QxBrindex::RouterFinal() {
    QxBrindex& self = Instance();
    return self.routerFinal_ ? &self._dataListDic : nullptr;
}

// Empty until ApplyAbData has gone through a list of records, and it then holds only the records
// that were applied.
const std::optional<AbRouterData>& QxBrindex::RouterAb() {
    return Instance().routerAb_;
}

const ConfigMockData* QxBrindex::RouterDebug() {
    if (!DebugBrindexMock::Enabled()) return nullptr;
    return &DebugBrindexMock::MemoryData();
}

// Returns false for a null object or with mocking switched off. A string is taken as it stands and
// handed to the merge; anything else is turned into JSON first.
bool QxBrindex::RouterSetDebug(const Logic::Object& debug) {
    if (debug.IsNull() || !DebugBrindexMock::Enabled()) return false;
    if (const auto* text = debug.As<std::string>()) return DebugBrindexMock::MergeDebugData(*text);
    return DebugBrindexMock::MergeDebugData(RuvelConvert::Convert::ToJson(debug));
}

LOGIC_REGISTER(ConfigGameRawMeta);

}  // namespace Infrastructure::Brindex::ArchCode::Brindex

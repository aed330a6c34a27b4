#pragma once
// The one facade of the remote configuration. At start-up it brings the config tables, the CMS
// tables, the AB-test records and the conservative record up to date, applies them in that
// order and then serves the rows of every table:
//
//     InstallBrindexTableSource();                       // the config facades read through it
//     QxBrindex::Initialize([] { /* tables ready */ });   // the game's table maps
//
// Start-up always ends: at the latest when its time-out (at most 12000 ms of game time, only on
// a first install or the first start of a new version, else the next frame) runs out. Until it
// has ended every row lookup answers none or an empty list. Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/logic/object.h"
#include "core/pattern/singleton.h"
#include "remote_config/brindex/ab_audience_provider.h"
#include "remote_config/brindex/i_master_submodule.h"
#include "remote_config/brindex/qx_brindex_plugins.h"
#include "remote_config/brindex/value_parse.h"
#include "state/config/config_table_source.h"
#include "state/config/game_value.h"
#include "state/config/raw_meta.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class QxRemoteMgrBase;
struct ConfigMockData;

enum class BrindexInitializeStatus : std::int32_t {
    NotStart = 0,
    During = 1,
    FinishWithoutTimeout = 2,
    FinishWithTimeout = 3,
};

// Per data kind: whether its apply ran and how it ended.
enum class ApplyStatus : std::int32_t { Unknown = 0, Success = 1, Fail = 2 };

// The row of key/value tables.
struct ConfigGameRawMeta : Corvane::Config::RawMeta<ConfigGameRawMeta> {
    std::string Key;
    std::string Value;
};
RAW_META_COLUMNS(ConfigGameRawMeta, RawMetaKey("Key", &Row::Key), {"Value", &Row::Value});

// What the AB apply published.
struct AbRouterData {
    bool success = false;
    std::vector<AbRecordInfo> abRecords;
};

class QxBrindex : public QxLib::Basic::Pattern::Singleton<QxBrindex>, public IMaster {
public:
    using FinishAction = std::function<void()>;
    using Rows = Corvane::Config::RawMetaRows;
    using RowPredicate = std::function<std::string_view(const Corvane::Config::IPrimaryKey& row)>;

    static constexpr const char* ApplicationVersionKey = "QxBrindexApplicationVersionKey";
    static constexpr const char* _LogTag = "MasterLog";
    static constexpr std::int32_t MaxTimeoutMs = 12000;
    // Delay between the end of start-up and the sub-modules' work for the next start.
    static constexpr float FinishedWorkDelaySeconds = 3.0f;

    QxBrindex();
    ~QxBrindex() override;

    // Before Initialize; without them the game's own AB-test client, conservative override and
    // override applier run.
    static void SetPlugins(QxBrindexPlugins plugins);

    // Starts start-up with the two table maps (table name → row type). Once started, a further
    // call changes nothing and its finish action is never called. `finishAction` runs once,
    // possibly before this returns.
    static void Initialize(const Corvane::Config::CsvMapper& configMapper,
                           const Corvane::Config::CsvMapper& cmsMapper, FinishAction finishAction);
    // The same, keeping `audienceProvider` (may be null) for the AB-test requests.
    static void Initialize(const Corvane::Config::CsvMapper& configMapper,
                           const Corvane::Config::CsvMapper& cmsMapper,
                           std::shared_ptr<IAbAudienceProvider> audienceProvider, FinishAction finishAction);
    // The game's start: the "config_" and "cms_" tables of the client and server facades.
    static void Initialize(FinishAction finishAction);
    // The provider kept by Initialize; null without one.
    static std::shared_ptr<IAbAudienceProvider> AudienceProvider();
    static Corvane::Config::CsvMapper FacadeConfigMapper();
    static Corvane::Config::CsvMapper FacadeCmsMapper();

    static bool IsInitializeFinished();
    static BrindexInitializeStatus InitializeStatus();
    // 0 until start-up has finished; a new number each time the rows may have changed since.
    static std::uint64_t Generation();

    // Whether either map names the table; an unknown name is recorded "csv not found: " + name
    // + " " once per name.
    static bool CheckCsvNameValid(std::string_view csvName);
    // The table's row with that key (the earlier one when a key repeats), or null; null before
    // start-up has finished and for an unknown table.
    static std::shared_ptr<const Corvane::Config::IPrimaryKey> GetRawMetaNoneGeneric(
        const Corvane::Config::RawMetaType& metaType, std::string_view csvName,
        const Corvane::Config::PrimaryKey& key);
    // The table's rows; the same list on every call until the rows change. Before start-up has
    // finished, or for an unknown table, a new empty list.
    static std::shared_ptr<const Rows> GetRawMetasNoneGeneric(const Corvane::Config::RawMetaType& metaType,
                                                              std::string_view csvName);
    // The live rows to change (the debug mock); null where GetRawMetasNoneGeneric is empty.
    // Call ClearConfigCacheData after changing them.
    static std::shared_ptr<DataList> DebugGetRawMetasAsObject(const Corvane::Config::RawMetaType& metaType,
                                                              std::string_view csvName);
    // Every config table, then every CMS table (a CMS name replaces a config one).
    static Corvane::Config::CsvMapper DebugGetAllMapper();

    // The row of the row type's one table; null when missing ("config key 404 key: ", once per
    // key text). A row type under no or several table names has no table.
    static std::shared_ptr<const Corvane::Config::IPrimaryKey> GetConfigModel(
        const Corvane::Config::RawMetaType& metaType, const Corvane::Config::PrimaryKey& key);
    template <class T>
    static std::shared_ptr<const T> GetConfigModel(const Corvane::Config::PrimaryKey& key) {
        return std::dynamic_pointer_cast<const T>(GetConfigModel(Corvane::Config::RawMetaTypeOf<T>(), key));
    }

    template <class T>
    static T GetTResultValueWithStr(std::string_view str, T defaultVal) {
        return ValueParse::GetValueWithStr<T>(str, std::move(defaultVal));
    }

    // The key/value row's Value as TResult, cached per row type and key; the default when the
    // row is missing or the text does not convert (then nothing is cached).
    template <class TMeta, class TResult>
    static TResult GameConfigResult(std::string_view key, TResult defaultVal) {
        const auto& type = Corvane::Config::RawMetaTypeOf<TMeta>();
        Corvane::Config::GameValue fallback(std::in_place_type<TResult>, std::move(defaultVal));
        return std::get<TResult>(
            GameConfigResult(type, key, fallback, [](const Corvane::Config::IPrimaryKey& row) {
                const auto* meta = dynamic_cast<const TMeta*>(&row);
                return meta ? std::string_view(meta->Value) : std::string_view();
            }));
    }
    // The text `predicate` picks from the row, as TResult, cached per row type, key and text;
    // the default when the row is missing or the text is empty or does not convert.
    template <class TMeta, class TResult>
    static TResult GroupConfigResult(std::string_view key,
                                     const std::function<std::string_view(const TMeta&)>& predicate,
                                     TResult defaultVal) {
        const auto& type = Corvane::Config::RawMetaTypeOf<TMeta>();
        Corvane::Config::GameValue fallback(std::in_place_type<TResult>, std::move(defaultVal));
        return std::get<TResult>(GroupConfigResult(
            type, key,
            [&predicate](const Corvane::Config::IPrimaryKey& row) {
                const auto* meta = dynamic_cast<const TMeta*>(&row);
                return meta && predicate ? predicate(*meta) : std::string_view();
            },
            fallback));
    }
    // The untyped forms: the answer has the kind of `defaultVal`.
    static Corvane::Config::GameValue GameConfigResult(const Corvane::Config::RawMetaType& metaType,
                                                       std::string_view key,
                                                       const Corvane::Config::GameValue& defaultVal,
                                                       const RowPredicate& valueOf);
    static Corvane::Config::GameValue GroupConfigResult(const Corvane::Config::RawMetaType& metaType,
                                                        std::string_view key, const RowPredicate& predicate,
                                                        const Corvane::Config::GameValue& defaultVal);
    // Empties both value caches; the facades' row lists are read again.
    static void ClearConfigCacheData();

    static std::int32_t GetConfigVersion();
    static std::int32_t GetCmsVersion();
    static std::vector<std::string> GetAbAppliedCombList();
    static void LogAppAction(const std::string& appActionName, const AbActionValue& actionValue);
    static bool IsConservativeCsvValid();

    // Published for the launch layer: the live tables once config and CMS rows are loaded,
    // and again when start-up finishes; null until then.
    static const DataListMap* RouterCsv();
    static const DataListMap* RouterFinal();
    static const std::optional<AbRouterData>& RouterAb();
    // The developer's mocked cells in memory; null outside debug builds (settings' ConfigType
    // "debug"), where the mock does not exist.
    static const ConfigMockData* RouterDebug();
    // Merges debug data (mock JSON text, or an object of the same shape) into the mock; false
    // outside debug builds or for data that is not mock data.
    static bool RouterSetDebug(const Logic::Object& debug);

    // "MasterLog " + msg on the console.
    static void Log(std::string_view msg);

    // The time-out in ms: 0 unless a first install or an upgrade, else the setting in 0..12000.
    static std::int32_t TimeoutMs(bool isFirstInstall, bool isUpgradeUser, std::int32_t setting);
    // Report roundings: the total to 200 ms, the applies to 50 ms.
    static std::int64_t RoundTotalTime(std::int64_t ms) { return (ms + 100) / 200 * 200; }
    static std::int64_t RoundApplyTime(std::int64_t ms) { return (ms + 25) / 50 * 50; }
    // "first", "update" or "not_first".
    static std::string StartType(bool isFirstInstall, bool isUpgradeUser);

    const DataListMap& DataListDic() const override { return _dataListDic; }
    const CsvKeyMap& CsvKeys() const override { return _csvKeys; }

    InitStatus ConfigInitStatus() const { return _configInitStatus; }
    InitStatus CmsInitStatus() const { return _cmsInitStatus; }
    InitStatus AbInitStatus() const { return _abInitStatus; }
    InitStatus ConservativeInitStatus() const { return _conservativeInitStatus; }
    ApplyStatus ConfigApplyStatus() const { return _configApplyStatus; }
    ApplyStatus CmsApplyStatus() const { return _cmsApplyStatus; }
    ApplyStatus AbApplyStatus() const { return _abApplyStatus; }
    ApplyStatus ConservativeApplyStatus() const { return _conservativeApplyStatus; }
    bool IsFirstInstall() const { return _isFirstInstall; }
    bool IsUpgradeUser() const { return _isUpgradeUser; }

private:
    using Clock = std::chrono::steady_clock;
    using KeyMap =
        std::unordered_map<Corvane::Config::PrimaryKey, std::shared_ptr<Corvane::Config::IPrimaryKey>>;
    struct TableKind;

    void DoInitialize(const Corvane::Config::CsvMapper& configMapper,
                      const Corvane::Config::CsvMapper& cmsMapper, FinishAction finishAction);
    void InitMappers(const Corvane::Config::CsvMapper& configMapper,
                     const Corvane::Config::CsvMapper& cmsMapper);
    void StartTableManagers();
    void ArmTimeout();
    // Runs `call` unless this instance is gone.
    template <class F>
    auto Guarded(F call);
    void OnSubmoduleReport();
    void OnTimeout();
    void TryApplyAll(bool ignoreStatus);
    void ApplyTables(const TableKind& kind);
    // The first file of the table that reads; false when the manager's own choice did not.
    bool LoadTable(const std::string& name, const Corvane::Config::RawMetaType& type,
                   const std::vector<std::string>& candidates);
    void ApplyAbData();
    void ApplyConservative();
    void Finish(BrindexInitializeStatus status);
    void ReportFinishEvents(std::int64_t totalMs);
    void AfterFinish();
    void RowsChanged();

    // The keyed lookup behind GetRawMetaNoneGeneric, without the finished check.
    std::shared_ptr<Corvane::Config::IPrimaryKey> FindRow(std::string_view csvName,
                                                          const Corvane::Config::PrimaryKey& key);
    std::shared_ptr<const Rows> View(std::string_view csvName);
    bool CheckName(std::string_view csvName);
    std::int64_t SinceStart() const;

    QxBrindexPlugins _plugins;
    IAbTestSubmodule* abTestManager_ = nullptr;
    std::unique_ptr<IAbRecordParser> _abParse;
    std::unique_ptr<IConservativeSubmodule> _conservativeMgr;

    BrindexInitializeStatus _initializeStatus = BrindexInitializeStatus::NotStart;
    InitStatus _configInitStatus = InitStatus::Unknown;
    InitStatus _cmsInitStatus = InitStatus::Unknown;
    InitStatus _abInitStatus = InitStatus::Unknown;
    InitStatus _conservativeInitStatus = InitStatus::Unknown;
    ApplyStatus _configApplyStatus = ApplyStatus::Unknown;
    ApplyStatus _cmsApplyStatus = ApplyStatus::Unknown;
    ApplyStatus _abApplyStatus = ApplyStatus::Unknown;
    ApplyStatus _conservativeApplyStatus = ApplyStatus::Unknown;
    bool _isFirstInstall = false;
    bool _isUpgradeUser = false;
    std::int64_t _configTime = 0;
    std::int64_t _cmsTime = 0;
    std::int64_t _abTime = 0;
    bool _configSyncFinish = false;
    bool _cmsSyncFinish = false;
    Clock::time_point _stopwatch{};
    std::int64_t totalTime_ = 0;
    Clock::time_point abStart_{}, tablesStart_{};
    std::int64_t loadAndUnzipTime_ = 0;

    Corvane::Config::CsvMapper _configMapper;
    Corvane::Config::CsvMapper _cmsMapper;
    std::map<const Corvane::Config::RawMetaType*, std::string> _typeMapper;
    CsvKeyMap _csvKeys;
    DataListMap _dataListDic;
    std::map<std::string, KeyMap, std::less<>> _lazyDataMapDic;
    std::map<std::string, std::shared_ptr<const Rows>, std::less<>> views_;
    FinishAction _initializeFinishAction;
    std::shared_ptr<IAbAudienceProvider> audienceProvider_;

    bool routerCsv_ = false;
    bool routerFinal_ = false;
    std::optional<AbRouterData> routerAb_;
    std::uint64_t generation_ = 0;

    std::set<std::string, std::less<>> reportedKeyList_;
    std::set<std::string, std::less<>> notFoundCsvReported_;
    // (row type, key, kind) → value, and (row type, key, raw text, kind) → value.
    std::map<std::tuple<std::type_index, std::string, std::size_t>, Corvane::Config::GameValue>
        gameConfigDictionary_;
    std::map<std::tuple<std::type_index, std::string, std::string, std::size_t>, Corvane::Config::GameValue>
        groupConfigDictionary_;

    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex

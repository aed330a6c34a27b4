#pragma once
// What the remote-configuration facade needs of the AB-test client, the conservative override
// and the override applier. Tests plug doubles in through QxBrindex::SetPlugins before start-up;
// without them the facade runs the game's own.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "remote_config/brindex/i_master_submodule.h"
#include "state/config/raw_meta.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

// One feature's override records.
struct AbRecordInfo {
    std::string FeatureId;
    std::string FeatureName;
    std::string CombId;
    std::vector<std::string> Records;
};

// The live rows of one table, in file order; the override applier changes them in place.
using DataList = std::vector<std::shared_ptr<Corvane::Config::IPrimaryKey>>;
// Table name → live rows.
using DataListMap = std::map<std::string, std::shared_ptr<DataList>, std::less<>>;
// Table name → the column names of its header line.
using CsvKeyMap = std::map<std::string, std::vector<std::string>, std::less<>>;

// The facade as the override applier sees it.
class IMaster {
public:
    virtual ~IMaster() = default;
    virtual const DataListMap& DataListDic() const = 0;
    virtual const CsvKeyMap& CsvKeys() const = 0;
};

// A boxed 32-bit integer or float, or none.
using AbActionValue = std::optional<std::variant<std::int32_t, float>>;

// The AB-test client.
class IAbTestSubmodule : public IMasterSubmodule {
public:
    // The records to apply at this start, or none.
    virtual std::optional<std::vector<AbRecordInfo>> GetAbConfig() = 0;
    virtual void SaveUpdateData(bool save, const std::vector<AbRecordInfo>& applied,
                                const std::vector<AbRecordInfo>& failed) = 0;
    virtual std::vector<std::string> GetAbAppliedCombList() = 0;
    virtual void LogAppAction(const std::string& appActionName, const AbActionValue& actionValue) = 0;
};

// The conservative override.
class IConservativeSubmodule : public IMasterSubmodule {
public:
    virtual bool IsConservativeInfoValid() = 0;
    virtual std::optional<std::string> GetConservativeInfo() = 0;
};

// Applies one record to the live rows entirely or not at all.
class IAbRecordParser {
public:
    virtual ~IAbRecordParser() = default;
    virtual bool ParseAbRecord(const AbRecordInfo& recordInfo) = 0;
};

struct QxBrindexPlugins {
    // The AB-test client's one instance.
    std::function<IAbTestSubmodule&()> abTestManager;
    // Made once per start-up.
    std::function<std::unique_ptr<IConservativeSubmodule>()> makeConservativeMgr;
    std::function<std::unique_ptr<IAbRecordParser>(const Corvane::Config::CsvMapper& configMapper,
                                                   const Corvane::Config::CsvMapper& cmsMapper,
                                                   IMaster& master)>
        makeAbParse;
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex

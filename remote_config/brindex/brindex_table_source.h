#pragma once
// The remote configuration as the table source of the config facades (ClientConfig,
// ServerConfig): rows, whole tables and grouped game values come from QxBrindex's loaded
// tables, and read as not loaded until its start-up has finished. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "state/config/config_table_source.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class BrindexTableSource : public Corvane::Config::IConfigTableSource {
public:
    std::uint64_t Generation() const override;
    bool CheckCsvNameValid(std::string_view tableName) override;
    std::shared_ptr<const Corvane::Config::IPrimaryKey> GetRawMeta(
        std::string_view tableName, const Corvane::Config::PrimaryKey& key) override;
    std::shared_ptr<const Corvane::Config::RawMetaRows> GetRawMetas(std::string_view tableName) override;
    Corvane::Config::GameValue GroupConfigResult(const Corvane::Config::RawMetaType& rowType,
                                                 std::string_view key,
                                                 const Corvane::Config::GroupPredicate& predicate,
                                                 const Corvane::Config::GameValue& defaultValue) override;
};

// Makes QxBrindex the facades' table source; call once at launch, before start-up.
std::shared_ptr<BrindexTableSource> InstallBrindexTableSource();

}  // namespace Infrastructure::Brindex::ArchCode::Brindex

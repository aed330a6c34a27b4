/*
 * Answers the config facades' table reads by forwarding each one to QxBrindex's static functions;
 * the source adds no state of its own. Row and table lookups pass a fixed row type, while grouped
 * values pass the caller's type and wrap its predicate. InstallBrindexTableSource registers one
 * instance with the facades and hands the same one back.
 */
#include "remote_config/brindex/brindex_table_source.h"

#include "remote_config/brindex/qx_brindex.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

using Corvane::Config::GameValue;
using Corvane::Config::IGroupGameConfigRawMata;
using Corvane::Config::IPrimaryKey;

namespace {
// Rows are looked up by table name; the row type does not take part.
const Corvane::Config::RawMetaType& AnyType() {
    return Corvane::Config::RawMetaTypeOf<ConfigGameRawMeta>();
}
}  // namespace

std::uint64_t BrindexTableSource::Generation() const {
    return QxBrindex::Generation();
}

bool BrindexTableSource::CheckCsvNameValid(std::string_view tableName) {
    return QxBrindex::CheckCsvNameValid(tableName);
}

std::shared_ptr<const IPrimaryKey> BrindexTableSource::GetRawMeta(std::string_view tableName,
                                                                  const Corvane::Config::PrimaryKey& key) {
    return QxBrindex::GetRawMetaNoneGeneric(AnyType(), tableName, key);
}

std::shared_ptr<const Corvane::Config::RawMetaRows> BrindexTableSource::GetRawMetas(
    std::string_view tableName) {
    return QxBrindex::GetRawMetasNoneGeneric(AnyType(), tableName);
}

GameValue BrindexTableSource::GroupConfigResult(const Corvane::Config::RawMetaType& rowType,
                                                std::string_view key,
                                                const Corvane::Config::GroupPredicate& predicate,
                                                const GameValue& defaultValue) {
    // The lambda holds the caller's predicate by reference, so it may only be used until this call
    // returns.
    return QxBrindex::GroupConfigResult(
        rowType, key,
        [&predicate](const IPrimaryKey& row) -> std::string_view {
            // The predicate takes the grouped interface, so each row is cast first; a row that
            // does not implement it, or an empty predicate, gives an empty text instead of a
            // failed call.
            const auto* game = dynamic_cast<const IGroupGameConfigRawMata*>(&row);
            return game && predicate ? predicate(*game) : std::string_view();
        },
        defaultValue);
}

std::shared_ptr<BrindexTableSource> InstallBrindexTableSource() {
    auto source = std::make_shared<BrindexTableSource>();
    Corvane::Config::ConfigTableSource::Set(source);
    return source;
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex

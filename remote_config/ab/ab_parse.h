#pragma once
// Applies override records to the live config and CMS rows: a record changes existing rows
// (found by key) column by column or adds whole rows, and is applied entirely or not at all.
//
//   AbParse parse(configMapper, cmsMapper, master);
//   bool applied = parse.ParseAbRecord(record);   // false: every row is as it was before
//
// A record text is either "csvname:" + table + "@" + key column + ":" + key + "@@" + column +
// ":" + value + "@" ... or a JSON object {table: {key: {column: value}}}. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "remote_config/brindex/qx_brindex_plugins.h"
#include "state/config/raw_meta.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class AbParse final : public IAbRecordParser {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    AbParse(Corvane::Config::CsvMapper configMapper, Corvane::Config::CsvMapper cmsMapper, IMaster& master);

    bool ParseAbRecord(const AbRecordInfo& recordInfo) override;

private:
    struct Entry {
        std::string table;
        const Corvane::Config::RawMetaType* type = nullptr;
        Pairs constraint;
        Pairs assignments;
    };
    struct ModifiedRow {
        std::shared_ptr<Corvane::Config::IPrimaryKey> live;
        std::shared_ptr<Corvane::Config::IPrimaryKey> before;
    };

    bool ApplyTextForm(const std::string& text);
    bool ApplyJsonForm(const std::string& text);
    bool ParseString(const std::string& text, Entry& entry);
    // The row type of a table name (".csv" removed), or null after reporting why.
    const Corvane::Config::RawMetaType* ParseAbRecordRelatedType(const std::string& csvName,
                                                                 std::string& table);
    bool ApplyEntry(const Entry& entry);
    bool Modify(const Entry& entry, const std::shared_ptr<Corvane::Config::IPrimaryKey>& row,
                const std::string& keyText);
    bool Add(const Entry& entry, DataList& rows);
    void RollbackWhenAbFailed();
    void Fail(const std::string& reason, const std::exception_ptr& exception = nullptr);

    Corvane::Config::CsvMapper _configMapper;
    Corvane::Config::CsvMapper _cmsMapper;
    IMaster& _master;
    const AbRecordInfo* current_ = nullptr;
    // Per table: key text → the row as it was before the current record changed it.
    std::map<std::string, std::map<std::string, ModifiedRow>, std::less<>> _abModifyDic;
    // Per table: the rows the current record added.
    std::map<std::string, std::vector<std::shared_ptr<Corvane::Config::IPrimaryKey>>, std::less<>> _abAddDic;
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex

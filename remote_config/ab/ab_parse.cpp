/*
 * Applies the texts of one record to the rows the master holds, and takes the whole record back
 * when a text cannot be applied. ParseAbRecord drives the work: each text becomes one or more
 * Entry values, and ApplyEntry turns each Entry into a change of a found row or into a new row.
 * Modify and Add write to two journals before they touch the live data, and RollbackWhenAbFailed
 * undoes what the journals list. The journals and current_ belong to a single ParseAbRecord call,
 * so the helpers have meaning only inside one.
 */
#include "remote_config/ab/ab_parse.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "core/json/json_read.h"
#include "engine/exception_text.h"
#include "remote_config/brindex/brindex_log.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

using Corvane::Config::IPrimaryKey;
using Corvane::Config::PrimaryKey;
using Corvane::Config::RawMetaColumn;
using Corvane::Config::RawMetaType;
using Json = nlohmann::ordered_json;

constexpr std::string_view kCsvPrefix = "csvname:";
constexpr std::string_view kTimeoutMark = "x_ab_timeout";
// A text longer than this is parsed as usual even when it contains the mark.
constexpr std::size_t kTimeoutMarkMaxLength = 99;

// Drops empty pieces, so the counts ParseString checks are counts of non-empty parts: "a@@b" cut
// at "@" gives "a" and "b", and a trailing separator adds nothing. The separator must not be
// empty, or start would stop advancing.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t at = text.find(separator, start);
        std::size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return pieces;
}

// A later pair of the same name replaces the value of the earlier one.
void Put(AbParse::Pairs& pairs, std::string name, std::string value) {
    for (auto& pair : pairs)
        if (pair.first == name) {
            pair.second = std::move(value);
            return;
        }
    pairs.emplace_back(std::move(name), std::move(value));
}

bool ParsePair(const std::string& text, AbParse::Pairs& into) {
    // Only the first colon divides: "url:a:b" gives the name "url" and the value "a:b". An empty
    // name is refused, while an empty value, as in "note:", is accepted.
    std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 1) return false;
    Put(into, text.substr(0, colon), text.substr(colon + 1));
    return true;
}

std::string PairsText(const AbParse::Pairs& pairs) {
    std::string text;
    for (const auto& [name, value] : pairs) {
        text += name;
        text += ':';
        text += value;
        text += ", ";
    }
    return text;
}

std::string KeyText(const PrimaryKey& key) {
    if (const auto* number = std::get_if<std::int32_t>(&key)) return std::to_string(*number);
    return std::get<std::string>(key);
}

void EraseAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// A JSON string yields its bare characters and other values their JSON text, so "5" and 5 both
// reach the column parser as 5, just as they would from the text form.
std::string CellText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::shared_ptr<IPrimaryKey> NewRow(const RawMetaType& type) {
    return type.Make(1).front();
}

}  // namespace

// The master is kept by reference and must outlive the parser.
AbParse::AbParse(Corvane::Config::CsvMapper configMapper, Corvane::Config::CsvMapper cmsMapper,
                 IMaster& master)
    : _configMapper(std::move(configMapper)), _cmsMapper(std::move(cmsMapper)), _master(master) {}

void AbParse::Fail(const std::string& reason, const std::exception_ptr& exception) {
    std::string message = "parseAbError " + reason;
    if (current_) {
        message += " feature:";
        message += current_->FeatureName;
        message += " - ";
        message += current_->FeatureId;
        message += " case:";
        message += current_->CombId;
    }
    BrindexFatal(message, exception, Basic::Log::Interface::FatalLevel::P1);
}

bool AbParse::ParseAbRecord(const AbRecordInfo& recordInfo) {
    _abAddDic.clear();
    _abModifyDic.clear();
    // Borrowed from the caller so that Fail can name the record; it is cleared before returning
    // because the record need not live longer than the call.
    current_ = &recordInfo;
    bool ok = true;
    try {
        for (const std::string& text : recordInfo.Records) {
            if (text.empty()) continue;
            if (text.size() <= kTimeoutMarkMaxLength && text.find(kTimeoutMark) != std::string::npos)
                continue;
            // A refused text form is not final: the same text is then tried as JSON, and only a
            // refusal there ends the loop and fails the record.
            if (text.starts_with(kCsvPrefix) && ApplyTextForm(text)) continue;
            if (!ApplyJsonForm(text)) {
                ok = false;
                break;
            }
        }
    } catch (...) {
        // A value the cell parser rejects: the record must not stay half applied.
        Fail("apply_exception: " + engine::ExceptionMessage(std::current_exception()),
             std::current_exception());
        ok = false;
    }
    // Must run before the journals are cleared, since they are its only source for what to undo.
    // After a success, clearing them makes the changes final.
    if (!ok) RollbackWhenAbFailed();
    _abAddDic.clear();
    _abModifyDic.clear();
    current_ = nullptr;
    return ok;
}

bool AbParse::ApplyTextForm(const std::string& text) {
    Entry entry;
    return ParseString(text, entry) && ApplyEntry(entry);
}

bool AbParse::ParseString(const std::string& text, Entry& entry) {
    // For "csvname:shop@id:7@@price:5@name:x" the parts are "csvname:shop@id:7" and
    // "price:5@name:x"; the head then gives the table "shop" and the constraint id = 7, and the
    // tail gives two assignments. A value cannot contain "@", because it would be cut there.
    std::vector<std::string> parts = Split(text, "@@");
    if (parts.size() != 2) {
        Fail("ParseString_1");
        return false;
    }
    std::vector<std::string> head = Split(parts[0], "@");
    if (head.size() != 2) {
        Fail("ParseString_2");
        return false;
    }
    entry.type = ParseAbRecordRelatedType(head[0].substr(kCsvPrefix.size()), entry.table);
    if (!entry.type) return false;
    if (!ParsePair(head[1], entry.constraint)) {
        Fail("ParseString_keyVal");
        return false;
    }
    for (const std::string& pair : Split(parts[1], "@"))
        if (!ParsePair(pair, entry.assignments)) {
            Fail("ParseString_keyVal");
            return false;
        }
    return true;
}

const RawMetaType* AbParse::ParseAbRecordRelatedType(const std::string& csvName, std::string& table) {
    if (csvName.empty()) {
        Fail("ParseType csvName==null");
        return nullptr;
    }
    table = csvName;
    EraseAll(table, ".csv");
    EraseAll(table, ".CSV");
    // The config mapper is asked first, so it wins when both know the name. A null type counts as
    // not found, and the rollback searches in the same order to arrive at the same type.
    for (const auto* mapper : {&_configMapper, &_cmsMapper}) {
        auto found = mapper->find(table);
        if (found != mapper->end() && found->second) return found->second;
    }
    Fail("ParseType invalid csv:" + csvName);
    return nullptr;
}

bool AbParse::ApplyJsonForm(const std::string& text) {
    // Everything is collected before anything is applied, so a malformed row late in the text is
    // reported while the tables are still untouched by this text.
    std::vector<Entry> entries;
    try {
        Json root = core::ReadJson<Json>(text);
        if (root.is_null()) {
            Fail("ParseJson_2");
            return false;
        }
        if (!root.is_object()) throw std::runtime_error("the record is not a JSON object");
        for (const auto& [csvName, rows] : root.items()) {
            Entry table;
            table.type = ParseAbRecordRelatedType(csvName, table.table);
            if (!table.type) return false;
            if (!rows.is_object()) throw std::runtime_error("the rows of " + csvName + " are not an object");
            const std::string& keyColumn = table.type->KeyColumn().ColumnName();
            for (const auto& [key, columns] : rows.items()) {
                if (!columns.is_object()) throw std::runtime_error("row " + key + " is not an object");
                Entry entry{table.table, table.type, {{keyColumn, key}}, {}};
                for (const auto& [column, value] : columns.items())
                    Put(entry.assignments, column, CellText(value));
                entries.push_back(std::move(entry));
            }
        }
    } catch (const std::exception&) {
        Fail("ParseJson_1", std::current_exception());
        return false;
    }
    // Runs from the last row of the text to the first: if rows 1 and 2 are both new, 2 is appended
    // to the table before 1.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (!ApplyEntry(*entry)) return false;
    return true;
}

bool AbParse::ApplyEntry(const Entry& entry) {
    const RawMetaType& type = *entry.type;
    auto table = _master.DataListDic().find(entry.table);
    if (table == _master.DataListDic().end() || !table->second) {
        Fail("unrecognized type: " + type.Name());
        return false;
    }
    if (entry.constraint.empty() || entry.constraint.front().first.empty()) {
        Fail("no primaryKey, type: " + type.Name());
        return false;
    }
    if (!type.FindColumn(entry.constraint.front().first)) {
        Fail("primaryKey=null, type: " + type.Name());
        return false;
    }
    // The key text converted as the key member would hold it.
    std::shared_ptr<IPrimaryKey> probe = NewRow(type);
    const RawMetaColumn& keyColumn = type.KeyColumn();
    // The key text goes through the key column's own parser on a scratch row, because keys compare
    // as typed values: for a numeric key, "7" must become the number 7 to equal a stored key.
    keyColumn.Assign(*probe, entry.constraint.front().second);
    const PrimaryKey key = keyColumn.KeyOf(*probe);

    DataList& rows = *table->second;
    auto row =
        std::find_if(rows.begin(), rows.end(), [&key](const auto& r) { return r && r->GetKey() == key; });
    if (row != rows.end()) return Modify(entry, *row, KeyText(key));
    return Add(entry, rows);
}

bool AbParse::Modify(const Entry& entry, const std::shared_ptr<IPrimaryKey>& row,
                     const std::string& keyText) {
    const RawMetaType& type = *entry.type;
    auto& copies = _abModifyDic[entry.table];
    // Only the first change of a row within a record saves a copy. A second change would otherwise
    // overwrite it with values that are already modified, and the rollback would restore those.
    if (!copies.contains(keyText)) {
        std::shared_ptr<IPrimaryKey> before = NewRow(type);
        for (const RawMetaColumn& column : type.Columns()) column.Copy(*before, *row);
        copies.emplace(keyText, ModifiedRow{row, std::move(before)});
    }
    const auto header = _master.CsvKeys().find(entry.table);
    for (const auto& [name, value] : entry.assignments) {
        if (const RawMetaColumn* column = type.FindColumn(name)) {
            column->Assign(*row, value);
            continue;
        }
        // A name found in the table's CSV header but not in the row type is skipped; a name in
        // neither fails the record. Assignments already made to this row are then undone by the
        // rollback.
        if (header != _master.CsvKeys().end() &&
            std::find(header->second.begin(), header->second.end(), name) != header->second.end())
            continue;  // a column the game does not model
        Fail("modify_fail:" + name + " 代码中无对应字段" + " type:" + type.Name() +
             " ab:" + PairsText(entry.assignments));
        return false;
    }
    return true;
}

bool AbParse::Add(const Entry& entry, DataList& rows) {
    const RawMetaType& type = *entry.type;
    // Starts from the key pair and lets the assignments replace or extend it. Unlike Modify, a new
    // row needs a value for each column of its type, since there is no old row to fall back on.
    Pairs merged = entry.constraint;
    for (const auto& [name, value] : entry.assignments) Put(merged, name, value);
    std::shared_ptr<IPrimaryKey> row = NewRow(type);
    for (const RawMetaColumn& column : type.Columns()) {
        auto given = std::find_if(merged.begin(), merged.end(),
                                  [&column](const auto& pair) { return pair.first == column.ColumnName(); });
        if (given == merged.end()) {
            Fail("add_fail:" + column.ColumnName() + " 字段未下发" + " type:" + type.Name() +
                 " ab:" + PairsText(merged));
            return false;
        }
        column.Assign(*row, given->second);
    }
    // The journal takes its reference first, because the next line moves the pointer away. A later
    // entry with the same key finds this row in the table and modifies it.
    _abAddDic[entry.table].push_back(row);
    rows.push_back(std::move(row));
    return true;
}

void AbParse::RollbackWhenAbFailed() {
    const DataListMap& tables = _master.DataListDic();
    for (const auto& [name, added] : _abAddDic) {
        auto table = tables.find(name);
        if (table == tables.end() || !table->second) continue;
        DataList& rows = *table->second;
        for (const auto& row : added) {
            // Compares pointers, not keys, so only the very row this record added is removed.
            auto at = std::find(rows.begin(), rows.end(), row);
            if (at != rows.end()) rows.erase(at);
        }
    }
    for (const auto& [name, copies] : _abModifyDic) {
        const RawMetaType* type = nullptr;
        for (const auto* mapper : {&_configMapper, &_cmsMapper})
            if (auto found = mapper->find(name); !type && found != mapper->end()) type = found->second;
        if (!type) continue;
        // The old values are copied back into the live object, so the table keeps the same row
        // pointer.
        for (const auto& [key, modified] : copies)
            for (const RawMetaColumn& column : type->Columns()) column.Copy(*modified.live, *modified.before);
    }
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex

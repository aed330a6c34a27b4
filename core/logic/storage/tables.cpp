#include "core/logic/storage/tables.h"

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>

#include "core/sqlite/transaction.h"

namespace Logic::Storage {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Lower-cased names of the table's columns; empty when the table does not exist.
std::set<std::string> ExistingColumns(core::sqlite::Database& db, const std::string& table) {
    std::set<std::string> names;
    core::sqlite::Statement info = db.Prepare("SELECT name FROM pragma_table_info(?)");
    info.Bind(1, table);
    while (info.Step()) names.insert(Lower(info.ColumnText(0)));
    return names;
}

void CheckRow(const TableType& type, const Object& row) {
    if (!type.IsRow(row)) throw std::invalid_argument("not a row of table " + type.Name());
}

const TableColumn& KeyOf(const TableType& type) {
    const TableColumn* key = type.PrimaryKey();
    if (!key) throw std::invalid_argument("table " + type.Name() + " has no primary key");
    return *key;
}

}  // namespace

bool Tables::Create(core::sqlite::Database& db, const TableType& type) {
    if (tables_.contains(type.Name())) return false;
    const std::string table = QuoteIdentifier(type.Name());
    core::sqlite::Transaction transaction(db);
    std::set<std::string> existing = ExistingColumns(db, type.Name());
    if (existing.empty()) {
        std::string sql = "CREATE TABLE IF NOT EXISTS " + table + " (";
        for (std::size_t i = 0; i < type.Columns().size(); ++i) {
            if (i) sql += ", ";
            sql += type.Columns()[i].Declaration();
        }
        db.Exec(sql + ")");
    } else {
        for (const TableColumn& c : type.Columns())
            if (!existing.contains(Lower(c.Name())))
                db.Exec("ALTER TABLE " + table + " ADD COLUMN " + c.Declaration());
    }
    for (const TableColumn& c : type.Columns()) {
        if (!c.Is(ColumnMark::Indexed)) continue;
        std::string index = QuoteIdentifier(type.Name() + "_" + c.Name());
        db.Exec("CREATE INDEX IF NOT EXISTS " + index + " ON " + table + " (" + QuoteIdentifier(c.Name()) +
                ")");
    }
    transaction.Commit();
    tables_.emplace(type.Name(), type);
    return true;
}

const TableType* Tables::Find(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

const TableType* Tables::FindRowType(const std::type_info& row) const {
    for (const auto& [name, type] : tables_)
        if (type.RowType() == row) return &type;
    return nullptr;
}

void BindArguments(core::sqlite::Statement& statement, const List& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Object& a = args[i];
        int index = static_cast<int>(i) + 1;
        if (a.IsNull()) {
            statement.Bind(index, nullptr);
        } else if (const bool* b = a.As<bool>()) {
            statement.Bind(index, static_cast<std::int64_t>(*b));
        } else if (const std::int32_t* i32 = a.As<std::int32_t>()) {
            statement.Bind(index, static_cast<std::int64_t>(*i32));
        } else if (const std::uint32_t* u32 = a.As<std::uint32_t>()) {
            statement.Bind(index, static_cast<std::int64_t>(*u32));
        } else if (const std::int64_t* i64 = a.As<std::int64_t>()) {
            statement.Bind(index, *i64);
        } else if (const std::uint64_t* u64 = a.As<std::uint64_t>()) {
            if (*u64 > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                throw std::invalid_argument("argument " + std::to_string(index) +
                                            " is beyond the 64-bit range");
            statement.Bind(index, static_cast<std::int64_t>(*u64));
        } else if (const float* f = a.As<float>()) {
            statement.Bind(index, static_cast<double>(*f));
        } else if (const double* d = a.As<double>()) {
            statement.Bind(index, *d);
        } else if (const std::string* s = a.As<std::string>()) {
            statement.Bind(index, std::string_view(*s));
        } else {
            throw std::invalid_argument("argument " + std::to_string(index) +
                                        " is of a type SQL cannot take");
        }
    }
}

int InsertRow(core::sqlite::Database& db, const TableType& type, const Object& row) {
    return InsertRow(db, type, row, OnConflict::Fail);
}

int InsertRow(core::sqlite::Database& db, const TableType& type, const Object& row, OnConflict conflict) {
    CheckRow(type, row);
    return RowInserter(db, type, conflict).Insert(row);
}

RowInserter::RowInserter(core::sqlite::Database& db, const TableType& type, OnConflict conflict)
    : type_(type) {
    const bool replace = conflict == OnConflict::Replace;
    for (const TableColumn& c : type.Columns())
        if (replace || !c.Is(ColumnMark::AutoIncrement)) columns_.push_back(&c);
    std::string sql =
        std::string(replace ? "INSERT OR REPLACE INTO " : "INSERT INTO ") + QuoteIdentifier(type.Name());
    if (columns_.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names, marks;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            names += (i ? ", " : "") + QuoteIdentifier(columns_[i]->Name());
            marks += i ? ", ?" : "?";
        }
        sql += " (" + names + ") VALUES (" + marks + ")";
    }
    // Values are bound, never written into the text.
    statement_ = db.Prepare(sql);
}

int RowInserter::Insert(const Object& row) {
    CheckRow(type_, row);
    // Every parameter is bound again for each row, so nothing of the row before stays.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        columns_[i]->Bind(statement_, static_cast<int>(i) + 1, row);
    struct ResetAfter {
        core::sqlite::Statement& statement;
        ~ResetAfter() { statement.Reset(); }
    } reset{statement_};
    return statement_.Execute();
}

int UpdateRow(core::sqlite::Database& db, const TableType& type, const Object& row) {
    CheckRow(type, row);
    const TableColumn& key = KeyOf(type);
    std::vector<const TableColumn*> columns;
    for (const TableColumn& c : type.Columns())
        if (&c != &key) columns.push_back(&c);
    if (columns.empty()) return 0;
    std::string sql = "UPDATE " + QuoteIdentifier(type.Name()) + " SET ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + QuoteIdentifier(columns[i]->Name()) + " = ?";
    sql += " WHERE " + QuoteIdentifier(key.Name()) + " = ?";
    core::sqlite::Statement update = db.Prepare(sql);
    int index = 0;
    for (const TableColumn* c : columns) c->Bind(update, ++index, row);
    key.Bind(update, ++index, row);
    return update.Execute();
}

int DeleteRow(core::sqlite::Database& db, const TableType& type, const Object& row) {
    CheckRow(type, row);
    const TableColumn& key = KeyOf(type);
    core::sqlite::Statement remove = db.Prepare("DELETE FROM " + QuoteIdentifier(type.Name()) + " WHERE " +
                                                QuoteIdentifier(key.Name()) + " = ?");
    key.Bind(remove, 1, row);
    return remove.Execute();
}

List QueryRows(core::sqlite::Database& db, const TableType& type, std::string_view sql, const List& args) {
    core::sqlite::Statement query = db.Prepare(sql);
    BindArguments(query, args);
    List rows;
    std::vector<const TableColumn*> columns;
    bool mapped = false;
    while (query.Step()) {
        if (!mapped) {
            for (int i = 0; i < query.ColumnCount(); ++i)
                columns.push_back(type.FindColumn(query.ColumnName(i)));
            mapped = true;
        }
        Object row = type.NewRow();
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i]) columns[i]->Read(query, static_cast<int>(i), row);
        rows.push_back(std::move(row));
    }
    return rows;
}

int ExecStatement(core::sqlite::Database& db, std::string_view sql, const List& args) {
    core::sqlite::Statement statement = db.Prepare(sql);
    BindArguments(statement, args);
    return statement.Execute();
}

}  // namespace Logic::Storage

#pragma once
// The storage service's table facility: the registry of created tables and the statements on
// them. Every value reaches SQLite as a bound parameter; only declared identifiers, quoted, go
// into SQL text. Not locked: the service uses it from its serial queue only.
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/storage/table_type.h"
#include "core/sqlite/database.h"
#include "core/sqlite/statement.h"

namespace Logic::Storage {

class Tables {
public:
    // False, without touching the database, when the name is registered already. Otherwise
    // creates the table when it is missing (with its indexes); a table that exists gains the
    // declared columns it lacks. Then registers it and answers true.
    bool Create(core::sqlite::Database& db, const TableType& type);
    // The registered table of that name, or null.
    const TableType* Find(std::string_view name) const;
    // The registered table whose rows are of that type, or null.
    const TableType* FindRowType(const std::type_info& row) const;

private:
    std::map<std::string, TableType, std::less<>> tables_;
};

// Binds loose values to the parameters 1, 2, ... in order: null, booleans and integers, float
// and double, strings. Anything else (or an unsigned value beyond the signed 64-bit range)
// throws std::invalid_argument.
void BindArguments(core::sqlite::Statement& statement, const List& args);

// The rows affected. The row must be of the table's type (std::invalid_argument). Insert leaves
// an autoincrement key to the database; Update and Delete go by the primary key and throw
// std::invalid_argument for a table without one.
int InsertRow(core::sqlite::Database& db, const TableType& type, const Object& row);
// What an insert does with a row whose key is taken: fail, or replace that row. Replace writes
// an autoincrement key as the row holds it.
enum class OnConflict { Fail, Replace };
int InsertRow(core::sqlite::Database& db, const TableType& type, const Object& row, OnConflict conflict);

// One table's INSERT, prepared once and run for row after row, as InsertRow runs it for one row:
// a bulk write builds and prepares the statement once instead of for every row. It lives no
// longer than the database.
class RowInserter {
public:
    RowInserter(core::sqlite::Database& db, const TableType& type, OnConflict conflict);
    // The rows affected; the row must be of the table's type (std::invalid_argument).
    int Insert(const Object& row);

private:
    const TableType& type_;
    std::vector<const TableColumn*> columns_;
    core::sqlite::Statement statement_;
};

int UpdateRow(core::sqlite::Database& db, const TableType& type, const Object& row);
int DeleteRow(core::sqlite::Database& db, const TableType& type, const Object& row);

// Runs one statement with its arguments; each result row becomes a new row of `type`, its
// members filled from the result columns of the same names (others are left as they are).
List QueryRows(core::sqlite::Database& db, const TableType& type, std::string_view sql, const List& args);
// Runs one statement with its arguments; the rows it changed.
int ExecStatement(core::sqlite::Database& db, std::string_view sql, const List& args);

}  // namespace Logic::Storage

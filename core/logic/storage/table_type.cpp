#include "core/logic/storage/table_type.h"

#include <cctype>

namespace Logic::Storage {

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

bool IsIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string QuoteIdentifier(std::string_view name) {
    if (!IsIdentifier(name))
        throw std::invalid_argument("not a table or column name: \"" + std::string(name) + "\"");
    return "\"" + std::string(name) + "\"";
}

std::string TableColumn::Declaration() const {
    std::string decl = QuoteIdentifier(name_);
    switch (kind_) {
        case ColumnKind::Integer:
            decl += " integer";
            break;
        case ColumnKind::BigInteger:
            decl += " bigint";
            break;
        case ColumnKind::Real:
            decl += " float";
            break;
        case ColumnKind::Text:
            decl += maxLength_ > 0 ? " varchar(" + std::to_string(maxLength_) + ")" : " varchar";
            break;
    }
    if (Is(ColumnMark::PrimaryKey)) decl += " primary key";
    if (Is(ColumnMark::AutoIncrement)) decl += " autoincrement";
    if (Is(ColumnMark::PrimaryKey)) decl += " not null";
    return decl;
}

struct TableType::Impl {
    std::string name;
    std::vector<TableColumn> columns;
    const std::type_info* row;
    std::function<Object()> make;
    const TableColumn* primaryKey = nullptr;
};

TableType::TableType(std::string name, std::vector<TableColumn> columns, const std::type_info& row,
                     std::function<Object()> make) {
    auto impl = std::make_shared<Impl>();
    QuoteIdentifier(name);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TableColumn& c = columns[i];
        QuoteIdentifier(c.Name());
        if (c.Owner() != row)
            throw std::invalid_argument("table " + name + ": column " + c.Name() + " of another record");
        for (std::size_t j = 0; j < i; ++j)
            if (SameIgnoringCase(columns[j].Name(), c.Name()))
                throw std::invalid_argument("table " + name + ": two columns named " + c.Name());
        if (c.Is(ColumnMark::AutoIncrement) &&
            !(c.Is(ColumnMark::PrimaryKey) &&
              (c.Kind() == ColumnKind::Integer || c.Kind() == ColumnKind::BigInteger)))
            throw std::invalid_argument("table " + name + ": autoincrement needs an integer primary key");
    }
    impl->name = std::move(name);
    impl->columns = std::move(columns);
    impl->row = &row;
    impl->make = std::move(make);
    for (const TableColumn& c : impl->columns) {
        if (!c.Is(ColumnMark::PrimaryKey)) continue;
        if (impl->primaryKey)
            throw std::invalid_argument("table " + impl->name + ": more than one primary key");
        impl->primaryKey = &c;
    }
    impl_ = std::move(impl);
}

const std::string& TableType::Name() const {
    return impl_->name;
}
const std::vector<TableColumn>& TableType::Columns() const {
    return impl_->columns;
}
const std::type_info& TableType::RowType() const {
    return *impl_->row;
}
Object TableType::NewRow() const {
    return impl_->make();
}
const TableColumn* TableType::PrimaryKey() const {
    return impl_->primaryKey;
}

const TableColumn* TableType::FindColumn(std::string_view name) const {
    for (const TableColumn& c : impl_->columns)
        if (SameIgnoringCase(c.Name(), name)) return &c;
    return nullptr;
}

}  // namespace Logic::Storage

#include "state/config/raw_meta.h"

#include <stdexcept>

namespace Corvane::Config {

RawMetaType::RawMetaType(std::string name, const std::type_info& type, MakeRows makeRows, MakeBlock makeBlock,
                         FillRow fillRow, std::vector<RawMetaColumn> columns)
    : name_(std::move(name)),
      type_(type),
      makeRows_(makeRows),
      makeBlock_(makeBlock),
      fillRow_(fillRow),
      columns_(std::move(columns)) {
    std::size_t keys = 0;
    fields_.reserve(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        RawMetaColumn& column = columns_[i];
        // A member declared in a base has a pointer of the base's type; it keeps its own call.
        column.direct_ = *column.owner_ == type;
        if (column.IsKey()) {
            keyIndex_ = i;
            ++keys;
        }
        byColumn_.insert_or_assign(column.ColumnName(), i);
        fields_.push_back(column.Field());
    }
    bindsByName_.resize(columns_.size());
    for (const auto& [name, index] : byColumn_) bindsByName_[index] = true;
    if (keys != 1) throw std::logic_error("the row type " + name_ + " needs exactly one key column");
}

const RawMetaColumn* RawMetaType::FindColumn(std::string_view columnName) const {
    auto it = byColumn_.find(columnName);
    return it == byColumn_.end() ? nullptr : &columns_[it->second];
}

const RawMetaColumn* RawMetaType::FindColumn(std::string_view columnName, std::size_t expected) const {
    if (expected < columns_.size() && bindsByName_[expected] && columns_[expected].ColumnName() == columnName)
        return &columns_[expected];
    return FindColumn(columnName);
}

FillPlan RawMetaType::Plan(const RawMetaColumn* const* bound, std::size_t count,
                           FillPlan::Cell* cells) const {
    // 0 integers, 1 texts, 2 booleans, 3 the rest; a member of a base keeps its own call.
    auto run = [](const RawMetaColumn& column) {
        if (!column.direct_) return 3;
        switch (column.kind_) {
            case CellKind::Int:
                return 0;
            case CellKind::Text:
                return 1;
            case CellKind::Bool:
                return 2;
            default:
                return 3;
        }
    };
    FillPlan plan;
    plan.cells = cells;
    plan.bound = bound;
    plan.count = count;
    std::size_t sizes[4] = {};
    for (std::size_t c = 0; c < count; ++c)
        if (bound[c]) ++sizes[run(*bound[c])];
    std::size_t next[4] = {0, sizes[0], sizes[0] + sizes[1], sizes[0] + sizes[1] + sizes[2]};
    for (std::size_t c = 0; c < count; ++c)
        if (bound[c]) cells[next[run(*bound[c])]++] = {c, bound[c]};
    plan.ints = sizes[0];
    plan.texts = sizes[1];
    plan.bools = sizes[2];
    plan.others = sizes[3];
    return plan;
}

CsvMapper JoinCsvMappers(CsvMapper client, const CsvMapper& server, const char* what) {
    for (const auto& [name, type] : server)
        if (!client.emplace(name, type).second)
            throw std::logic_error(std::string("Launch - the ") + what + " table \"" + name +
                                   "\" is both a client and a server table");
    return client;
}

}  // namespace Corvane::Config

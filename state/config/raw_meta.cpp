/*
 * Builds the run-time description of a row type and answers from it which column a header name
 * binds to and in which order a line's cells are stored. The constructor prepares a name map and a
 * compact binding per column; FindColumn and Plan then only read them. JoinCsvMappers merges two
 * table maps.
 */
#include "state/config/raw_meta.h"

#include <cstring>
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
        // A repeated name ends up at the later column; the earlier one stays in the column list
        // and the field table.
        byColumn_.insert_or_assign(column.ColumnName(), i);
        fields_.push_back(column.Field());
    }
    if (keys != 1) throw std::logic_error("the row type " + name_ + " needs exactly one key column");
    std::size_t nameBytes = 0;
    for (const RawMetaColumn& column : columns_) nameBytes += column.ColumnName().size();
    // Reserving the total up front keeps the buffer from moving while names are appended. For "Id"
    // and "Cost" it reserves 6 bytes, and the views start at 0 and 2.
    bindingNames_.reserve(nameBytes);  // the views below point into it
    bindings_.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const RawMetaColumn& column = columns_[i];
        const std::size_t at = bindingNames_.size();
        bindingNames_ += column.ColumnName();
        Binding& binding = bindings_[i];
        binding.name = std::string_view(bindingNames_).substr(at, column.ColumnName().size());
        std::memcpy(binding.member, column.member_, sizeof binding.member);
        // 0 integers, 1 texts, 2 booleans, 3 the rest; a member of a base keeps its own call.
        binding.run = 3;
        if (column.direct_) {
            if (column.kind_ == CellKind::Int) binding.run = 0;
            if (column.kind_ == CellKind::Text) binding.run = 1;
            if (column.kind_ == CellKind::Bool) binding.run = 2;
        }
    }
    // The map holds just the winning index of each name, so an earlier duplicate keeps false and
    // the quick lookup passes over it.
    for (const auto& [name, index] : byColumn_) bindings_[index].bindsByName = true;
}

const RawMetaColumn* RawMetaType::FindColumn(std::string_view columnName) const {
    auto it = byColumn_.find(columnName);
    return it == byColumn_.end() ? nullptr : &columns_[it->second];
}

const RawMetaColumn* RawMetaType::FindColumn(std::string_view columnName, std::size_t expected) const {
    // The guess may be past the end or wrong; the map then decides, so both lookups give the same
    // answer.
    if (expected < bindings_.size() && bindings_[expected].bindsByName &&
        bindings_[expected].name == columnName)
        return &columns_[expected];
    return FindColumn(columnName);
}

FillPlan RawMetaType::Plan(const RawMetaColumn* const* bound, std::size_t count,
                           FillPlan::Cell* cells) const {
    // An index is found by pointer distance, so each bound column must come from this type's own
    // list.
    const RawMetaColumn* const first = columns_.data();
    auto binding = [&](const RawMetaColumn* column) -> const Binding& {
        return bindings_[static_cast<std::size_t>(column - first)];
    };
    FillPlan plan;
    plan.cells = cells;
    plan.bound = bound;
    plan.count = count;
    std::size_t sizes[4] = {};
    for (std::size_t c = 0; c < count; ++c)
        if (bound[c]) ++sizes[binding(bound[c]).run];
    // Each run starts where the one before it ends. For cells bound to text, integer, nothing,
    // integer the sizes are 2, 1, 0, 0 and the starts 0, 2, 3, 3, so the plan holds cells 1, 3, 0.
    std::size_t next[4] = {0, sizes[0], sizes[0] + sizes[1], sizes[0] + sizes[1] + sizes[2]};
    for (std::size_t c = 0; c < count; ++c)
        if (bound[c]) {
            const Binding& b = binding(bound[c]);
            FillPlan::Cell& cell = cells[next[b.run]++];
            cell.index = c;
            cell.column = bound[c];
            std::memcpy(cell.member, b.member, sizeof cell.member);
        }
    plan.ints = sizes[0];
    plan.texts = sizes[1];
    plan.bools = sizes[2];
    plan.others = sizes[3];
    return plan;
}

CsvMapper JoinCsvMappers(CsvMapper client, const CsvMapper& server, const char* what) {
    // A shared name throws even when both maps give it the same row type.
    for (const auto& [name, type] : server)
        if (!client.emplace(name, type).second)
            throw std::logic_error(std::string("Launch - the ") + what + " table \"" + name +
                                   "\" is both a client and a server table");
    return client;
}

}  // namespace Corvane::Config

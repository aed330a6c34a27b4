#include "core/logic/storage/storage_table.h"

namespace Logic::Storage {

const TableType& StorageTable::Table() {
    // Never destroyed: a store's worker may still open its journal while the process exits.
    static const TableType& table = *new TableType(TableType::Of<StorageTable>(
        "storage", {
                       {"id", &StorageTable::Id, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement},
                       {"key", &StorageTable::KeyPath, ColumnMark::Indexed, 20480},
                       {"value", &StorageTable::Value, ColumnMark::None, 204800},
                   }));
    return table;
}

}  // namespace Logic::Storage

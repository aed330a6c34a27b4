#include "core/logic/storage/storage_table.h"

namespace Logic::Storage {

const TableType& StorageTable::Table() {
    static const TableType table = TableType::Of<StorageTable>(
        "storage", {
                       {"id", &StorageTable::Id, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement},
                       {"key", &StorageTable::KeyPath, ColumnMark::Indexed, 20480},
                       {"value", &StorageTable::Value, ColumnMark::None, 204800},
                   });
    return table;
}

}  // namespace Logic::Storage

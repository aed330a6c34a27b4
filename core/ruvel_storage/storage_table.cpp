#include "core/ruvel_storage/storage_table.h"

namespace RuvelStorage {

const Logic::Storage::TableType& StorageTable::Table() {
    using Logic::Storage::ColumnMark;
    static const Logic::Storage::TableType table = Logic::Storage::TableType::Of<StorageTable>(
        "storage", {
                       {"id", &StorageTable::Id, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement},
                       {"keyPath", &StorageTable::KeyPath, ColumnMark::Indexed, 20480},
                       {"value", &StorageTable::Value, ColumnMark::None, 204800},
                   });
    return table;
}

}  // namespace RuvelStorage

#include "core/ruvel_storage/storage_table.h"

namespace RuvelStorage {

const Logic::Storage::TableType& StorageTable::Table() {
    using Logic::Storage::ColumnMark;
    // Never destroyed: a store's worker may still open its journal while the process exits.
    static const Logic::Storage::TableType& table =
        *new Logic::Storage::TableType(Logic::Storage::TableType::Of<StorageTable>(
            "storage", {
                           {"id", &StorageTable::Id, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement},
                           {"keyPath", &StorageTable::KeyPath, ColumnMark::Indexed, 20480},
                           {"value", &StorageTable::Value, ColumnMark::None, 204800},
                       }));
    return table;
}

}  // namespace RuvelStorage

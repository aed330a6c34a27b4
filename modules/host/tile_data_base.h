#pragma once
// The game's IDataBase: the user database "UserDatabase". A row type's table is created on the
// first load in a run (a write creates it too); every value is bound, and the table and column
// names come from the row type's declaration only.
#include <memory>
#include <set>
#include <string>

#include "modules/host/tile_host_apis.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {
class QxSqliteConnection;
}

namespace Corvane::Launch::Modules {

class TileDataBase final : public ZurTile::IDataBase {
public:
    // Opens the user database; core::sqlite::Error when it cannot be opened.
    TileDataBase();

    using ZurTile::IDataBase::InsertOrReplace;
    using ZurTile::IDataBase::Load;

    // A failure is logged ("InsertOrReplace err") and not reported.
    void InsertOrReplace(const Logic::Storage::TableType& type, const Logic::Object& obj) override;
    // The rows in storage order; none after a logged failure ("Load err", "Triple", P2).
    Logic::List Load(const Logic::Storage::TableType& type) override;

private:
    std::shared_ptr<Infrastructure::Brindex::ArchCode::Brindex::QxSqliteConnection> connection_;
    std::set<std::string> createdTableSet_;
};

}  // namespace Corvane::Launch::Modules

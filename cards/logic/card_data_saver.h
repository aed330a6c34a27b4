#pragma once
// The card record's saver: loaded once through the host's LoadBytes when the module opens, then
// written through SaveBytes at the end of every frame in which the record changed.
#include <string>

#include "cards/logic/card_const.h"
#include "cards/logic/user_meta.h"
#include "modules/host/auto_saver.h"

namespace ZurCard::DataSystem {

class CardDataSaver final : public ZurTile::DataSave::AutoSaver<Meta::UserMeta::UserMeta> {
public:
    std::string SaveKey() const override { return Const::SaveKey; }
};

}  // namespace ZurCard::DataSystem

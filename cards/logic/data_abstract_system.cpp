/*
 * Copies the entry's pointers once and caches the record's address on first use, so the saver's
 * record must stay in place afterwards.
 */
#include "cards/logic/data_abstract_system.h"

#include "cards/logic/card_data_saver.h"

namespace ZurCard::DataSystem {

void DataAbstractSystem::Init(IDataSystemEntry& entry) {
    Config = entry.Config();
    TileDurnel = entry.TileDurnel();
}

Meta::UserMeta::UserMeta& DataAbstractSystem::UserMeta() {
    if (!_userMeta) _userMeta = &Sibling<CardDataSaver>().Record();
    return *_userMeta;
}

}  // namespace ZurCard::DataSystem

#pragma once
// The base of the card data systems: each is a component of the module's data object, finds its
// sibling systems and the record's saver there, and reads the host through the entry it was
// initialised with.
#include <stdexcept>
#include <string>

#include "cards/i_card_config.h"
#include "cards/i_data_system_entry.h"
#include "cards/logic/user_meta.h"
#include "core/pattern/type_name.h"
#include "engine/behaviour.h"
#include "modules/host/tile_host_apis.h"

namespace ZurCard::DataSystem {

class DataAbstractSystem : public engine::Behaviour {
public:
    // Takes the configuration and the attribute store from the entry.
    virtual void Init(IDataSystemEntry& entry);

    // The record of the saver on the same object, taken on first use; std::logic_error when the
    // object has no loaded saver.
    Meta::UserMeta::UserMeta& UserMeta();

    IConfig* Config = nullptr;
    ZurTile::ITileDurnel* TileDurnel = nullptr;

protected:
    // The sibling system of type T; std::logic_error when the data object has none.
    template <class T>
    T& Sibling() const {
        T* sibling = GetComponent<T>();
        if (!sibling) throw std::logic_error("the card data object has no " + core::TypeName<T>());
        return *sibling;
    }

private:
    Meta::UserMeta::UserMeta* _userMeta = nullptr;
};

}  // namespace ZurCard::DataSystem

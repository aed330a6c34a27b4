#pragma once
// The card module's screen side: the host APIs and a new controller of the card screens by its
// interface, built on the module's data systems. Main thread only.
//
//   auto list = entry->CreateController<ICardListController>();   // null when none is known
#include <memory>
#include <typeindex>

namespace ZurCard {
class IConfig;
}
namespace ZurTile {
class ITileDurnel;
class ITileReward;
}  // namespace ZurTile

namespace ZurCard {

class ILogicSystemEntry {
public:
    virtual ~ILogicSystemEntry() = default;

    virtual IConfig* Config() = 0;
    virtual ZurTile::ITileDurnel* TileDurnel() = 0;
    virtual ZurTile::ITileReward* TileReward() = 0;

    // A new controller for the interface T, owned by the caller; null when T has none.
    template <class T>
    std::shared_ptr<T> CreateController() {
        return std::static_pointer_cast<T>(MakeController(std::type_index(typeid(T))));
    }

protected:
    // The controller made for `type`, as that interface; null when there is none.
    virtual std::shared_ptr<void> MakeController(std::type_index type) = 0;
};

}  // namespace ZurCard

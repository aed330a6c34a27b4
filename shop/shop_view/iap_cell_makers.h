#pragma once
// Cells of the shop's list whose code lives above the shop (the season pass's cells open the
// pass's own screens): their library hands the shop one maker per cell type at start-up, and the
// list adds the made cell to each sample of that type whose view carries no cell of its own.
//
//   IAPCellMakers::Register(103, [](engine::GameObject& go) { return go.AddComponent<MyCell>(); });
//
// Main thread only.
#include <functional>

namespace engine {
class GameObject;
}

namespace Corvane::IAP::Shop::Cell {

class IAPBaseCell;

class IAPCellMakers {
public:
    using Maker = std::function<IAPBaseCell*(engine::GameObject& cellObject)>;

    IAPCellMakers() = delete;
    // A second maker for the same type replaces the first.
    static void Register(int cellType, Maker maker);
    // The cell made on cellObject; nullptr when no maker is known for the type.
    static IAPBaseCell* Make(int cellType, engine::GameObject& cellObject);
    static void ResetForTests();
};

}  // namespace Corvane::IAP::Shop::Cell

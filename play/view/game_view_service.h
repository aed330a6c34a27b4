#pragma once
// The play screen's registry of views and input sinks by interface, filled by the play view once
// a level. It holds no object: the views stay owned by their scene.
//
//   service.RegisterObj<ICheckerBoardView>(boardView);
//   auto* board = service.GetObj<ICheckerBoardView>();  // null when none
//
// Main thread only.
#include <any>
#include <map>
#include <typeindex>

namespace Corvane::GamePlayer::View {

class GameViewService {
public:
    // Replaces an earlier entry of the type.
    void RegisterObj(std::type_index type, std::any obj) { _objectDictionary[type] = std::move(obj); }
    template <class T>
    void RegisterObj(T* obj) {
        RegisterObj(typeid(T), std::any(obj));
    }

    // Null when nothing is registered under T; std::bad_any_cast when what is there is no T.
    template <class T>
    T* GetObj() const {
        const auto it = _objectDictionary.find(typeid(T));
        if (it == _objectDictionary.end()) return nullptr;
        return std::any_cast<T*>(it->second);
    }

private:
    std::map<std::type_index, std::any> _objectDictionary;
};

}  // namespace Corvane::GamePlayer::View

#pragma once
// The act bus of the feature modules: an act is raised under its act name and the handlers
// registered for that name run on the routine host.
//
//   if (auto bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ZurActTileLevelClick{info});
//
// Callers treat an absent bus as nothing to send to. Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "core/logic/object.h"

namespace Zur {

class IZurActService {
public:
    virtual ~IZurActService() = default;

    // Raises `act` (the boxed act value) under `actName`.
    virtual void Act(const std::string& actName, const Logic::Object& act) = 0;

    // An act type names itself with its ActName.
    template <class T>
    void Act(T act) {
        Act(T::ActName, Logic::Object::Make<T>(std::move(act)));
    }

    // The bus; null while there is none.
    static std::shared_ptr<IZurActService> GetInstance();
    // Tests: the bus GetInstance answers (null: none again).
    static void SetInstanceForTests(std::shared_ptr<IZurActService> bus);
};

}  // namespace Zur

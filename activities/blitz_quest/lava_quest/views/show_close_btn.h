#pragma once
// The rules popup's close button comes only when the popup's show animation says so: its clip
// fires "SetCanClick" on the animator of this object, which runs `ShowAction`.
#include <functional>

#include "engine/behaviour.h"

namespace ArtViziReruv::View {

class ShowCloseBtn final : public engine::Behaviour {
public:
    static constexpr const char* CanClickEvent = "SetCanClick";

    std::function<void()> ShowAction;

    void SetCanClick();

protected:
    void Awake() override;
};

void RegisterShowCloseBtn();

}  // namespace ArtViziReruv::View

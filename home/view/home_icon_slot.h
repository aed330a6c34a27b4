#pragma once
// A place on the home page that shows the view asset at `path` (an entrance icon the feature
// draws itself) under it once the page starts, shrunk to fit inside the place and centred on it.
// A view that cannot be made is logged and the place stays empty, so the page goes on without it.
#include <string>

#include "engine/behaviour.h"

namespace Corvane::Home::View {

class HomeIconSlot : public engine::Behaviour {
public:
    std::string path;

protected:
    void Start() override;

private:
    void FitInto(engine::GameObject& view);
};

}  // namespace Corvane::Home::View

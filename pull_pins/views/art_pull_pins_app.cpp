#include "pull_pins/views/art_pull_pins_app.h"

#include "core/logic/value.h"

namespace ArtPullPins::Def {

LOGIC_REGISTER(Reward);
LOGIC_REGISTER(PullOnePinInfo);

PullOnePinInfo PullOnePinInfo::From(const Logic::Object& value) {
    return Logic::Value::GetValue<PullOnePinInfo>(value);
}

}  // namespace ArtPullPins::Def

namespace ArtPullPins::Gen {

const std::shared_ptr<App>& App::Instance() {
    // Never destroyed: views of the package may outlive static destruction order at exit.
    static const auto* instance = new std::shared_ptr<App>(std::make_shared<App>());
    return *instance;
}

std::string App::Env() const {
    return ArtCore::ReadKey(scheme_.Env, Data());
}

Def::Reward App::Reward() const {
    return ArtCore::ReadKey<Def::Reward>(scheme_.Reward, Data());
}

}  // namespace ArtPullPins::Gen

#pragma once
// The base of the game's own logic scripts on module assets: filled from the open data like a
// module's, then opened with a view open context, so they can open their popups at once.
#include <memory>
#include <utility>

#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"
#include "modules/app/zur_config.h"
#include "ui_binding/views/art_open_context.h"

namespace ZurTile {

// TConfig is the config component on the script's object (none is fine).
template <class TConfig>
class ZurLogicScript : public engine::Behaviour, public virtual Zur::IZurLogicScript<> {
public:
    engine::Ref<TConfig> config;

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override {
        if (!config) config = engine::Ref<TConfig>(GetComponent<TConfig>());
        Zur::ZurConfig::Set(config.Get(), data);
        auto openContext = std::dynamic_pointer_cast<ArtCore::IArtOpenContext>(ctx);
        if (!openContext) openContext = NewOpenContext();
        co_yield OnOpen(std::move(openContext));
    }

    virtual engine::Routine OnOpen(std::shared_ptr<ArtCore::IArtOpenContext> /*ctx*/) { co_return; }

private:
    static std::shared_ptr<ArtCore::IArtOpenContext> NewOpenContext() {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) return nullptr;
        return ArtCore::ArtOpenContext::Make(boot->NewContext("ZurLogicScript.Open", std::nullopt));
    }
};

}  // namespace ZurTile

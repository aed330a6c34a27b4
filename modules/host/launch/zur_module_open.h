#pragma once
// Opening a module asset from a launch behaviour: in a new open context of the boot's router,
// a failure logged as a P0 "Launch" fault and left out, so the launch goes on.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "engine/routine.h"
#include "modules/app/open/zur_open.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::Launch::Modules {

// `opened` is set when the module opened.
template <class T>
engine::Routine OpenLaunchModule(std::string contextName, std::string path, Logic::Object data,
                                 engine::Transform* parent, std::string failure,
                                 std::shared_ptr<bool> opened) {
    std::shared_ptr<Zur::IZurLogicContext> ctx;
    try {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) throw std::logic_error("no boot to open " + path + " in");
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(contextName, ""))->ZurContext();
    } catch (...) {
        Basic::Log::LogManager::LogFatal(failure, std::current_exception(), "Launch", "P0");
        co_return;
    }
    auto error = std::make_shared<std::exception_ptr>();
    // Named locals: gcc 12 destroys temporaries of a co_yield expression twice.
    Zur::ZurOpenResult<T> onOpened = [error, opened](T* script, std::exception_ptr e) {
        *error = e;
        if (opened) *opened = script != nullptr && !e;
    };
    engine::Routine opening =
        Zur::ZurOpen::Open<T>(std::move(ctx), path, std::move(data), std::move(onOpened), parent);
    co_yield std::move(opening);
    if (*error) Basic::Log::LogManager::LogFatal(failure, *error, "Launch", "P0");
}

}  // namespace Corvane::Launch::Modules

#include "ui_binding/app_service.h"

#include <stdexcept>
#include <utility>

#include "core/logic/pb/boot.h"
#include "core/regex.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/waits.h"
#include "ui_binding/ui_page.h"

namespace Logic::Ui {

namespace {

constexpr std::string_view kOpen = "/open/";
constexpr std::string_view kReplace = "/replace/";

}  // namespace

AppService::AppService() {
    Use(core::Regex("^/open/"), [](std::shared_ptr<Pb::IContext> context, const std::string& uri,
                                   const Object& data, Pb::ResultCallback onResult) {
        return OnOpen(std::move(context), uri.substr(kOpen.size()), data, std::move(onResult));
    });
    Use(core::Regex("^/replace/"), [](std::shared_ptr<Pb::IContext> context, const std::string& uri,
                                      const Object& data, Pb::ResultCallback onResult) {
        return OnReplace(std::move(context), uri.substr(kReplace.size()), data, std::move(onResult));
    });
}

std::shared_ptr<AppService> AppService::Mount() {
    auto boot = Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("Logic::Ui::AppService::Mount: no boot is published");
    auto service = std::make_shared<AppService>();
    boot->Use(std::string(Alias), std::shared_ptr<Pb::IRouter>(service));
    return service;
}

engine::Routine AppService::OnOpen(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                                   Pb::ResultCallback onResult) {
    std::shared_ptr<IUiPage> opened;
    std::exception_ptr error;
    engine::Routine opening =
        UiPage::Open(context, std::move(sceneName), std::move(data),
                     [&opened, &error](std::shared_ptr<IUiPage> page, std::exception_ptr e) {
                         opened = std::move(page);
                         error = std::move(e);
                     });
    co_yield std::move(opening);
    if (!opened) {
        onResult(nullptr, error);
        co_return;
    }
    onResult(Object(opened->Id()), nullptr);
}

engine::Routine AppService::OnReplace(std::shared_ptr<Pb::IContext> context, std::string sceneName,
                                      Object data, Pb::ResultCallback onResult) {
    engine::Engine* engine = engine::Engine::Current();
    engine::Scene* previous = engine ? engine->Scenes().ActiveScene() : nullptr;
    std::shared_ptr<IUiPage> previousPage = UiPage::GetPage(previous);

    std::shared_ptr<IUiPage> opened;
    std::exception_ptr error;
    engine::Routine opening =
        UiPage::Open(context, std::move(sceneName), std::move(data),
                     [&opened, &error](std::shared_ptr<IUiPage> page, std::exception_ptr e) {
                         opened = std::move(page);
                         error = std::move(e);
                     });
    co_yield std::move(opening);
    if (!opened) {
        onResult(nullptr, error);
        co_return;
    }

    if (previousPage) {
        engine::Routine closing = previousPage->Close(context);
        co_yield std::move(closing);
    } else if (previous && (engine = engine::Engine::Current()) && engine->Scenes().IsLoaded(previous) &&
               previous != opened->GetScene()) {
        auto unloading = engine->Scenes().UnloadScene(previous);
        co_yield unloading;
    }
    onResult(Object(opened->Id()), nullptr);
}

}  // namespace Logic::Ui

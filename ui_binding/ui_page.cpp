#include "ui_binding/ui_page.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/logic/context.h"
#include "core/logic/logic_exception.h"
#include "engine/content/catalog_types.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/waits.h"
#include "launch/assets/snap_addressable.h"
#include "ui_binding/ui_logic.h"

namespace Logic::Ui {

namespace {

struct Registry {
    std::vector<std::shared_ptr<UiPage>> pages;
    // The engine whose unloads are watched; every new engine starts with no pages.
    engine::Engine* watched = nullptr;
    bool setupAdded = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::exception_ptr OpenError(const std::string& sceneName, const std::string& why, int code) {
    return std::make_exception_ptr(LogicException("app: cannot open '" + sceneName + "': " + why, code));
}

std::string WhatOf(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

std::vector<engine::Ref<engine::GameObject>> RootsOf(const engine::Scene& scene) {
    std::vector<engine::Ref<engine::GameObject>> roots;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) roots.emplace_back(scene.Root(i));
    return roots;
}

// The scene that takes over the active role from `leaving`: the one loaded last before it,
// else the first loaded after it.
engine::Scene* NextActive(const engine::SceneManager& scenes, const engine::Scene* leaving) {
    engine::Scene* before = nullptr;
    engine::Scene* after = nullptr;
    bool passed = false;
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        engine::Scene* scene = scenes.GetSceneAt(i);
        if (scene == leaving) {
            passed = true;
        } else if (!passed) {
            before = scene;
        } else if (!after) {
            after = scene;
        }
    }
    return before ? before : after;
}

}  // namespace

UiPage::UiPage(std::string id, std::string sceneName, Object data)
    : id_(std::move(id)), sceneName_(std::move(sceneName)), data_(std::move(data)) {}

engine::Routine UiPage::Open(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                             OpenResult result) {
    auto page = std::make_shared<UiPage>(Context::NewID(), sceneName, std::move(data));
    auto fail = [&result](std::exception_ptr error) {
        if (result) result(nullptr, std::move(error));
    };
    if (sceneName.empty()) {
        fail(std::make_exception_ptr(
            LogicException("app: no scene name to open", LogicException::ErrnoBadRequest)));
        co_return;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        fail(OpenError(sceneName, "no engine is running", LogicException::ErrnoInternalServerError));
        co_return;
    }

    engine::Scene* scene = nullptr;
    if (sceneName.ends_with(engine::catalog::kSceneExtension)) {
        std::exception_ptr error;
        std::optional<engine::catalog::SceneInstance> loaded;
        engine::Routine loading = Corvane::Assets::SnapAddressable::LoadSceneAsync(
            sceneName, engine::LoadSceneMode::Additive,
            [&error, &loaded](std::exception_ptr e, std::optional<engine::catalog::SceneInstance> instance) {
                error = std::move(e);
                loaded = std::move(instance);
            });
        co_yield std::move(loading);
        if (!loaded || !loaded->scene) {
            fail(OpenError(sceneName, WhatOf(error), LogicException::ErrnoNotFound));
            co_return;
        }
        scene = loaded->scene;
    } else {
        if (!engine->Scenes().IsRegistered(sceneName)) {
            fail(OpenError(sceneName, "no scene of that name is registered", LogicException::ErrnoNotFound));
            co_return;
        }
        auto made = std::make_shared<engine::Scene*>(nullptr);
        auto op = engine->Scenes().LoadScene(sceneName, engine::LoadSceneMode::Additive);
        // An additive load appends its scene and completes before anything else is loaded.
        op->OnCompleted([made](engine::AsyncOperation& done) {
            engine::Engine* current = engine::Engine::Current();
            if (done.Failed() || !current || current->Scenes().SceneCount() == 0) return;
            *made = current->Scenes().GetSceneAt(current->Scenes().SceneCount() - 1);
        });
        co_yield op;
        if (op->Failed() || !*made) {
            fail(OpenError(sceneName, op->Failed() ? op->Error() : "the scene did not load",
                           LogicException::ErrnoInternalServerError));
            co_return;
        }
        scene = *made;
    }

    engine = engine::Engine::Current();
    if (!engine || !engine->Scenes().IsLoaded(scene)) {
        fail(OpenError(sceneName, "the scene was unloaded while it opened",
                       LogicException::ErrnoInternalServerError));
        co_return;
    }
    Register(page, scene);
    engine->Scenes().SetActiveScene(scene);
    const auto roots = RootsOf(*scene);
    for (const auto& root : roots)
        if (root) UiLogic::PrefabDidLoad(context, *root);
    for (const auto& root : roots) {
        if (!root) continue;
        if (!UiLogic::PrefabWillOpen(context, *root)) {
            root->SetActive(false);
            continue;
        }
        UiLogic::PrefabDidOpen(context, *root);
    }
    if (result) result(page, nullptr);
}

engine::Routine UiPage::Close(std::shared_ptr<Pb::IContext> context) {
    return CloseSteps(shared_from_this(), std::move(context));
}

engine::Routine UiPage::CloseSteps(std::shared_ptr<UiPage> page, std::shared_ptr<Pb::IContext> context) {
    engine::Engine* engine = engine::Engine::Current();
    if (page->closing_ || !page->scene_ || !engine) co_return;
    engine::SceneManager& scenes = engine->Scenes();
    engine::Scene* scene = page->scene_;
    if (scenes.SceneCount() < 2) {
        engine::Debug::LogError("UiPage: the page '" + page->sceneName_ +
                                "' holds the last loaded scene; kept open");
        co_return;
    }
    page->closing_ = true;
    for (const auto& root : RootsOf(*scene)) {
        if (root && !UiLogic::PrefabWillClose(context, *root)) root->SetActive(false);
    }
    if (scenes.ActiveScene() == scene) {
        if (engine::Scene* next = NextActive(scenes, scene)) scenes.SetActiveScene(next);
    }
    auto op = scenes.UnloadScene(scene);
    co_yield op;
    if (op->Failed()) engine::Debug::LogError("UiPage: closing '" + page->sceneName_ + "': " + op->Error());
    Unregister(page.get());
    page->scene_ = nullptr;
}

std::shared_ptr<IUiPage> UiPage::GetPage(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& page : TheRegistry().pages)
        if (page->scene_ == scene) return page;
    return nullptr;
}

void UiPage::Register(const std::shared_ptr<UiPage>& page, engine::Scene* scene) {
    Registry& registry = TheRegistry();
    if (!registry.setupAdded) {
        registry.setupAdded = true;
        engine::Engine::AddEngineSetup([](engine::Engine&) {
            TheRegistry().pages.clear();
            TheRegistry().watched = nullptr;
        });
    }
    engine::Engine* engine = engine::Engine::Current();
    if (engine && registry.watched != engine) {
        registry.watched = engine;
        engine->Scenes().sceneUnloaded.Add([](engine::Scene& unloaded) { OnSceneUnloaded(unloaded); });
    }
    page->scene_ = scene;
    registry.pages.push_back(page);
}

void UiPage::Unregister(const UiPage* page) {
    std::erase_if(TheRegistry().pages, [page](const auto& p) { return p.get() == page; });
}

void UiPage::OnSceneUnloaded(engine::Scene& scene) {
    auto& pages = TheRegistry().pages;
    for (const auto& page : pages)
        if (page->scene_ == &scene) page->scene_ = nullptr;
    std::erase_if(pages, [](const auto& p) { return p->scene_ == nullptr; });
}

}  // namespace Logic::Ui

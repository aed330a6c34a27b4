/*
 * Opens and closes pages, each backed by an additively loaded scene, and tracks them in one
 * registry shared by the whole process. Open is a coroutine that marks the page as loading, waits
 * for its scene and passes it to Opened, which registers the page, delivers its data and moves the
 * active role. An error after the loading mark is stored rather than thrown, and ends in Abandon
 * and then the result callback. Closing waits for a running open, gives the active role away and
 * unloads the scene. A listener on scene unloads drops the registration even when something else
 * unloads the scene.
 */
#include "ui_binding/ui_page.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "engine/content/catalog_types.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/waits.h"
#include "launch/framework/assets/snap_addressable.h"

namespace Logic::Ui {

namespace {

// Passed to the result callback both while an open is running and after one has loaded. Closing
// does not clear loaded_, so a closed page gets it too: reopening a scene takes a new UiPage.
constexpr int kErrnoAlreadyOpen = 409;

// Shared state behind the static functions. It owns its pages, so a registered page lives on
// without any outside reference until its entry is erased.
struct Registry {
    // Keyed by scene handle, the same number the page reports as its id.
    std::map<int, std::shared_ptr<UiPage>> pages;
    // In the order the opens began; several pages can load at once, and the newest still loading
    // is at the back.
    std::vector<std::shared_ptr<UiPage>> loading;
    // Not cleared for a new engine, unlike the pages, so interceptors need adding only once per
    // run.
    std::vector<std::shared_ptr<IUiPageInterceptor>> interceptors;
    // The engine whose unloads are watched; every new engine starts with no pages.
    engine::Engine* watched = nullptr;
    // Keeps the engine setup callback from being added more than once.
    bool setupAdded = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Resetting watched matters because a new engine could be allocated at the old one's address.
// Register compares addresses, and would then take the new engine for one already being listened
// to.
void ForgetPagesOfEachNewEngine() {
    Registry& registry = TheRegistry();
    if (registry.setupAdded) return;
    registry.setupAdded = true;
    engine::Engine::AddEngineSetup([](engine::Engine&) {
        TheRegistry().pages.clear();
        TheRegistry().loading.clear();
        TheRegistry().watched = nullptr;
    });
}

// Builds the exception without throwing it, ready for the result callback. With 'Shop' and "no
// engine is running" the message reads: app: cannot open 'Shop': no engine is running.
std::exception_ptr OpenError(const std::string& sceneName, const std::string& why, int code) {
    return std::make_exception_ptr(LogicException("app: cannot open '" + sceneName + "': " + why, code));
}

// An exception_ptr can be inspected only by rethrowing it. A null pointer, or a thrown object that
// is not a std::exception, falls through to the fixed text.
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

// Looked up anew after each wait instead of being kept, because the engine can end or change while
// a coroutine is suspended. Null means no engine is running.
engine::SceneManager* Scenes() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->Scenes() : nullptr;
}

// An entry with the same id is replaced in its own place, so the visiting order stays: with ids 3,
// 5, 8, adding another 5 gives 3, the new 5, 8. The list holds plain pointers and owns nothing.
template <class T>
void AddById(std::vector<T*>& entries, T& entry) {
    for (T*& existing : entries) {
        if (existing->Id() == entry.Id()) {
            existing = &entry;
            return;
        }
    }
    entries.push_back(&entry);
}

template <class T>
T* FindById(const std::vector<T*>& entries, int id) {
    for (T* entry : entries)
        if (entry->Id() == id) return entry;
    return nullptr;
}

}  // namespace

// The checks before opening_ is set return without touching any state, so a rejected call cannot
// disturb an open already running. Beyond that point every failure has to reach Abandon to take
// the loading mark off again.
engine::Routine UiPage::Open(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                             OpenResult onResult) {
    // Holds the page for the whole coroutine, so it survives the waits even if the caller lets go
    // of it. It also requires the page to be owned by a shared_ptr.
    auto page = shared_from_this();
    auto fail = [&onResult](std::exception_ptr error) {
        if (onResult) onResult(std::move(error));
    };
    if (loaded_ || opening_) {
        fail(std::make_exception_ptr(LogicException("The current page is already open", kErrnoAlreadyOpen)));
        co_return;
    }
    if (sceneName.empty()) {
        fail(std::make_exception_ptr(
            LogicException("app: no scene name to open", LogicException::ErrnoBadRequest)));
        co_return;
    }
    engine::SceneManager* scenes = Scenes();
    if (!scenes) {
        fail(OpenError(sceneName, "no engine is running", LogicException::ErrnoInternalServerError));
        co_return;
    }
    opening_ = true;
    name_ = sceneName;
    // Anything but a dictionary becomes a null Object, which Opened then does not hand to the
    // logic.
    data_ = data.Is<Dictionary>() ? data : Object();
    ForgetPagesOfEachNewEngine();
    TheRegistry().loading.push_back(page);

    std::exception_ptr error;
    // Read before the load, since this is the scene that loses the active role on success and gets
    // it back on failure.
    engine::Scene* previous = scenes->ActiveScene();
    try {
        // A copy, so that an interceptor adding another one during the call does not invalidate
        // this loop.
        const auto interceptors = TheRegistry().interceptors;
        for (const auto& interceptor : interceptors)
            interceptor->OnPageWillOpen(*this, context, name_, data_);
        OnLoading(context);
    } catch (...) {
        error = std::current_exception();
    }

    engine::Scene* scene = nullptr;
    // A hook that threw means nothing is loaded at all; the empty branch goes straight to the
    // cleanup.
    if (error) {
    } else if (name_.ends_with(engine::catalog::kSceneExtension)) {
        std::exception_ptr loadError;
        std::optional<engine::catalog::SceneInstance> loaded;
        engine::Routine loading = Corvane::Assets::SnapAddressable::LoadSceneAsync(
            name_, engine::LoadSceneMode::Additive,
            [&loadError, &loaded](std::exception_ptr e,
                                  std::optional<engine::catalog::SceneInstance> instance) {
                loadError = std::move(e);
                loaded = std::move(instance);
            });
        co_yield std::move(loading);
        if (!loaded || !loaded->scene) {
            error = OpenError(name_, WhatOf(loadError), LogicException::ErrnoNotFound);
        } else {
            scene = loaded->scene;
        }
    } else if (!scenes->IsRegistered(name_)) {
        error = OpenError(name_, "no scene of that name is registered", LogicException::ErrnoNotFound);
    } else {
        // The slot is shared with the completion callback, so it stays valid even if this
        // coroutine is destroyed before the load completes.
        auto made = std::make_shared<engine::Scene*>(nullptr);
        auto op = scenes->LoadScene(name_, engine::LoadSceneMode::Additive);
        // An additive load appends its scene and completes before anything else is loaded.
        op->OnCompleted([made](engine::AsyncOperation& done) {
            engine::SceneManager* current = Scenes();
            if (done.Failed() || !current || current->SceneCount() == 0) return;
            *made = current->GetSceneAt(current->SceneCount() - 1);
        });
        float recorded = 0.0f;
        while (!op->IsDone()) {
            // Each reading is compared with the one from the frame before, in either direction:
            // 0.25 after 0 is reported, 0.305 after 0.30 is not.
            const float progress = op->Progress();
            if (progress - recorded >= 0.01f || recorded - progress >= 0.01f) {
                try {
                    OnProgress(context, progress);
                } catch (...) {
                    // Only the first error is kept and the wait goes on, because the scene must
                    // finish loading before Abandon can unload it.
                    if (!error) error = std::current_exception();
                }
            }
            recorded = progress;
            co_yield engine::NextFrame;
        }
        if (!error && (op->Failed() || !*made)) {
            error = OpenError(name_, op->Failed() ? op->Error() : "The current page does not exist",
                              LogicException::ErrnoInternalServerError);
        }
        // Set even when a progress hook threw, so that Abandon has the scene to unload.
        scene = *made;
        // The loop can end before a full reading was seen. If the last one was 0.9, listeners
        // still get a closing 1.0.
        if (!error && recorded < 1.0f) {
            try {
                OnProgress(context, 1.0f);
            } catch (...) {
                error = std::current_exception();
            }
        }
    }

    scenes = Scenes();
    // The scene may have gone during the wait. Clearing the pointer keeps Abandon from working on
    // a scene that no longer exists.
    if (!error && (!scenes || !scene || !scenes->IsLoaded(scene))) {
        error = OpenError(name_, "the scene was unloaded while it opened",
                          LogicException::ErrnoInternalServerError);
        scene = nullptr;
    }
    if (!error) {
        try {
            Opened(context, *scene, previous);
        } catch (...) {
            error = std::current_exception();
        }
    }
    // Cleared on success and failure alike, since CloseSteps waits on this flag; after a failure
    // it finds no scene and ends.
    opening_ = false;
    if (error) {
        Abandon(scene, previous);
        // An exception carrying its own code is passed on unchanged. One without a code is
        // wrapped, keeping its text, so the callback can rely on finding a code.
        if (LogicException::GetErrno(error, 0) == 0) {
            error = OpenError(name_, WhatOf(error), LogicException::ErrnoInternalServerError);
        }
        fail(std::move(error));
    }
}

// The order counts. Registration comes first because RootLogics needs scene_ and interceptors may
// look the page up, and the data is in place before OnLoad runs. The previous page is told before
// the active scene changes. A throw from any step returns to Open, which abandons the page.
void UiPage::Opened(const std::shared_ptr<Pb::IContext>& context, engine::Scene& scene,
                    engine::Scene* previous) {
    Register(shared_from_this(), scene);
    std::erase(TheRegistry().loading, shared_from_this());
    const auto interceptors = TheRegistry().interceptors;
    for (const auto& interceptor : interceptors) interceptor->OnPageDidOpen(*this, context, scene);

    selector_ = UiSelector(RootsOf(scene));
    if (!data_.IsNull()) {
        for (IUiLogic* logic : RootLogics())
            if (auto tree = logic->Data()) tree->Set({"data"}, data_);
    }

    OnLoad(context);
    if (auto before = GetPage(previous); before && before.get() != this) before->OnUnActive(context);
    if (engine::SceneManager* scenes = Scenes()) scenes->SetActiveScene(&scene);
    OnActive(context);
    for (const auto& interceptor : interceptors) interceptor->OnPageDidLoad(*this, context, scene);
}

// Works from any stage of a failed open: id_ is 0 if registration was never reached, and scene may
// be null. The page's own fields are cleared before the unload, so nothing finds a page whose
// scene is going away.
void UiPage::Abandon(engine::Scene* scene, engine::Scene* previous) {
    Registry& registry = TheRegistry();
    auto self = shared_from_this();
    std::erase(registry.loading, self);
    if (id_ != 0) {
        if (auto it = registry.pages.find(id_); it != registry.pages.end() && it->second == self)
            registry.pages.erase(it);
    }
    scene_ = nullptr;
    id_ = 0;
    engine::SceneManager* scenes = Scenes();
    if (!scenes || !scene || !scenes->IsLoaded(scene)) return;
    // The active role goes back before the unload, and only if the previous scene is still loaded.
    if (scenes->ActiveScene() == scene && previous && scenes->IsLoaded(previous))
        scenes->SetActiveScene(previous);
    scenes->UnloadScene(scene);
}

// Collected afresh on each call from the live scene, so the result is empty before registration
// and after the unload.
std::vector<IUiLogic*> UiPage::RootLogics() const {
    std::vector<IUiLogic*> logics;
    if (!scene_) return logics;
    for (std::size_t i = 0; i < scene_->RootCount(); ++i)
        for (IUiLogic* logic : scene_->Root(i)->GetComponents<IUiLogic>()) logics.push_back(logic);
    return logics;
}

void UiPage::OnLoading(const std::shared_ptr<Pb::IContext>& context) {
    Emit(context, EventPageLoading, Object());
}

void UiPage::OnProgress(const std::shared_ptr<Pb::IContext>& context, float progress) {
    Emit(context, EventPageProgress, Object(progress));
}

void UiPage::OnLoad(const std::shared_ptr<Pb::IContext>& context) {
    Emit(context, EventPageLoad, Object());
}

void UiPage::OnUnload(const std::shared_ptr<Pb::IContext>& context) {
    Emit(context, EventPageUnload, Object());
}

void UiPage::OnActive(const std::shared_ptr<Pb::IContext>& context) {
    for (IUiLogic* logic : RootLogics()) logic->OnSceneActive();
    Emit(context, EventPageActive, Object());
}

void UiPage::OnUnActive(const std::shared_ptr<Pb::IContext>& context) {
    for (IUiLogic* logic : RootLogics()) logic->OnSceneUnActive();
    Emit(context, EventPageUnActive, Object());
}

// Passes a shared pointer into a static coroutine, so the page outlives the unload even when the
// registry held its last reference.
engine::Routine UiPage::Close(std::shared_ptr<Pb::IContext> context) {
    return CloseSteps(shared_from_this(), std::move(context));
}

engine::Routine UiPage::CloseSteps(std::shared_ptr<UiPage> page, std::shared_ptr<Pb::IContext> context) {
    // A page still loading closes once it is in; one whose open failed has nothing to close.
    while (page->opening_) co_yield engine::NextFrame;
    engine::SceneManager* scenes = Scenes();
    // Covers a second close, a failed open and a scene that something else has already unloaded.
    if (page->closing_ || !page->scene_ || !scenes) co_return;
    engine::Scene* scene = page->scene_;
    if (scenes->SceneCount() < 2) {
        engine::Debug::LogError("UiPage: the page '" + page->name_ +
                                "' holds the last loaded scene; kept open");
        co_return;
    }
    // Set before any interceptor runs, so a Close made from within one returns at the check above.
    page->closing_ = true;
    const bool wasActive = scenes->ActiveScene() == scene;
    const auto interceptors = TheRegistry().interceptors;
    for (const auto& interceptor : interceptors) {
        // A throwing interceptor is logged and skipped; it can neither veto the close nor keep the
        // others from hearing of it.
        try {
            interceptor->OnPageWillClose(*page, context, *scene);
        } catch (...) {
            engine::Debug::LogException(std::current_exception(),
                                        "UiPage OnPageWillClose of '" + page->name_ + "'");
        }
    }
    const int handle = page->id_;
    // Done while the scene is still loaded, so its root logic can still be told it is no longer
    // active. With scenes A, B, C and C closing, index 2 is skipped and B at index 1 takes over.
    if (wasActive) {
        for (std::size_t i = scenes->SceneCount(); i-- > 0;) {
            engine::Scene* other = scenes->GetSceneAt(i);
            if (other == scene) continue;
            SetActiveScene(context, other);
            break;
        }
    }
    auto op = scenes->UnloadScene(scene);
    co_yield op;
    if (op->Failed()) engine::Debug::LogError("UiPage: closing '" + page->name_ + "': " + op->Error());
    page->OnUnload(context);
    auto& pages = TheRegistry().pages;
    // Usually the unload listener has erased the entry by now. The comparison protects another
    // page that may be registered under the same handle.
    if (auto it = pages.find(handle); it != pages.end() && it->second == page) pages.erase(it);
    page->scene_ = nullptr;
}

std::shared_ptr<Pb::IContext> UiPage::NewContext(const std::string& name) {
    auto boot = Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("UiPage::NewContext: no boot is published");
    auto context = boot->NewContext(name);
    // The tags hold the page weakly, so a context never keeps it alive. They read the page when
    // called: the id is "0" until registration, and both tags are empty once the page is gone.
    std::weak_ptr<UiPage> weak = weak_from_this();
    context->SetTag("page", [weak] {
        auto page = weak.lock();
        return page ? std::to_string(page->id_) : std::string();
    });
    context->SetTag("scene", [weak] {
        auto page = weak.lock();
        return page ? page->name_ : std::string();
    });
    return context;
}

void UiPage::AddLogic(IUiLogic& logic) {
    AddById(logics_, logic);
}

void UiPage::RemoveLogic(IUiLogic& logic) {
    // Matches by id, as adding does, so no entry with that id remains.
    std::erase_if(logics_, [&logic](IUiLogic* entry) { return entry->Id() == logic.Id(); });
}

IUiLogic* UiPage::GetLogic(int id) const {
    return FindById(logics_, id);
}

void UiPage::EachLogic(const std::function<void(IUiLogic&)>& callback) const {
    // Iterates over a copy, so the callback may add or remove entries; one added meanwhile is
    // first visited by the next call.
    const auto logics = logics_;
    for (IUiLogic* logic : logics) callback(*logic);
}

void UiPage::AddLogicScript(IUiLogicScript& script) {
    AddById(scripts_, script);
}

void UiPage::RemoveLogicScript(IUiLogicScript& script) {
    std::erase_if(scripts_, [&script](IUiLogicScript* entry) { return entry->Id() == script.Id(); });
}

IUiLogicScript* UiPage::GetLogicScript(int id) const {
    return FindById(scripts_, id);
}

void UiPage::EachLogicScript(const std::function<void(IUiLogicScript&)>& callback) const {
    const auto scripts = scripts_;
    for (IUiLogicScript* script : scripts) callback(*script);
}

std::shared_ptr<UiPage> UiPage::GetPage(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& [id, page] : TheRegistry().pages)
        if (page->scene_ == scene) return page;
    return nullptr;
}

std::shared_ptr<UiPage> UiPage::GetPage(int id) {
    auto& pages = TheRegistry().pages;
    auto it = pages.find(id);
    return it == pages.end() ? nullptr : it->second;
}

std::shared_ptr<UiPage> UiPage::GetActivePage() {
    engine::SceneManager* scenes = Scenes();
    return scenes ? GetPage(scenes->ActiveScene()) : nullptr;
}

std::shared_ptr<UiPage> UiPage::GetLoadingPage() {
    auto& loading = TheRegistry().loading;
    return loading.empty() ? nullptr : loading.back();
}

// The losing page is told while its scene is still active, the gaining one after the switch.
// Scenes without a page can take part; they are just not notified.
void UiPage::SetActiveScene(const std::shared_ptr<Pb::IContext>& context, engine::Scene* scene) {
    engine::SceneManager* scenes = Scenes();
    if (!scenes || !scene || scenes->ActiveScene() == scene) return;
    if (auto before = GetActivePage()) before->OnUnActive(context);
    scenes->SetActiveScene(scene);
    if (auto after = GetPage(scene)) after->OnActive(context);
}

void UiPage::AddInterceptor(std::shared_ptr<IUiPageInterceptor> interceptor) {
    if (interceptor) TheRegistry().interceptors.push_back(std::move(interceptor));
}

void UiPage::ResetForTests() {
    TheRegistry().interceptors.clear();
}

void UiPage::Register(const std::shared_ptr<UiPage>& page, engine::Scene& scene) {
    Registry& registry = TheRegistry();
    ForgetPagesOfEachNewEngine();
    engine::Engine* engine = engine::Engine::Current();
    // Subscribes once per engine, however many pages it loads; a second subscription would only
    // repeat the same work.
    if (engine && registry.watched != engine) {
        registry.watched = engine;
        engine->Scenes().sceneUnloaded.Add([](engine::Scene& unloaded) { OnSceneUnloaded(unloaded); });
    }
    page->scene_ = &scene;
    page->id_ = scene.Handle();
    page->loaded_ = true;
    registry.pages[page->id_] = page;
}

// Clears scene_ as well as the entry, because code still holding the page would otherwise keep a
// dangling pointer. The id and loaded_ stay as they were.
void UiPage::OnSceneUnloaded(engine::Scene& scene) {
    auto& pages = TheRegistry().pages;
    for (auto it = pages.begin(); it != pages.end();) {
        if (it->second->scene_ == &scene) {
            it->second->scene_ = nullptr;
            it = pages.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Logic::Ui

/*
 * Serves scene pages and data trees as routes. The constructor ties each URI pattern to a handler.
 * Routes with an immediate answer go through AtOnce, which turns a returned value, a filled error
 * or a thrown exception into one call of onResult. Opening, replacing, calling and closing run as
 * coroutines that yield to the page's or script's own routine before they finish. FindPage and
 * FindLogic turn captured ids into live objects and report a miss through an error out-parameter,
 * so a handler must look at that error or at the null result before going on.
 */
#include "ui_binding/app_service.h"

#include <stdexcept>
#include <utility>

#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/value.h"
#include "core/regex.h"
#include "core/text.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/waits.h"
#include "ui_binding/app.h"
#include "ui_binding/ui_page.h"

namespace Logic::Ui {

namespace {

// The handlers cut exactly these lengths off the URI, so the text must agree with the patterns in
// the constructor: "/open/HomeScene" without its first 6 characters is "HomeScene".
constexpr std::string_view kOpen = "/open/";
constexpr std::string_view kReplace = "/replace/";

// "" is the empty path (the tree itself), not one empty key.
Data::KeyPath PathOf(const std::string& text) {
    return text.empty() ? Data::KeyPath{} : Data::SplitKeys(text);
}

// The empty path reads the tree's own dictionary; any other path falls back to the parents.
Object Read(Data::IDataObserver& tree, const Data::KeyPath& path) {
    return path.empty() ? Object(tree.Data()) : tree.Get(path);
}

// Returns the error instead of throwing it, so that the lookups can hand it out through their
// error parameter and coroutines can pass it to onResult.
std::exception_ptr NotFound(const std::string& what) {
    return std::make_exception_ptr(LogicException(what, LogicException::ErrnoNotFound));
}

std::string PageLabel(const UiPage& page) {
    return page.Name() + "(" + std::to_string(page.Id()) + ")";
}

// Builds the answer from the page's live logics. The lambdas append to local lists by reference,
// and each list is moved into the description once its loop has returned.
Object Describe(const UiPage& page, bool withData, bool withScripts) {
    List items;
    page.EachLogic([&items, withData](IUiLogic& logic) {
        Dictionary item{{"id", Object(logic.Id())}, {"name", Object(logic.Name())}};
        if (withData) {
            auto tree = logic.Data();
            // A logic without a tree still gets a "data" entry, holding null, so the entry is
            // present for each logic when data was asked for.
            item.Set("data", tree ? Object(tree->Data()) : Object());
        }
        items.push_back(Object(std::move(item)));
    });
    Dictionary description{
        {"id", Object(page.Id())}, {"name", Object(page.Name())}, {"items", Object(std::move(items))}};
    if (withScripts) {
        List scripts;
        page.EachLogicScript([&scripts](IUiLogicScript& script) {
            scripts.push_back(
                Object(Dictionary{{"id", Object(script.Id())}, {"name", Object(script.Name())}}));
        });
        description.Set("scripts", Object(std::move(scripts)));
    }
    return Object(std::move(description));
}

Object DescribeAll(bool withData, bool withScripts) {
    List items;
    // Without a current engine the list of pages stays empty and the app's data is still answered.
    // Scenes that belong to no page are skipped.
    if (engine::Engine* engine = engine::Engine::Current()) {
        auto& scenes = engine->Scenes();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            if (auto page = UiPage::GetPage(scenes.GetSceneAt(i)))
                items.push_back(Describe(*page, withData, withScripts));
    }
    return Object(Dictionary{{"items", Object(std::move(items))}, {"app", Object(App::Data()->Data())}});
}

// The page of the route's first capture, or the error that names it.
std::shared_ptr<UiPage> FindPage(const core::RegexMatch& match, std::exception_ptr& error) {
    const std::string id = match.Group(1);
    auto page = UiPage::GetPage(Value::IntValue(Object(id)));
    if (!page) error = NotFound("not found page " + id);
    return page;
}

// Returns null exactly when error has been set, either by FindPage for the page or here for the
// logic. The page is looked up first, so with both ids unknown the error names the page.
IUiLogic* FindLogic(const core::RegexMatch& match, std::exception_ptr& error) {
    auto page = FindPage(match, error);
    if (!page) return nullptr;
    IUiLogic* logic = page->GetLogic(Value::IntValue(Object(match.Group(2))));
    if (!logic) error = NotFound("not found page " + PageLabel(*page) + " logic " + match.Group(2));
    return logic;
}

// A handler for a route whose answer is known at once.
template <class Serve>
Pb::Handler AtOnce(core::Regex pattern, Serve serve) {
    // The outer lambda is no coroutine: it matches the URI at once and passes everything by value
    // to an inner coroutine without captures. Parameters are copied into the coroutine's frame,
    // whereas captures and the uri and data references could be gone by the time it resumes.
    return [pattern = std::move(pattern), serve = std::move(serve)](
               std::shared_ptr<Pb::IContext> context, const std::string& uri, const Object& data,
               Pb::ResultCallback onResult) -> engine::Routine {
        return [](core::RegexMatch match, std::shared_ptr<Pb::IContext> context, Object data,
                  Pb::ResultCallback onResult, Serve serve) -> engine::Routine {
            std::exception_ptr error;
            Object result;
            try {
                result = serve(match, context, data, error);
            } catch (...) {
                error = std::current_exception();
            }
            // The answer is given outside the try, so an exception thrown by onResult itself is
            // not caught here and answered a second time. When there is an error, the value that
            // serve returned is dropped.
            if (error) {
                onResult(Object(), error);
            } else {
                onResult(result, nullptr);
            }
            co_return;
        }(pattern.Match(uri), std::move(context), data, std::move(onResult), serve);
    };
}

}  // namespace

// No path fits two of these patterns, so the order of registration does not decide which handler
// serves it. "/page/12/get" and "/page/12/3/get/x", for example, differ right after the first id,
// which cannot contain a slash.
AppService::AppService() {
    Use(core::Regex("^/open/"), [](std::shared_ptr<Pb::IContext> context, const std::string& uri,
                                   const Object& data, Pb::ResultCallback onResult) {
        return OnOpen(std::move(context), uri.substr(kOpen.size()), data, std::move(onResult));
    });
    Use(core::Regex("^/replace/"), [](std::shared_ptr<Pb::IContext> context, const std::string& uri,
                                      const Object& data, Pb::ResultCallback onResult) {
        return OnReplace(std::move(context), uri.substr(kReplace.size()), data, std::move(onResult));
    });

    // For "/page/12/3/get/gs.network" the groups are "12", "3" and "gs.network". The path may be
    // empty here, because (.*) also matches nothing, while the set and call patterns use (.+) and
    // need at least one character.
    const core::Regex get("^/page/([0-9\\-]+)/([0-9\\-]+)/get/(.*)$");
    Use(get, AtOnce(get, [](const core::RegexMatch& match, const std::shared_ptr<Pb::IContext>&,
                            const Object&, std::exception_ptr& error) {
            IUiLogic* logic = FindLogic(match, error);
            auto tree = logic ? logic->Data() : nullptr;
            // After a failed lookup this null is ignored, because AtOnce sees the error first. A
            // logic that exists but has no tree answers null without an error.
            return tree ? Read(*tree, PathOf(match.Group(3))) : Object();
        }));
    const core::Regex set("^/page/([0-9\\-]+)/([0-9\\-]+)/set/(.+)$");
    Use(set, AtOnce(set, [](const core::RegexMatch& match, const std::shared_ptr<Pb::IContext>& context,
                            const Object& data, std::exception_ptr& error) {
            IUiLogic* logic = FindLogic(match, error);
            if (auto tree = logic ? logic->Data() : nullptr)
                tree->SetAndChange(context, PathOf(match.Group(3)), data);
            return Object();
        }));
    const core::Regex call("^/page/([0-9\\-]+)/([0-9\\-]+)/call/(.+)$");
    // The pattern is copied into the handler, which outlives this constructor. It is matched again
    // here so that OnCall receives the captured groups by value and need not hold on to the uri
    // reference.
    Use(call, [call](std::shared_ptr<Pb::IContext> context, const std::string& uri, const Object&,
                     Pb::ResultCallback onResult) {
        return OnCall(std::move(context), call.Match(uri), std::move(onResult));
    });
    const core::Regex describe("^/page/([0-9\\-]+)/get");
    Use(describe, AtOnce(describe, [](const core::RegexMatch& match, const std::shared_ptr<Pb::IContext>&,
                                      const Object&, std::exception_ptr& error) {
            auto page = FindPage(match, error);
            return page ? Describe(*page, false, true) : Object();
        }));
    const core::Regex close("^/page/([0-9\\-]+)/close");
    Use(close, [close](std::shared_ptr<Pb::IContext> context, const std::string& uri, const Object&,
                       Pb::ResultCallback onResult) {
        return OnClose(std::move(context), close.Match(uri), std::move(onResult));
    });
    const core::Regex list("^/page/list$");
    Use(list, AtOnce(list, [](const core::RegexMatch&, const std::shared_ptr<Pb::IContext>&, const Object&,
                              std::exception_ptr&) { return DescribeAll(false, true); }));
    const core::Regex withData("^/page/data");
    Use(withData,
        AtOnce(withData, [](const core::RegexMatch&, const std::shared_ptr<Pb::IContext>&, const Object&,
                            std::exception_ptr&) { return DescribeAll(true, false); }));
    const core::Regex appGet("^/get/(.*)$");
    Use(appGet,
        AtOnce(appGet, [](const core::RegexMatch& match, const std::shared_ptr<Pb::IContext>&, const Object&,
                          std::exception_ptr&) { return Read(*App::Data(), PathOf(match.Group(1))); }));
    const core::Regex appSet("^/set/(.+)$");
    Use(appSet, AtOnce(appSet, [](const core::RegexMatch& match, const std::shared_ptr<Pb::IContext>& context,
                                  const Object& data, std::exception_ptr&) {
            App::SetAndChange(context, PathOf(match.Group(1)), data);
            return Object();
        }));
}

std::shared_ptr<AppService> AppService::Mount() {
    auto boot = Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("Logic::Ui::AppService::Mount: no boot is published");
    auto service = std::make_shared<AppService>();
    boot->Use(std::string(Alias), std::shared_ptr<Pb::IRouter>(service));
    return service;
}

// Needs no page afterwards, so it passes null for the out-parameter; OnReplace passes a real one.
engine::Routine AppService::OnOpen(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                                   Pb::ResultCallback onResult) {
    co_yield OpenPage(std::move(context), std::move(sceneName), std::move(data), std::move(onResult),
                      nullptr);
}

engine::Routine AppService::OpenPage(std::shared_ptr<Pb::IContext> context, std::string sceneName,
                                     Object data, Pb::ResultCallback onResult,
                                     std::shared_ptr<UiPage>* opened) {
    auto page = std::make_shared<UiPage>();
    std::exception_ptr error;
    // The callback writes to a local of this coroutine. That holds because the frame stays alive,
    // suspended at the yield below, until the opening has ended.
    engine::Routine opening = page->Open(context, std::move(sceneName), std::move(data),
                                         [&error](std::exception_ptr e) { error = std::move(e); });
    co_yield std::move(opening);
    if (error || !page->IsLoad()) {
        onResult(Object(), error);
        co_return;
    }
    onResult(Object(Dictionary{{"id", Object(page->Id())}}), nullptr);
    // Reached only after a successful open, so a caller that finds its pointer still null knows
    // that the open failed and was already answered.
    if (opened) *opened = std::move(page);
}

engine::Routine AppService::OnReplace(std::shared_ptr<Pb::IContext> context, std::string sceneName,
                                      Object data, Pb::ResultCallback onResult) {
    engine::Engine* engine = engine::Engine::Current();
    // Must be read before the opening starts, because afterwards the new page's scene may be the
    // active one.
    engine::Scene* previous = engine ? engine->Scenes().ActiveScene() : nullptr;
    std::shared_ptr<UiPage> previousPage = UiPage::GetPage(previous);

    std::shared_ptr<UiPage> page;
    // OpenPage answers the request itself, so the requester gets the new id before the old page is
    // closed. Nothing below may call onResult again.
    engine::Routine opening = OpenPage(context, std::move(sceneName), std::move(data), onResult, &page);
    co_yield std::move(opening);
    if (!page) co_return;

    if (previousPage) {
        engine::Routine closing = previousPage->Close(context);
        // The previous scene was no page, so it is unloaded directly. The opening took time, so
        // the engine is fetched again and the raw scene pointer is used only if that engine still
        // has it loaded. The last test keeps the new page's own scene from being unloaded.
        co_yield std::move(closing);
    } else if (previous && (engine = engine::Engine::Current()) && engine->Scenes().IsLoaded(previous) &&
               previous != page->GetScene()) {
        auto unloading = engine->Scenes().UnloadScene(previous);
        co_yield unloading;
    }
}

engine::Routine AppService::OnCall(std::shared_ptr<Pb::IContext> context, core::RegexMatch match,
                                   Pb::ResultCallback onResult) {
    std::exception_ptr error;
    auto page = FindPage(match, error);
    IUiLogicScript* script = page ? page->GetLogicScript(Value::IntValue(Object(match.Group(2)))) : nullptr;
    // Tests the page first so that the error FindPage may have set is not overwritten, and
    // PageLabel needs a page to name.
    if (page && !script) error = NotFound("not found page " + PageLabel(*page) + " script " + match.Group(2));
    if (error) {
        onResult(Object(), error);
        co_return;
    }
    engine::Routine calling;
    try {
        // If Call throws before it returns a routine, the exception becomes the answer's error and
        // there is nothing to yield to.
        calling = script->Call(context, match.Group(3));
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) co_yield std::move(calling);
    onResult(Object(), error);
}

engine::Routine AppService::OnClose(std::shared_ptr<Pb::IContext> context, core::RegexMatch match,
                                    Pb::ResultCallback onResult) {
    std::exception_ptr error;
    auto page = FindPage(match, error);
    if (!page) {
        onResult(Object(), error);
        co_return;
    }
    // The local shared pointer keeps the page alive while its close routine runs; the answer waits
    // until that has ended.
    engine::Routine closing = page->Close(context);
    co_yield std::move(closing);
    onResult(Object(), nullptr);
}

}  // namespace Logic::Ui

#pragma once
// The "app://" service: opens, inspects and closes scenes as pages. Routes, as they arrive
// without the alias (ids are page ids, logic ids or script ids; paths are split at "."):
//   "/open/" + name               opens a new page of the scene (see UiPage::Open): {"id": id}
//   "/replace/" + name            as open, then closes the page that was active before, or
//                                 unloads the scene that was active before when it was no page
//   "/page/P/L/get/" + path       a value of a logic's tree (the empty path: its own dictionary)
//   "/page/P/L/set/" + path       stores the request data there and announces it; null
//   "/page/P/S/call/" + text      calls a logic script; null once the call has ended
//   "/page/P/get"                 describes the page: id, name, items (logics), scripts
//   "/page/P/close"               closes the page; null once it has closed
//   "/page/list"                  every page described, in scene order, and the app's data
//   "/page/data"                  the same with each logic's data and without scripts
//   "/get/" + path, "/set/" + path  the app's data, as for a logic
// A failed open answers its Logic::LogicException and leaves the loaded scenes as they were; an
// unknown page, logic or script answers 404.
// Main thread only.
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/router.h"
#include "core/logic/router.h"
#include "engine/routine.h"

namespace Logic::Ui {

class UiPage;

class AppService : public Router {
public:
    static constexpr const char* Alias = "app://";

    // Make it with std::make_shared (routers need it).
    AppService();

    // Creates the service and attaches it to the published boot's router under Alias. No boot
    // throws std::logic_error.
    static std::shared_ptr<AppService> Mount();

private:
    static engine::Routine OnOpen(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                                  Pb::ResultCallback onResult);
    // Opens a page and answers with its id or the failure; an opened page is also handed to
    // `opened` (may be null).
    static engine::Routine OpenPage(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                                    Pb::ResultCallback onResult, std::shared_ptr<UiPage>* opened);
    static engine::Routine OnReplace(std::shared_ptr<Pb::IContext> context, std::string sceneName,
                                     Object data, Pb::ResultCallback onResult);
    static engine::Routine OnCall(std::shared_ptr<Pb::IContext> context, core::RegexMatch match,
                                  Pb::ResultCallback onResult);
    static engine::Routine OnClose(std::shared_ptr<Pb::IContext> context, core::RegexMatch match,
                                   Pb::ResultCallback onResult);
};

}  // namespace Logic::Ui

#pragma once
// The "app://" service: opens scenes as pages. Routes, as they arrive without the alias:
//   "/open/" + name      opens a new page of the scene (see UiPage::Open); answers its id
//   "/replace/" + name   opens a new page as above, then closes the page that was active
//                        before, or unloads the scene that was active before when it was no
//                        page; answers the new page's id
// A failed open answers its Logic::LogicException and leaves the loaded scenes as they were.
// Main thread only.
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/router.h"
#include "core/logic/router.h"
#include "engine/routine.h"

namespace Logic::Ui {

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
    static engine::Routine OnReplace(std::shared_ptr<Pb::IContext> context, std::string sceneName,
                                     Object data, Pb::ResultCallback onResult);
};

}  // namespace Logic::Ui

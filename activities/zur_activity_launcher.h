#pragma once
// The launch behaviour of the client activities: for every configured activity the register
// knows, opens its module asset under the module parent and registers its script with
// ActivityZurHelper, then routes the game's events to the registered systems until the
// behaviour is torn down. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/event_bus/event_param.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "modules/app/launch/i_zur_launch.h"

namespace Corvane::Activities {

// Opens one client activity's module asset under the parent and registers its script.
using ActivityStartup = std::function<engine::Routine(const std::string& address, engine::Transform* parent)>;

struct ZurActivityRow {
    std::string address;
    ActivityStartup startup;
};

// Activity id to the client activity's row. Each client activity adds its row as it is built;
// a configured activity without a row opens nothing.
class ZurActivityRegister {
public:
    ZurActivityRegister() = default;
    explicit ZurActivityRegister(std::map<std::int32_t, ZurActivityRow> rows) : rows_(std::move(rows)) {}
    const std::map<std::int32_t, ZurActivityRow>& ZurLogicScripts() const { return rows_; }

private:
    std::map<std::int32_t, ZurActivityRow> rows_;
};

class ZurActivityLauncher final : public engine::Component, public Zur::IZurLaunch {
public:
    ~ZurActivityLauncher() override;

    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    // Stops the routes and forgets the registered systems, so a relaunch starts clean.
    engine::Routine OnZurWillZurDestroy() override;

    void LevelBegin(Basic::EventBus::EventParam* param);
    void LevelPass(Basic::EventBus::EventParam* param);
    void LevelFail(Basic::EventBus::EventParam* param);
    void BackHome(Basic::EventBus::EventParam* param);
    void ActivityIconPressed(Basic::EventBus::EventParam* param);
    // GenericEventParam<int32_t>: the activity id.
    void OnStartClick(Basic::EventBus::EventParam* param);
    // GenericEventParam<int32_t, std::string>: the activity id and the popup name.
    void OnPopupShown(Basic::EventBus::EventParam* param);

    // Tests: the register later launches use instead of the built one; none puts it back.
    static void SetRegisterForTests(std::optional<ZurActivityRegister> reg);

private:
    void AddListeners();
    void RemoveListeners();
    bool listening_ = false;
};

}  // namespace Corvane::Activities

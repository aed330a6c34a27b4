#pragma once
// The remote configuration's stores as the developer tools' configuration route reads them: the
// CSV store, the AB store, the debug mock and the final store, and a way to merge debug data in.
// The game never makes one; a developer build's configuration route does.
//
//   std::unique_ptr<Route::IBrindex> brindex = std::make_unique<LogicBrindex>();
//   brindex->SetDebug(Logic::Object(std::string(mockJson)));
//
// Main thread only.
#include <optional>

#include "core/logic/object.h"
#include "remote_config/ab/debug_brindex_mock.h"
#include "remote_config/brindex/qx_brindex.h"

namespace Route {

class IBrindex {
public:
    using DataListMap = Infrastructure::Brindex::ArchCode::Brindex::DataListMap;
    using AbRouterData = Infrastructure::Brindex::ArchCode::Brindex::AbRouterData;
    using ConfigMockData = Infrastructure::Brindex::ArchCode::Brindex::ConfigMockData;

    virtual ~IBrindex() = default;
    // Null until the facade has published the store.
    virtual const DataListMap* GetCsv() = 0;
    virtual const std::optional<AbRouterData>& GetAb() = 0;
    // Null outside debug builds.
    virtual const ConfigMockData* GetDebug() = 0;
    virtual const DataListMap* GetFinal() = 0;
    virtual bool SetDebug(const Logic::Object& value) = 0;
};

}  // namespace Route

namespace Corvane::Launch {

class LogicBrindex final : public Route::IBrindex {
public:
    const DataListMap* GetCsv() override;
    const std::optional<AbRouterData>& GetAb() override;
    const ConfigMockData* GetDebug() override;
    const DataListMap* GetFinal() override;
    bool SetDebug(const Logic::Object& value) override;
};

}  // namespace Corvane::Launch

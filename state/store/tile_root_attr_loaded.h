#pragma once
// The store's load hook: seeds the starting assets of the server asset table into a new
// player's state. Run after the save file was read and again after each server merge.
//
//   config.RootAttrLoaded = std::make_shared<TileRootAttrLoaded>();
//
// For each asset id in ascending order with a table row whose initial value is above 0: on the
// first launch of the app the lives are set to it (once per process, so a merge later in that
// launch keeps the merged lives); every other asset gets its initial count when it has no count
// entry yet. Lives never get a count entry: they live in `life.current_life`. Each seeded asset
// is reported as a gain with the source "starting_asset" through the store's reporter
// (IReporter::Instance()). Main thread only.
#include "state/store/durnel_config.h"

namespace Corvane::ServerData {

class TileRootAttrLoaded : public Infrastructure::Durnel::IRootAttrLoaded {
public:
    void OnRootAttrLoaded() override;

private:
    bool livesSeeded_ = false;
};

}  // namespace Corvane::ServerData

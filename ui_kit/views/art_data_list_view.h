#pragma once
// A fixed set of pre-placed item views filled in order: view i shows item i (its index under
// "index", the item under "item" in its data tree); views beyond the list are hidden and items
// beyond the views are not shown. A value that is no Logic::List hides every view.
// Main thread only.
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

struct ArtDataListItem {
    engine::Ref<engine::GameObject> view;
};

class ArtDataListView : public ArtView {
public:
    std::vector<ArtDataListItem> items;
    std::string itemKey = "item";
    std::string indexKey = "index";

    void SetDataItems(const Logic::Object& list);
};

}  // namespace ArtCore

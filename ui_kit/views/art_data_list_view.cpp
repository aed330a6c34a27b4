/*
 * Pairs rows with the placed views by position, activating and binding the views that have a row
 * and deactivating the rest.
 */
#include "ui_kit/views/art_data_list_view.h"

#include <algorithm>

#include "ui_binding/data/key_path.h"
#include "ui_kit/views/art_list_binding.h"

namespace ArtCore {

void ArtDataListView::SetDataItems(const Logic::Object& list) {
    const auto context = ArtListBinding::NewContext("ArtDataListView.SetDataItems");
    const Logic::Data::KeyPath itemKeys = Logic::Data::SplitKeys(itemKey);
    const Logic::Data::KeyPath indexKeys = Logic::Data::SplitKeys(indexKey);
    const Logic::List* rows = list.As<Logic::List>();
    // With 5 rows and 3 views this is 3; with 2 rows it is 2 and the third view is hidden.
    const std::size_t shown = rows ? std::min(rows->size(), items.size()) : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* view = items[i].view.Get();
        // A missing view still uses up its row.
        if (!view) continue;
        view->SetActive(i < shown);
        if (i < shown)
            ArtListBinding::Bind(view, context, indexKeys, static_cast<int>(i), itemKeys, (*rows)[i]);
    }
}

}  // namespace ArtCore

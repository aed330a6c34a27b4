#pragma once
// ArtContainerView: a windowed container. A layout on the same object gives every item a frame;
// only items whose frames overlap the window (the container's size at ContentOffset) own an item
// view, which gets the item's index under "index" and the item under "item" in its data tree.
// Views move between the visible items and per-type recycle queues; the container never
// destroys them.
//
//   container->itemTypeKey = "kind";
//   container->itemViews = {{"coin", makeCoinView}, {"box", makeBoxView}};
//   container->SetDataItems(Logic::List{...});
//   container->ContentOffset({0, 12});   // whoever scrolls writes the offset
//
// A list is a Logic::List (any other value, null included, lays out no item). Main thread only.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/data/key_path.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class IArtContainerLayoutItem {
public:
    virtual ~IArtContainerLayoutItem() = default;
    virtual engine::ui::Rect Frame() const = 0;
    virtual void Frame(const engine::ui::Rect& frame) = 0;
};

class IArtContainerLayout {
public:
    virtual ~IArtContainerLayout() = default;
    // Gives every item its frame; answers the size of all of them.
    virtual engine::ui::Vector2 OnLayout(const std::vector<IArtContainerLayoutItem*>& items) = 0;
};

class IArtContainerLayoutItemAdjustSize {
public:
    virtual ~IArtContainerLayoutItemAdjustSize() = default;
    virtual void OnAdjustSize(engine::ui::Vector2 size) = 0;
};

class ArtContainerView : public ArtView {
public:
    struct ItemView {
        std::string type;
        // Makes a new item view under the parent.
        std::function<engine::GameObject*(engine::GameObject* parent)> prefab;
    };

    class DataItem : public IArtContainerLayoutItem {
    public:
        DataItem(std::string key, std::string type, Logic::Object data, int index,
                 Logic::Data::KeyPath itemKeys, Logic::Data::KeyPath indexKeys);

        std::string Key;
        std::string Type;
        Logic::Object Data;
        int Index = 0;
        Logic::Data::KeyPath ItemKeys, IndexKeys;
        engine::Ref<engine::GameObject> View;

        engine::ui::Rect Frame() const override { return _frame; }
        // Moves an attached view to the frame's centre.
        void Frame(const engine::ui::Rect& frame) override;
        void SetView(engine::GameObject* view);
        // Attaches, places and fills the view's data tree (when it has one).
        void SetView(const Logic::Data::ContextPtr& context, engine::GameObject* view);

    private:
        void Place();
        engine::ui::Rect _frame{};
    };

    std::string itemKey = "item";
    std::string indexKey = "index";
    std::string itemUniqueKey;
    std::string itemTypeKey;
    std::vector<ItemView> itemViews;

    engine::ui::Vector2 ContentOffset() const { return _contentOffset; }
    void ContentOffset(engine::ui::Vector2 offset);
    engine::ui::Vector2 ContentSize() const { return _contentSize; }
    void ContentSize(engine::ui::Vector2 size);

    virtual void SetDataItems(Logic::Object list);
    // Touching edges count as visible.
    virtual bool IsVisible(const engine::ui::Rect& frame) const;

    const std::vector<std::shared_ptr<DataItem>>& DataItems() const { return _dataItems; }
    // The item view of the item under `key`, while it is visible.
    engine::GameObject* VisibleView(const std::string& key) const;
    std::size_t RecycledCount(const std::string& type) const;

protected:
    void Start() override;
    virtual void OnScroll(engine::ui::Vector2 offset);
    virtual void OnContentSize(engine::ui::Vector2) {}

private:
    bool FindParts();
    engine::GameObject* TakeView(const std::string& type);
    void GiveBack(const std::string& type, engine::GameObject* view);

    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> _recycleItemViews;
    std::map<std::string, std::shared_ptr<DataItem>> _visibleItemViews;
    std::vector<std::shared_ptr<DataItem>> _dataItems;
    IArtContainerLayout* _layout = nullptr;
    engine::ui::RectTransform* _rectTransform = nullptr;
    engine::ui::Vector2 _contentOffset{};
    engine::ui::Vector2 _contentSize{};
};

}  // namespace ArtCore

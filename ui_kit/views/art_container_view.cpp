/*
 * Turns a list into keyed DataItems, lets the layout frame them, and attaches views to those
 * inside the window. SetDataItems rebuilds the items and carries views over by key, while OnScroll
 * keeps the items and only moves views as the window shifts. Both draw views from TakeView and
 * return them through GiveBack, which share the per-type queues. _dataItems and _visibleItemViews
 * hold the same DataItem objects, and OnScroll relies on that identity to tell which item owns a
 * key's view.
 */
#include "ui_kit/views/art_container_view.h"

#include <set>
#include <utility>

#include "core/logic/value.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

using engine::ui::Rect;
using engine::ui::Vector2;

ArtContainerView::DataItem::DataItem(std::string key, std::string type, Logic::Object data, int index,
                                     Logic::Data::KeyPath itemKeys, Logic::Data::KeyPath indexKeys)
    : Key(std::move(key)),
      Type(std::move(type)),
      Data(std::move(data)),
      Index(index),
      ItemKeys(std::move(itemKeys)),
      IndexKeys(std::move(indexKeys)) {}

// The frame is stored even with no view attached; SetView places the view later from the stored
// frame, so layout and attachment may come in either order.
void ArtContainerView::DataItem::Frame(const Rect& frame) {
    _frame = frame;
    Place();
}

void ArtContainerView::DataItem::Place() {
    if (engine::GameObject* view = View.Get()) {
        const Vector2 centre = _frame.Center();
        ArtViewExtend::SetLocalPosition(view->GetTransform(), {centre.x, centre.y, 0});
    }
}

void ArtContainerView::DataItem::SetView(engine::GameObject* view) {
    View = view;
    Place();
}

void ArtContainerView::DataItem::SetView(const Logic::Data::ContextPtr& context, engine::GameObject* view) {
    SetView(view);
    if (view) ArtListBinding::Bind(view, context, IndexKeys, Index, ItemKeys, Data);
}

void ArtContainerView::Start() {
    ArtView::Start();
    FindParts();
}

// True only when both the layout component and the RectTransform exist. Callers return early
// otherwise, leaving the current items and views as they were.
bool ArtContainerView::FindParts() {
    // Also looked up on first use, so a list bound before the start is not lost.
    if (!_layout) _layout = GetGameObject()->GetComponent<IArtContainerLayout>();
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
    return _layout && _rectTransform;
}

// The offset is stored before OnScroll runs because IsVisible reads _contentOffset, not the
// argument.
void ArtContainerView::ContentOffset(Vector2 offset) {
    _contentOffset = offset;
    OnScroll(offset);
}

void ArtContainerView::ContentSize(Vector2 size) {
    _contentSize = size;
    OnContentSize(size);
}

// Compares the frame with the window on both axes. With a y offset of 12 and a window 10 high, the
// visible span is 12 to 22, so a frame from 10 to 12 still counts and one from 9 to 11 does not.
bool ArtContainerView::IsVisible(const Rect& frame) const {
    if (!_rectTransform) return false;
    const Vector2 window = _rectTransform->Size();
    const Vector2 o = _contentOffset;
    return o.x <= frame.XMax() && frame.XMin() <= o.x + window.x && o.y <= frame.YMax() &&
           frame.YMin() <= o.y + window.y;
}

void ArtContainerView::SetDataItems(Logic::Object list) {
    if (!FindParts()) return;
    const Logic::Data::KeyPath itemKeys = Logic::Data::SplitKeys(itemKey);
    const Logic::Data::KeyPath indexKeys = Logic::Data::SplitKeys(indexKey);
    const auto typeKeys = ArtListBinding::OptionalKeys(itemTypeKey);
    const auto uniqueKeys = ArtListBinding::OptionalKeys(itemUniqueKey);

    std::vector<std::shared_ptr<DataItem>> items;
    std::set<std::string> keys;
    if (const auto* rows = list.As<Logic::List>()) {
        items.reserve(rows->size());
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const Logic::Object& row = (*rows)[i];
            // Without unique keys the row's position is its key, so after a new list a view stays
            // with the position, not with the data that was there.
            std::string itemKeyText =
                uniqueKeys ? Logic::Value::StringValue(ArtListBinding::ValueAt(row, uniqueKeys)).value_or("")
                           : std::to_string(i);
            std::string type =
                typeKeys ? Logic::Value::StringValue(ArtListBinding::ValueAt(row, typeKeys)).value_or("")
                         : "";
            keys.insert(itemKeyText);
            items.push_back(std::make_shared<DataItem>(std::move(itemKeyText), std::move(type), row,
                                                       static_cast<int>(i), itemKeys, indexKeys));
        }
    }
    std::vector<IArtContainerLayoutItem*> layoutItems;
    layoutItems.reserve(items.size());
    for (const auto& item : items) layoutItems.push_back(item.get());
    // The frames must be set before any visibility test below. OnContentSize runs inside this
    // call, while _dataItems and _visibleItemViews still describe the previous list.
    ContentSize(_layout->OnLayout(layoutItems));

    // Views of vanished keys are parked first, so the new items taken in below can reuse them in
    // the same call.
    for (auto& [itemKeyText, entry] : _visibleItemViews)
        if (!keys.contains(itemKeyText)) GiveBack(entry->Type, entry->View.Get());

    const auto context = ArtListBinding::NewContext("ArtContainerView.SetDataItems");
    std::map<std::string, std::shared_ptr<DataItem>> visible;
    std::set<std::string> shown;
    for (const auto& item : items) {
        // A key given twice shows its first item only.
        if (!IsVisible(item->Frame()) || shown.contains(item->Key)) continue;
        engine::GameObject* view = nullptr;
        auto old = _visibleItemViews.find(item->Key);
        // A key that was already visible keeps its view object and is bound to the new row; a
        // destroyed view reads as null and is replaced.
        if (old != _visibleItemViews.end()) view = old->second->View.Get();
        if (!view) view = TakeView(item->Type);
        item->SetView(context, view);
        shown.insert(item->Key);
        visible.emplace(item->Key, item);
    }
    // Keys still in the list but no longer shown give their views back here; vanished keys were
    // handled above, and the check on keys prevents parking those twice.
    for (auto& [itemKeyText, entry] : _visibleItemViews)
        if (keys.contains(itemKeyText) && !shown.contains(itemKeyText))
            GiveBack(entry->Type, entry->View.Get());

    _visibleItemViews = std::move(visible);
    _dataItems = std::move(items);
}

void ArtContainerView::OnScroll(Vector2) {
    if (!FindParts()) return;
    const auto context = ArtListBinding::NewContext("ArtContainerView.OnScroll");
    for (const auto& item : _dataItems) {
        auto entry = _visibleItemViews.find(item->Key);
        // Equal keys are not enough: with duplicates, only the very item stored in the map may
        // update or release the view.
        const bool owns = entry != _visibleItemViews.end() && entry->second == item;
        if (IsVisible(item->Frame())) {
            if (entry != _visibleItemViews.end() && !owns) continue;  // the key's earlier item shows it
            engine::GameObject* view = owns ? item->View.Get() : nullptr;
            if (!view) view = TakeView(item->Type);
            // Items that stay visible are bound again on each scroll, not only those that have
            // just come in.
            item->SetView(context, view);
            _visibleItemViews[item->Key] = item;
        } else if (owns) {
            GiveBack(item->Type, item->View.Get());
            // The item lets go of the parked view, so a later Frame call cannot move it once
            // another item uses it.
            item->View = nullptr;
            _visibleItemViews.erase(entry);
        }
    }
}

// Tries the type's queue first, oldest view first, then the matching template, and finally creates
// a bare RectTransform object, so an unknown type still gets a view.
engine::GameObject* ArtContainerView::TakeView(const std::string& type) {
    auto queue = _recycleItemViews.find(type);
    if (queue != _recycleItemViews.end()) {
        while (!queue->second.empty()) {
            engine::GameObject* parked = queue->second.front().Get();
            queue->second.pop_front();
            if (!parked) continue;  // destroyed by someone else meanwhile
            parked->SetActive(true);
            return parked;
        }
    }
    for (const ItemView& template_ : itemViews) {
        if (template_.type != type || !template_.prefab) continue;
        if (engine::GameObject* made = template_.prefab(GetGameObject())) {
            made->SetParent(GetGameObject());
            made->SetActive(true);
            return made;
        }
        // The first matching template that has a prefab function decides; if it makes nothing,
        // later entries of the same type are not tried.
        break;
    }
    return engine::ui::RectTransform::Create(type, GetGameObject())->GetGameObject();
}

// Views are filed under the given type and hidden, not destroyed. A null view, such as one
// destroyed meanwhile, is not queued.
void ArtContainerView::GiveBack(const std::string& type, engine::GameObject* view) {
    if (!view) return;
    _recycleItemViews[type].emplace_back(view);
    view->SetActive(false);
}

engine::GameObject* ArtContainerView::VisibleView(const std::string& key) const {
    auto entry = _visibleItemViews.find(key);
    return entry == _visibleItemViews.end() ? nullptr : entry->second->View.Get();
}

// Counts queue entries, including views destroyed while parked, which TakeView drops only when it
// reaches them.
std::size_t ArtContainerView::RecycledCount(const std::string& type) const {
    auto queue = _recycleItemViews.find(type);
    return queue == _recycleItemViews.end() ? 0 : queue->second.size();
}

}  // namespace ArtCore

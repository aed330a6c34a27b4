#pragma once
// What the list views share: items are loose values read at dotted key paths, and an item view
// gets its row under one key path of its own data tree and its item under another.
//
//   ArtListBinding::Bind(cell, ArtListBinding::NewContext("ArtTableView.OnBindCell"),
//                        indexKeys, row, itemKeys, item);
//
// Main thread only.
#include <optional>
#include <string>

#include "core/logic/object.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/data/key_path.h"

namespace ArtCore::ArtListBinding {

// The path of a dotted text; none for the empty text, which names no key.
std::optional<Logic::Data::KeyPath> OptionalKeys(const std::string& text);

// The item's member at the path; null without a path.
Logic::Object ValueAt(const Logic::Object& item, const std::optional<Logic::Data::KeyPath>& keys);

// A route context of the root router named `name`, or a plain one before the boot exists.
Logic::Data::ContextPtr NewContext(const std::string& name);

// Writes the index and then the item into the data tree of the view (the nearest logic at or
// above it), each announced with `context`. False when the view has no data tree.
bool Bind(engine::GameObject* view, const Logic::Data::ContextPtr& context,
          const Logic::Data::KeyPath& indexKeys, int index, const Logic::Data::KeyPath& itemKeys,
          const Logic::Object& item);

// The same item: one shared value, or scalars of one kind and value.
bool SameItem(const Logic::Object& a, const Logic::Object& b);

}  // namespace ArtCore::ArtListBinding

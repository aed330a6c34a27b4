#pragma once
// A key path into a data tree: one key per level, from the tree's root; the empty path is the
// root itself. A first key "@parent" addresses the parent tree.
#include <string>
#include <string_view>
#include <vector>

namespace Logic::Data {

using KeyPath = std::vector<std::string>;

// The path of a dotted text, split at every "." with nothing trimmed: "a..b" is a, "" and b, and
// the empty text is one empty key.
KeyPath SplitKeys(std::string_view text);

}  // namespace Logic::Data

#pragma once
// A key path: one key per level of a data tree, from its root; the empty path is the root.
// There is no text form at this level. Keys with a meaning of their own: "@parent" first (the
// path is for the parent observer), a decimal number (a list index, reads only) and "@length"
// after a list (its length, reads only).
#include <string>
#include <vector>

namespace RuvelData {

using KeyPath = std::vector<std::string>;

}  // namespace RuvelData

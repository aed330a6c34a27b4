#pragma once
// Key paths: keys joined by ".". There is no escape, so a key never holds a dot; empty keys
// are kept ("a..b" has an empty key in the middle). The empty path stands for the root.
#include <string>
#include <string_view>
#include <vector>

namespace Logic::Storage {

// The keys of a path; none for the empty path.
std::vector<std::string> SplitKeyPath(std::string_view path);
std::string JoinKeyPath(const std::vector<std::string>& keys);

}  // namespace Logic::Storage

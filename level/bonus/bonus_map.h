#pragma once
// Bonus source to reward text, in the order the sources were first added.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Home::BonusSystem {

class BonusSourceMap {
public:
    using Entry = std::pair<std::string, std::string>;

    // Replaces the text of a known source in place; a new source goes last.
    void Set(const std::string& source, std::string reward) {
        for (auto& entry : entries_)
            if (entry.first == source) {
                entry.second = std::move(reward);
                return;
            }
        entries_.emplace_back(source, std::move(reward));
    }
    const std::string* Find(const std::string& source) const {
        for (const auto& entry : entries_)
            if (entry.first == source) return &entry.second;
        return nullptr;
    }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Corvane::Home::BonusSystem

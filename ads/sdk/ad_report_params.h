#pragma once
// The parameters of one analytics event, in insertion order; a value is a text, an int, a float
// or none. Setting a key again replaces its value in place.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace QxSdk::AdReport {

using ReportValue = std::variant<std::monostate, std::string, int, float>;

class ReportParams {
public:
    void Set(const std::string& key, ReportValue value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        entries_.emplace_back(key, std::move(value));
    }
    const ReportValue* Find(const std::string& key) const {
        for (const auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    void Remove(const std::string& key) {
        std::erase_if(entries_, [&](const auto& e) { return e.first == key; });
    }
    const std::vector<std::pair<std::string, ReportValue>>& Entries() const { return entries_; }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, ReportValue>> entries_;
};

// The value's text form: texts as they are, numbers in the invariant form, none as empty.
std::string ReportValueText(const ReportValue& value);

}  // namespace QxSdk::AdReport

#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "core/logic/pb/tag.h"

namespace Logic {

// Tags in the order their keys were first set. Filled by its owner while it is built and
// only read afterwards, so it takes no lock.
class Tag : public virtual Pb::ITag {
public:
    // Setting a key again replaces its value and keeps its place. A null value function throws
    // std::invalid_argument.
    Pb::ITag& SetTag(const std::string& key, TagValue value) override;
    void EachTag(const TagVisitor& cb) const override;
    std::string GetTag(const std::string& key) const override;
    bool HasTag(const std::string& key) const override;

private:
    std::vector<std::string> keys_;
    std::unordered_map<std::string, TagValue> tags_;
};

}  // namespace Logic

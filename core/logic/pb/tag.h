#pragma once
// Named values printed with log lines; each value is computed when it is read.
#include <functional>
#include <string>

namespace Logic::Pb {

class ITag {
public:
    using TagValue = std::function<std::string()>;
    using TagVisitor = std::function<void(const std::string& key, const std::string& value)>;

    virtual ~ITag() = default;

    virtual ITag& SetTag(const std::string& key, TagValue value) = 0;
    virtual void EachTag(const TagVisitor& cb) const = 0;
    // The empty string when the key is absent.
    virtual std::string GetTag(const std::string& key) const = 0;
    virtual bool HasTag(const std::string& key) const = 0;
};

}  // namespace Logic::Pb

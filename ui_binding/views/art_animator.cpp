#include "ui_binding/views/art_animator.h"

namespace ArtCore {

ArtAnimatorContext& ArtAnimatorContext::SetValue(const std::string& key, Logic::Object value) {
    _valueSet.insert_or_assign(key, std::move(value));
    return *this;
}

Logic::Object ArtAnimatorContext::GetValue(const std::string& key) const {
    auto found = _valueSet.find(key);
    return found == _valueSet.end() ? Logic::Object() : found->second;
}

}  // namespace ArtCore

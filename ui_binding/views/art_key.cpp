#include "ui_binding/views/art_key.h"

#include <utility>

namespace ArtCore {

ArtKey<void>::ArtKey(std::string key, const IArtKey<>* keyParent)
    : keyParent_(keyParent), key_(std::move(key)) {
    if (keyParent_) keys_ = keyParent_->Keys();
    if (!key_.empty()) keys_.push_back(key_);
}

const ArtKey<>& ArtKey<void>::Set(const KeySetter& setter, const Logic::Object& value) const {
    setter(keys_, value);
    return *this;
}

const ArtKey<>& ArtKey<void>::Set(const ContextPtr& ctx, IDataObserver& data,
                                  const Logic::Object& value) const {
    data.SetAndChange(ctx, keys_, value);
    return *this;
}

const ArtKey<>& ArtKey<void>::Set(IDataObserver& data, const Logic::Object& value) const {
    data.Set(keys_, value);
    return *this;
}

const ArtKey<>& ArtKey<void>::On(IDataObserver& data, const OnDataObserver& handler) const {
    data.On(keys_, handler);
    return *this;
}

const ArtKey<>& ArtKey<void>::Off(IDataObserver& data, const OnDataObserver& handler) const {
    data.Off(keys_, handler);
    return *this;
}

ArtKey<> ArtKey<void>::New(std::string key) const {
    return ArtKey<>(std::move(key), this);
}

}  // namespace ArtCore

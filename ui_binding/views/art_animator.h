#pragma once
// View animations: an IArtAnimator component on a view's own object plays named animations with
// the values of an animator context. The presentation toolkit implements the animators and the
// animations; views only ask for them by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/routine.h"
#include "ui_binding/views/art_key.h"

namespace ArtCore {

class IArtAnimatorContext {
public:
    virtual ~IArtAnimatorContext() = default;
    // Stores or replaces.
    virtual IArtAnimatorContext& SetValue(const std::string& key, Logic::Object value) = 0;
    // Null when absent.
    virtual Logic::Object GetValue(const std::string& key) const = 0;

    template <class T>
    IArtAnimatorContext& Set(const std::string& key, T value) {
        return SetValue(key, Logic::Object(std::move(value)));
    }
    // The stored value converted, or the default of T when absent.
    template <class T>
    T Get(const std::string& key) const {
        return detail::ValueAs<T>(GetValue(key));
    }
};

class ArtAnimatorContext final : public IArtAnimatorContext {
public:
    ArtAnimatorContext& SetValue(const std::string& key, Logic::Object value) override;
    Logic::Object GetValue(const std::string& key) const override;

private:
    std::map<std::string, Logic::Object> _valueSet;
};

class IArtAnimation {
public:
    virtual ~IArtAnimation() = default;
    virtual const std::string& AnimationKey() const = 0;
    virtual engine::Routine Play(std::shared_ptr<IArtAnimatorContext> context) = 0;
};

class IArtAnimator {
public:
    virtual ~IArtAnimator() = default;
    // The routine that plays the named animations.
    virtual engine::Routine PlayAnimation(std::shared_ptr<IArtAnimatorContext> context,
                                          std::vector<std::string> names) = 0;
};

}  // namespace ArtCore

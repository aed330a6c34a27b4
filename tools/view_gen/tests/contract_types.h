#pragma once
// The package's own types that the contract view's definition names: a record with its Scheme,
// components whose methods bindings call (with a number, with a whole record), and an app keyed by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "engine/behaviour.h"
#include "engine/signal.h"
#include "ui_binding/views/art_app.h"
#include "ui_binding/views/art_key.h"

namespace viewgentest {

struct Badge {
    std::string Label;
    std::int32_t Count = 0;

    class Scheme : public ArtCore::ArtKey<Badge> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<Badge>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<std::string> label{"label", this};
        const ArtCore::ArtKey<std::int32_t> count{"count", this};
    };
};

LOGIC_FIELDS(Badge, {"label", &Badge::Label}, {"count", &Badge::Count});

// Remembers every countdown it was asked to play.
class Countdown : public engine::Behaviour {
public:
    std::vector<std::int32_t> played;
    void PlayCountdown(std::int32_t seconds) { played.push_back(seconds); }
};

// Remembers every badge record it was given whole.
class BadgeShelf : public engine::Behaviour {
public:
    std::vector<std::string> shown;
    void ShowBadge(const Badge& badge) { shown.push_back(badge.Label + std::to_string(badge.Count)); }
};

// A pressable of the package, as the standard buttons are: its press is its ClickEvent.
class PressPad : public engine::Behaviour {
public:
    engine::Signal<> ClickEvent;
};

template <const char* Key>
class KeyedApp final : public ArtCore::ArtApp {
public:
    static const std::shared_ptr<KeyedApp>& Instance() {
        static const auto* instance = new std::shared_ptr<KeyedApp>(std::make_shared<KeyedApp>());
        return *instance;
    }
    std::string Name() const { return Key; }
};

}  // namespace viewgentest

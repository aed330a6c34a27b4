#pragma once
// The app of a view package whose only data is where it runs, "art" in the art tools or
// "product" in the game, under the package's own key name. Each package names its key in an
// array of its own, so each gets an app of its own, made on first use and kept to the end of
// the process.
//
//   inline constexpr char EnvKey[] = "env";
//   using App = ArtTile::EnvApp<EnvKey>;
#include <memory>
#include <string>

#include "ui_binding/views/art_app.h"
#include "ui_binding/views/art_view.h"

namespace ArtTile {

class EnvAppScheme final : public ArtCore::ArtKey<>, public ArtCore::IArtScheme {
public:
    explicit EnvAppScheme(const char* envKey) : env{envKey, this} {}
    EnvAppScheme(const EnvAppScheme&) = delete;
    EnvAppScheme& operator=(const EnvAppScheme&) = delete;

    const ArtCore::ArtKey<std::string> env;
};

class IEnvApp {
public:
    static constexpr const char* EnvArt = "art";
    static constexpr const char* EnvProduct = "product";
    virtual ~IEnvApp() = default;
    virtual std::string Env() const = 0;
};

template <const char* EnvKey>
class EnvApp final : public ArtCore::ArtApp, public IEnvApp {
public:
    static const std::shared_ptr<EnvApp>& Instance() {
        static const auto* instance = new std::shared_ptr<EnvApp>(std::make_shared<EnvApp>());
        return *instance;
    }

    const EnvAppScheme Scheme{EnvKey};
    std::string Env() const override { return ArtCore::ReadKey(Scheme.env, Data()); }
};

}  // namespace ArtTile

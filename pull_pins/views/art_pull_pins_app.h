#pragma once
// The mini-game view package's app and the records its views exchange: the coin reward of the
// level on offer (app data "reward", so "{reward.coin}" resolves in every popup) and the id of
// the pin just pulled.
#include <cstdint>
#include <memory>
#include <string>

#include "core/logic/fields.h"
#include "core/logic/object.h"
#include "ui_binding/views/art_app.h"
#include "ui_binding/views/art_key.h"
#include "ui_binding/views/art_view.h"

namespace ArtPullPins::Def {

struct Reward {
    std::int32_t Coin = 0;

    class Scheme : public ArtCore::ArtKey<Reward> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<Reward>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<std::int32_t> Coin{"coin", this};
    };
};
LOGIC_FIELDS(Reward, {"coin", &Reward::Coin});

struct PullOnePinInfo {
    std::string Id;

    // The value a pin writes with its action ("actionOnPullOnePin?id=7"): a map, or nothing.
    static PullOnePinInfo From(const Logic::Object& value);

    class Scheme : public ArtCore::ArtKey<PullOnePinInfo> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<PullOnePinInfo>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<std::string> Id{"id", this};
    };
};
LOGIC_FIELDS(PullOnePinInfo, {"id", &PullOnePinInfo::Id});

class AppScheme final : public ArtCore::ArtKey<>, public ArtCore::IArtScheme {
public:
    AppScheme() = default;
    AppScheme(const AppScheme&) = delete;
    AppScheme& operator=(const AppScheme&) = delete;

    const ArtCore::ArtKey<std::string> Env{"env", this};
    const ::ArtPullPins::Def::Reward::Scheme Reward{"reward", this};
};

class IApp {
public:
    static constexpr const char* EnvArt = "art";
    static constexpr const char* EnvProduct = "product";
    virtual ~IApp() = default;
    virtual std::string Env() const = 0;
    virtual Def::Reward Reward() const = 0;
};

}  // namespace ArtPullPins::Def

namespace ArtPullPins::Gen {

class App final : public ArtCore::ArtApp,
                  public Def::IApp,
                  public virtual ArtCore::IArtTarget<Def::AppScheme> {
public:
    // The one app of the package, made on first use and kept to the end of the process.
    static const std::shared_ptr<App>& Instance();

    const Def::AppScheme& Scheme() const override { return scheme_; }
    std::shared_ptr<ArtCore::IDataObserver> Data() const override { return ArtApp::Data(); }
    std::string Env() const override;
    Def::Reward Reward() const override;

private:
    Def::AppScheme scheme_;
};

}  // namespace ArtPullPins::Gen

#pragma once
// The records and the app of the "art.pk.activity" view package: the two sides of a duel as its
// views draw them (the player on the left, the rival on the right), each with its key scheme,
// and the package's app with its one value "env" ("art" or "product"), which no view reads.
#include <cstdint>
#include <string>

#include "core/logic/fields.h"
#include "home/tile_art/env_app.h"
#include "ui_binding/views/art_key.h"

namespace ArtPKActivity {

inline constexpr char EnvKey[] = "env";
using App = ArtTile::EnvApp<EnvKey>;

namespace Def {

using IApp = ArtTile::IEnvApp;

struct BumperItem {
    std::string Name;
    std::int32_t LastScore = 0;
    std::int32_t NowScore = 0;

    class Scheme : public ArtCore::ArtKey<BumperItem> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<BumperItem>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<std::string> name{"name", this};
        const ArtCore::ArtKey<std::int32_t> lastScore{"lastScore", this};
        const ArtCore::ArtKey<std::int32_t> nowScore{"nowScore", this};
    };
};

LOGIC_FIELDS(BumperItem, {"Name", &BumperItem::Name, "name"},
             {"LastScore", &BumperItem::LastScore, "lastScore"},
             {"NowScore", &BumperItem::NowScore, "nowScore"});

struct DuelGroup {
    BumperItem SelfItem;
    BumperItem RivalItem;

    class Scheme : public ArtCore::ArtKey<DuelGroup> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<DuelGroup>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<BumperItem> selfItem{"selfItem", this};
        const ArtCore::ArtKey<BumperItem> rivalItem{"rivalItem", this};
    };
};

LOGIC_FIELDS(DuelGroup, {"SelfItem", &DuelGroup::SelfItem, "selfItem"},
             {"RivalItem", &DuelGroup::RivalItem, "rivalItem"});

}  // namespace Def
}  // namespace ArtPKActivity

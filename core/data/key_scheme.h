#pragma once
// Key schemes: keys bound to the observer that holds their data.
//
//   struct Player { std::int32_t Hp = 0; std::string Name; };
//   LOGIC_FIELDS(Player, {"Hp", &Player::Hp}, {"Name", &Player::Name});
//
//   class PlayerScheme : public RuvelData::KeyScheme<Player> {
//   public:
//       PlayerScheme(RuvelData::DataProvider data, std::string name, const RuvelData::IKey* parent)
//           : KeyScheme(data, std::move(name), parent), Hp(data, "hp", this), Name(data, "name", this) {}
//       RuvelData::KeyScheme<std::int32_t> Hp;
//       RuvelData::KeyScheme<std::string> Name;
//   };
//
//   PlayerScheme scheme([app] { return app->Data(); }, "player", nullptr);
//   scheme.Hp.Set(ctx, 3);         // (player, hp) in the app's data, notified
//   Player p = scheme.As();        // the whole record, by member keys
//
// The provider is asked at every access, so a scheme follows a provider that switches
// observers. Members take the record scheme as parent: a record scheme is neither copied nor
// moved once its members point at it.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/data/data_context.h"
#include "core/data/data_observer.h"
#include "core/data/key.h"
#include "core/logic/object.h"

namespace RuvelData {

// Gives the observer to read and write through.
using DataProvider = std::function<std::shared_ptr<IDataObserver>()>;

// A provider that gives no observer.
class MissingDataException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IKeyScheme : public virtual IKey {
public:
    virtual const IKeyScheme& Set(const DataContextPtr& context, const Logic::Object& value,
                                  const std::optional<std::string>& forKey = std::nullopt) const = 0;
};

template <class T = void>
class KeyScheme;

template <>
class KeyScheme<void> : public Key<>, public IKeyScheme {
public:
    explicit KeyScheme(DataProvider provider, std::string name = {}, const IKey* parent = nullptr);

    // The key's Set through the observer the provider gives now, which notifies.
    const KeyScheme& Set(const DataContextPtr& context, const Logic::Object& value,
                         const ForKey& forKey = std::nullopt) const override;

    // The key's Get<T> through the observer the provider gives now.
    template <class T>
    T Get(const ForKey& forKey = std::nullopt) const {
        return Key<>::Get<T>(*Data(), forKey);
    }
    using Key<>::Get;

protected:
    // The provider's observer; MissingDataException when it gives none.
    std::shared_ptr<IDataObserver> Data() const;

private:
    DataProvider getData_;
};

template <class T>
class KeyScheme : public KeyScheme<> {
public:
    explicit KeyScheme(DataProvider provider, std::string name = {}, const IKey* parent = nullptr)
        : KeyScheme<>(std::move(provider), std::move(name), parent) {}

    T As() const { return Get<T>(); }
    T As(const Getter& getter) const { return Get<T>(getter); }
    T As(IDataObserver& data) const { return Get<T>(data); }
};

}  // namespace RuvelData

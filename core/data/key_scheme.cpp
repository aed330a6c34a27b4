/*
 * Binds a key to a provider of observers, so that reads and writes need no observer argument. Set
 * and the reads inherited by typed schemes go through Data, which asks the provider afresh.
 */
#include "core/data/key_scheme.h"

#include <utility>

namespace RuvelData {

KeyScheme<void>::KeyScheme(DataProvider provider, std::string name, const IKey* parent)
    : Key<>(std::move(name), parent), getData_(std::move(provider)) {}

std::shared_ptr<IDataObserver> KeyScheme<void>::Data() const {
    std::shared_ptr<IDataObserver> data = getData_ ? getData_() : nullptr;
    // An empty provider and one that returns null end in the same exception.
    if (!data) throw MissingDataException("RuvelData::KeyScheme: the data provider gave no observer");
    return data;
}

const KeyScheme<>& KeyScheme<void>::Set(const DataContextPtr& context, const Logic::Object& value,
                                        const ForKey& forKey) const {
    Key<>::Set(context, *Data(), value, forKey);
    return *this;
}

}  // namespace RuvelData

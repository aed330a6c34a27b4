/*
 * Reads a change event's value at the subscribed key's path.
 */
#include "core/data/data_event.h"

namespace RuvelData {

void DataEvent::On(const IKey& key) {
    value_ = data_ ? data_->Get(key.Keys()) : Logic::Object();
}

}  // namespace RuvelData

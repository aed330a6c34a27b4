/*
 * Turns the text of a snapshot into its id and tree, decrypting it first when a codec is given and
 * rejecting JSON of another shape.
 */
#include "core/ruvel_storage/snapshot_codec.h"

#include <stdexcept>
#include <string>

#include "core/logic/value.h"

namespace RuvelStorage {

Snapshot DecodeSnapshot(std::string_view text, const Logic::IStringCrypto* crypto) {
    const std::string json = crypto ? crypto->Decrypt(text) : std::string(text);
    Logic::Object document = Logic::Value::FromJson(json);
    const Logic::Dictionary* d = document.As<Logic::Dictionary>();
    // Only the presence of both keys is tested, not their values.
    if (!d || !d->ContainsKey("root") || !d->ContainsKey("id"))
        throw std::runtime_error("the snapshot is not an object with \"id\" and \"root\"");
    return Snapshot{Logic::Value::LongValue(d->Get("id")), d->Get("root")};
}

}  // namespace RuvelStorage

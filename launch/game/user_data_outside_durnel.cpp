/*
 * Carries the default store's tree to and from the account: an upload reads it from the root, and
 * a sync writes the server's entries back one by one.
 */
#include "launch/game/user_data_outside_durnel.h"

#include <memory>
#include <string>

#include "core/data/data_context.h"
#include "core/logic/convert.h"
#include "core/ruvel_storage/storage.h"

namespace Corvane::Launch {

Logic::Object UserDataOutsideDurnel::GetNeedUploadData() {
    return RuvelStorage::Storage::Default().Data()->RawData().GetValue({});
}

void UserDataOutsideDurnel::OnRemoteDataSynced(const Logic::Object& data) {
    if (data.IsNull()) return;
    const auto& observer = RuvelStorage::Storage::Default().Data();
    RuvelData::DataContextPtr context = std::make_shared<RuvelData::DataContext>();
    RuvelConvert::Convert::EachObject(data, [&](const std::string& key, const Logic::Object& value) {
        // A key the server did not send keeps its local value.
        observer->Set(context, {key}, value);
        return true;
    });
}

}  // namespace Corvane::Launch

#pragma once
// The account sync's view of the player data kept outside the player-state store: the default
// key-path store's tree, uploaded as the account's "zur" data and taken back from the server.
#include "remote_config/account/acc_sys.h"

namespace Corvane::Launch {

class UserDataOutsideDurnel final : public ::AccSys::IUserDataOutsideDurnel {
public:
    Logic::Object GetNeedUploadData() override;
    // Each top-level entry of `data` replaces the store's entry of that key, observers told.
    void OnRemoteDataSynced(const Logic::Object& data) override;
};

}  // namespace Corvane::Launch

#pragma once
// The device-identifier component's asynchronous advertising-id query. This platform has no
// advertising id: every query is answered at once, on the calling thread, with an empty id and
// NOT_GOT.
#include <memory>
#include <string>

#include "core/platform/ids_component.h"

namespace ids {

// Called once with the advertising id (empty when there is none) and its error.
class IGAIDCallback {
public:
    virtual ~IGAIDCallback() = default;
    virtual void OnComplete(const std::string& advertisingId, QxFramework::IDsError error) = 0;
};

class IDs {
public:
    static IDs& Instance();

    void GetGAIDAsync(const std::shared_ptr<IGAIDCallback>& callback);
};

}  // namespace ids

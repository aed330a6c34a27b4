#pragma once
// The device-identifier component as the base library sees it. The component itself (its
// platform side and the attribution SDK behind it) belongs to the analytics subsystem, which
// plugs it in with QxIDs::SetComponent.
#include <string>

namespace QxFramework {

// The kind of a customer user id. Null stands for the platform's "NULL" (no id).
enum class CUIDType { GAID = 0, UUID = 1, IDFA = 2, IDFV = 3, Null = 4 };

enum class IDsError { NOT_ERR = 0, NOT_INIT = 1, NOT_GOT = 2, INIT_ERR = 3, AF_ERR = 4 };

struct CUIDResult {
    std::string Id;
    CUIDType Type = CUIDType::Null;
    IDsError Error = IDsError::NOT_INIT;
};

struct IDResult {
    std::string Id;
    IDsError Error = IDsError::NOT_INIT;
};

class IIDsComponent {
public:
    virtual ~IIDsComponent() = default;
    virtual void Init() = 0;
    virtual CUIDResult GetCUID() = 0;
    virtual IDResult GetGAID() = 0;
    virtual IDResult GetIDFA() = 0;
    virtual IDResult GetIDFV() = 0;
};

}  // namespace QxFramework

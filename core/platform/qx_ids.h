#pragma once
// The device identifiers (customer user id, advertising ids) for the rest of the game, passed
// through from the device-identifier component.
//
//   QxIDs::SetComponent(std::make_shared<AnalyticsIds>());   // by the analytics subsystem
//   std::string cuid = QxIDs::GetCUID();
//
// Until a component is plugged in every id is empty, its error "NOT_INIT" and the id's type
// "NULL". Failures of the component reach the caller. Any thread.
#include <memory>
#include <string>

#include "core/platform/ids_component.h"

namespace QxFramework {

class QxIDs {
public:
    QxIDs() = delete;

    static void SetComponent(std::shared_ptr<IIDsComponent> component);

    // Starts the component.
    static void Init();
    static std::string GetCUID();
    // "GAID", "UUID", "IDFA", "IDFV" or "NULL".
    static std::string GetCUIDType();
    // "NOT_ERR", "NOT_INIT", "NOT_GOT", "INIT_ERR" or "AF_ERR".
    static std::string GetCUIDCode();
    static std::string GetGAID();
    static std::string GetGAIDCode();
    static std::string GetIDFA();
    static std::string GetIDFACode();
    static std::string GetIDFV();
    static std::string GetIDFVCode();

    static const char* NameOf(CUIDType type);
    static const char* NameOf(IDsError error);

    // Tests only: no component.
    static void ResetForTests();

private:
    static std::shared_ptr<IIDsComponent> Component();
};

}  // namespace QxFramework

#pragma once
// The settings the log-record upload needs.
#include <cstdint>
#include <string>

namespace Infrastructure::Drosk::Interface {

class IDroskConfigProvider {
public:
    virtual ~IDroskConfigProvider() = default;
    virtual std::string GetEsUrl() = 0;
    virtual std::string GetEsSecret() = 0;
    virtual std::int32_t GetEsBatchCount() = 0;
    virtual std::string GetFlurryKey() = 0;
};

}  // namespace Infrastructure::Drosk::Interface

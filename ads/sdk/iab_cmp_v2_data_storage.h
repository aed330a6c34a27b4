#pragma once
// The IAB TCF (version 2) purpose-consent text the consent tool stored on the device, under the
// preference "IABTCF_PurposeConsents" of the engine's store; empty when it stored none.
#include <functional>
#include <string>

namespace QxSdk::CMP {

class IabCmpV2DataStorage {
public:
    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";

    static std::string getPurposesString();
    // Tests only: where the text is read from (null puts the engine's store back).
    static void SetReaderForTests(std::function<std::string()> reader);
};

}  // namespace QxSdk::CMP

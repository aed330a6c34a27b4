#pragma once
// Helpers shared by the core tests: a routine host, hand stepping of routines, and a codec that
// holds a store's queue where a test needs it held.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/logic/aes_string_crypto.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/routine.h"

namespace coretest {

struct Host : engine::Behaviour {};

// Runs a routine to its end by hand, nested routines included, ignoring what it waits for.
inline void Drain(engine::Routine& routine) {
    while (routine.MoveNext()) {
        if (engine::Routine* nested = routine.CurrentRoutine()) Drain(*nested);
    }
}

// The shared codec, whose Decrypt waits until the test opens its gate (a load then stays in
// progress for as long as the test needs) and, when asked, whose Encrypt waits for a second
// gate (the queue then stays in the first journal write).
class GatedCrypto final : public Logic::IStringCrypto {
public:
    explicit GatedCrypto(bool gateEncrypt = false) {
        if (!gateEncrypt) OpenEncrypt();
    }
    std::string Encrypt(std::string_view text) const override {
        encryptGate_.wait();
        return Logic::AesStringCrypto::Default()->Encrypt(text);
    }
    std::string Decrypt(std::string_view text) const override {
        decryptGate_.wait();
        return Logic::AesStringCrypto::Default()->Decrypt(text);
    }
    void Open() { decryptOpen_.set_value(); }
    void OpenEncrypt() { encryptOpen_.set_value(); }

private:
    std::promise<void> decryptOpen_, encryptOpen_;
    std::shared_future<void> decryptGate_ = decryptOpen_.get_future().share();
    std::shared_future<void> encryptGate_ = encryptOpen_.get_future().share();
};

}  // namespace coretest

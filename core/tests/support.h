#pragma once
// Helpers shared by the core tests: a capture of the engine log, a routine host, hand stepping
// of routines, waiting on other threads without timing assertions, and a codec that holds a
// store's queue where a test needs it held.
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

class LogCapture {
public:
    LogCapture() {
        engine::Debug::SetConsoleOutput(false);
        token_ = engine::Debug::AddListener([this](const engine::LogEntry& e) {
            std::lock_guard lock(mutex_);
            entries_.push_back(e);
        });
    }
    ~LogCapture() {
        engine::Debug::RemoveListener(token_);
        engine::Debug::SetConsoleOutput(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogEntry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::size_t Count(engine::LogType type) const {
        std::size_t n = 0;
        for (auto& e : Entries()) n += e.type == type;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<engine::LogEntry> entries_;
    std::size_t token_ = 0;
};

struct Host : engine::Behaviour {};

// Runs a routine to its end by hand, nested routines included, ignoring what it waits for.
inline void Drain(engine::Routine& routine) {
    while (routine.MoveNext()) {
        if (engine::Routine* nested = routine.CurrentRoutine()) Drain(*nested);
    }
}

// Counts events from any thread; tests wait for a count with a generous limit.
class Counter {
public:
    void Add(int n = 1) {
        // Notified under the lock: a waiter that sees the count may destroy this at once.
        std::lock_guard lock(mutex_);
        count_ += n;
        cv_.notify_all();
    }
    int Get() const {
        std::lock_guard lock(mutex_);
        return count_;
    }
    // False when the count was not reached within the limit.
    bool WaitFor(int count, std::chrono::seconds limit = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, limit, [&] { return count_ >= count; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    int count_ = 0;
};

// Polls a condition owned by another thread; false when the limit passed first.
inline bool Eventually(const std::function<bool()>& done,
                       std::chrono::seconds limit = std::chrono::seconds(30)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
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

#pragma once
// When a key-path store rewrites its snapshot: after enough journal rows, or on the first row
// once enough seconds have passed since the load or the last save.
#include <cstdint>

namespace Logic::Storage {

struct SaveState {
    std::int64_t saveId = 0;       // the last journal row the snapshot holds; 0 without one
    std::int64_t lastId = 0;       // the last journal row written or replayed
    std::int64_t saveSeconds = 0;  // Unix seconds of the load or of the last save
};

inline bool IsAutoSave(const SaveState& s, std::int64_t nowSeconds, std::int64_t rowCount,
                       std::int64_t seconds) {
    if (s.saveId >= s.lastId) return false;
    if (s.lastId - s.saveId >= rowCount) return true;
    return nowSeconds - s.saveSeconds > seconds;
}

}  // namespace Logic::Storage

#pragma once
// The client activities' host facade over an in-memory byte map, a settable level and level cost.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/client/activity_core_types.h"

namespace clienttest {

class MemoryDurnel final : public ActivityCore::ITileDurnel {
public:
    std::int32_t GetCurrentLevel() override { return level; }
    std::int32_t GetLevelCost() override { return cost; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
    void SaveBytes(const std::string& key, const std::string& bytes) override {
        this->bytes[key] = bytes;
        ++saves;
    }
    std::string LoadBytes(const std::string& key) override {
        auto it = bytes.find(key);
        return it == bytes.end() ? std::string() : it->second;
    }

    std::int32_t level = 1;
    std::int32_t cost = 0;
    std::map<std::string, std::string> bytes;
    int saves = 0;
};

// Binds the facade to a fresh MemoryDurnel and no provider.
inline std::shared_ptr<MemoryDurnel> BindMemoryHost() {
    auto durnel = std::make_shared<MemoryDurnel>();
    ActivityCore::TileProvider::Initialize(nullptr, durnel, nullptr);
    return durnel;
}

// "aa bb" hex of bytes.
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace clienttest

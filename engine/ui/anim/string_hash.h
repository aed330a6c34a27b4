#pragma once
// The one hash of names used for animator states, parameters and layers: 32-bit FNV-1a of the
// UTF-8 bytes, read as a signed int so it stores like the hashes in animation data.
#include <cstdint>
#include <string_view>

namespace engine::anim {

constexpr std::int32_t StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace engine::anim

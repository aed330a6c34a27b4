/*
 * Fills 16 bytes from std::random_device, sets the version and variant bits, then writes each byte
 * as two hex digits.
 */
#include "engine/uuid.h"

#include <array>
#include <cstddef>
#include <random>

namespace engine {

std::string NewUuid(bool withSeparators) {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        auto r = device();
        // One draw supplies four bytes, lowest first: 0x11223344 gives 44, 33, 22, 11.
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // i counts bytes, so the dash before byte 4 follows eight digits.
        if (withSeparators && (i == 4 || i == 6 || i == 8 || i == 10)) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0f];
    }
    return id;
}

}  // namespace engine

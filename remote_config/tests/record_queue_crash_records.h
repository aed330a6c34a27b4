#pragma once
// The records of the ring kill test, shared by the test and its writer: record n is told from
// any other by its text alone, and takes from one to some twenty slots of a small ring, so
// that a kill often lands between the writes of one record.
#include <string>

namespace record_queue_crash {

constexpr int kSlotSize = 8;
constexpr int kSlots = 300;

inline std::string Record(long n) {
    const std::string number = std::to_string(n);
    const std::size_t length = static_cast<std::size_t>(n * 37 % 160);
    return "#" + number + ":" + std::string(length, static_cast<char>('a' + n % 26)) + ":" + number;
}

}  // namespace record_queue_crash

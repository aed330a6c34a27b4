#pragma once
// The priorities of fatal reports, carried unchanged into the fatal-error record.
//   P0: breaks start-up, purchases, saving of the player state or configuration parsing, and
//       unhandled exceptions. P1: most caught exceptions, handled ones reported by libraries
//       included. P2: lesser failures (missing view data, failed downloads and log uploads).
//   P3: the least (suspicious data, developer checks).
namespace Basic::Log::Interface::FatalLevel {

inline constexpr const char* P0 = "P0";
inline constexpr const char* P1 = "P1";
inline constexpr const char* P2 = "P2";
inline constexpr const char* P3 = "P3";

}  // namespace Basic::Log::Interface::FatalLevel

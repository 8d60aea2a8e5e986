// Run-time services: the current directory and the process's random generator.
#pragma once

#include "Types.h"

#include <cstdint>

namespace vcl {

// The current working directory, without a trailing separator (except for the root).
String GetCurrentDir();
// The separator the program puts between a directory and a file name: the system's own.
#ifdef _WIN32
inline constexpr const char* PathDelim = "\\";
#else
inline constexpr const char* PathDelim = "/";
#endif

// One generator for the process. Randomize reseeds it from the time of day, to the millisecond.
void Randomize();
// A uniform draw from 0..Range-1 (0 when Range is 0).
int Random(int Range);
std::uint32_t GetRandSeed();
void SetRandSeed(std::uint32_t seed);

} // namespace vcl

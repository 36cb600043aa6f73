#pragma once

#include <cstdint>
#include <optional>

// The library's single uniform generator in [0, 1).
namespace ModRandom {

// Next value in [0, 1).
double Rnd();

// Re-seeds from the seconds since midnight (or from the fixed seed, when one is set).
void Randomize();

// Seeds the generator directly.
void Seed(std::uint32_t seed);

// With a value, every later Randomize() re-seeds from it instead of the clock, so a
// drawing can be repeated (tests, `vrbank draw --seed`). std::nullopt restores the clock.
void FixSeed(std::optional<std::uint32_t> seed);

} // namespace ModRandom

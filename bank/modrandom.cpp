#include "modrandom.h"

#include <ctime>
#include <random>

namespace ModRandom {
namespace {

// Plain globals of this file (no function-local statics): Rnd() is called millions of
// times when a big bank's answers are shuffled.
std::mt19937 gEngine{12345u};
std::optional<std::uint32_t> gFixed;

std::mt19937& Engine() {
    return gEngine;
}
std::optional<std::uint32_t>& Fixed() {
    return gFixed;
}

std::uint32_t SecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

} // namespace

double Rnd() {
    // 32 random bits scaled into [0, 1): never reaches 1.
    return static_cast<double>(Engine()()) / 4294967296.0;
}

void Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

void Randomize() {
    Seed(Fixed() ? *Fixed() : SecondsSinceMidnight());
}

void FixSeed(std::optional<std::uint32_t> seed) {
    Fixed() = seed;
    if (seed) Seed(*seed);
}

} // namespace ModRandom

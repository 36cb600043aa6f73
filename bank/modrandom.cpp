#include "modrandom.h"

#include <ctime>
#include <random>

namespace ModRandom {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{12345u};
    return engine;
}

std::optional<std::uint32_t>& Fixed() {
    static std::optional<std::uint32_t> fixed;
    return fixed;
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

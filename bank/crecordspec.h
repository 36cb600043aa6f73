#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One statistics record: five 32-bit counters, in the order they lie in the file.
class cRecordSpec {
  public:
    std::int32_t nVisualizzate = 0;
    std::int32_t nTralasciate = 0;
    std::int32_t nEsatte = 0;
    std::int32_t nSbagliate = 0;
    // 0 never marked, 2 marked as wrongly known, 1 mark removed. Readers test only for 2.
    std::int32_t bnUltimoEsito = 0;

    static constexpr std::int32_t kSegnata = 2;
    static constexpr std::int32_t kSegnoRimosso = 1;
    bool Segnata() const { return bnUltimoEsito == kSegnata; }

    bool operator==(const cRecordSpec&) const = default;

    // The record's 20 bytes in the file: the five members little-endian, no gaps.
    static constexpr std::size_t kByte = 20;
    using Byte = std::array<unsigned char, kByte>;
    Byte InByte() const {
        Byte b{};
        const std::int32_t campi[] = {nVisualizzate, nTralasciate, nEsatte, nSbagliate,
                                      bnUltimoEsito};
        for (std::size_t i = 0; i < 5; ++i)
            for (std::size_t k = 0; k < 4; ++k)
                b[4 * i + k] =
                    static_cast<unsigned char>(static_cast<std::uint32_t>(campi[i]) >> (8 * k));
        return b;
    }
    static cRecordSpec DaByte(const unsigned char* b) {
        const auto campo = [b](std::size_t i) {
            std::uint32_t u = 0;
            for (std::size_t k = 0; k < 4; ++k)
                u |= std::uint32_t{b[4 * i + k]} << (8 * k);
            return static_cast<std::int32_t>(u);
        };
        return {campo(0), campo(1), campo(2), campo(3), campo(4)};
    }
};

#pragma once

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
};

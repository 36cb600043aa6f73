/*
 * Encodes and checks the journal's fixed-size entries: a four-byte signature, the record's byte
 * offset as 8 little-endian bytes, its 20 record bytes, and a CRC-32 of those first 32 bytes.
 * Decodifica turns down any text of the wrong length, signature or checksum, so an entry cut short
 * by a crash reads as no entry.
 */
#include "diariorecord.h"

#include <cstring>

namespace DiarioRecord {
namespace {

constexpr char kFirma[4] = {'V', 'R', 'J', '1'};

// The common reflected CRC-32 table, computed at compile time.
constexpr std::array<std::uint32_t, 256> TabellaCrc() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kTabellaCrc = TabellaCrc();

// Stores the n lowest bytes of v, little-endian.
void Metti(unsigned char* b, std::uint64_t v, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        b[k] = static_cast<unsigned char>(v >> (8 * k));
}

std::uint64_t Prendi(const unsigned char* b, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < n; ++k)
        v |= std::uint64_t{b[k]} << (8 * k);
    return v;
}

std::string_view Vista(const unsigned char* b, std::size_t n) {
    return {reinterpret_cast<const char*>(b), n};
}

} // namespace

std::uint32_t Crc32(std::string_view sDati) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : sDati)
        c = kTabellaCrc[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Position 3 is stored as byte offset (3-1)*20 = 40.
Voce Codifica(const cVoce& voce) {
    Voce b{};
    std::memcpy(b.data(), kFirma, 4);
    Metti(b.data() + 4,
          static_cast<std::uint64_t>(voce.nPosition - std::int64_t{1}) * cRecordSpec::kByte, 8);
    const auto record = voce.Record.InByte();
    std::memcpy(b.data() + 12, record.data(), record.size());
    Metti(b.data() + 32, Crc32(Vista(b.data(), 32)), 4);
    return b;
}

std::optional<cVoce> Decodifica(std::string_view sDati) {
    if (sDati.size() != kLunghezza || std::memcmp(sDati.data(), kFirma, 4) != 0)
        return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(sDati.data());
    if (Prendi(b + 32, 4) != Crc32(sDati.substr(0, 32))) return std::nullopt;
    const std::uint64_t offset = Prendi(b + 4, 8);
    // Only offsets on a record boundary are accepted; 40 decodes back to index 2, which is
    // position 3.
    if (offset % cRecordSpec::kByte != 0) return std::nullopt;
    const std::uint64_t indice = offset / cRecordSpec::kByte;
    // Keeps indice + 1 within int32.
    if (indice >= static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    cVoce voce;
    voce.nPosition = static_cast<std::int32_t>(indice + 1);
    voce.Record = cRecordSpec::DaByte(b + 12);
    return voce;
}

} // namespace DiarioRecord

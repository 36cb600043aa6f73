#pragma once

#include "crecordspec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The side journal of a statistics file (its name plus ".wal"): while a record is being
// written it holds one entry, the record with its offset and a checksum; otherwise it is
// empty. A record written in place can be torn by a crash (a write crossing a page is cut
// when the process is killed); the entry is written first, so opening the file again finds
// it and writes the record whole. An entry cut short by the crash fails its checksum and
// is discarded: the record in place was then not yet touched.
namespace DiarioRecord {

// "VRJ1", the offset (64-bit little-endian), the record's 20 bytes, CRC-32 of all before it.
inline constexpr std::size_t kLunghezza = 36;
using Voce = std::array<unsigned char, kLunghezza>;

struct cVoce {
    std::int32_t nPosition = 0; // record number, from 1
    cRecordSpec Record;
    bool operator==(const cVoce&) const = default;
};

Voce Codifica(const cVoce& voce);
// The entry held by a journal's bytes, or nothing when they are not exactly one whole entry
// (empty, cut short, a wrong signature or checksum, an offset no record starts at).
std::optional<cVoce> Decodifica(std::string_view sDati);

// CRC-32 (IEEE 802.3), as zip and PNG use it.
std::uint32_t Crc32(std::string_view sDati);

inline std::string NomeFile(const std::string& sNomeFileRec) {
    return sNomeFileRec + ".wal";
}

} // namespace DiarioRecord

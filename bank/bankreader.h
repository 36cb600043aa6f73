#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Splits a bank file into lines and gives each to a handler, without ever throwing.
// Lines end in CR LF or LF; a file whose first line end is a lone CR is read with CR line
// ends. A last line without an end still counts. Memory stays bounded by the longest line
// kept: a line longer than the limit is not kept but reported, with its first bytes.
namespace BankReader {

inline constexpr std::size_t kBlocco = std::size_t{1} << 17;
// Far beyond any question, passage or explanation; a longer line is not text of a bank.
inline constexpr std::size_t kRigaMassima = std::size_t{1} << 20;
// How much of a line that is too long reaches its handler.
inline constexpr std::size_t kInizioRigaLunga = 64;

enum class eEsito {
    Letto,          // read to the end (or until the handler stopped)
    Illeggibile,    // the file cannot be opened or read
    MemoriaEsaurita // an allocation failed while reading; the handler saw part of the file
};

// fRiga(line, lineNumber), numbered from 1; returning false stops the reading.
using fRiga = std::function<bool(std::string_view, std::int64_t)>;
// fRigaLunga(first bytes, length, lineNumber) for a line over the limit, which takes its
// number but never reaches fRiga. Returning false stops the reading.
using fRigaLunga = std::function<bool(std::string_view, std::uint64_t, std::int64_t)>;

struct cOpzioni {
    std::size_t Blocco = kBlocco; // bytes read at once (tests and fuzzing use tiny blocks)
    std::size_t RigaMassima = kRigaMassima;
};

eEsito ForEachLine(const std::string& sNomeFile, const fRiga& fRiga, const fRigaLunga& fLunga = {},
                   const cOpzioni& opzioni = {});
// The same over bytes already in memory, cut into blocks of opzioni.Blocco bytes exactly as
// a file would be.
eEsito ForEachLineInBytes(std::string_view sDati, const fRiga& fRiga, const fRigaLunga& fLunga = {},
                          const cOpzioni& opzioni = {});

// Tag (the first three characters, or the whole line when shorter) and value (from the
// fourth character on).
inline std::string_view Tag(std::string_view sRiga) {
    return sRiga.substr(0, 3);
}
inline std::string_view Value(std::string_view sRiga) {
    return sRiga.size() > 3 ? sRiga.substr(3) : std::string_view{};
}

} // namespace BankReader

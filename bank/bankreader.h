#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Splits a bank file into lines and gives each to a handler, without ever throwing.
// Lines end in CR LF or LF; a file whose first line end is a lone CR is read with CR line
// ends. A last line without an end still counts.
namespace BankReader {

// Calls fRiga(line, lineNumber) for every line of the file, numbered from 1, until it
// returns false. Returns false when the file cannot be read.
bool ForEachLine(const std::string& sNomeFile,
                 const std::function<bool(std::string_view, std::int64_t)>& fRiga);

// Tag (the first three characters, or the whole line when shorter) and value (from the
// fourth character on).
inline std::string_view Tag(std::string_view sRiga) {
    return sRiga.substr(0, 3);
}
inline std::string_view Value(std::string_view sRiga) {
    return sRiga.size() > 3 ? sRiga.substr(3) : std::string_view{};
}

} // namespace BankReader

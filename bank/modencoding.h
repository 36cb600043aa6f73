#pragma once

#include <string>
#include <string_view>

// The question-text codec: plain Windows-1252 texts <-> strings of a 32-symbol alphabet,
// and the display form of decoded texts. Every text is a byte string (one byte a character).
namespace ModEncoding {

// The alphabet: position = symbol value. Fixed for good: banks written with it can be
// read only with it.
inline constexpr std::string_view kAlfabeto = "K7QXM2RZ9WT4BJN8VDH5FLY3CGP6SAEU";

// Three bytes -> five symbols, least significant five bits first; with bSeparatori a
// "-" between consecutive groups. The last group is padded with spaces.
std::string EncodeText(std::string_view sTesto, bool bSeparatori = false);

// Inverse of EncodeText: "-" removed, symbols in any letter case, a trailing incomplete
// group ignored. A character outside the alphabet counts as the symbol of value 0, so
// the groups after it stay aligned.
std::string DecodeText(std::string_view sCodificato);
// The same, appended to sOut (no allocation when sOut has room).
void DecodeTextInto(std::string_view sCodificato, std::string& sOut);

// Display form of a decoded text: underline tags, double spaces, ellipsis, line breaks
// and entities, in that order (not trimmed).
std::string MakeVisual(std::string_view sTesto);
void MakeVisualInPlace(std::string& sTesto);

// Trim(MakeVisual(DecodeText(s))): what the display getters show.
std::string VisualText(std::string_view sCodificato);

// Removes leading and trailing blanks (spaces only).
std::string_view TrimSpaces(std::string_view s);

// Bank conversion of one line of a plain bank into the bank file's form.
std::string ConvertPlainLine(std::string_view sRiga);

} // namespace ModEncoding

#include "modencoding.h"

#include <array>
#include <cstdint>

namespace ModEncoding {
namespace {

// Symbol values by byte, both letter cases; -1 for "-", 0 for anything else outside
// the alphabet.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> t{};
    for (int i = 0; i < 32; ++i) {
        const auto c = static_cast<unsigned char>(kAlfabeto[i]);
        t[c] = static_cast<std::int8_t>(i);
        if (c >= 'A' && c <= 'Z') t[c - 'A' + 'a'] = static_cast<std::int8_t>(i);
    }
    t[static_cast<unsigned char>('-')] = -1;
    return t;
}
constexpr auto kDecode = MakeDecodeTable();

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Replaces every occurrence, left to right, resuming after each replacement (the
// replaced text is never scanned again). sTrova is lower case when bNoCase.
void ReplaceAll(std::string& s, std::string_view sTrova, std::string_view sCon, bool bNoCase) {
    std::string out;
    std::size_t from = 0;
    bool changed = false;
    for (std::size_t i = 0; i + sTrova.size() <= s.size();) {
        const std::string_view here(s.data() + i, sTrova.size());
        if (bNoCase ? EqualsNoCase(here, sTrova) : here == sTrova) {
            if (!changed) out.reserve(s.size());
            out.append(s, from, i - from);
            out.append(sCon);
            i += sTrova.size();
            from = i;
            changed = true;
        } else {
            ++i;
        }
    }
    if (!changed) return;
    out.append(s, from, std::string::npos);
    s = std::move(out);
}

struct Entita {
    std::string_view trova;
    std::string_view con;
};

// Windows-1252 bytes for the replacements outside ASCII.
constexpr std::array<Entita, 36> kEntita{{
    {"&alpha;", "alfa"},
    {"&beta;", "beta"},
    {"&gamma;", "gamma"},
    {"&delta;", "delta"},
    {"&laquo;", "\xAB"},
    {"&raquo;", "\xBB"},
    {"&sect;", "\xA7"},
    {"&szlig;", "\xDF"},
    {"&yen;", "\xA5"},
    {"&times;", "\xD7"},
    {"&divide;", "\xF7"},
    {"&plusmn;", "\xB1"},
    {"&deg;", "\xB0"},
    {"&middot;", "\xB7"},
    {"&sup1;", "\xB9"},
    {"&sup2;", "\xB2"},
    {"&sup3;", "\xB3"},
    {"&gt;", ">"},
    {"&lt;", "<"},
    {"&le;", "<="},
    {"&ge;", ">="},
    {"&ne;", "<>"},
    {"&infin;", "[infinito]"},
    {"&amp;", "&"},
    {"&pound;", "\xA3"},
    {"&pi;", "[pi]"},
    {"&euro;", "\x80"},
    {"&#36;", "$"},
    {"&#64;", "@"},
    {"&copy;", "\xA9"},
    {"&rarr;", "-->"},
    {"&lambda;", "[lambda]"},
    {"&xi;", "[xi]"},
    {"&psi;", "[psi]"},
    {"\x93", "\""},
    {"\x94", "\""},
}};

} // namespace

std::string EncodeText(std::string_view sTesto, bool bSeparatori) {
    std::string out;
    const std::size_t groups = (sTesto.size() + 2) / 3;
    out.reserve(groups * (bSeparatori ? 6 : 5));
    for (std::size_t g = 0; g < groups; ++g) {
        unsigned char b[3] = {' ', ' ', ' '};
        for (std::size_t k = 0; k < 3 && g * 3 + k < sTesto.size(); ++k)
            b[k] = static_cast<unsigned char>(sTesto[g * 3 + k]);
        std::uint32_t v = (std::uint32_t{b[0]} << 16) | (std::uint32_t{b[1]} << 8) | b[2];
        if (bSeparatori && g > 0) out.push_back('-');
        for (int k = 0; k < 5; ++k) {
            out.push_back(kAlfabeto[v & 31u]);
            v >>= 5;
        }
    }
    return out;
}

std::string DecodeText(std::string_view sCodificato) {
    std::string out;
    DecodeTextInto(sCodificato, out);
    return out;
}

void DecodeTextInto(std::string_view sCodificato, std::string& out) {
    // Sized for the longest result first, written through a pointer, cut to size after.
    const std::size_t start = out.size();
    out.resize(start + sCodificato.size() / 5 * 3);
    char* w = out.data() + start;
    std::uint32_t v = 0;
    int shift = 0;
    for (const char c : sCodificato) {
        const int value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0) continue;
        v |= static_cast<std::uint32_t>(value) << shift;
        shift += 5;
        if (shift == 25) {
            *w++ = static_cast<char>((v >> 16) & 0xFF);
            *w++ = static_cast<char>((v >> 8) & 0xFF);
            *w++ = static_cast<char>(v & 0xFF);
            v = 0;
            shift = 0;
        }
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
}

std::string MakeVisual(std::string_view sTesto) {
    std::string s(sTesto);
    MakeVisualInPlace(s);
    return s;
}

void MakeVisualInPlace(std::string& s) {
    // One scan tells which steps have anything to do; most texts need none.
    bool tags = false, doubleSpace = false, ellipsis = false, amp = false, quotes = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        switch (s[i]) {
        case '<':
            tags = true;
            break;
        case ' ':
            doubleSpace = doubleSpace || (i + 1 < s.size() && s[i + 1] == ' ');
            break;
        case '\x85':
            ellipsis = true;
            break;
        case '&':
            amp = true;
            break;
        case '\x93':
        case '\x94':
            quotes = true;
            break;
        default:
            break;
        }
    }
    if (tags) {
        ReplaceAll(s, "<u>", "<<", true);
        ReplaceAll(s, "</u>", ">>", true);
    }
    if (doubleSpace) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < s.size(); ++r)
            if (s[r] != ' ' || w == 0 || s[w - 1] != ' ') s[w++] = s[r];
        s.resize(w);
    }
    if (ellipsis) ReplaceAll(s, "\x85", "...", false);
    if (tags) ReplaceAll(s, "<br>", "\r\n", true);
    if (amp || quotes) {
        for (const auto& e : kEntita)
            if (e.trova[0] == '&' ? amp : quotes) ReplaceAll(s, e.trova, e.con, true);
    }
}

std::string_view TrimSpaces(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string VisualText(std::string_view sCodificato) {
    return std::string(TrimSpaces(MakeVisual(DecodeText(sCodificato))));
}

std::string ConvertPlainLine(std::string_view sRiga) {
    const std::string_view tag = sRiga.substr(0, 3);
    const bool scrambled = tag == "IM:" || tag == "HI:" || tag == "LE:" || tag == "NO:" ||
                           tag == "QD:" || (!sRiga.empty() && sRiga[0] == 'R');
    if (!scrambled) return std::string(sRiga);
    std::string out(tag);
    if (sRiga.size() > 3) out += EncodeText(sRiga.substr(3), false);
    return out;
}

} // namespace ModEncoding

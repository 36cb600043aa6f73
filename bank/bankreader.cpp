#include "bankreader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace BankReader {

bool ForEachLine(const std::string& sNomeFile,
                 const std::function<bool(std::string_view, std::int64_t)>& fRiga) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(sNomeFile.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return false;

    // The first line end met decides for the whole file: LF (a CR before it is dropped, so
    // CR LF and LF files read alike), or else CR alone. One search per line either way.
    enum class eFine { Ignota, LF, CR };
    eFine fine = eFine::Ignota;

    // Read in blocks; a line longer than a block, or cut by its end, collects in `pending`.
    constexpr std::size_t kBlocco = 1 << 17;
    std::vector<char> buffer(kBlocco);
    std::string pending;
    std::int64_t numero = 0;
    bool saltaLF = false; // CR mode: an LF right after a CR belongs to it
    const auto emit = [&](const char* from, const char* to) {
        if (pending.empty()) {
            if (fine == eFine::LF && to > from && to[-1] == '\r') --to;
            return fRiga(std::string_view(from, static_cast<std::size_t>(to - from)), ++numero);
        }
        pending.append(from, to);
        if (fine == eFine::LF && !pending.empty() && pending.back() == '\r') pending.pop_back();
        const bool more = fRiga(pending, ++numero);
        pending.clear();
        return more;
    };
    for (;;) {
        const std::size_t letti = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (letti == 0) break;
        const char* p = buffer.data();
        const char* const end = p + letti;
        if (fine == eFine::Ignota) {
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', letti));
            const auto* cr = static_cast<const char*>(std::memchr(p, '\r', letti));
            if (lf && (!cr || cr + 1 >= lf))
                fine = eFine::LF; // LF first, or CR LF
            else if (cr)
                fine = eFine::CR;
        }
        if (fine == eFine::Ignota) { // no line end in this block
            pending.append(p, end);
            continue;
        }
        const char sep = fine == eFine::LF ? '\n' : '\r';
        if (saltaLF && *p == '\n') ++p;
        saltaLF = false;
        while (p < end) {
            const auto* e =
                static_cast<const char*>(std::memchr(p, sep, static_cast<std::size_t>(end - p)));
            if (!e) break;
            if (!emit(p, e)) return true;
            p = e + 1;
            if (fine == eFine::CR) {
                if (p == end)
                    saltaLF = true;
                else if (*p == '\n')
                    ++p;
            }
        }
        pending.append(p, end);
    }
    if (!pending.empty()) emit(nullptr, nullptr); // the last line, without an end
    return !std::ferror(file.get()) || numero > 0;
}

} // namespace BankReader

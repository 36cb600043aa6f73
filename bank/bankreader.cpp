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

    // Read in blocks; a line longer than a block, or cut by its end, collects in `pending`.
    constexpr std::size_t kBlocco = 1 << 20;
    std::vector<char> buffer(kBlocco);
    std::string pending;
    std::int64_t numero = 0;
    bool afterCr = false; // the previous block ended in CR: a leading LF belongs to it
    const auto emit = [&](const char* from, const char* to) {
        if (pending.empty())
            return fRiga(std::string_view(from, static_cast<std::size_t>(to - from)), ++numero);
        pending.append(from, to);
        const bool more = fRiga(pending, ++numero);
        pending.clear();
        return more;
    };
    for (;;) {
        const std::size_t letti = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (letti == 0) break;
        const char* p = buffer.data();
        const char* const end = p + letti;
        if (afterCr && *p == '\n') ++p;
        afterCr = false;
        while (p < end) {
            const char* nl =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            const char* segEnd = nl ? nl : end;
            const char* cr = static_cast<const char*>(
                std::memchr(p, '\r', static_cast<std::size_t>(segEnd - p)));
            const char* lineEnd = cr ? cr : nl;
            if (!lineEnd) break; // no line end left in this block
            const char* next = lineEnd + 1;
            if (cr && cr + 1 == nl) next = nl + 1; // CR LF
            if (cr && cr + 1 == end) afterCr = true;
            if (!emit(p, lineEnd)) return true;
            p = next;
        }
        pending.append(p, end);
    }
    if (!pending.empty()) fRiga(pending, ++numero);
    return !std::ferror(file.get()) || numero > 0;
}

} // namespace BankReader

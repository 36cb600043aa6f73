#include "bankreader.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace BankReader {

bool ForEachLine(const std::string& sNomeFile,
                 const std::function<bool(std::string_view, std::int64_t)>& fRiga) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(sNomeFile.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return false;

    // Read in blocks; a line longer than the block grows the pending part.
    constexpr std::size_t kBlocco = 1 << 20;
    std::vector<char> buffer(kBlocco);
    std::string pending;
    std::int64_t numero = 0;
    bool afterCr = false; // the previous block ended in CR: a following LF belongs to it
    for (;;) {
        const std::size_t letti = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (letti == 0) break;
        std::size_t start = 0;
        if (afterCr && buffer[0] == '\n') start = 1;
        afterCr = false;
        for (std::size_t i = start; i < letti; ++i) {
            const char c = buffer[i];
            if (c != '\r' && c != '\n') continue;
            std::string_view riga(buffer.data() + start, i - start);
            if (!pending.empty()) {
                pending.append(riga);
                const bool more = fRiga(pending, ++numero);
                pending.clear();
                if (!more) return true;
            } else if (!fRiga(riga, ++numero)) {
                return true;
            }
            if (c == '\r') {
                if (i + 1 < letti) {
                    if (buffer[i + 1] == '\n') ++i;
                } else {
                    afterCr = true;
                }
            }
            start = i + 1;
        }
        pending.append(buffer.data() + start, letti - start);
    }
    if (!pending.empty()) fRiga(pending, ++numero);
    return !std::ferror(file.get()) || numero > 0;
}

} // namespace BankReader

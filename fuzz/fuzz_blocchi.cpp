// Any bytes split into lines in blocks of 1-64 bytes (the first byte chooses) and with a
// line limit the second byte may lower: the same lines, long-line reports and numbers as
// when the whole input is one block. Block boundaries fall everywhere with small inputs.
#include "bankreader.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Righe(std::string_view dati, const BankReader::cOpzioni& opzioni) {
    std::vector<std::string> righe;
    BankReader::ForEachLineInBytes(
        dati,
        [&](std::string_view r, std::int64_t n) {
            if (n != static_cast<std::int64_t>(righe.size()) + 1) std::abort();
            righe.emplace_back(r);
            return true;
        },
        [&](std::string_view inizio, std::uint64_t lunghezza, std::int64_t n) {
            if (n != static_cast<std::int64_t>(righe.size()) + 1 ||
                lunghezza <= opzioni.RigaMassima || inizio.size() > BankReader::kInizioRigaLunga)
                std::abort();
            righe.push_back("\x01long " + std::to_string(lunghezza) + " " + std::string(inizio));
            return true;
        },
        opzioni);
    return righe;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t limite = data[1] < 128 ? BankReader::kRigaMassima : data[1] % 32;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto piccoli = Righe(bytes, {1u + data[0] % 64, limite});
    const auto intero = Righe(bytes, {bytes.size() + 1, limite});
    if (piccoli != intero) std::abort();
    return 0;
}

// Any bytes as a session file: read into its parts without crashing, whatever its shape.
#include "csessione.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cSessione s =
        cSessione::Leggi(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t totale = s.NomeFileBanca.size() + s.RisposteDate.size() + s.RisposteCorrette.size();
    for (const auto& c : s.Codici)
        totale += c.size();
    return totale == static_cast<std::size_t>(-1) ? 1 : 0;
}

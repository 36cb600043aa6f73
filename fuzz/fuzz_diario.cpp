// Any bytes as the journal of a statistics file: an entry is recognised only when it is
// exactly what the writer makes of it, so decoding and encoding again gives the same bytes.
#include "diariorecord.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto voce = DiarioRecord::Decodifica(bytes);
    if (!voce) return 0;
    if (voce->nPosition < 1) std::abort();
    const auto di_nuovo = DiarioRecord::Codifica(*voce);
    if (size != di_nuovo.size() || std::memcmp(data, di_nuovo.data(), size) != 0) std::abort();
    return 0;
}

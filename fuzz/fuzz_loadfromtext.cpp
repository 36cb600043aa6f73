// Any bytes as a bank file: the reader never throws, never crashes, never reads past an end.
#include "cdocumento.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cDocumento doc;
    doc.LoadFromBytes(bytes);
    for (const auto& q : doc.Quesiti()) {
        (void)q->VisualDescrizione();
        for (int k = 1; k <= doc.NumRisposte(); ++k)
            (void)q->VisualRisposta(k);
    }
    doc.LoadArgomentiFromBytes(bytes);
    return 0;
}

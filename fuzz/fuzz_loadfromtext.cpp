// Any bytes as a bank file: the reader never throws, never crashes, never reads past an end.
#include "cdocumento.h"

#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/verinto-fuzz-bank-" + std::to_string(::getpid());
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    cDocumento doc;
    doc.LoadFromText(path);
    for (const auto& q : doc.Quesiti()) {
        (void)q->VisualDescrizione();
        for (int k = 1; k <= doc.NumRisposte(); ++k) (void)q->VisualRisposta(k);
    }
    doc.LoadArgomentiFromText(path);
    return 0;
}

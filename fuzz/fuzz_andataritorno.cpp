// Any bytes read as a bank (in blocks of a size the first byte chooses), written, read back
// and written again: the two writings are the same bytes, and the bank read back is the
// same bank.
#include "cdocumento.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const BankReader::cOpzioni opzioni{1u + data[0] % 64, BankReader::kRigaMassima};
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    cDocumento prima;
    prima.LoadFromBytes(bytes, false, opzioni);
    std::string scritta;
    if (!prima.SaveToBytes(scritta)) return 0; // a question without topic, a CR in a text
    cDocumento dopo;
    dopo.LoadFromBytes(scritta, false, opzioni);
    std::string riscritta;
    if (!dopo.SaveToBytes(riscritta) || riscritta != scritta) std::abort();
    if (dopo.Argomenti().Count() != prima.Argomenti().Count() ||
        dopo.Quesiti().Count() != prima.Quesiti().Count() ||
        dopo.NumRisposte() != prima.NumRisposte())
        std::abort();
    return 0;
}

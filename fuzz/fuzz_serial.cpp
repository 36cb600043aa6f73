// Any text written as a record's Serial: never fails, and reading it back is stable.
#include "cquesito.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cQuesito q;
    q.SetSerial(std::string(reinterpret_cast<const char*>(data), size));
    const std::string serial = q.Serial();
    cQuesito copia;
    copia.SetSerial(serial);
    if (copia.Serial() != serial) std::abort();
    q.ShuffleAnswers(static_cast<std::int32_t>(size % 9) - 1);
    return 0;
}

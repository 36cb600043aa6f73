// Any text through the decoder and the display form; encoding the result decodes back to it.
#include "modencoding.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string plain = ModEncoding::DecodeText(input);
    (void)ModEncoding::MakeVisual(plain);
    (void)ModEncoding::VisualText(input);
    (void)ModEncoding::MakeVisual(input);
    const std::string again =
        ModEncoding::DecodeText(ModEncoding::EncodeText(plain, size % 2 == 0));
    if (again.compare(0, plain.size(), plain) != 0) std::abort();
    return 0;
}

#include "crecordbase.h"
#include "vrbankcommands.h"

#include <filesystem>
#include <ostream>

namespace vrbank {

int Stats(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank stats REC\n"
               "Prints every record of a statistics file as one JSON line.\n";
        return 0;
    }
    if (args.size() != 1) return Fail(err, "stats", "expected REC (see --help)");
    cRecordBase rb;
    if (!IsReadableFile(args[0]) || !rb.OpenExisting(args[0], true))
        return Fail(err, "stats", "cannot read " + args[0]);
    std::error_code ec;
    const auto size = std::filesystem::file_size(args[0], ec);
    // A record cut short at the end still counts; its missing bytes read as zeros.
    const auto count = static_cast<std::int64_t>((size + cRecordBase::kLunghezzaRecord - 1) /
                                                 cRecordBase::kLunghezzaRecord);
    std::string line;
    for (std::int32_t n = 1; n <= count; ++n) {
        const cRecordSpec r = rb.ReadRecord(n);
        line = "{\"Codice\": " + std::to_string(n) +
               ", \"nVisualizzate\": " + std::to_string(r.nVisualizzate) +
               ", \"nTralasciate\": " + std::to_string(r.nTralasciate) +
               ", \"nEsatte\": " + std::to_string(r.nEsatte) +
               ", \"nSbagliate\": " + std::to_string(r.nSbagliate) +
               ", \"bnUltimoEsito\": " + std::to_string(r.bnUltimoEsito) + "}\n";
        out << line;
    }
    out.flush();
    return out ? 0 : Fail(err, "stats", "cannot write the output");
}

} // namespace vrbank

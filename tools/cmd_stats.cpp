#include "crecordbase.h"
#include "vrbankcommands.h"

#include <filesystem>
#include <ostream>

namespace vrbank {
namespace {

// A counter no sound statistics file holds: below zero, or past what the drawing keys
// can carry (seven digits).
constexpr std::int32_t kContatoreMassimo = 9'999'999;

// The first member of a record that no sound file holds, or nullptr.
const char* FuoriIntervallo(const cRecordSpec& r, std::int32_t& valore) {
    const struct {
        const char* nome;
        std::int32_t v;
    } contatori[] = {{"nVisualizzate", r.nVisualizzate},
                     {"nTralasciate", r.nTralasciate},
                     {"nEsatte", r.nEsatte},
                     {"nSbagliate", r.nSbagliate}};
    for (const auto& c : contatori)
        if (c.v < 0 || c.v > kContatoreMassimo) {
            valore = c.v;
            return c.nome;
        }
    if (r.bnUltimoEsito < 0 || r.bnUltimoEsito > cRecordSpec::kSegnata) {
        valore = r.bnUltimoEsito;
        return "bnUltimoEsito";
    }
    return nullptr;
}

} // namespace

int Stats(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank stats REC\n"
               "Prints every record of a statistics file as one JSON line. A length that is\n"
               "not a whole number of 20-byte records, or counters no statistics file holds\n"
               "(below 0 or over 9999999, a mark other than 0-2), are reported on standard\n"
               "error with exit status 1: the file is probably not a statistics file.\n";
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
    std::int64_t fuori = 0, primo = 0;
    const char* primoCampo = nullptr;
    std::int32_t primoValore = 0;
    std::string line;
    for (std::int32_t n = 1; n <= count; ++n) {
        const cRecordSpec r = rb.ReadRecord(n);
        std::int32_t valore = 0;
        if (const char* campo = FuoriIntervallo(r, valore); campo && fuori++ == 0) {
            primo = n;
            primoCampo = campo;
            primoValore = valore;
        }
        line = "{\"Codice\": " + std::to_string(n) +
               ", \"nVisualizzate\": " + std::to_string(r.nVisualizzate) +
               ", \"nTralasciate\": " + std::to_string(r.nTralasciate) +
               ", \"nEsatte\": " + std::to_string(r.nEsatte) +
               ", \"nSbagliate\": " + std::to_string(r.nSbagliate) +
               ", \"bnUltimoEsito\": " + std::to_string(r.bnUltimoEsito) + "}\n";
        out << line;
    }
    out.flush();
    if (!out) return Fail(err, "stats", "cannot write the output");

    const bool spezzato = size % cRecordBase::kLunghezzaRecord != 0;
    if (spezzato)
        err << "vrbank stats: warning: " << args[0] << ": " << size
            << " bytes is not a whole number of 20-byte records\n";
    if (fuori > 0)
        err << "vrbank stats: warning: " << args[0] << ": " << fuori
            << (fuori == 1 ? " record holds" : " records hold")
            << " counters out of range (first: record " << primo << ", " << primoCampo << " "
            << primoValore << ")\n";
    return spezzato || fuori > 0 ? 1 : 0;
}

} // namespace vrbank

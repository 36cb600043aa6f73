#include "bankreader.h"
#include "cscritturaatomica.h"
#include "modencoding.h"
#include "vrbankcommands.h"

#include <cstdio>
#include <fstream>
#include <ostream>

namespace vrbank {

int Convert(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank convert PLAIN BANK\n"
               "Scrambles the texts of a plain bank (QD, NO, LE, HI, IM and answer lines) and\n"
               "writes the bank file BANK, replacing it. Other lines are copied unchanged.\n"
               "PLAIN must be Windows-1252 text: a byte-order mark is refused, text that looks\n"
               "like UTF-8 is written as it is with a warning, a line over 1 MiB is left out\n"
               "with a warning.\n";
        return 0;
    }
    if (args.size() != 2) return Fail(err, "convert", "expected PLAIN BANK (see --help)");
    const std::string& plain = args[0];
    const std::string& bank = args[1];
    if (!IsReadableFile(plain)) return Fail(err, "convert", "cannot read " + plain);
    {
        char inizio[3] = {};
        std::ifstream in(plain, std::ios::binary);
        in.read(inizio, sizeof inizio);
        const auto bom =
            ByteOrderMark(std::string_view(inizio, static_cast<std::size_t>(in.gcount())));
        if (!bom.empty())
            return Fail(err, "convert",
                        plain + " starts with a byte-order mark (" +
                            (bom.size() == 3 ? "UTF-8" : "UTF-16") +
                            "): save it as Windows-1252 without one");
    }

    // Written beside the target and renamed over it once on disk: an existing bank is
    // replaced whole or not at all, and nothing is left behind on failure.
    cScritturaAtomica file(bank);
    if (!file.Aperta()) return Fail(err, "convert", "cannot write " + bank + ": " + file.Errore());
    std::int64_t utf8 = 0, primaUtf8 = 0;
    std::string riga;
    const auto esito = BankReader::ForEachLine(
        plain,
        [&](std::string_view testo, std::int64_t numero) {
            if (LooksLikeUtf8(testo) && utf8++ == 0) primaUtf8 = numero;
            riga = ModEncoding::ConvertPlainLine(testo);
            riga += "\r\n";
            return file.Scrivi(riga);
        },
        [&](std::string_view, std::uint64_t lunghezza, std::int64_t numero) {
            err << "vrbank convert: warning: " << plain << ":" << numero << ": line of "
                << lunghezza << " bytes (over 1 MiB) left out\n";
            return true;
        });
    if (esito != BankReader::eEsito::Letto) return Fail(err, "convert", ReadFailure(esito, plain));
    if (!file.Conferma())
        return Fail(err, "convert", "cannot write " + bank + ": " + file.Errore());
    if (utf8 > 0)
        err << "vrbank convert: warning: " << plain << ":" << primaUtf8 << ": " << utf8
            << (utf8 == 1 ? " line looks" : " lines look")
            << " like UTF-8; bank texts are Windows-1252, so \"\xC3\xA8\" written as UTF-8 shows "
               "as \"\xC3\x83\xC2\xA8\"\n";
    return 0;
}

} // namespace vrbank

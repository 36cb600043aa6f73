#include "cdocumento.h"
#include "crecordbase.h"
#include "modrandom.h"
#include "selezionequesiti.h"
#include "textnumber.h"
#include "vrbankcommands.h"

#include <filesystem>
#include <ostream>

namespace vrbank {

int Draw(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank draw BANK [--stats REC] [--order 0-5] [--topic K] [--count N] "
               "[--from ID]\n"
               "                       [--keep-order] [--seed S]\n"
               "Draws a test as the trainer does and prints one JSON line per question in test "
               "order.\n"
               "Orders: 0 random, 1 wrong answers first, 2 least shown first, 3 official order "
               "from\n"
               "--from, 4 only wrong answers, 5 exam simulation. Without --stats (or with a "
               "missing\n"
               "file) every statistics record reads as zeros. No file is created or changed.\n";
        return 0;
    }
    std::string bank, stats;
    cSceltaQuesiti scelta;
    scelta.ComposizioneEsame = ComposizioneEsameStandard();
    std::optional<std::uint32_t> seed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--keep-order") {
            scelta.NonMescolare = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            if (!bank.empty()) return Fail(err, "draw", "more than one bank given");
            bank = a;
            continue;
        }
        if (i + 1 >= args.size()) return Fail(err, "draw", a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--stats") {
            stats = v;
            continue;
        }
        const auto n = ParseInt32(v);
        if (!n) return Fail(err, "draw", a + " needs a number, not \"" + v + "\"");
        if (a == "--order" && *n >= 0 && *n <= 5)
            scelta.Ordine = *n;
        else if (a == "--topic" && *n >= 0)
            scelta.IndiceArgomento = *n;
        else if (a == "--count" && *n >= 0)
            scelta.NumeroQuesiti = *n;
        else if (a == "--from")
            scelta.NumeroIniziale = *n;
        else if (a == "--seed")
            seed = static_cast<std::uint32_t>(*n);
        else
            return Fail(err, "draw", "bad option or value: " + a + " " + v);
    }
    if (bank.empty()) return Fail(err, "draw", "no bank given (see --help)");
    if (!IsReadableFile(bank)) return Fail(err, "draw", "cannot read " + bank);
    if (!stats.empty() && std::filesystem::exists(stats) && !IsReadableFile(stats))
        return Fail(err, "draw", "cannot read " + stats);

    // The texts do not change which questions are drawn nor where their answers land.
    cDocumento doc;
    if (const auto esito = doc.LoadFromText(bank, true); esito != BankReader::eEsito::Letto)
        return Fail(err, "draw", ReadFailure(esito, bank));
    cRecordBase rb;
    if (!stats.empty()) rb.OpenExisting(stats, true); // missing: every record reads as zeros
    ModRandom::FixSeed(seed);
    const cQuesiti test = SelezionaQuesiti(doc, &rb, scelta);
    ModRandom::FixSeed(std::nullopt);

    std::string buf;
    for (const auto& q : test) {
        buf += "{\"Codice\": " + std::to_string(q->Codice) +
               ", \"IDGazzetta\": " + std::to_string(q->IDGazzetta) + ", \"Argomento\": " +
               (q->Argomento ? std::to_string(q->Argomento->Codice) : "null") +
               ", \"Difficolta\": " + std::to_string(q->Difficolta) +
               ", \"RispostaCorretta\": " + std::to_string(q->RispostaCorretta) + "}\n";
    }
    out << buf;
    out.flush();
    return out ? 0 : Fail(err, "draw", "cannot write the output");
}

} // namespace vrbank

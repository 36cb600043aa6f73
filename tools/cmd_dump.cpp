#include "cdocumento.h"
#include "cp1252.h"
#include "modencoding.h"
#include "vrbankcommands.h"

#include <ostream>

namespace vrbank {

int Dump(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank dump BANK\n"
               "Prints the bank as JSON, UTF-8, with every text in the form the programs show.\n";
        return 0;
    }
    if (args.size() != 1) return Fail(err, "dump", "expected BANK (see --help)");
    if (!IsReadableFile(args[0])) return Fail(err, "dump", "cannot read " + args[0]);

    cDocumento doc;
    doc.LoadFromText(args[0]);
    const auto text = [](const std::string& s) { return JsonString(Cp1252::ToUtf8(s)); };

    std::string buf;
    buf.reserve(1 << 16);
    buf += "{\"NumRisposte\": " + std::to_string(doc.NumRisposte()) + ", \"Argomenti\": [";
    bool first = true;
    for (const auto& a : doc.Argomenti()) {
        buf += first ? "\n  " : ",\n  ";
        first = false;
        buf += "{\"Codice\": " + std::to_string(a->Codice) +
               ", \"Descrizione\": " + text(a->Descrizione) + "}";
    }
    buf += "],\n\"Quesiti\": [";
    first = true;
    for (const auto& q : doc.Quesiti()) {
        buf += first ? "\n  " : ",\n  ";
        first = false;
        buf += "{\"Codice\": " + std::to_string(q->Codice);
        buf += ", \"IDGazzetta\": " + std::to_string(q->IDGazzetta);
        buf += ", \"Argomento\": " + (q->Argomento ? std::to_string(q->Argomento->Codice) : "null");
        buf += ", \"Difficolta\": " + std::to_string(q->Difficolta);
        buf += ", \"RispostaCorretta\": " + std::to_string(q->RispostaCorretta);
        buf += ", \"Descrizione\": " + text(q->VisualDescrizione());
        buf += ", \"Risposte\": [";
        for (int k = 1; k <= doc.NumRisposte(); ++k) {
            if (k > 1) buf += ", ";
            buf += text(q->VisualRisposta(k));
        }
        buf += "], \"Brano\": " + text(q->VisualBrano());
        buf += ", \"Hint\": " + text(q->VisualHint());
        buf += ", \"Note\": " + text(q->VisualNote());
        buf += ", \"Immagine\": ";
        buf += q->Immagine.empty() ? "false}" : "true}";
        if (buf.size() > (1 << 16) - 4096) {
            out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
            buf.clear();
        }
    }
    buf += "\n]}\n";
    out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
    out.flush();
    if (!out) return Fail(err, "dump", "cannot write the output");
    return 0;
}

} // namespace vrbank

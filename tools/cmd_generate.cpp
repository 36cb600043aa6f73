#include "cdocumento.h"
#include "modencoding.h"
#include "textnumber.h"
#include "vrbankcommands.h"

#include <cctype>
#include <ostream>
#include <random>

namespace vrbank {
namespace {

constexpr const char* kParole[] = {"amministrazione",
                                   "comune",
                                   "provvedimento",
                                   "dirigente",
                                   "responsabile",
                                   "procedimento",
                                   "termine",
                                   "giorni",
                                   "legge",
                                   "decreto",
                                   "articolo",
                                   "comma",
                                   "regolamento",
                                   "consiglio",
                                   "giunta",
                                   "sindaco",
                                   "bilancio",
                                   "spesa",
                                   "entrata",
                                   "contabile",
                                   "pubblico",
                                   "ufficio",
                                   "cittadino",
                                   "istanza",
                                   "accesso",
                                   "documenti",
                                   "atto",
                                   "nullo",
                                   "annullabile",
                                   "revoca",
                                   "sanzione",
                                   "veicolo",
                                   "strada",
                                   "velocit\xE0",
                                   "limite",
                                   "agente",
                                   "verbale",
                                   "ricorso",
                                   "prefetto",
                                   "edificio",
                                   "permesso",
                                   "costruire",
                                   "piano",
                                   "urbanistico",
                                   "vincolo",
                                   "trave",
                                   "carico",
                                   "momento",
                                   "flettente",
                                   "rete",
                                   "protocollo",
                                   "database",
                                   "chiave",
                                   "indice",
                                   "funzione",
                                   "variabile",
                                   "sicurezza",
                                   "dati",
                                   "personali",
                                   "trattamento",
                                   "il",
                                   "la",
                                   "di",
                                   "del",
                                   "della",
                                   "che",
                                   "per",
                                   "con",
                                   "non",
                                   "\xE8",
                                   "sono",
                                   "entro",
                                   "secondo",
                                   "quale",
                                   "quando",
                                   "dove",
                                   "ai",
                                   "sensi",
                                   "dell'",
                                   "ogni",
                                   "tra",
                                   "nel",
                                   "nella"};

class cTesti {
  public:
    explicit cTesti(std::uint32_t seed) : m_rng(seed) {}

    std::size_t Tra(std::size_t a, std::size_t b) {
        return std::uniform_int_distribution<std::size_t>(a, b)(m_rng);
    }
    bool Caso(double p) { return std::bernoulli_distribution(p)(m_rng); }

    // Words up to about nLunghezza characters.
    std::string Frase(std::size_t nLunghezza) {
        std::string s;
        while (s.size() < nLunghezza) {
            if (!s.empty()) s += ' ';
            s += kParole[Tra(0, std::size(kParole) - 1)];
        }
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        return s;
    }

  private:
    std::mt19937 m_rng;
};

std::optional<std::int32_t> Opzione(const Args& args, const std::string& nome, std::int32_t def,
                                    bool& ok) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != nome) continue;
        const auto v = i + 1 < args.size() ? ParseInt32(args[i + 1]) : std::nullopt;
        if (!v) ok = false;
        return v;
    }
    return def;
}

} // namespace

int Generate(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank generate --questions N [--topics T] [--answers R] [--seed S] OUT\n"
               "Writes a synthetic bank file of N questions in T topics (default 10) with R\n"
               "answers each (default 4, 1-5): realistic text lengths, some passages,\n"
               "explanations, picture markers and annulled questions, topics in contiguous\n"
               "blocks. The same arguments give the same file.\n";
        return 0;
    }
    bool ok = true;
    const auto n = Opzione(args, "--questions", -1, ok);
    const auto t = Opzione(args, "--topics", 10, ok);
    const auto r = Opzione(args, "--answers", 4, ok);
    const auto seed = Opzione(args, "--seed", 1, ok);
    std::string outFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) == 0) {
            if (args[i] != "--questions" && args[i] != "--topics" && args[i] != "--answers" &&
                args[i] != "--seed")
                return Fail(err, "generate", "unknown option " + args[i]);
            ++i;
        } else if (outFile.empty()) {
            outFile = args[i];
        } else {
            return Fail(err, "generate", "more than one output file given");
        }
    }
    if (!ok || !n || *n < 0) return Fail(err, "generate", "--questions N (N >= 0) is required");
    if (*t < 1) return Fail(err, "generate", "--topics must be at least 1");
    if (*r < 1 || *r > 5) return Fail(err, "generate", "--answers must be 1-5");
    if (outFile.empty()) return Fail(err, "generate", "no output file given");

    cTesti testi(static_cast<std::uint32_t>(*seed));
    cDocumento doc;
    doc.SetNumRisposte(*r);
    for (std::int32_t k = 1; k <= *t; ++k)
        doc.Argomenti().Add("Argomento " + std::to_string(k) + " - " + testi.Frase(20));

    const auto encode = [](const std::string& s) { return ModEncoding::EncodeText(s); };
    std::string brano;
    int branoRestante = 0;
    for (std::int32_t c = 1; c <= *n; ++c) {
        cQuesito& q = doc.Quesiti().Add(c);
        // Topics in contiguous blocks of (nearly) equal size, official numbers in order.
        q.Argomento = doc.Argomenti().Item(static_cast<std::int32_t>(
            static_cast<std::int64_t>(c - 1) * *t / std::max<std::int32_t>(*n, 1) + 1));
        q.IDGazzetta = c;
        q.Difficolta =
            testi.Caso(0.01) ? cQuesito::kAnnullato : static_cast<std::int32_t>(testi.Tra(0, 3));
        q.RispostaCorretta = static_cast<std::int32_t>(testi.Tra(1, static_cast<std::size_t>(*r)));
        q.Descrizione = encode(testi.Frase(testi.Tra(60, 250)) + "?");
        for (std::int32_t k = 1; k <= *r; ++k)
            q.SetRisposta(k, encode(testi.Frase(testi.Tra(8, 80))));
        if (branoRestante == 0 && testi.Caso(0.01)) {
            brano = encode(testi.Frase(testi.Tra(600, 1500)) + ".");
            branoRestante = static_cast<int>(testi.Tra(2, 5));
        }
        if (branoRestante > 0) {
            q.Brano = brano;
            --branoRestante;
        }
        if (testi.Caso(0.25)) q.Hint = encode(testi.Frase(testi.Tra(80, 300)) + ".");
        if (testi.Caso(0.01)) q.Immagine = encode("dom" + std::to_string(c) + ".gif");
    }
    if (!doc.SaveToFile(outFile)) return Fail(err, "generate", "cannot write " + outFile);
    return 0;
}

} // namespace vrbank

#include "bankparser.h"
#include "cargomenti.h"
#include "cp1252.h"
#include "modencoding.h"
#include "vrbankcommands.h"

#include <algorithm>
#include <ostream>
#include <unordered_map>
#include <vector>

namespace vrbank {
namespace {

using namespace BankParser;

// A text holds a tab: as written in a plain source, or once decoded in a bank file (whose
// texts are made only of the codec's symbols).
bool ConTabulazione(std::string_view sValore) {
    if (sValore.find('\t') != std::string_view::npos) return true;
    if (sValore.empty()) return false;
    for (const char c : sValore)
        if (c != '-' && ModEncoding::kAlfabeto.find(c) == std::string_view::npos) return false;
    return ModEncoding::DecodeText(sValore).find('\t') != std::string::npos;
}

struct Problema {
    std::int64_t riga;
    std::string testo;
    bool avviso = false; // reported, but the bank is still usable as it is
};

// What the check must remember of a question; its texts are never kept.
struct InfoQuesito {
    std::int64_t riga;
    std::int32_t idGazzetta;
    std::int32_t rispostaCorretta;
    bool conTesto = false;
    unsigned risposte = 0; // bit k-1 set: answer k is not empty
};

class cControllo : public ISink {
  public:
    std::vector<Problema> problemi;
    std::vector<InfoQuesito> quesiti;
    std::int32_t numRisposte = 4;

    void Argomento(std::string_view sNome, std::int64_t) override { m_argomenti.Add(sNome); }
    void NumRisposte(std::int32_t nValore, std::int64_t) override { numRisposte = nValore; }

    void Quesito(std::int32_t, const CampiQI& campi, std::int64_t nRiga) override {
        static constexpr const char* kNomi[] = {"official number", "topic code", "difficulty",
                                                "correct answer"};
        const std::optional<std::int32_t>* valori[] = {&campi.IDGazzetta, &campi.Argomento,
                                                       &campi.Difficolta, &campi.RispostaCorretta};
        if (campi.NumeroCampi < 4)
            Aggiungi(
                nRiga,
                "QI line has " + std::to_string(campi.NumeroCampi) +
                    " fields, 4 expected (official number, topic, difficulty, correct answer)");
        for (int i = 0; i < std::min(campi.NumeroCampi, 4); ++i)
            if (!*valori[i])
                Aggiungi(nRiga, std::string("QI field ") + kNomi[i] + " is not a number");
        if (campi.Argomento && !m_argomenti.Find(*campi.Argomento))
            Aggiungi(nRiga, "QI topic code " + std::to_string(*campi.Argomento) +
                                " names no topic (topics so far: " +
                                std::to_string(m_argomenti.Count()) + ")");
        quesiti.push_back(
            {nRiga, campi.IDGazzetta.value_or(0), campi.RispostaCorretta.value_or(0)});
    }

    void Campo(eCampo campo, std::string_view sValore, std::int64_t nRiga) override {
        // A tab would break the printed table's cells; the printer turns it into a space.
        static constexpr const char* kTag[] = {"QD", "NO", "LE", "HI", "IM",
                                               "R1", "R2", "R3", "R4", "R5"};
        if (campo != eCampo::IM && ConTabulazione(sValore))
            Aggiungi(nRiga,
                     std::string("warning: ") + kTag[static_cast<int>(campo)] +
                         " text holds a tab, printed as a space",
                     true);
        auto& q = quesiti.back();
        if (campo == eCampo::QD) q.conTesto = !sValore.empty();
        if (campo >= eCampo::R1) {
            const unsigned bit = 1u << (static_cast<int>(campo) - static_cast<int>(eCampo::R1));
            q.risposte = sValore.empty() ? (q.risposte & ~bit) : (q.risposte | bit);
        }
    }

    void Scartata(eScarto motivo, std::string_view sRiga, std::int64_t nRiga) override {
        Aggiungi(nRiga, "line skipped: " + std::string(DescriviScarto(motivo)) + " (" +
                            Mostra(sRiga) + ")");
    }

    // What only the bytes of a line tell: the programs read Windows-1252 without a
    // byte-order mark, and would show UTF-8 text as "Ã¨" for "è".
    void Grezza(std::string_view sRiga, std::int64_t nRiga) {
        if (nRiga == 1 && !ByteOrderMark(sRiga).empty())
            Aggiungi(nRiga, "the file starts with a byte-order mark: bank files are "
                            "Windows-1252 without one (the first line is lost)");
        else if (LooksLikeUtf8(sRiga))
            Aggiungi(nRiga, "text looks like UTF-8 (" + Mostra(sRiga) +
                                "): bank files are Windows-1252, so \"\xC3\xA8\" would show as "
                                "\"\xC3\x83\xC2\xA8\"");
    }

    // Checks that need the whole file: the answer count may be set anywhere.
    void Fine(std::int64_t nRighe) {
        if (nRighe == 0)
            Aggiungi(0, "the file is empty");
        else if (quesiti.empty())
            Aggiungi(0, "the bank has no questions (no QI line)");
        std::unordered_map<std::int32_t, std::int64_t> visti;
        for (const auto& q : quesiti) {
            if (q.rispostaCorretta < 1 || q.rispostaCorretta > numRisposte)
                Aggiungi(q.riga, "correct answer " + std::to_string(q.rispostaCorretta) +
                                     " outside 1-" + std::to_string(numRisposte));
            if (!q.conTesto) Aggiungi(q.riga, "question text is empty");
            for (int k = 1; k <= numRisposte; ++k)
                if (!(q.risposte & (1u << (k - 1))))
                    Aggiungi(q.riga, "answer R" + std::to_string(k) + " is empty");
            const auto [it, nuovo] = visti.emplace(q.idGazzetta, q.riga);
            if (!nuovo)
                Aggiungi(q.riga,
                         "warning: official number " + std::to_string(q.idGazzetta) +
                             " repeated (first at line " + std::to_string(it->second) + ")",
                         true);
        }
        std::stable_sort(problemi.begin(), problemi.end(),
                         [](const Problema& a, const Problema& b) { return a.riga < b.riga; });
    }

  private:
    // A line as the report shows it: its first 40 bytes, in UTF-8, quoted.
    static std::string Mostra(std::string_view sRiga) {
        std::string mostra = JsonString(Cp1252::ToUtf8(sRiga.substr(0, 40)));
        if (sRiga.size() > 40) mostra.insert(mostra.size() - 1, "...");
        return mostra;
    }

    void Aggiungi(std::int64_t nRiga, std::string sTesto, bool bAvviso = false) {
        problemi.push_back({nRiga, std::move(sTesto), bAvviso});
    }
    cArgomenti m_argomenti;
};

} // namespace

int Check(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank check BANK\n"
               "Reads a bank (or its plain source) and prints, one per line as FILE:LINE: what,\n"
               "every line the programs would skip and every question a bank author must fix.\n"
               "Exit status: 0 clean (warnings allowed), 1 problems found, 2 the file cannot be "
               "read.\n";
        return 0;
    }
    if (args.size() != 1) return Fail(err, "check", "expected BANK (see --help)");
    if (!IsReadableFile(args[0])) return Fail(err, "check", "cannot read " + args[0]);

    cControllo controllo;
    cParser parser(controllo);
    std::int64_t righe = 0;
    const auto esito = BankReader::ForEachLine(
        args[0],
        [&](std::string_view riga, std::int64_t numero) {
            righe = numero;
            controllo.Grezza(riga, numero);
            parser.Riga(riga, numero);
            return true;
        },
        [&](std::string_view inizio, std::uint64_t, std::int64_t numero) {
            righe = numero;
            parser.RigaLunga(inizio, numero);
            return true;
        });
    if (esito != BankReader::eEsito::Letto) return Fail(err, "check", ReadFailure(esito, args[0]));
    controllo.Fine(righe);
    bool errori = false;
    for (const auto& p : controllo.problemi) {
        // Problems of the whole file carry no line number.
        out << args[0] << (p.riga > 0 ? ":" + std::to_string(p.riga) : std::string()) << ": "
            << p.testo << "\n";
        errori = errori || !p.avviso;
    }
    return errori ? 1 : 0;
}

} // namespace vrbank

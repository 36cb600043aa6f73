#include "ccontrollobanca.h"
#include "cp1252.h"
#include "vrbankcommands.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace vrbank {
namespace {

// The core's bank check, worded for bank authors, with what only the bytes of a line tell:
// the programs read Windows-1252 without a byte-order mark, and would show UTF-8 text as
// "Ã¨" for "è".
class cControllo : public cControlloBanca {
  public:
    struct cRiga {
        std::int64_t Riga;
        std::string Testo;
        bool Avviso;
    };

    // Every problem, in line order; problems of the whole file carry line 0.
    std::vector<cRiga> Righe() const {
        std::vector<cRiga> righe = m_grezze;
        for (const auto& p : Problemi())
            righe.push_back({p.Riga, Descrivi(p), p.Avviso});
        std::stable_sort(righe.begin(), righe.end(),
                         [](const cRiga& a, const cRiga& b) { return a.Riga < b.Riga; });
        return righe;
    }

  protected:
    void Grezza(std::string_view sRiga, std::int64_t nRiga) override {
        if (nRiga == 1 && !ByteOrderMark(sRiga).empty())
            m_grezze.push_back({nRiga,
                                "the file starts with a byte-order mark: bank files are "
                                "Windows-1252 without one (the first line is lost)",
                                false});
        else if (LooksLikeUtf8(sRiga))
            m_grezze.push_back({nRiga,
                                "text looks like UTF-8 (" + Mostra(sRiga) +
                                    "): bank files are Windows-1252, so \"\xC3\xA8\" would "
                                    "show as \"\xC3\x83\xC2\xA8\"",
                                false});
    }

  private:
    static std::string Descrivi(const cProblema& p) {
        using T = eTipo;
        static constexpr const char* kTag[] = {"QD", "NO", "LE", "HI", "IM",
                                               "R1", "R2", "R3", "R4", "R5"};
        switch (p.Tipo) {
        case T::CampiQI:
            return "QI line has " + std::to_string(p.Numero) +
                   " fields, 4 expected (official number, topic, difficulty, correct answer)";
        case T::CampoQI:
            return std::string("QI field ") + NomeCampoQI(p.Numero) + " is not a number";
        case T::ArgomentoMancante:
            return "QI topic code " + std::to_string(p.Numero) +
                   " names no topic (topics so far: " + std::to_string(p.Altro) + ")";
        case T::RigaScartata:
            return "line skipped: " + std::string(BankParser::DescriviScarto(p.Scarto)) + " (" +
                   Mostra(p.Estratto) + ")";
        case T::RispostaFuori:
            return "correct answer " + std::to_string(p.Numero) + " outside 1-" +
                   std::to_string(p.Altro);
        case T::TestoVuoto:
            return "question text is empty";
        case T::RispostaVuota:
            return "answer R" + std::to_string(p.Numero) + " is empty";
        case T::NumeroRipetuto:
            return "warning: official number " + std::to_string(p.Numero) +
                   " repeated (first at line " + std::to_string(p.Altro) + ")";
        case T::Tabulazione:
            return std::string("warning: ") + kTag[p.Numero] +
                   " text holds a tab, printed as a space";
        case T::FileVuoto:
            return "the file is empty";
        case T::NessunQuesito:
            return "the bank has no questions (no QI line)";
        }
        return {};
    }

    // A line as the report shows it: its first 40 bytes, in UTF-8, quoted.
    static std::string Mostra(std::string_view sRiga) {
        std::string mostra = JsonString(Cp1252::ToUtf8(sRiga.substr(0, 40)));
        if (sRiga.size() > 40) mostra.insert(mostra.size() - 1, "...");
        return mostra;
    }

    std::vector<cRiga> m_grezze;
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
    if (!controllo.Controlla(args[0]))
        return Fail(err, "check", ReadFailure(controllo.Esito(), args[0]));
    bool errori = false;
    for (const auto& p : controllo.Righe()) {
        // Problems of the whole file carry no line number.
        out << args[0] << (p.Riga > 0 ? ":" + std::to_string(p.Riga) : std::string()) << ": "
            << p.Testo << "\n";
        errori = errori || !p.Avviso;
    }
    return errori ? 1 : 0;
}

} // namespace vrbank

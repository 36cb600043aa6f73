#include "bankparser.h"
#include "cargomenti.h"
#include "cp1252.h"
#include "modencoding.h"
#include "vrbankcommands.h"

#include <array>
#include <ostream>

namespace vrbank {
namespace {

using namespace BankParser;

// Appends a Windows-1252 text as a JSON string literal in UTF-8.
void AppendJson(std::string& out, std::string_view ansi) {
    out.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const auto b = static_cast<unsigned char>(ansi[i]);
        if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') continue;
        out.append(ansi, run, i - run);
        run = i + 1;
        switch (b) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (b < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(kHex[b >> 4]);
                out.push_back(kHex[b & 15]);
            } else {
                Cp1252::AppendUtf8(out, ansi.substr(i, 1));
            }
        }
    }
    out.append(ansi, run, std::string_view::npos);
    out.push_back('"');
}

// First pass: the final topic list and answer count, which the JSON gives before the questions.
class cTestata : public ISink {
  public:
    cArgomenti argomenti;
    std::int32_t numRisposte = 4;
    void Argomento(std::string_view sNome, std::int64_t) override { argomenti.Add(sNome); }
    void NumRisposte(std::int32_t n, std::int64_t) override { numRisposte = n; }
    void Quesito(std::int32_t, const CampiQI&, std::int64_t) override {}
    void Campo(eCampo, std::string_view, std::int64_t) override {}
};

// Second pass: each question is written out when the next one starts, so the whole bank is
// never held in memory. Topics are counted as the loader counts them.
class cScrittore : public ISink {
  public:
    cScrittore(std::ostream& out, std::int32_t numRisposte)
        : m_out(out), m_numRisposte(numRisposte) {}

    void Argomento(std::string_view sNome, std::int64_t) override { m_argomenti.Add(sNome); }
    void NumRisposte(std::int32_t, std::int64_t) override {}
    void Quesito(std::int32_t nCodice, const CampiQI& campi, std::int64_t) override {
        Scrivi();
        m_aperto = true;
        m_codice = nCodice;
        m_campi = campi;
        if (campi.Argomento && !m_argomenti.Find(*campi.Argomento)) m_campi.Argomento.reset();
        for (auto& t : m_testi)
            t.clear();
    }
    void Campo(eCampo campo, std::string_view sValore, std::int64_t) override {
        m_testi[static_cast<std::size_t>(campo)].assign(sValore);
    }

    void Fine() {
        Scrivi();
        m_buf += m_primo ? "]}\n" : "\n]}\n";
        Svuota();
    }

  private:
    void Testo(std::string_view nome, eCampo campo) {
        m_buf += nome;
        m_visual.clear();
        ModEncoding::DecodeTextInto(m_testi[static_cast<std::size_t>(campo)], m_visual);
        ModEncoding::MakeVisualInPlace(m_visual);
        AppendJson(m_buf, ModEncoding::TrimSpaces(m_visual));
    }

    void Scrivi() {
        if (!m_aperto) return;
        m_buf += m_primo ? "\n  " : ",\n  ";
        m_primo = false;
        const auto numero = [&](std::string_view nome, std::optional<std::int32_t> v) {
            m_buf += nome;
            m_buf +=
                v ? std::to_string(*v) : std::string(nome == ", \"Argomento\": " ? "null" : "0");
        };
        numero("{\"Codice\": ", m_codice);
        numero(", \"IDGazzetta\": ", m_campi.IDGazzetta);
        numero(", \"Argomento\": ", m_campi.Argomento);
        numero(", \"Difficolta\": ", m_campi.Difficolta);
        numero(", \"RispostaCorretta\": ", m_campi.RispostaCorretta);
        Testo(", \"Descrizione\": ", eCampo::QD);
        m_buf += ", \"Risposte\": [";
        for (int k = 0; k < m_numRisposte; ++k)
            Testo(k ? ", " : "", static_cast<eCampo>(static_cast<int>(eCampo::R1) + k));
        m_buf += "]";
        Testo(", \"Brano\": ", eCampo::LE);
        Testo(", \"Hint\": ", eCampo::HI);
        Testo(", \"Note\": ", eCampo::NO);
        m_buf += m_testi[static_cast<std::size_t>(eCampo::IM)].empty() ? ", \"Immagine\": false}"
                                                                       : ", \"Immagine\": true}";
        if (m_buf.size() > (1u << 16)) Svuota();
    }

    void Svuota() {
        m_out.write(m_buf.data(), static_cast<std::streamsize>(m_buf.size()));
        m_buf.clear();
    }

    std::ostream& m_out;
    std::int32_t m_numRisposte;
    cArgomenti m_argomenti;
    bool m_aperto = false, m_primo = true;
    std::int32_t m_codice = 0;
    CampiQI m_campi;
    std::array<std::string, 10> m_testi; // by eCampo
    std::string m_visual, m_buf;
};

} // namespace

int Dump(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank dump BANK\n"
               "Prints the bank as JSON, UTF-8, with every text in the form the programs show.\n";
        return 0;
    }
    if (args.size() != 1) return Fail(err, "dump", "expected BANK (see --help)");
    if (!IsReadableFile(args[0])) return Fail(err, "dump", "cannot read " + args[0]);

    cTestata testata;
    if (const auto esito = ParseFile(args[0], testata); esito != BankReader::eEsito::Letto)
        return Fail(err, "dump", ReadFailure(esito, args[0]));
    std::string head =
        "{\"NumRisposte\": " + std::to_string(testata.numRisposte) + ", \"Argomenti\": [";
    bool first = true;
    for (const auto& a : testata.argomenti) {
        head += first ? "\n  " : ",\n  ";
        first = false;
        head += "{\"Codice\": " + std::to_string(a->Codice) + ", \"Descrizione\": ";
        AppendJson(head, a->Descrizione);
        head += "}";
    }
    head += "],\n\"Quesiti\": [";
    out << head;

    cScrittore scrittore(out, testata.numRisposte);
    if (const auto esito = ParseFile(args[0], scrittore); esito != BankReader::eEsito::Letto)
        return Fail(err, "dump", ReadFailure(esito, args[0]));
    scrittore.Fine();
    out.flush();
    if (!out) return Fail(err, "dump", "cannot write the output");
    return 0;
}

} // namespace vrbank

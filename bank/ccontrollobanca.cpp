/*
 * Serves as the parser's sink and collects problems rather than texts. Leggi resets all state,
 * hands each line to Grezza before the parser, and runs Fine only when the reader reports Letto.
 * The sink methods record per-question facts in m_quesiti and check QI topic codes against the
 * topics read so far. Fine then checks each question against the final answer count, flags empty
 * texts, empty answers and repeated official numbers, sorts the problems by line, and counts the
 * questions that have no error on their QI line.
 */
#include "ccontrollobanca.h"

#include "modencoding.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using namespace BankParser;

namespace {

// A text holds a tab: as written in a plain source, or once decoded in a bank file (whose
// texts are made only of the codec's symbols).
bool ConTabulazione(std::string_view sValore) {
    if (sValore.find('\t') != std::string_view::npos) return true;
    if (sValore.empty()) return false;
    // Only a value made entirely of '-' and codec symbols is decoded; any other character means it
    // is not encoded text, and the result is false.
    for (const char c : sValore)
        if (c != '-' && ModEncoding::kAlfabeto.find(c) == std::string_view::npos) return false;
    return ModEncoding::DecodeText(sValore).find('\t') != std::string::npos;
}

} // namespace

const char* cControlloBanca::NomeCampoQI(std::int32_t nIndice) {
    static constexpr const char* kNomi[] = {"official number", "topic code", "difficulty",
                                            "correct answer"};
    // An index outside 0-3 gives an empty string, not null.
    return nIndice >= 0 && nIndice < 4 ? kNomi[nIndice] : "";
}

void cControlloBanca::Azzera() {
    m_problemi.clear();
    m_quesiti.clear();
    // 4 is the answer count used when the file has no NR line.
    m_numRisposte = 4;
    m_utilizzabili = 0;
    m_righe = 0;
    m_argomenti.Clear();
}

template <class fLeggi> bool cControlloBanca::Leggi(fLeggi leggi) {
    Azzera();
    cParser parser(*this);
    // Long lines still advance m_righe but never reach Grezza.
    m_esito = leggi(
        [&](std::string_view riga, std::int64_t numero) {
            m_righe = numero;
            Grezza(riga, numero);
            parser.Riga(riga, numero);
            return true;
        },
        [&](std::string_view inizio, std::uint64_t, std::int64_t numero) {
            m_righe = numero;
            parser.RigaLunga(inizio, numero);
            return true;
        });
    // When the read did not end with Letto, Fine is skipped, so no whole-file check runs and
    // m_utilizzabili stays 0.
    if (m_esito != BankReader::eEsito::Letto) return false;
    Fine();
    return true;
}

bool cControlloBanca::Controlla(const std::string& sNomeFile) {
    return Leggi([&](const auto& fRiga, const auto& fLunga) {
        return BankReader::ForEachLine(sNomeFile, fRiga, fLunga);
    });
}

bool cControlloBanca::ControllaDati(std::string_view sDati) {
    return Leggi([&](const auto& fRiga, const auto& fLunga) {
        return BankReader::ForEachLineInBytes(sDati, fRiga, fLunga);
    });
}

cControlloBanca::cProblema& cControlloBanca::Aggiungi(std::int64_t nRiga, eTipo eTipoProblema,
                                                      std::int32_t nNumero, std::int64_t nAltro) {
    cProblema p;
    p.Riga = nRiga;
    p.Tipo = eTipoProblema;
    p.Numero = nNumero;
    p.Altro = nAltro;
    m_problemi.push_back(std::move(p));
    // The returned reference lets callers set Avviso; it is valid only until the next Aggiungi.
    return m_problemi.back();
}

bool cControlloBanca::Errori() const {
    return std::any_of(m_problemi.begin(), m_problemi.end(),
                       [](const cProblema& p) { return !p.Avviso; });
}

void cControlloBanca::Argomento(std::string_view sNome, std::int64_t) {
    m_argomenti.Add(sNome);
}

void cControlloBanca::NumRisposte(std::int32_t nValore, std::int64_t) {
    m_numRisposte = nValore;
}

void cControlloBanca::Quesito(std::int32_t, const CampiQI& campi, std::int64_t nRiga) {
    const std::optional<std::int32_t>* valori[] = {&campi.IDGazzetta, &campi.Argomento,
                                                   &campi.Difficolta, &campi.RispostaCorretta};
    // "5,x" gives one CampiQI problem with Numero 2 and one CampoQI with Numero 1; fields that
    // were never written get no CampoQI.
    if (campi.NumeroCampi < 4) Aggiungi(nRiga, eTipo::CampiQI, campi.NumeroCampi);
    for (int i = 0; i < std::min(campi.NumeroCampi, 4); ++i)
        if (!*valori[i]) Aggiungi(nRiga, eTipo::CampoQI, i);
    // Only topics read before this line count, so an AM line that comes after the QI line still
    // leaves the code missing.
    if (campi.Argomento && !m_argomenti.Find(*campi.Argomento))
        Aggiungi(nRiga, eTipo::ArgomentoMancante, *campi.Argomento, m_argomenti.Count());
    // A missing number is stored as 0, so a missing correct answer fails the range check in Fine,
    // and questions without an official number share the key 0 in the repeat check.
    m_quesiti.push_back({nRiga, campi.IDGazzetta.value_or(0), campi.RispostaCorretta.value_or(0)});
}

void cControlloBanca::Campo(eCampo campo, std::string_view sValore, std::int64_t nRiga) {
    // A tab would break the printed table's cells; the printer turns it into a space.
    if (campo != eCampo::IM && ConTabulazione(sValore))
        Aggiungi(nRiga, eTipo::Tabulazione, static_cast<std::int32_t>(campo)).Avviso = true;
    // m_quesiti is not empty here because the parser calls Campo only after a QI line, and each
    // Quesito call appends an entry.
    auto& q = m_quesiti.back();
    if (campo == eCampo::QD) q.ConTesto = !sValore.empty();
    if (campo >= eCampo::R1) {
        const unsigned bit = 1u << (static_cast<int>(campo) - static_cast<int>(eCampo::R1));
        // The last line of a field wins: R2 sets bit value 2, and a later empty R2 clears it.
        q.Risposte = sValore.empty() ? (q.Risposte & ~bit) : (q.Risposte | bit);
    }
}

void cControlloBanca::Scartata(eScarto motivo, std::string_view sRiga, std::int64_t nRiga) {
    cProblema& p = Aggiungi(nRiga, eTipo::RigaScartata);
    p.Scarto = motivo;
    // For an over-long line sRiga holds only its first 64 bytes, which still yields 40 bytes plus
    // "...".
    p.Estratto = std::string(sRiga.substr(0, 40));
    if (sRiga.size() > 40) p.Estratto += "...";
}

// Checks that need the whole file: the answer count may be set anywhere.
void cControlloBanca::Fine() {
    if (m_righe == 0)
        Aggiungi(0, eTipo::FileVuoto);
    else if (m_quesiti.empty())
        Aggiungi(0, eTipo::NessunQuesito);
    std::unordered_map<std::int32_t, std::int64_t> visti;
    for (const auto& q : m_quesiti) {
        // Uses the final answer count: with NR:3 anywhere in the file, a correct answer of 4 is
        // out of range.
        if (q.RispostaCorretta < 1 || q.RispostaCorretta > m_numRisposte)
            Aggiungi(q.Riga, eTipo::RispostaFuori, q.RispostaCorretta, m_numRisposte);
        if (!q.ConTesto) Aggiungi(q.Riga, eTipo::TestoVuoto);
        // Only answers up to the count are required; with 3, an empty R4 is not reported.
        for (int k = 1; k <= m_numRisposte; ++k)
            if (!(q.Risposte & (1u << (k - 1)))) Aggiungi(q.Riga, eTipo::RispostaVuota, k);
        // emplace keeps the first line for each number, so every repeat is warned with that first
        // line in Altro.
        const auto [it, nuovo] = visti.emplace(q.IDGazzetta, q.Riga);
        if (!nuovo) Aggiungi(q.Riga, eTipo::NumeroRipetuto, q.IDGazzetta, it->second).Avviso = true;
    }
    // A stable sort keeps the order of problems within one line, and the line-0 problems come
    // first.
    std::stable_sort(m_problemi.begin(), m_problemi.end(),
                     [](const cProblema& a, const cProblema& b) { return a.Riga < b.Riga; });

    // A question is usable when no error stands on its QI line.
    std::unordered_set<std::int64_t> guaste;
    // Only errors count, and only those keyed to the QI line's own number, so a skipped line
    // further down does not make a question unusable.
    for (const auto& p : m_problemi)
        if (!p.Avviso) guaste.insert(p.Riga);
    m_utilizzabili = static_cast<std::int32_t>(
        std::count_if(m_quesiti.begin(), m_quesiti.end(),
                      [&](const cInfoQuesito& q) { return !guaste.count(q.Riga); }));
}

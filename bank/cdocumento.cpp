#include "cdocumento.h"

#include "bankerror.h"
#include "bankparser.h"
#include "bankreader.h"
#include "crecordbase.h"
#include "cscritturaatomica.h"
#include "diariorecord.h"

#include <filesystem>

namespace {

using namespace BankParser;

class cCaricatore : public ISink {
  public:
    cCaricatore(cDocumento& doc, bool bSenzaTesti) : m_doc(doc), m_senzaTesti(bSenzaTesti) {}

    void Argomento(std::string_view sNome, std::int64_t) override { m_doc.Argomenti().Add(sNome); }
    void NumRisposte(std::int32_t nValore, std::int64_t) override { m_doc.SetNumRisposte(nValore); }
    void Quesito(std::int32_t nCodice, const CampiQI& campi, std::int64_t) override {
        m_corrente = &m_doc.Quesiti().Add(nCodice);
        if (campi.IDGazzetta) m_corrente->IDGazzetta = *campi.IDGazzetta;
        if (campi.Argomento) m_corrente->Argomento = m_doc.Argomenti().Find(*campi.Argomento);
        if (campi.Difficolta) m_corrente->Difficolta = *campi.Difficolta;
        if (campi.RispostaCorretta) m_corrente->RispostaCorretta = *campi.RispostaCorretta;
    }
    void Campo(eCampo campo, std::string_view sValore, std::int64_t) override {
        if (m_senzaTesti) return;
        std::string value(sValore);
        switch (campo) {
        case eCampo::QD:
            m_corrente->Descrizione = std::move(value);
            break;
        case eCampo::NO:
            m_corrente->Note = std::move(value);
            break;
        case eCampo::LE:
            m_corrente->Brano = std::move(value);
            break;
        case eCampo::HI:
            m_corrente->Hint = std::move(value);
            break;
        case eCampo::IM:
            m_corrente->Immagine = std::move(value);
            break;
        default:
            m_corrente->SetRisposta(static_cast<int>(campo) - static_cast<int>(eCampo::R1) + 1,
                                    std::move(value));
        }
    }

  private:
    cDocumento& m_doc;
    cQuesito* m_corrente = nullptr;
    bool m_senzaTesti;
};

} // namespace

void cDocumento::SetNumRisposte(std::int32_t nValore) {
    if (nValore < 1 || nValore > cQuesito::kMaxRisposte)
        throw BankError("cDocumento.NumRisposte out of range: " + std::to_string(nValore));
    m_numRisposte = nValore;
    m_quesiti.NumRisposteLista = nValore;
}

void cDocumento::Clear() {
    m_argomenti.Clear();
    m_quesiti.Clear();
    SetNumRisposte(4);
}

BankReader::eEsito cDocumento::LoadFromText(const std::string& sNomeFile, bool bSenzaTesti,
                                            const BankReader::cOpzioni& opzioni) {
    Clear();
    cCaricatore caricatore(*this, bSenzaTesti);
    const auto esito = ParseFile(sNomeFile, caricatore, opzioni);
    if (esito == BankReader::eEsito::MemoriaEsaurita) Clear();
    return esito;
}

BankReader::eEsito cDocumento::LoadFromBytes(std::string_view sDati, bool bSenzaTesti,
                                             const BankReader::cOpzioni& opzioni) {
    Clear();
    cCaricatore caricatore(*this, bSenzaTesti);
    const auto esito = ParseBytes(sDati, caricatore, opzioni);
    if (esito == BankReader::eEsito::MemoriaEsaurita) Clear();
    return esito;
}

namespace {

// The topic block: lines before the first AM line are skipped; the first other line after
// it ends the block.
template <class fLeggi> void LeggiArgomenti(cArgomenti& argomenti, fLeggi leggi) {
    argomenti.Clear();
    bool inBlock = false;
    const auto esito = leggi([&](std::string_view riga, std::int64_t) {
        if (BankReader::Tag(riga) != "AM:") return !inBlock;
        argomenti.Add(BankReader::Value(riga));
        inBlock = true;
        return true;
    });
    if (esito == BankReader::eEsito::MemoriaEsaurita) argomenti.Clear();
}

} // namespace

void cDocumento::LoadArgomentiFromText(const std::string& sNomeFile) {
    LeggiArgomenti(m_argomenti, [&](const BankReader::fRiga& f) {
        return BankReader::ForEachLine(sNomeFile, f);
    });
}

void cDocumento::LoadArgomentiFromBytes(std::string_view sDati) {
    LeggiArgomenti(m_argomenti, [&](const BankReader::fRiga& f) {
        return BankReader::ForEachLineInBytes(sDati, f);
    });
}

bool cDocumento::Scrivi(const std::function<bool(std::string_view)>& fScrivi) const {
    // Lines are gathered and handed out in pieces of about this size.
    constexpr std::size_t kPezzo = 1 << 16;
    std::string pezzo;
    pezzo.reserve(kPezzo + 1024);
    bool ok = true;
    const auto line = [&](std::string_view tag, std::string_view value) {
        // A line end inside a value would read back as other lines.
        if (value.find_first_of("\r\n") != std::string_view::npos) ok = false;
        pezzo.append(tag).append(value).append("\r\n");
        if (pezzo.size() >= kPezzo) {
            ok = ok && fScrivi(pezzo);
            pezzo.clear();
        }
        return ok;
    };
    for (const auto& topic : m_argomenti)
        if (!line("AM:", topic->Descrizione)) return false;
    if (m_numRisposte != 4 && !line("NR:", std::to_string(m_numRisposte))) return false;
    static const std::string kRisposte[] = {"R1:", "R2:", "R3:", "R4:", "R5:"};
    for (const auto& q : m_quesiti) {
        if (!q->Argomento) return false;
        line("QI:", std::to_string(q->IDGazzetta) + "," + std::to_string(q->Argomento->Codice) +
                        "," + std::to_string(q->Difficolta) + "," +
                        std::to_string(q->RispostaCorretta));
        line("QD:", q->Descrizione);
        if (!q->Note.empty()) line("NO:", q->Note);
        if (!q->Brano.empty()) line("LE:", q->Brano);
        if (!q->Hint.empty()) line("HI:", q->Hint);
        if (!q->Immagine.empty()) line("IM:", q->Immagine);
        for (int k = 1; k <= (m_numRisposte > 4 ? 5 : 4); ++k)
            line(kRisposte[k - 1], q->Risposta(k));
        if (!ok) return false;
    }
    return ok && (pezzo.empty() || fScrivi(pezzo));
}

bool cDocumento::SaveToBytes(std::string& sOut) const {
    sOut.clear();
    return Scrivi([&](std::string_view pezzo) {
        sOut.append(pezzo);
        return true;
    });
}

bool cDocumento::SaveToFile(const std::string& sNomeFile) const {
    cScritturaAtomica file(sNomeFile);
    if (!file.Aperta()) return false;
    if (!Scrivi([&](std::string_view pezzo) { return file.Scrivi(pezzo); })) return false;
    return file.Conferma();
}

void cDocumento::GetRangePerArgomento(const cArgomento* oArgomento, std::int32_t& nPrimoID,
                                      std::int32_t& nUltimoID) const {
    nPrimoID = 0;
    nUltimoID = 0;
    for (const auto& q : m_quesiti) {
        if (q->Argomento.get() == oArgomento) {
            if (nPrimoID == 0) nPrimoID = q->IDGazzetta;
            nUltimoID = q->IDGazzetta;
        } else if (nPrimoID > 0) {
            break;
        }
    }
}

void cDocumento::InitializeRecordBase(const std::string& sNomeFile) const {
    std::error_code ec;
    std::filesystem::permissions(sNomeFile, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove(sNomeFile, ec);
    // A journal left beside the old file belongs to it, not to the new one.
    std::filesystem::remove(DiarioRecord::NomeFile(sNomeFile), ec);
    cRecordBase recordBase;
    if (!recordBase.CreateNew(sNomeFile)) return;
    // The zero records of a new file need no journal: cut short, they still read as zeros.
    recordBase.Estendi(m_quesiti.Count());
}

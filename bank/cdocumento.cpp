#include "cdocumento.h"

#include "bankerror.h"
#include "bankparser.h"
#include "bankreader.h"
#include "crecordbase.h"
#include "diariorecord.h"

#include <filesystem>
#include <fstream>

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

void cDocumento::LoadFromText(const std::string& sNomeFile, bool bSenzaTesti) {
    Clear();
    cCaricatore caricatore(*this, bSenzaTesti);
    ParseFile(sNomeFile, caricatore);
}

void cDocumento::LoadArgomentiFromText(const std::string& sNomeFile) {
    m_argomenti.Clear();
    // Lines before the first AM line are skipped; the first other line after it ends the block.
    bool inBlock = false;
    BankReader::ForEachLine(sNomeFile, [&](std::string_view riga, std::int64_t) {
        if (BankReader::Tag(riga) != "AM:") return !inBlock;
        m_argomenti.Add(BankReader::Value(riga));
        inBlock = true;
        return true;
    });
}

bool cDocumento::SaveToFile(const std::string& sNomeFile) const {
    // Written beside the target and renamed over it, so a failure never leaves half a bank
    // in place of a good one.
    const std::string temp = sNomeFile + ".tmp";
    bool ok = true;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const auto line = [&](std::string_view tag, std::string_view value) {
            out << tag << value << "\r\n";
        };
        for (const auto& topic : m_argomenti)
            line("AM:", topic->Descrizione);
        if (m_numRisposte != 4) line("NR:", std::to_string(m_numRisposte));
        for (const auto& q : m_quesiti) {
            if (!q->Argomento) {
                ok = false;
                break;
            }
            line("QI:", std::to_string(q->IDGazzetta) + "," + std::to_string(q->Argomento->Codice) +
                            "," + std::to_string(q->Difficolta) + "," +
                            std::to_string(q->RispostaCorretta));
            line("QD:", q->Descrizione);
            if (!q->Note.empty()) line("NO:", q->Note);
            if (!q->Brano.empty()) line("LE:", q->Brano);
            if (!q->Hint.empty()) line("HI:", q->Hint);
            if (!q->Immagine.empty()) line("IM:", q->Immagine);
            for (int k = 1; k <= (m_numRisposte > 4 ? 5 : 4); ++k)
                line("R" + std::to_string(k) + ":", q->Risposta(k));
        }
        out.flush();
        ok = ok && out.good();
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, sNomeFile, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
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

#pragma once

#include "bankparser.h"
#include "cargomenti.h"

#include <cstdint>
#include <string>
#include <vector>

// What a bank author must fix in a bank file, and which questions the programs can use as
// they are: the reading rules of the loader (every line it would skip) and the checks that
// need the whole file (right answer, texts, repeated official numbers). The problems carry
// their kind and numbers, not a text, so each program words them in its own language.
class cControlloBanca : public BankParser::ISink {
  public:
    enum class eTipo {
        CampiQI, // Numero: fields of the QI line (fewer than 4)
        CampoQI, // Numero: the QI field (0 official number … 3 correct answer), not a number
        ArgomentoMancante, // Numero: the QI topic code, Altro: topics so far
        RigaScartata,      // Scarto: why; Estratto: the line's first 40 characters
        RispostaFuori,     // Numero: the correct answer, Altro: the answer count
        TestoVuoto,
        RispostaVuota,  // Numero: the empty answer (1-5)
        NumeroRipetuto, // warning. Numero: the official number, Altro: the line of its first use
        Tabulazione,    // warning. Numero: the field (BankParser::eCampo) whose text holds a tab
        FileVuoto,      // line 0
        NessunQuesito,  // line 0: no QI line at all
    };

    struct cProblema {
        std::int64_t Riga = 0;
        eTipo Tipo = eTipo::TestoVuoto;
        std::int32_t Numero = 0;
        std::int64_t Altro = 0;
        BankParser::eScarto Scarto = BankParser::eScarto::TagSconosciuto;
        std::string Estratto; // as in the file (Windows-1252), "..." added when cut
        bool Avviso = false;  // reported, but the question is still usable
    };

    virtual ~cControlloBanca() = default;

    // Reads the file through the bank's parser and checks it; false when it cannot be read
    // (then Esito() says why).
    bool Controlla(const std::string& sNomeFile);
    // The same over the bytes of a bank already in memory.
    bool ControllaDati(std::string_view sDati);
    BankReader::eEsito Esito() const { return m_esito; }

    // In line order once Controlla has run.
    const std::vector<cProblema>& Problemi() const { return m_problemi; }
    bool Errori() const;
    // Questions (QI lines) read, and those with no error of their own.
    std::int32_t Quesiti() const { return static_cast<std::int32_t>(m_quesiti.size()); }
    std::int32_t QuesitiUtilizzabili() const { return m_utilizzabili; }
    std::int32_t Argomenti() const { return m_argomenti.Count(); }

    // The QI field names in English, by index, for the tool's messages.
    static const char* NomeCampoQI(std::int32_t nIndice);

    // Sink of the parser.
    void Argomento(std::string_view sNome, std::int64_t nRiga) override;
    void NumRisposte(std::int32_t nValore, std::int64_t nRiga) override;
    void Quesito(std::int32_t nCodice, const BankParser::CampiQI& campi,
                 std::int64_t nRiga) override;
    void Campo(BankParser::eCampo campo, std::string_view sValore, std::int64_t nRiga) override;
    void Scartata(BankParser::eScarto motivo, std::string_view sRiga, std::int64_t nRiga) override;

  protected:
    // Every line as it is in the file, before the parser sees it: for checks of the bytes.
    virtual void Grezza(std::string_view, std::int64_t) {}

  private:
    // What the check must remember of a question; its texts are never kept.
    struct cInfoQuesito {
        std::int64_t Riga;
        std::int32_t IDGazzetta;
        std::int32_t RispostaCorretta;
        bool ConTesto = false;
        unsigned Risposte = 0; // bit k-1 set: answer k is not empty
    };

    void Azzera();
    template <class fLeggi> bool Leggi(fLeggi leggi);
    void Fine();
    cProblema& Aggiungi(std::int64_t nRiga, eTipo eTipoProblema, std::int32_t nNumero = 0,
                        std::int64_t nAltro = 0);

    std::vector<cProblema> m_problemi;
    std::vector<cInfoQuesito> m_quesiti;
    std::int32_t m_numRisposte = 4;
    std::int32_t m_utilizzabili = 0;
    std::int64_t m_righe = 0;
    BankReader::eEsito m_esito = BankReader::eEsito::Letto;
    cArgomenti m_argomenti;
};

#pragma once

#include "cargomento.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One multiple-choice question of a bank. Texts are held scrambled, as stored in the bank
// file; only the Visual... getters decode them. Records are shared between lists.
class cQuesito {
  public:
    std::int32_t Codice = 0;
    std::string Descrizione;
    std::int32_t IDGazzetta = 0;
    std::int32_t RispostaCorretta = 0;
    std::int32_t RispostaData = 0;
    std::int32_t Difficolta = 0;
    std::string Brano;
    std::string Hint;
    std::string Note;
    std::string Immagine;
    std::shared_ptr<cArgomento> Argomento;

    static constexpr std::int32_t kMaxRisposte = 5;
    static constexpr std::int32_t kAnnullato = 9;

    // Answer nLettera (1-5), scrambled. Out of range: BankError, nothing changed.
    const std::string& Risposta(std::int32_t nLettera) const;
    void SetRisposta(std::int32_t nLettera, std::string sValore);

    // Codice, Descrizione, RispostaCorretta, RispostaData, Difficolta, answers 1-5,
    // IDGazzetta, joined by NUL.
    std::string Serial() const;
    // Assigns the fields of a Serial text; an absent or non-numeric field leaves its
    // member as it was.
    void SetSerial(const std::string& sValore);

    // A new record with the eleven Serial fields of this one, nothing else.
    std::unique_ptr<cQuesito> GetClone() const;

    // Puts answers 1..nNumRisposte in random order, drawing k = floor(r*256) mod 8 + 1 for
    // each position until an unused answer k <= n comes; the correct and the given answer
    // follow their texts. n <= 0 changes nothing; n above 5 is taken as 5.
    void ShuffleAnswers(std::int32_t nNumRisposte);

    bool Annullato() const { return Difficolta == kAnnullato; }
    // Fit for a test of a bank with nNumRisposte answers: its correct answer is one of them.
    // A question that is not is left out of every test (it could never be answered right).
    bool Utilizzabile(std::int32_t nNumRisposte) const {
        return RispostaCorretta >= 1 && RispostaCorretta <= nNumRisposte &&
               RispostaCorretta <= kMaxRisposte;
    }

    std::string VisualDescrizione() const;
    std::string VisualNote() const;
    std::string VisualHint() const;
    std::string VisualBrano() const;
    std::string VisualRisposta(std::int32_t nLettera) const;

  private:
    std::array<std::string, kMaxRisposte> m_risposte;
};

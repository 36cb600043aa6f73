#pragma once

#include "cquesiti.h"
#include "csessione.h"

#include <cstdint>
#include <string>

// A saved test rebuilt over the questions drawn again for it (the candidates): the saved
// codes matched to candidates in the saved order, the given answers restored, and each
// answered question's correct answer moved back to its saved place, so every saved answer
// keeps its verdict. The candidates' records are changed in place (answers and order of the
// answer texts), as the test they go on to is made of them.
class cRipresaSessione {
  public:
    enum class eEsito {
        Ripresa, // Quesiti holds the test to resume
        Vuota,   // no saved question is among the candidates
        Errore,  // the file does not fit (Errore says why); nothing was changed
    };

    eEsito Esito = eEsito::Errore;
    std::string Errore; // Italian, for the loading error message
    cQuesiti Quesiti;
    std::int32_t Esatte = 0; // the right answers among them

    // nNumRisposte: the bank's answer count; a saved digit above it names no answer.
    static cRipresaSessione Riprendi(const cSessione& oSessione, const cQuesiti& oCandidati,
                                     std::int32_t nNumRisposte);
};

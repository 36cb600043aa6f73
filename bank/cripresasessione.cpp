#include "cripresasessione.h"

#include "textnumber.h"

#include <algorithm>

namespace {

// The first character of a digit line outside "0" ... nMassimo, as "quesito k" text.
std::string CifraFuoriIntervallo(const std::string& sRiga, std::int32_t nMassimo,
                                 const char* sCosa) {
    for (std::size_t i = 0; i < sRiga.size(); ++i) {
        const char c = sRiga[i];
        if (c < '0' || c > '0' + nMassimo)
            return std::string(sCosa) + " del quesito " + std::to_string(i + 1) +
                   " non è una cifra da 0 a " + std::to_string(nMassimo);
    }
    return {};
}

} // namespace

cRipresaSessione cRipresaSessione::Riprendi(const cSessione& s, const cQuesiti& oCandidati,
                                            std::int32_t nNumRisposte) {
    cRipresaSessione r;
    const auto errore = [&](std::string sTesto) {
        r.Esito = eEsito::Errore;
        r.Errore = std::move(sTesto);
        r.Quesiti.Clear();
        return r;
    };
    const std::int32_t numRisposte = std::clamp(nNumRisposte, 1, cQuesito::kMaxRisposte);
    // Every saved digit names an answer of this bank, or none: a digit above the answer
    // count would open the test on questions answered with nothing.
    if (auto e = CifraFuoriIntervallo(s.RisposteDate, numRisposte, "la risposta data"); !e.empty())
        return errore(std::move(e));
    if (auto e = CifraFuoriIntervallo(s.RisposteCorrette, numRisposte,
                                      "la posizione della risposta esatta");
        !e.empty())
        return errore(std::move(e));

    // Indices past the saved codes would only be skipped: a huge number field costs nothing.
    const std::size_t ultimo =
        s.Vecchia || s.NumeroQuesiti <= 0
            ? static_cast<std::size_t>(oCandidati.Count())
            : std::min(static_cast<std::size_t>(s.NumeroQuesiti), s.Codici.size());
    // Each question keeps the digits saved at its own place in the code list, whatever was
    // skipped before it.
    std::string date, corrette;
    for (std::size_t i = 0; i < ultimo; ++i) {
        const auto codice = i < s.Codici.size() ? ParseInt32(s.Codici[i]) : std::nullopt;
        auto q = codice ? oCandidati.SharedByCodice(*codice) : nullptr;
        // A question whose correct answer names none of the bank's answers is never a
        // candidate (test building leaves it out); the same here, whoever drew the list.
        if (q && (q->RispostaCorretta < 1 || q->RispostaCorretta > numRisposte)) q = nullptr;
        if (!q || r.Quesiti.ItemByCodice(*codice)) {
            if (s.Vecchia)
                return errore("il quesito " + std::to_string(i + 1) +
                              " dell'elenco salvato non si trova fra i quesiti estratti");
            continue;
        }
        if (i >= s.RisposteDate.size() || i >= s.RisposteCorrette.size())
            return errore("mancano le risposte salvate del quesito " + std::to_string(i + 1));
        r.Quesiti.AddObject(std::move(q));
        date += s.RisposteDate[i];
        corrette += s.RisposteCorrette[i];
    }
    if (r.Quesiti.Count() == 0) {
        r.Esito = eEsito::Vuota;
        return r;
    }
    // The digits are checked above, so these never fail half-way.
    r.Quesiti.SetRisposteDate(date);
    r.Quesiti.SetRisposteCorretteFix(corrette);
    r.Esatte = r.Quesiti.NumRisposteEsatte();
    r.Esito = eEsito::Ripresa;
    return r;
}

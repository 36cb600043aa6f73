// The trainer's session loading logic over any session text: the first byte chooses the
// bank's answer count (1-5) and which of twelve candidate questions were drawn again and
// how their answers were shuffled; the rest is the session file. Whatever it holds: no
// crash, a resumed test of distinct candidates with one answer digit each, every correct
// answer among the bank's answers, the answer texts only moved, the right answers counted;
// and resuming the test as it would be saved again gives the same test.
#include "cripresasessione.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kCandidati = 12;

cQuesiti Candidati(std::uint8_t scelta, std::int32_t numRisposte) {
    cQuesiti l;
    l.NumRisposteLista = numRisposte;
    for (int c = 1; c <= kCandidati; ++c) {
        if ((scelta >> (c % 5)) & 1 && c % 3 == 0) continue; // not drawn again
        cQuesito& q = l.Add(c);
        for (int k = 1; k <= cQuesito::kMaxRisposte; ++k)
            q.SetRisposta(k, "q" + std::to_string(c) + "r" + std::to_string(k));
        q.RispostaCorretta = (c + scelta) % numRisposte + 1;
    }
    return l;
}

void Verifica(bool condizione) {
    if (!condizione) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::int32_t numRisposte = data[0] % 5 + 1;
    const std::string_view testo(reinterpret_cast<const char*>(data) + 1, size - 1);
    const cSessione sessione = cSessione::Leggi(testo);
    if (sessione.Esito != cSessione::eEsito::Ok || !sessione.Errore.empty()) return 0;

    const cQuesiti candidati = Candidati(data[0], numRisposte);
    const auto r = cRipresaSessione::Riprendi(sessione, candidati, numRisposte);
    if (r.Esito == cRipresaSessione::eEsito::Errore) {
        Verifica(!r.Errore.empty() && r.Quesiti.Count() == 0);
        for (const auto& q : candidati)
            Verifica(q->RispostaData == 0);
        return 0;
    }
    if (r.Esito == cRipresaSessione::eEsito::Vuota) {
        Verifica(r.Quesiti.Count() == 0);
        return 0;
    }
    Verifica(r.Quesiti.Count() > 0 && r.Quesiti.Count() <= candidati.Count());
    for (const auto& q : r.Quesiti) {
        Verifica(candidati.ItemByCodice(q->Codice) == q.get());
        Verifica(q->RispostaData >= 0 && q->RispostaData <= numRisposte);
        Verifica(q->RispostaCorretta >= 1 && q->RispostaCorretta <= numRisposte);
        // The texts of the bank's answers only trade places.
        std::vector<std::string> testi, attesi;
        for (int k = 1; k <= numRisposte; ++k) {
            testi.push_back(q->Risposta(k));
            attesi.push_back("q" + std::to_string(q->Codice) + "r" + std::to_string(k));
        }
        std::sort(testi.begin(), testi.end());
        Verifica(testi == attesi);
    }
    Verifica(r.Esatte == r.Quesiti.NumRisposteEsatte());
    const std::string date = r.Quesiti.RisposteDate();
    const std::string corrette = r.Quesiti.RisposteCorrette();
    Verifica(date.size() == static_cast<std::size_t>(r.Quesiti.Count()));
    Verifica(corrette.size() == date.size());

    // Saved as the trainer saves it and resumed on a fresh drawing: the same test.
    std::string codici;
    for (const auto& q : r.Quesiti)
        codici += std::to_string(q->Codice) + ";";
    const cSessione salvata = cSessione::Leggi("verinto ORVALLE SaveFile\r\nx|0|b.dat|0|0|False|"
                                               "True|0|0|1\r\n1\r\n" +
                                               codici + "\r\n" + date + "\r\n" + corrette + "\r\n");
    const cQuesiti nuovi = Candidati(data[0], numRisposte);
    const auto di_nuovo = cRipresaSessione::Riprendi(salvata, nuovi, numRisposte);
    Verifica(di_nuovo.Esito == cRipresaSessione::eEsito::Ripresa);
    Verifica(di_nuovo.Quesiti.Count() == r.Quesiti.Count());
    Verifica(di_nuovo.Esatte == r.Esatte);
    for (std::int32_t i = 1; i <= r.Quesiti.Count(); ++i) {
        const cQuesito& a = r.Quesiti.Item(i);
        const cQuesito& b = di_nuovo.Quesiti.Item(i);
        Verifica(a.Codice == b.Codice && a.RispostaData == b.RispostaData);
        if (a.RispostaData != 0) Verifica(a.Risposta(a.RispostaData) == b.Risposta(b.RispostaData));
    }
    return 0;
}

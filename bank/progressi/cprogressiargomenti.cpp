/*
 * Estimates, for each question, a chance of answering right, and sums those estimates into
 * per-topic rows. Stime reads the activity log into each question's recent outcome bits, then
 * combines them with the stored records when given. Calcola walks the bank's questions in the same
 * order as the estimates, so the estimates should come from Stime on the same bank. The rows are
 * sorted with the fewest points per question first.
 */
#include "cprogressiargomenti.h"

#include "cdocumento.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace {

// The latest answers of one question in the log: how many in all, and the outcomes of the
// last few as bits (newest in bit 0).
struct cUltime {
    std::int64_t Totale = 0;
    std::uint32_t Esiti = 0;
};

// Keeps only the last kUltimeRisposte outcomes; older ones shift out at the top.
constexpr std::uint32_t kMaschera = (1u << cProgressiArgomenti::kUltimeRisposte) - 1;

// The share right among the newest nQuante outcomes: Esiti 0b1011 with nQuante 3 keeps 0b011,
// giving 2/3. Every caller passes an nQuante of at least 1.
double QuotaEsatteUltime(const cUltime& u, std::int64_t nQuante) {
    const std::uint32_t maschera = (1u << nQuante) - 1;
    return static_cast<double>(std::popcount(u.Esiti & maschera)) / static_cast<double>(nQuante);
}

struct cSomma {
    std::int32_t Quesiti = 0, Visti = 0, Risposti = 0;
    double SommaP = 0, SommaPunti = 0;

    // Every question adds to the points, an unanswered one with its chance P; only answered
    // questions add to the share right.
    void Aggiungi(const cProgressiArgomenti::cStima& s, const cPunteggio& oPunteggio) {
        ++Quesiti;
        Visti += s.Visto ? 1 : 0;
        if (s.Risposto) {
            ++Risposti;
            SommaP += s.P;
        }
        SommaPunti += oPunteggio.PuntiQuesito(s.P);
    }

    cProgressiArgomenti::cRiga Riga(std::int32_t nArgomento, std::string sDescrizione,
                                    const cPunteggio& oPunteggio) const {
        cProgressiArgomenti::cRiga r;
        r.Argomento = nArgomento;
        r.Descrizione = std::move(sDescrizione);
        r.Quesiti = Quesiti;
        r.Visti = Visti;
        r.Risposti = Risposti;
        // A sum with no questions, or with no answered ones, leaves the matching shares at their
        // defaults instead of dividing by zero.
        if (Quesiti > 0) {
            r.QuotaVisti = static_cast<double>(Visti) / Quesiti;
            r.PuntiPerQuesito = SommaPunti / Quesiti;
            // The average points per question, scaled to a test of QuesitiProva questions.
            r.PunteggioAtteso = r.PuntiPerQuesito * oPunteggio.QuesitiProva;
        }
        if (Risposti > 0) r.QuotaEsatte = SommaP / Risposti;
        return r;
    }
};

} // namespace

std::vector<cProgressiArgomenti::cStima>
cProgressiArgomenti::Stime(const cDocumento& oDocumento, const std::vector<cRecordSpec>* pRecord,
                           const cLogAttivita& oLog) {
    const cQuesiti& quesiti = oDocumento.Quesiti();
    std::unordered_map<std::int32_t, std::size_t> posizione;
    posizione.reserve(static_cast<std::size_t>(quesiti.Count()));
    {
        std::size_t i = 0;
        for (const auto& q : quesiti)
            posizione.emplace(q->Codice, i++);
    }
    std::vector<cUltime> ultime(posizione.size());
    for (const cRispostaLog& r : oLog.Risposte) {
        const auto trovato = posizione.find(r.Codice);
        if (trovato == posizione.end()) continue; // a question the bank no longer has
        cUltime& u = ultime[trovato->second];
        ++u.Totale;
        // The newest outcome goes into bit 0; Totale keeps counting past the mask.
        u.Esiti = ((u.Esiti << 1) | (r.Esatta ? 1u : 0u)) & kMaschera;
    }

    // The P of a question never answered is 1 over NumRisposte: 0.25 with 4, and 1 when the count
    // is 0.
    const double caso = 1.0 / std::max<std::int32_t>(oDocumento.NumRisposte(), 1);
    std::vector<cStima> stime;
    stime.reserve(ultime.size());
    std::size_t i = 0;
    for (const auto& q : quesiti) {
        const cUltime& u = ultime[i++];
        const std::int64_t nLog = std::min<std::int64_t>(u.Totale, kUltimeRisposte);
        cStima s;
        if (pRecord) {
            cRecordSpec rec;
            // A code outside the records leaves rec default-constructed.
            if (q->Codice >= 1 && static_cast<std::size_t>(q->Codice) <= pRecord->size())
                rec = (*pRecord)[static_cast<std::size_t>(q->Codice) - 1];
            // A damaged file may hold negative counters: they count as none.
            const std::int64_t esatte = std::max(rec.nEsatte, 0);
            const std::int64_t risposte = esatte + std::max(rec.nSbagliate, 0);
            s.Visto = rec.nVisualizzate > 0 || risposte > 0;
            s.Risposto = risposte > 0;
            // Recent log outcomes win over the stored counts, but no more of them than the record
            // has answers. A log of 5 answers against a record of 2 uses the newest 2. With no log
            // answers, 3 right and 1 wrong give 0.75.
            if (s.Risposto)
                s.P = nLog > 0 ? QuotaEsatteUltime(u, std::min(nLog, risposte))
                               : static_cast<double>(esatte) / static_cast<double>(risposte);
        } else {
            // Without records, the log alone decides both flags and the share.
            s.Visto = s.Risposto = nLog > 0;
            if (s.Risposto) s.P = QuotaEsatteUltime(u, nLog);
        }
        if (!s.Risposto) s.P = caso;
        stime.push_back(s);
    }
    return stime;
}

cProgressiArgomenti::cRisultato cProgressiArgomenti::Calcola(const cDocumento& oDocumento,
                                                             const std::vector<cStima>& aStime,
                                                             const cPunteggio& oPunteggio) {
    const cArgomenti& argomenti = oDocumento.Argomenti();
    std::vector<cSomma> somme(static_cast<std::size_t>(argomenti.Count()));
    cSomma totale;
    std::size_t i = 0;
    for (const auto& q : oDocumento.Quesiti()) {
        // Stops when aStime is shorter than the question list. Questions with Annullato() true
        // still use up their estimate, so the two sequences stay aligned.
        if (i >= aStime.size()) break;
        const cStima& s = aStime[i++];
        if (q->Annullato()) continue;
        totale.Aggiungi(s, oPunteggio);
        // A question with no topic, or with a topic code outside 1..Count, counts only in the
        // total.
        if (q->Argomento && q->Argomento->Codice >= 1 && q->Argomento->Codice <= argomenti.Count())
            somme[static_cast<std::size_t>(q->Argomento->Codice) - 1].Aggiungi(s, oPunteggio);
    }

    cRisultato risultato;
    for (const auto& argomento : argomenti) {
        const cSomma& somma = somme[static_cast<std::size_t>(argomento->Codice) - 1];
        if (somma.Quesiti > 0)
            risultato.Argomenti.push_back(
                somma.Riga(argomento->Codice, argomento->Descrizione, oPunteggio));
    }
    // Sorted by ascending points per question, then by ascending share seen. The sort is stable,
    // so rows tied on both keep bank order.
    std::stable_sort(risultato.Argomenti.begin(), risultato.Argomenti.end(),
                     [](const cRiga& a, const cRiga& b) {
                         if (a.PuntiPerQuesito != b.PuntiPerQuesito)
                             return a.PuntiPerQuesito < b.PuntiPerQuesito;
                         return a.QuotaVisti < b.QuotaVisti;
                     });
    // The total row uses topic 0 and an empty description.
    risultato.Totale = totale.Riga(0, {}, oPunteggio);
    return risultato;
}

/*
 * Turns the activity log's answers into the points of a progress line. Suggerito picks a grouping
 * from how many distinct days have answers. Calcola takes any grouping, keeps only one topic's
 * answers when asked, and buckets the answers per civil day or per test. It then gives each point
 * its share right and a moving average over the points before it.
 */
#include "candamento.h"

#include "cdocumento.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

// Returns as soon as the kGiorniMinimi-th distinct day appears; an empty log, or answers on fewer
// days, gives per-test points.
cAndamento::eRaggruppamento cAndamento::Suggerito(const cLogAttivita& oLog) {
    std::unordered_set<std::int32_t> giorni;
    for (const cRispostaLog& r : oLog.Risposte) {
        giorni.insert(r.Momento.Giorno);
        if (giorni.size() >= static_cast<std::size_t>(kGiorniMinimi))
            return eRaggruppamento::Giorno;
    }
    return eRaggruppamento::Test;
}

std::vector<cAndamento::cPunto>
cAndamento::Calcola(const cLogAttivita& oLog, const cDocumento& oDocumento, std::int32_t nArgomento,
                    eRaggruppamento eRaggruppa, std::int32_t nFinestra) {
    // Topic of each question code, only when one topic is wanted.
    std::unordered_map<std::int32_t, std::int32_t> argomento;
    if (nArgomento > 0) {
        argomento.reserve(static_cast<std::size_t>(oDocumento.Quesiti().Count()));
        // A question with no topic maps to 0, so it never matches a topic k above 0.
        for (const auto& q : oDocumento.Quesiti())
            argomento.emplace(q->Codice, q->Argomento ? q->Argomento->Codice : 0);
    }
    const auto conta = [&](const cRispostaLog& r) {
        if (nArgomento <= 0) return true;
        const auto trovato = argomento.find(r.Codice);
        return trovato != argomento.end() && trovato->second == nArgomento;
    };

    std::vector<cPunto> punti;
    if (eRaggruppa == eRaggruppamento::Giorno) {
        std::map<std::int32_t, cPunto> perGiorno; // days in time order, whatever the log's
        for (const cRispostaLog& r : oLog.Risposte) {
            if (!conta(r)) continue;
            cPunto& p = perGiorno[r.Momento.Giorno];
            p.Numero = p.Giorno = r.Momento.Giorno;
            ++p.Risposte;
            p.Esatte += r.Esatta ? 1 : 0;
        }
        punti.reserve(perGiorno.size());
        for (const auto& [giorno, punto] : perGiorno)
            punti.push_back(punto);
    } else {
        // Tests in log order; answers logged before any test line make a first point.
        std::vector<cPunto> perTest(oLog.Test.size() + 1);
        for (const cRispostaLog& r : oLog.Risposte) {
            if (!conta(r)) continue;
            // Slot 0 takes answers with Test -1 or an index outside the test list; the test at
            // index k goes to slot k+1, which is also its Numero.
            const std::size_t i = r.Test >= 0 && static_cast<std::size_t>(r.Test) < oLog.Test.size()
                                      ? static_cast<std::size_t>(r.Test) + 1
                                      : 0;
            cPunto& p = perTest[i];
            if (p.Risposte == 0) {
                p.Numero = static_cast<std::int32_t>(i);
                p.Giorno = i > 0 ? oLog.Test[i - 1].Momento.Giorno : r.Momento.Giorno;
            }
            ++p.Risposte;
            p.Esatte += r.Esatta ? 1 : 0;
        }
        for (const cPunto& p : perTest)
            if (p.Risposte > 0) punti.push_back(p);
    }

    // The window pools answers, adding point i and dropping point i-finestra, so with finestra 7
    // point 7 covers points 1..7. A point of 50 right in 100 next to one of 0 in 10 averages
    // 50/110, about 0.45, not 0.25. A window below 1 counts as 1.
    const std::size_t finestra = static_cast<std::size_t>(std::max<std::int32_t>(nFinestra, 1));
    std::int64_t risposte = 0, esatte = 0;
    for (std::size_t i = 0; i < punti.size(); ++i) {
        cPunto& p = punti[i];
        p.Quota = static_cast<double>(p.Esatte) / p.Risposte;
        risposte += p.Risposte;
        esatte += p.Esatte;
        if (i >= finestra) {
            risposte -= punti[i - finestra].Risposte;
            esatte -= punti[i - finestra].Esatte;
        }
        p.MediaMobile = static_cast<double>(esatte) / static_cast<double>(risposte);
    }
    return punti;
}

#pragma once

#include "clogattivita.h"
#include "cpunteggio.h"
#include "crecordspec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class cDocumento;

// Readiness per topic of one bank: how much of each topic has been seen, how often its
// questions were answered right lately, and what a test drawn from it would score.
class cProgressiArgomenti {
  public:
    // How many of a question's latest answers in the log estimate its chance of a right one.
    static constexpr std::int32_t kUltimeRisposte = 3;

    // What is known of one question, whatever the scoring.
    struct cStima {
        bool Visto = false;
        bool Risposto = false;
        double P = 0; // chance of a right answer; a blind guess when never answered
    };

    // One row per topic; the whole bank has Argomento 0.
    struct cRiga {
        std::int32_t Argomento = 0;
        std::string Descrizione;  // as the bank writes it (Windows-1252)
        std::int32_t Quesiti = 0; // annulled ones left out: they are not in official tests
        std::int32_t Visti = 0;
        std::int32_t Risposti = 0;
        double QuotaVisti = 0;             // 0-1
        std::optional<double> QuotaEsatte; // 0-1, mean over the answered questions
        double PuntiPerQuesito = 0;        // expected points of one question of the topic
        double PunteggioAtteso = 0;        // of a test of QuesitiProva questions
    };

    struct cRisultato {
        std::vector<cRiga> Argomenti; // weakest first; topics without questions left out
        cRiga Totale;
    };

    // The estimate of each question of the bank, in the bank's order. A question's chance
    // of a right answer is the share right of its last kUltimeRisposte answers in the log;
    // with none there, the share right of its statistics record; never answered: one in
    // NumRisposte (a blind guess). The statistics record has the last word on whether a
    // question was seen or answered at all, since the statistics window resets it while
    // the log keeps its history: a record without answers leaves the log's answers out.
    // pRecord holds the records by Codice (index Codice - 1; missing ones read as zero), or
    // is null when the profile has no statistics file; then the log alone counts.
    static std::vector<cStima> Stime(const cDocumento& oDocumento,
                                     const std::vector<cRecordSpec>* pRecord,
                                     const cLogAttivita& oLog);

    // The rows under a scoring, from the estimates of Stime (same bank, same order).
    static cRisultato Calcola(const cDocumento& oDocumento, const std::vector<cStima>& aStime,
                              const cPunteggio& oPunteggio);
};

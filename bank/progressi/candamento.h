#pragma once

#include "clogattivita.h"

#include <cstdint>
#include <vector>

class cDocumento;

// The answers of the activity log over time: per day, or per test when there are too few
// days to draw a line, with the share right and its moving average.
class cAndamento {
  public:
    enum class eRaggruppamento { Giorno, Test };

    // Points of the moving average: the current one and the six before it.
    static constexpr std::int32_t kFinestra = 7;
    // With fewer days of answers than this, a day-by-day line says little: per test.
    static constexpr std::int32_t kGiorniMinimi = 7;

    struct cPunto {
        std::int32_t Numero = 0; // per day the civil day; per test its number from 1 (0:
                                 // answers logged before any test line)
        std::int32_t Giorno = 0; // the day of the point: of a test, its log line's
        std::int32_t Risposte = 0;
        std::int32_t Esatte = 0;
        double Quota = 0;       // Esatte / Risposte
        double MediaMobile = 0; // right / answered over this point and the kFinestra-1 before
    };

    static eRaggruppamento Suggerito(const cLogAttivita& oLog);

    // The points in time order (per day) or log order (per test), only those with answers.
    // nArgomento 0 takes every answer; k only the answers to questions of the bank's k-th
    // topic (an answer whose question the bank no longer has then counts nowhere).
    static std::vector<cPunto> Calcola(const cLogAttivita& oLog, const cDocumento& oDocumento,
                                       std::int32_t nArgomento, eRaggruppamento eRaggruppa,
                                       std::int32_t nFinestra = kFinestra);
};

#pragma once

#include "crecordspec.h"

#include <cstdint>
#include <utility>
#include <vector>

// The runner's own counters of a test at one moment.
struct cStatoTest {
    std::int32_t nCorrente = 0;   // position of the question on screen, from 1
    std::int32_t nIndovinate = 0; // right answers
    std::int32_t nPassate = 0;    // denominator of the running score
    // Time left on the clock; -1 when the test has no time limit.
    std::int64_t nSecondiRimasti = -1;
    bool operator==(const cStatoTest&) const = default;
};

// One statistics record as it was before a change and as the change left it.
struct cImmagineRecord {
    std::int32_t nCodice = 0; // the record's question; 0 when no record was changed
    cRecordSpec Prima;
    cRecordSpec Dopo;
    bool operator==(const cImmagineRecord&) const = default;
};

// One answer as a command: everything it changed, before and after, so that it can be
// taken back exactly. It changes the answered question's record (right counted, or wrong
// counted and the mark set), the record of the question shown next (its view counted; none
// when the answer ended the test) and the test's counters.
struct cComandoRisposta {
    std::int32_t nCodice = 0;       // the answered question
    std::int32_t nRispostaData = 0; // 1-5
    bool bEsatta = false;
    cImmagineRecord Risposta;
    cImmagineRecord Vista;
    cStatoTest Prima;
    cStatoTest Dopo;

    // The record an answer leaves behind.
    static cRecordSpec RecordDopo(cRecordSpec oPrima, bool bEsatta);

    // What taking the answer back writes, in this order: the before image of the next
    // question's record, then of the answered question's.
    std::vector<std::pair<std::int32_t, cRecordSpec>> Ripristini() const;

    bool operator==(const cComandoRisposta&) const = default;
};

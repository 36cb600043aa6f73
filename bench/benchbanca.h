#pragma once

// The data every benchmark starts from: a generated bank and a statistics file in use.

#include "crecordbase.h"
#include "vrbankcommands.h"

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

// A bank of nDomande questions in 20 topics made by `vrbank generate` (seed 1).
inline void GeneraBanca(const std::string& sPercorso, int nDomande, int nRisposte = 4) {
    std::ostringstream out, err;
    vrbank::Run({"generate", "--questions", std::to_string(nDomande), "--topics", "20", "--answers",
                 std::to_string(nRisposte), "--seed", "1", sPercorso},
                out, err);
}

// A statistics file replaced by one record per question: shown 0-19 times, answered
// wrongly part of them, one question in five marked.
inline void ScriviStatistiche(const std::string& sPercorso, int nDomande) {
    std::remove(sPercorso.c_str());
    cRecordBase rb;
    rb.CreateNew(sPercorso);
    std::mt19937 caso(1);
    for (int n = 1; n <= nDomande; ++n) {
        cRecordSpec r;
        r.nVisualizzate = static_cast<int>(caso() % 20);
        r.nSbagliate =
            r.nVisualizzate ? static_cast<int>(caso() % static_cast<unsigned>(r.nVisualizzate)) : 0;
        r.nEsatte = r.nVisualizzate - r.nSbagliate;
        r.bnUltimoEsito = caso() % 5 == 0 ? cRecordSpec::kSegnata : 0;
        rb.WriteRecord(n, r);
    }
}

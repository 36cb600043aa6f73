#pragma once

#include "cdocumento.h"

#include <memory>

// Topic 1 "Diritto": questions 1-4 (and 9, annulled); topic 2 "Storia": 5-7; topic 3
// "Vuoto": only 8, annulled. Four answers each, so a blind guess is right one time in four.
inline cDocumento Banca() {
    cDocumento doc;
    doc.SetNumRisposte(4);
    const auto diritto = doc.Argomenti().Add("Diritto");
    const auto storia = doc.Argomenti().Add("Storia");
    const auto vuoto = doc.Argomenti().Add("Vuoto");
    const auto aggiungi = [&](std::int32_t codice, const std::shared_ptr<cArgomento>& a,
                              std::int32_t difficolta = 1) {
        cQuesito& q = doc.Quesiti().Add(codice);
        q.Argomento = a;
        q.IDGazzetta = codice;
        q.Difficolta = difficolta;
        q.RispostaCorretta = 1;
    };
    for (std::int32_t c = 1; c <= 4; ++c)
        aggiungi(c, diritto);
    for (std::int32_t c = 5; c <= 7; ++c)
        aggiungi(c, storia);
    aggiungi(8, vuoto, cQuesito::kAnnullato);
    aggiungi(9, diritto, cQuesito::kAnnullato);
    return doc;
}

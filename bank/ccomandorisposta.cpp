/*
 * Derives the record an answer leaves behind and the writes that take it back; Ripristini skips
 * any image whose nCodice is 0.
 */
#include "ccomandorisposta.h"

cRecordSpec cComandoRisposta::RecordDopo(cRecordSpec oPrima, bool bEsatta) {
    if (bEsatta) {
        ++oPrima.nEsatte;
    } else {
        ++oPrima.nSbagliate;
        // A right answer leaves bnUltimoEsito as it was.
        oPrima.bnUltimoEsito = cRecordSpec::kSegnata;
    }
    return oPrima;
}

std::vector<std::pair<std::int32_t, cRecordSpec>> cComandoRisposta::Ripristini() const {
    std::vector<std::pair<std::int32_t, cRecordSpec>> scritture;
    for (const cImmagineRecord* immagine : {&Vista, &Risposta})
        if (immagine->nCodice > 0) scritture.emplace_back(immagine->nCodice, immagine->Prima);
    return scritture;
}

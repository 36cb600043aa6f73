#pragma once

#include "cquesiti.h"
#include "csetesame.h"

#include <cstdint>

class cDocumento;
class cRecordBase;

// Order codes of a test.
enum eOrdine : std::int32_t {
    OrdineCasuale = 0,
    OrdinePrimaErrate = 1,
    OrdineMenoProposti = 2,
    OrdineGazzetta = 3,
    OrdineSoloErrate = 4,
    OrdineEsame = 5,
};

// The candidate's choices that decide which questions a test holds and in which order.
struct cSceltaQuesiti {
    std::int32_t IndiceArgomento = 0; // 0 all topics, k the k-th topic of the bank
    std::int32_t Ordine = OrdineCasuale;
    std::int32_t NumeroQuesiti = 0;  // 0 = all
    std::int32_t NumeroIniziale = 1; // first official number for OrdineGazzetta
    bool NonMescolare = false;
    cComposizioneEsame ComposizioneEsame; // for OrdineEsame
};

// The test's questions from a loaded bank and its statistics file (nullptr or closed:
// every record reads as zeros): answers shuffled unless kept, questions unfit for a test
// left out (cQuesito::Utilizzabile), topic filter, selection and
// order by the order code, cut to the number, every given answer reset. For
// OrdineGazzetta with a topic, a start number below the topic's first official number is
// counted from the topic's start, and the adjusted value is written back into oScelta.
cQuesiti SelezionaQuesiti(cDocumento& oDocumento, cRecordBase* oRecordBase,
                          cSceltaQuesiti& oScelta);

// How many questions of the bank every test leaves out as unfit (the trainer tells the
// candidate, and `vrbank check` names them).
std::int32_t QuesitiInutilizzabili(const cDocumento& oDocumento);

// The exam composition of this edition: any topic, any difficulty, 100 questions.
cComposizioneEsame ComposizioneEsameStandard();

/*
 * Builds the question list for one test from a loaded bank. SelezionaQuesiti shuffles the answers
 * unless told not to, drops the unfit questions, applies the topic filter, lets the order code
 * pick a sorter or an official-number range, and then cuts the list and clears the given answers.
 * The topic filter is skipped for OrdineEsame, because there each composition entry chooses its
 * own topic. QuesitiInutilizzabili uses the same fitness test to count what the second step drops.
 */
#include "selezionequesiti.h"

#include "cdocumento.h"
#include "cesasorter.h"
#include "cvrsorter.h"

cComposizioneEsame ComposizioneEsameStandard() {
    return {cSetEsame{0, 0, 100}};
}

std::int32_t QuesitiInutilizzabili(const cDocumento& oDocumento) {
    std::int32_t n = 0;
    for (const auto& q : oDocumento.Quesiti())
        if (!q->Utilizzabile(oDocumento.NumRisposte())) ++n;
    return n;
}

cQuesiti SelezionaQuesiti(cDocumento& oDocumento, cRecordBase* oRecordBase,
                          cSceltaQuesiti& oScelta) {
    if (!oScelta.NonMescolare) oDocumento.Quesiti().ShuffleAnswers();

    cQuesiti quesiti = oDocumento.Quesiti().EliminaQuesitiInutilizzabili(oDocumento.NumRisposte());
    const cArgomento* argomento = nullptr;
    if (oScelta.IndiceArgomento > 0) {
        argomento = oDocumento.Argomenti().Find(oScelta.IndiceArgomento).get();
        // A topic index that names no topic selects nothing rather than everything.
        if (oScelta.Ordine != OrdineEsame)
            quesiti = argomento ? quesiti.FilterByArgomento(argomento) : cQuesiti{};
    }

    cVRSorter vrSorter;
    vrSorter.RecordBase = oRecordBase;
    switch (oScelta.Ordine) {
    case OrdineCasuale:
        quesiti = quesiti.GetRandomized();
        break;
    case OrdinePrimaErrate:
        vrSorter.PrimaErrate = true;
        quesiti = quesiti.GetRandomized(&vrSorter);
        break;
    case OrdineMenoProposti:
        quesiti = quesiti.GetRandomized(&vrSorter);
        break;
    case OrdineSoloErrate:
        vrSorter.PrimaErrate = true;
        vrSorter.SoloErrate = true;
        quesiti = quesiti.GetRandomized(&vrSorter);
        break;
    case OrdineGazzetta:
        // A start number of 1 or less keeps the whole list without annulled questions. With a
        // topic, a start below the topic's first official number counts as an offset into the
        // topic. For example, first number 41 and start 5 give 5 + 41 - 1 = 45, and 45 stays in
        // oScelta for the caller.
        if (oScelta.NumeroIniziale <= 1) {
            quesiti = quesiti.EliminaQuesitiAnnullati();
        } else {
            if (oScelta.IndiceArgomento > 0 && argomento) {
                std::int32_t primo = 0, ultimo = 0;
                oDocumento.GetRangePerArgomento(argomento, primo, ultimo);
                if (oScelta.NumeroIniziale < primo) {
                    oScelta.NumeroIniziale = oScelta.NumeroIniziale + primo - 1;
                    if (oScelta.NumeroIniziale < primo) oScelta.NumeroIniziale = primo;
                }
            }
            quesiti = quesiti.GetRangeGazzetta(oScelta.NumeroIniziale, 0);
        }
        break;
    case OrdineEsame: {
        cQuesiti esame;
        for (const auto& voce : oScelta.ComposizioneEsame) {
            cEsaSorter esaSorter;
            // Each entry draws up to NumeroDomande questions that match its topic and difficulty.
            // An entry whose picks overlap an earlier entry's adds fewer, so the final list can
            // hold less than the sum of the counts.
            esaSorter.SetEsame = &voce;
            for (const auto& q : quesiti.GetRandomized(&esaSorter).GetFirstN(voce.NumeroDomande))
                // The same question drawn by two entries is taken once.
                if (!esame.ItemByCodice(q->Codice)) esame.AddObject(q);
        }
        quesiti = esame.GetRandomized();
        break;
    }
    default:
        break; // an unknown stored order: the filtered list in bank order
    }

    // The cut comes after ordering, so a count of 20 keeps the first 20 of the chosen order. A
    // count of 0 or below keeps them all.
    if (oScelta.NumeroQuesiti > 0) quesiti = quesiti.GetFirstN(oScelta.NumeroQuesiti);
    for (const auto& q : quesiti)
        q->RispostaData = 0;
    return quesiti;
}

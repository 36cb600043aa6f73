// Taking the last answer back: the statistics records, the activity log, the recovery copy
// and the screen exactly as if the answer had never been given.
#include "cquizprova.h"

#include <gtest/gtest.h>

using namespace verinto;

namespace {

// Acts on the question on screen: G right, S wrong, D later, M mark toggle.
void Agisci(cQuizProva& p, char azione) {
    const cQuesito& q = *p.quiz->QuesitoCorrente();
    switch (azione) {
    case 'G':
        p.quiz->Rispondi(q.RispostaCorretta - 1);
        break;
    case 'S':
        p.quiz->Rispondi(q.RispostaCorretta % p.quiz->NumRisposte());
        break;
    case 'D':
        p.quiz->RispondiDopo();
        break;
    case 'M':
        p.quiz->CambiaSegno();
        break;
    }
}

void Agisci(cQuizProva& p, const std::string& azioni) {
    for (char a : azioni)
        Agisci(p, a);
}

QByteArray RigaLog(cQuizProva& p, const char* sTipo, int nCodice, bool bEsatta) {
    return QByteArray(sTipo) + p.stato.DataOraGenerale(p.stato.Adesso()).toLatin1() + '|' +
           QByteArray::number(nCodice) + '|' + (bEsatta ? '1' : '0') + "\r\n";
}

} // namespace

struct CasoAnnulla {
    const char* nome;
    int domande;
    std::string prima;       // what is done before the answer
    char risposta;           // G right, S wrong
    int posizione;           // position of the answered question
    int posizioneDopo;       // the question shown after the answer
    QString punteggio;       // score line when the answer is given, and again after the undo
    cRecordSpec recordPrima; // the answered question's record before the answer
    cRecordSpec recordDopo;  // and after it
};

class Annulla : public ::testing::TestWithParam<CasoAnnulla> {};

TEST_P(Annulla, TuttoComePrimaDellaRisposta) {
    const CasoAnnulla& c = GetParam();
    cQuizProva p(c.domande);
    p.Avvia();
    Agisci(p, c.prima);
    ASSERT_EQ(p.quiz->nCorrente, c.posizione);
    const auto quesito = p.stato.gQuesiti.Shared(c.posizione);
    const int codice = quesito->Codice;
    EXPECT_EQ(p.Record(codice), c.recordPrima);
    EXPECT_EQ(p.quiz->Schermo().lbContaRisposte, c.punteggio);
    const QByteArray rec = p.Rec(), log = p.Log(), copia = p.Copia();
    const cSchermoQuiz schermo = p.quiz->Schermo();
    const cStatoTest stato = p.quiz->StatoTest();
    ASSERT_FALSE(copia.isEmpty());

    Agisci(p, c.risposta);
    EXPECT_EQ(p.quiz->nCorrente, c.posizioneDopo);
    EXPECT_EQ(p.Record(codice), c.recordDopo);
    ASSERT_TRUE(p.quiz->PuoAnnullare());
    EXPECT_TRUE(p.quiz->Schermo().AnnullaVisibile);
    ASSERT_TRUE(p.quiz->RispostaAnnullabile());
    EXPECT_EQ(p.quiz->RispostaAnnullabile()->Prima, stato);
    EXPECT_NE(p.Copia(), copia);

    p.quiz->AnnullaRisposta();
    EXPECT_EQ(p.Rec(), rec); // byte for byte: the answer and the next question's view undone
    EXPECT_EQ(p.Log(), log + RigaLog(p, "DOM:", codice, c.risposta == 'G') +
                           RigaLog(p, "ANN:", codice, c.risposta == 'G'));
    EXPECT_EQ(p.Copia(), copia);
    EXPECT_EQ(p.quiz->StatoTest(), stato);
    cSchermoQuiz atteso = schermo;
    atteso.AnnullaVisibile = false; // an answer before this one is never taken back
    EXPECT_EQ(p.quiz->Schermo(), atteso);
    EXPECT_EQ(p.quiz->QuesitoCorrente(), quesito.get());
    EXPECT_EQ(quesito->RispostaData, 0);
    EXPECT_EQ(p.quiz->FaseCorrente(), cQuiz::Fase::Domanda);
    EXPECT_TRUE(p.vista.Tracciamento);
    EXPECT_FALSE(p.quiz->PuoAnnullare());
    EXPECT_FALSE(p.quiz->Schermo().AnnullaVisibile);

    // Only once: a second undo changes nothing.
    p.quiz->AnnullaRisposta();
    EXPECT_EQ(p.Rec(), rec);
    EXPECT_EQ(p.Log().size(), log.size() + 2 * RigaLog(p, "DOM:", codice, true).size());

    // The test goes on from there as if the answer had never been given.
    Agisci(p, c.risposta);
    EXPECT_EQ(p.quiz->nCorrente, c.posizioneDopo);
    EXPECT_EQ(p.Record(codice), c.recordDopo);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Annulla,
    ::testing::Values(CasoAnnulla{"Giusta",
                                  3,
                                  "",
                                  'G',
                                  1,
                                  2,
                                  QStringLiteral("Risposte esatte: 0 su 0"),
                                  {1, 0, 0, 0, 0},
                                  {1, 0, 1, 0, 0}},
                      CasoAnnulla{"Sbagliata",
                                  3,
                                  "",
                                  'S',
                                  1,
                                  2,
                                  QStringLiteral("Risposte esatte: 0 su 0"),
                                  {1, 0, 0, 0, 0},
                                  {1, 0, 0, 1, 2}},
                      // Marked, then the mark removed by hand: the wrong answer marks it again, the
                      // undo gives back the removed mark.
                      CasoAnnulla{"SegnoTolto",
                                  3,
                                  "MM",
                                  'S',
                                  1,
                                  2,
                                  QStringLiteral("Risposte esatte: 0 su 0"),
                                  {1, 0, 0, 0, 1},
                                  {1, 0, 0, 1, 2}},
                      CasoAnnulla{"SegnataAMano",
                                  3,
                                  "M",
                                  'G',
                                  1,
                                  2,
                                  QStringLiteral("Risposte esatte: 0 su 0"),
                                  {1, 0, 0, 0, 2},
                                  {1, 0, 1, 0, 2}},
                      CasoAnnulla{"DopoUnRinvio",
                                  3,
                                  "D",
                                  'G',
                                  2,
                                  3,
                                  QStringLiteral("Risposte esatte: 0 su 1  (0%)"),
                                  {1, 0, 0, 0, 0},
                                  {1, 0, 1, 0, 0}},
                      // The last question of the list: the answer wraps to the put-off first one
                      // and the score counts the whole list; the undo takes both back.
                      CasoAnnulla{"UltimaDellaLista",
                                  3,
                                  "DG",
                                  'S',
                                  3,
                                  1,
                                  QStringLiteral("Risposte esatte: 1 su 2  (50%)"),
                                  {1, 0, 0, 0, 0},
                                  {1, 0, 0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoNonAnnullabile {
    const char* nome;
    int domande;
    int tickPrima;      // clock ticks before the actions
    std::string azioni; // from the first question on
    int minuti;         // time limit
    int tick;           // clock ticks after the actions
    int rispostaPrimo;  // the answer the first question keeps
};

class NonAnnullabile : public ::testing::TestWithParam<CasoNonAnnullabile> {};

// Undo is there only while the question shown after the answer waits, untouched, in time.
TEST_P(NonAnnullabile, NullaCambia) {
    const CasoNonAnnullabile& c = GetParam();
    cQuizProva p(c.domande);
    p.stato.gMinutiLimite = c.minuti;
    p.Avvia();
    const auto primo = p.stato.gQuesiti.Shared(1); // the list is released when the test ends
    for (int i = 0; i < c.tickPrima; ++i)
        p.quiz->TickConteggio();
    Agisci(p, c.azioni);
    for (int i = 0; i < c.tick; ++i)
        p.quiz->TickConteggio();
    EXPECT_FALSE(p.quiz->PuoAnnullare());
    EXPECT_FALSE(p.quiz->Schermo().AnnullaVisibile);
    const QByteArray rec = p.Rec(), log = p.Log(), copia = p.Copia();
    const std::int32_t corrente = p.quiz->nCorrente;
    p.quiz->AnnullaRisposta();
    EXPECT_EQ(p.Rec(), rec);
    EXPECT_EQ(p.Log(), log);
    EXPECT_EQ(p.Copia(), copia);
    EXPECT_EQ(p.quiz->nCorrente, corrente);
    EXPECT_EQ(primo->RispostaData, c.rispostaPrimo);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, NonAnnullabile,
    ::testing::Values(CasoNonAnnullabile{"PrimaDiRispondere", 3, 0, "", 0, 0, 0},
                      CasoNonAnnullabile{"DopoUnRinvio", 3, 0, "GD", 0, 0, 1},
                      CasoNonAnnullabile{"DopoUnSegno", 3, 0, "GM", 0, 0, 1},
                      CasoNonAnnullabile{"TempoScaduto", 3, 0, "G", 1, 60, 1},
                      CasoNonAnnullabile{"RispostaDopoLaScadenza", 3, 60, "G", 1, 0, 1},
                      CasoNonAnnullabile{"TestFinito", 1, 0, "G", 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Annullamento, SoloLUltimaRisposta) {
    cQuizProva p(3);
    p.Avvia();
    Agisci(p, "GS");
    p.quiz->AnnullaRisposta();
    EXPECT_EQ(p.quiz->nCorrente, 2);
    EXPECT_EQ(p.Domanda(2).RispostaData, 0);
    EXPECT_EQ(p.Domanda(1).RispostaData, 1); // the one before stays given
    EXPECT_EQ(p.Record(1), (cRecordSpec{1, 0, 1, 0, 0}));
    EXPECT_EQ(p.quiz->Schermo().lbContaRisposte, QStringLiteral("Risposte esatte: 1 su 1  (100%)"));
    EXPECT_FALSE(p.quiz->PuoAnnullare());
}

// The clock goes on through the undo: the time spent is spent. The recovery copy knows it.
TEST(Annullamento, IlTempoNonTornaIndietro) {
    cQuizProva p(3);
    p.stato.gMinutiLimite = 5;
    p.Avvia();
    for (int i = 0; i < 10; ++i)
        p.quiz->TickConteggio();
    Agisci(p, 'G');
    for (int i = 0; i < 20; ++i)
        p.quiz->TickConteggio();
    p.quiz->AnnullaRisposta();
    EXPECT_EQ(p.quiz->nCorrente, 1);
    EXPECT_EQ(p.quiz->Schermo().lbTempo, QStringLiteral("00:04:30"));
    EXPECT_TRUE(p.quiz->Schermo().TempoVisibile);
    EXPECT_TRUE(p.quiz->ConteggioAttivo());
    EXPECT_TRUE(p.Copia().endsWith("Ripresa|0|00:04:30\r\n")) << p.Copia().toStdString();
}

// The outcome window has shown the correct answer: after the undo the passage window may
// show the explanation with the passage.
TEST(Annullamento, SpiegazioneDopoLEsito) {
    cQuizProva p(2);
    for (int n : {1, 2}) {
        p.Domanda(n).Brano = ModEncoding::EncodeText("Il brano.");
        p.Domanda(n).Hint = ModEncoding::EncodeText("La spiegazione.");
    }
    p.Avvia();
    p.quiz->LeggiBrano();
    p.quiz->MostraRispostaCorretta();
    p.quiz->LeggiBrano();
    Agisci(p, 'G');
    p.quiz->LeggiBrano(); // question 2, nothing shown yet
    cLayoutQuiz::Stati stati{};
    stati[1] = cLayoutQuiz::Evidenziato; // the pointer on the reveal button
    p.quiz->ImpostaStati(stati);
    p.quiz->LeggiBrano();
    p.quiz->AnnullaRisposta(); // back to question 1
    p.quiz->LeggiBrano();
    Agisci(p, 'G');
    p.quiz->LeggiBrano();
    EXPECT_EQ(p.vista.Brani, (std::vector<int>{1, 1, 2, 2, 1, 2}));
    EXPECT_EQ(p.vista.ConSpiegazione, (std::vector<bool>{false, true, false, true, true, false}));
}

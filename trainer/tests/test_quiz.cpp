/*
 * Runs a practice test through the cQuizProva fixture and checks what the quiz shows, writes and
 * announces. The fixture exposes the quiz object, the records per question, the recorded messages
 * and dialog queue, and the flags set on the view. Most cases edit the questions or the shared
 * state, call Avvia, then act through Agisci or the quiz's own methods and read the results back.
 * Parameterised suites cover question order with deferrals, answer counters, difficulty, study
 * material, marks, resumed sessions, the countdown, key mapping, failing statistics and log files,
 * and saving a session.
 */
#include "cquizprova.h"

#include <gtest/gtest.h>

using namespace verinto;

namespace {

// Filled as arg(right).arg(percent).arg(total). Two right out of three gives 2, 66, 3, so the
// percentage is truncated and not rounded.
const QString kSommario =
    QStringLiteral("  TEST COMPLETATO!\r\n\r\nSono stati indovinati %1 quesiti, pari al "
                   "%2% delle %3 domande totali.");

// Answers the question on screen: right, wrong, or later.
void Agisci(cQuizProva& p, char azione) {
    // RispostaCorretta is one-based while Rispondi takes a zero-based index, so a right answer
    // passes RispostaCorretta minus one.
    const cQuesito& q = *p.quiz->QuesitoCorrente();
    const int nRisposte = p.quiz->NumRisposte();
    switch (azione) {
    case 'G':
        p.quiz->Rispondi(q.RispostaCorretta - 1);
        break;
    case 'S':
        // The modulo wraps past the last letter. With four answers and D correct (4), 4 % 4 gives
        // index 0, letter A. With B correct (2) it gives index 2, letter C.
        p.quiz->Rispondi(q.RispostaCorretta % nRisposte); // the next letter, always wrong
        break;
    case 'D':
        p.quiz->RispondiDopo();
        break;
    }
}

// Gives the values listed in CasoFlusso::posizioni: the one-based nCorrente while the quiz is
// open, and -1 once it has closed.
int Posizione(const cQuizProva& p) {
    return p.quiz->FaseCorrente() == cQuiz::Fase::Chiuso ? -1 : p.quiz->nCorrente;
}

} // namespace

// --- Flow: order of the questions, running score, views, summary --------------------------

struct CasoFlusso {
    const char* nome;
    int domande;
    std::string azioni;         // G right, S wrong, D later
    std::vector<int> posizioni; // question on screen at start and after each action; -1 closed
    QString punteggio;          // score line of the last question shown
    std::vector<int> viste;     // nVisualizzate of every question at the end
    QString sommario;           // empty while the test is not over
};

class Flusso : public ::testing::TestWithParam<CasoFlusso> {};

TEST_P(Flusso, OrdineVistePunteggioESommario) {
    const CasoFlusso& c = GetParam();
    cQuizProva p(c.domande);
    p.Avvia();
    // Takes the position right after Avvia and again after every action, so the whole order,
    // including returns to deferred questions, is compared as one vector.
    std::vector<int> posizioni{Posizione(p)};
    for (char a : c.azioni) {
        Agisci(p, a);
        posizioni.push_back(Posizione(p));
    }
    EXPECT_EQ(posizioni, c.posizioni);
    EXPECT_EQ(p.Punteggio(), c.punteggio);
    for (int n = 1; n <= c.domande; ++n)
        EXPECT_EQ(p.Record(n).nVisualizzate, c.viste[static_cast<std::size_t>(n - 1)])
            << "question " << n;
    // An empty expected summary means the test must still be running: no summary text among the
    // messages and no closing of the view.
    if (c.sommario.isEmpty()) {
        EXPECT_FALSE(p.Messaggi().join(QString()).contains(QStringLiteral("TEST COMPLETATO")));
        EXPECT_EQ(p.vista.Chiusure, 0);
    } else {
        // The summary arrives as the last recorded question box, with the warning icon. Closing
        // the view also stops tracking.
        ASSERT_FALSE(p.interazione.domande.empty());
        const auto& ultimo = p.interazione.domande.back();
        EXPECT_EQ(ultimo.titolo, QStringLiteral("Verinto"));
        EXPECT_EQ(ultimo.icona, QMessageBox::Warning);
        EXPECT_EQ(ultimo.testo, c.sommario);
        EXPECT_EQ(p.vista.Chiusure, 1);
        EXPECT_FALSE(p.vista.Tracciamento);
    }
}

// In RinviateTornanoInOrdineDiLista, question 1 is deferred, 2 answered, 3 deferred and 4
// answered. The quiz then returns to 1 and afterwards to 3, in list order, so 1 and 3 are each
// viewed twice, and the last answer closes at 4 of 4, 100%. When nothing is counted yet, as in
// PrimaDomanda, the score line carries no percentage.
INSTANTIATE_TEST_SUITE_P(
    Casi, Flusso,
    ::testing::Values(
        CasoFlusso{
            "PrimaDomanda", 2, "", {1}, QStringLiteral("Risposte esatte: 0 su 0"), {1, 0}, {}},
        CasoFlusso{"UnaDomandaRispostaDopo",
                   1,
                   "DD",
                   {1, 1, 1},
                   QStringLiteral("Risposte esatte: 0 su 1  (0%)"),
                   {3},
                   {}},
        CasoFlusso{"Rinvia1e2Risponde3",
                   5,
                   "DDG",
                   {1, 2, 3, 4},
                   QStringLiteral("Risposte esatte: 1 su 3  (33%)"),
                   {1, 1, 1, 1, 0},
                   {}},
        CasoFlusso{"RinviateFinoAllUltimaTornaAllaPrima",
                   3,
                   "DDD",
                   {1, 2, 3, 1},
                   QStringLiteral("Risposte esatte: 0 su 3  (0%)"),
                   {2, 1, 1},
                   {}},
        CasoFlusso{"RinviateTornanoInOrdineDiLista",
                   4,
                   "DGDGGG",
                   {1, 2, 3, 4, 1, 3, -1},
                   QStringLiteral("Risposte esatte: 3 su 4  (75%)"),
                   {2, 1, 2, 1},
                   kSommario.arg(4).arg(100).arg(4)},
        CasoFlusso{"DueSuTre",
                   3,
                   "GSG",
                   {1, 2, 3, -1},
                   QStringLiteral("Risposte esatte: 1 su 2  (50%)"),
                   {1, 1, 1},
                   kSommario.arg(2).arg(66).arg(3)},
        CasoFlusso{"NessunaEsatta",
                   2,
                   "SS",
                   {1, 2, -1},
                   QStringLiteral("Risposte esatte: 0 su 1  (0%)"),
                   {1, 1},
                   kSommario.arg(0).arg(0).arg(2)}),
    [](const auto& info) { return std::string(info.param.nome); });

// Question 1's record is seeded before the start. The labels must show the stored counts, while
// the record itself gains the new view.
TEST(Quiz, AvvioMostraLaPrimaDomandaConLeStatisticheDiPrima) {
    cQuizProva p(3);
    p.ScriviRecord(1, {5, 7, 2, 3, 0});
    p.Avvia();
    const cSchermoQuiz& s = p.quiz->Schermo();
    EXPECT_EQ(s.Caption, QStringLiteral("Verinto - Concorso di prova"));
    EXPECT_EQ(s.lbNumero, QStringLiteral("Quesito n.1 su 3 totali - (codice 101)"));
    EXPECT_EQ(s.lbQuesito, QStringLiteral("Domanda 1?"));
    EXPECT_EQ(s.lbArgomento, QStringLiteral("Diritto amministrativo"));
    EXPECT_EQ(s.lbRisposta[3], QStringLiteral("Risposta 4 della domanda 1"));
    // The fifth label stays empty because this bank has four answers, the same count the view is
    // adapted to below.
    EXPECT_EQ(s.lbRisposta[4], QString());
    // 10 is the length of the text "Domanda 1?".
    EXPECT_EQ(p.quiz->nLunghezzaTesto, 10);
    EXPECT_EQ(s.lbnVisual, QStringLiteral("5")); // as before this display
    EXPECT_EQ(s.lbnEsatte, QStringLiteral("2"));
    EXPECT_EQ(s.lbnErrate, QStringLiteral("3"));
    EXPECT_EQ(p.Record(1), (cRecordSpec{6, 7, 2, 3, 0})); // the skipped counter is never touched
    EXPECT_TRUE(p.vista.Tracciamento);
    EXPECT_EQ(p.vista.TemiApplicati, 1);
    EXPECT_EQ(p.vista.NumRisposteAdattate, 4);
    // With no time limit set, the clock is positioned but stays hidden and no countdown runs.
    EXPECT_TRUE(p.vista.TempoPosizionato);
    EXPECT_FALSE(p.vista.TempoVisibile);
    EXPECT_FALSE(p.vista.Conteggio);
    EXPECT_TRUE(p.Messaggi().isEmpty());
}

// --- Answering: statistics, activity log, outcome window ------------------------------------

struct CasoRisposta {
    const char* nome;
    bool esatta;
    // The record fields, in order: views, skipped, right, wrong, and the mark value bnUltimoEsito,
    // as the label and mark tests read them.
    cRecordSpec prima, dopo;
};

class Risposta : public ::testing::TestWithParam<CasoRisposta> {};

TEST_P(Risposta, ContatoriSegnoERigaDiLog) {
    const CasoRisposta& c = GetParam();
    cQuizProva p(3);
    p.ScriviRecord(1, c.prima);
    p.Avvia();
    Agisci(p, c.esatta ? 'G' : 'S');
    EXPECT_EQ(p.Record(1), c.dopo);
    // Question 1's correct letter is A, so 'G' stores RispostaData 1 and 'S' stores 2. The outcome
    // window receives the question number and that one-based letter.
    EXPECT_EQ(p.Domanda(1).RispostaData, c.esatta ? 1 : 2);
    EXPECT_EQ(p.quiz->nIndovinate, c.esatta ? 1 : 0);
    ASSERT_EQ(p.vista.Esiti.size(), 1u);
    EXPECT_EQ(p.vista.Esiti[0], std::make_pair(1, c.esatta ? 1 : 2));
    // The expected log line is built from the state's own current time and format: DOM, the
    // timestamp, the question number, then 1 for right or 0 for wrong. It ends in CRLF and is
    // compared as Latin-1 bytes.
    const QString data = p.stato.DataOraGenerale(p.stato.Adesso());
    EXPECT_EQ(p.Log(),
              (QStringLiteral("DOM:") + data + (c.esatta ? "|1|1\r\n" : "|1|0\r\n")).toLatin1());
}

// A right answer adds one view and one right and leaves the mark as it was. A wrong one adds one
// view and one wrong and sets the mark to 2. For example, SbagliataSegna goes from {1,0,3,0,1} to
// {2,0,3,1,2}.
INSTANTIATE_TEST_SUITE_P(
    Casi, Risposta,
    ::testing::Values(CasoRisposta{"Esatta", true, {1, 0, 0, 0, 0}, {2, 0, 1, 0, 0}},
                      CasoRisposta{"EsattaLasciaIlSegno", true, {4, 1, 1, 2, 2}, {5, 1, 2, 2, 2}},
                      CasoRisposta{"SbagliataSegna", false, {1, 0, 3, 0, 1}, {2, 0, 3, 1, 2}},
                      CasoRisposta{"SbagliataSuSegnata", false, {0, 0, 0, 4, 2}, {1, 0, 0, 5, 2}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Quiz, LaSceltaRestaEvidenziataMentreSiVedeLEsito) {
    cQuizProva p(2);
    p.Avvia();
    cLayoutQuiz::Stati durante{};
    bool tracciamento = true;
    // DuranteEsito runs while the outcome window is open, so it captures the screen at that
    // moment. Only the chosen index 2 is highlighted, and tracking is paused.
    p.vista.DuranteEsito = [&] {
        durante = p.quiz->Schermo().StatoRisposte;
        tracciamento = p.vista.Tracciamento;
    };
    p.quiz->Rispondi(2);
    EXPECT_EQ(durante, (cLayoutQuiz::Stati{0, 0, 2, 0, 0}));
    EXPECT_FALSE(tracciamento);
    EXPECT_TRUE(p.vista.Tracciamento); // started again on the next question
}

TEST(Quiz, RisposteIgnorateFuoriDalleLettereDellaBancaOSenzaDomanda) {
    cQuizProva p(2, 3);
    p.Avvia();
    // Indices 3 and -1 are rejected before anything is recorded: no answer is stored and no
    // outcome window opens.
    p.quiz->Rispondi(3);
    p.quiz->Rispondi(-1);
    EXPECT_EQ(p.Domanda(1).RispostaData, 0);
    EXPECT_TRUE(p.vista.Esiti.empty());
    p.vista.DuranteEsito = [&] { p.quiz->Rispondi(0); }; // no second answer while answering
    p.quiz->Rispondi(0);
    // The nested Rispondi inside the callback is ignored. There is one outcome only, and the quiz
    // moves just one question ahead.
    EXPECT_EQ(p.vista.Esiti.size(), 1u);
    EXPECT_EQ(p.quiz->nCorrente, 2);
}

// Closing from inside the outcome window keeps the first answer recorded but never shows question
// 2, so question 2's view count stays zero.
TEST(Quiz, ChiusuraDuranteLEsitoNonProsegue) {
    cQuizProva p(3);
    p.Avvia();
    p.vista.DuranteEsito = [&] { p.quiz->Chiudi(); };
    p.quiz->Rispondi(0);
    EXPECT_EQ(p.quiz->FaseCorrente(), cQuiz::Fase::Chiuso);
    EXPECT_EQ(p.Record(2).nVisualizzate, 0);
    EXPECT_EQ(p.Record(1), (cRecordSpec{1, 0, 1, 0, 0}));
}

// A wrong answer on question 1 is followed by Chiudi. Closing asks nothing, clears the shared
// state objects and keeps the statistics already written. Question 2 was shown after the answer,
// and no session file is left behind.
TEST(Quiz, ChiusuraARilasciaGliOggettiSenzaChiedereNulla) {
    cQuizProva p(3);
    p.Avvia();
    Agisci(p, 'S');
    p.quiz->Chiudi();
    EXPECT_TRUE(p.Messaggi().isEmpty());
    EXPECT_TRUE(p.interazione.dialoghi.empty());
    EXPECT_EQ(p.stato.gRecordBase, nullptr);
    EXPECT_EQ(p.stato.gDocumento, nullptr);
    EXPECT_EQ(p.stato.gQuesiti.Count(), 0);
    EXPECT_EQ(p.stato.gTema, nullptr);
    EXPECT_FALSE(p.vista.Tracciamento);
    EXPECT_EQ(p.Record(1), (cRecordSpec{1, 0, 0, 1, 2})); // what was written stays
    EXPECT_EQ(p.Record(2).nVisualizzate, 1);
    EXPECT_FALSE(QFile::exists(p.Percorso(QStringLiteral("sessione.test"))));
    // Nothing acts any more.
    p.quiz->Rispondi(0);
    p.quiz->RispondiDopo();
    p.quiz->TickConteggio();
    // Still one outcome, the one from the answer given before closing.
    EXPECT_EQ(p.vista.Esiti.size(), 1u);
}

// With zero questions, the summary appears straight from Avvia with right, percent and total all
// 0, and the view closes once.
TEST(Quiz, TestVuotoFiniscePrimaDiIniziare) {
    cQuizProva p(0);
    p.Avvia();
    ASSERT_EQ(p.Messaggi().size(), 1);
    EXPECT_EQ(p.Messaggi()[0], kSommario.arg(0).arg(0).arg(0));
    EXPECT_EQ(p.vista.Chiusure, 1);
}

// --- Annulled questions, difficulty, material button ----------------------------------------

TEST(Quiz, DomandaAnnullataSiAnnunciaAOgniVisualizzazione) {
    cQuizProva p(3);
    // Difficulty 9 makes question 2 annulled. The announcement then names its correct letter, with
    // 3 shown as C.
    p.Domanda(2).Difficolta = 9;
    p.Domanda(2).RispostaCorretta = 3;
    p.Avvia();
    EXPECT_TRUE(p.Messaggi().isEmpty());
    Agisci(p, 'D'); // question 2
    Agisci(p, 'D'); // question 3
    Agisci(p, 'D'); // back to 1
    Agisci(p, 'D'); // question 2 again
    const QString annuncio = QStringLiteral(
        "Il quesito attualmente visualizzato è stato ufficialmente annullato.\r\n"
        "Esso NON verrà proposto in sede d'esame, e quindi NON è necessario memorizzarlo.\r\n\r\n"
        "In questo test la risposta esatta è la lettera  --C--");
    // Two announcements, one for each time question 2 comes on screen, and none for questions 1
    // and 3.
    EXPECT_EQ(p.Messaggi(), (QStringList{annuncio, annuncio}));
    EXPECT_EQ(p.interazione.domande[0].titolo, QStringLiteral("Quesito annullato"));
    EXPECT_EQ(p.interazione.domande[0].icona, QMessageBox::Information);
    // An annulled question shows no difficulty word, yet it is still scored like any other
    // question.
    EXPECT_EQ(p.quiz->Schermo().lbDifficolta, QString());
    Agisci(p, 'G'); // scored like any other
    EXPECT_EQ(p.quiz->nIndovinate, 1);
    EXPECT_EQ(p.Record(2).nEsatte, 1);
}

struct CasoDifficolta {
    const char* nome;
    int difficolta;
    const char* testo;
    Colore colore;
};

class Difficolta : public ::testing::TestWithParam<CasoDifficolta> {};

// Question 1 is medium; question 2 has the difficulty under test.
TEST_P(Difficolta, ParolaEColore) {
    cQuizProva p(2);
    p.Domanda(1).Difficolta = 2;
    p.Domanda(2).Difficolta = GetParam().difficolta;
    p.Avvia();
    // One deferral brings question 2 on screen, so its label and colour replace those set for
    // question 1.
    Agisci(p, 'D');
    EXPECT_EQ(p.quiz->Schermo().lbDifficolta, QString::fromUtf8(GetParam().testo));
    EXPECT_EQ(p.quiz->Schermo().ColoreDifficolta, GetParam().colore);
}

// Values outside 1 to 3, including 0 and 9, show no word and leave the colour question 1 set, so
// the expected colour equals that of "media".
INSTANTIATE_TEST_SUITE_P(
    Casi, Difficolta,
    ::testing::Values(CasoDifficolta{"Facile", 1, "facile", ColoreRGB(0, 192, 0)},
                      CasoDifficolta{"Media", 2, "media", ColoreRGB(192, 192, 0)},
                      CasoDifficolta{"Difficile", 3, "difficile", ColoreRGB(192, 0, 0)},
                      // no word; the colour stays that of "media"
                      CasoDifficolta{"Nessuna", 0, "", ColoreRGB(192, 192, 0)},
                      CasoDifficolta{"Annullata", 9, "", ColoreRGB(192, 192, 0)},
                      CasoDifficolta{"FuoriScala", 7, "", ColoreRGB(192, 192, 0)}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoMateriale {
    const char* nome;
    bool brano, spiegazione, immagine;
    bool visibile;
    const char* didascalia;
    int finestra; // 0 none, 1 passage window, 2 picture window
};

class Materiale : public ::testing::TestWithParam<CasoMateriale> {};

TEST_P(Materiale, PulsanteEFinestra) {
    const CasoMateriale& c = GetParam();
    cQuizProva p(1);
    if (c.brano) p.Domanda(1).Brano = ModEncoding::EncodeText("Il brano.");
    if (c.spiegazione) p.Domanda(1).Hint = ModEncoding::EncodeText("La spiegazione.");
    if (c.immagine) p.Domanda(1).Immagine = ModEncoding::EncodeText("dom101.gif");
    p.Avvia();
    EXPECT_EQ(p.quiz->Schermo().LeggiBranoVisibile, c.visibile);
    if (c.visibile) {
        EXPECT_EQ(p.quiz->Schermo().cmdLeggiBrano, QString::fromUtf8(c.didascalia));
    }
    // LeggiBrano is called in every case, so with no material it must open no window.
    p.quiz->LeggiBrano();
    EXPECT_EQ(p.vista.Brani.size(), c.finestra == 1 ? 1u : 0u);
    EXPECT_EQ(p.vista.Immagini.size(), c.finestra == 2 ? 1u : 0u);
    for (bool b : p.vista.TracciamentoDurante)
        EXPECT_FALSE(b);               // stopped while it is open
    EXPECT_TRUE(p.vista.Tracciamento); // and started again
    EXPECT_EQ(p.Record(1).nVisualizzate, 1);
}

// A passage or an explanation takes the button and the passage window ahead of a picture. A
// picture alone gets "Vedi immagine" and the picture window.
INSTANTIATE_TEST_SUITE_P(
    Casi, Materiale,
    ::testing::Values(CasoMateriale{"Nulla", false, false, false, false, "", 0},
                      CasoMateriale{"Brano", true, false, false, true, "Leggi Brano", 1},
                      CasoMateriale{"Spiegazione", false, true, false, true, "Spiegazione", 1},
                      CasoMateriale{"Immagine", false, false, true, true, "Vedi immagine", 2},
                      CasoMateriale{"BranoEImmagine", true, false, true, true, "Leggi Brano", 1},
                      CasoMateriale{"SpiegazioneEImmagine", false, true, true, true, "Spiegazione",
                                    1}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Mark toggle and reveal -----------------------------------------------------------------

struct CasoSegno {
    const char* nome;
    int prima, dopo;
};

class Segno : public ::testing::TestWithParam<CasoSegno> {};

TEST_P(Segno, CambiaEScriveSubito) {
    cQuizProva p(1);
    // Only the mark field is seeded; all the counters start at zero.
    p.ScriviRecord(1, {0, 0, 0, 0, GetParam().prima});
    p.Avvia();
    p.quiz->CambiaSegno();
    EXPECT_EQ(p.Record(1).bnUltimoEsito, GetParam().dopo);
    const cSchermoQuiz& s = p.quiz->Schermo();
    if (GetParam().dopo == 2) {
        EXPECT_TRUE(s.Segnata);
        EXPECT_EQ(s.lbDaRipetere,
                  QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\"."));
        EXPECT_EQ(s.cmdAddRipetere, QStringLiteral("Clicca qui per rimuoverla dalla lista"));
    } else {
        EXPECT_FALSE(s.Segnata);
        EXPECT_EQ(s.lbDaRipetere, QString());
        EXPECT_EQ(s.cmdAddRipetere,
                  QStringLiteral("Clicca qui per contrassegnare questo quesito come \"ERRATO\""));
    }
}

// Only 2 counts as marked. Toggling turns 2 into 1, and turns any other value, even an unknown 5,
// into 2. Each change is written to the record at once.
INSTANTIATE_TEST_SUITE_P(Casi, Segno,
                         ::testing::Values(CasoSegno{"NuovoSegno", 0, 2},
                                           CasoSegno{"SegnoTolto", 2, 1},
                                           CasoSegno{"DaEsattaASegnata", 1, 2},
                                           CasoSegno{"ValoreIgnotoSegnato", 5, 2}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Starting from 0, two toggles give 2 and then 1, not the original 0. Toggling never adds a view.
TEST(Quiz, SegnoDueVolteTornaRimosso) {
    cQuizProva p(1);
    p.Avvia();
    EXPECT_FALSE(p.quiz->Schermo().Segnata);
    p.quiz->CambiaSegno();
    p.quiz->CambiaSegno();
    EXPECT_EQ(p.Record(1).bnUltimoEsito, 1);
    EXPECT_EQ(p.Record(1).nVisualizzate, 1);
}

// Revealing only opens an information box with the letter. Position and record stay as they were,
// and the following right answer is scored as usual.
TEST(Quiz, RivelareNonCambiaNullaEPoiLaRispostaContaEsatta) {
    cQuizProva p(3);
    p.Avvia();
    Agisci(p, 'D');
    Agisci(p, 'D'); // question 3: correct answer C
    p.quiz->MostraRispostaCorretta();
    ASSERT_EQ(p.interazione.domande.size(), 1u);
    EXPECT_EQ(p.interazione.domande[0].titolo, QStringLiteral("Verinto"));
    EXPECT_EQ(p.interazione.domande[0].icona, QMessageBox::Information);
    EXPECT_EQ(p.interazione.domande[0].testo,
              QStringLiteral("La risposta corretta per questa domanda è la 'C'."));
    EXPECT_EQ(p.quiz->nCorrente, 3);
    EXPECT_EQ(p.Record(3), (cRecordSpec{1, 0, 0, 0, 0}));
    Agisci(p, 'G');
    EXPECT_EQ(p.quiz->nIndovinate, 1);
    EXPECT_EQ(p.Record(3).nEsatte, 1);
}

// --- Resumed test ---------------------------------------------------------------------------

struct CasoRipresa {
    const char* nome;
    int indice;                // gRipresaIndice
    std::vector<int> risposte; // RispostaData as saved
    int esatte;                // gRipresaEsatte
    int posizione;             // question shown after the start
    std::vector<int> viste;    // nVisualizzate after the start
    QString punteggio;
};

class Ripresa : public ::testing::TestWithParam<CasoRipresa> {};

TEST_P(Ripresa, RiprendeSenzaContareLaVista) {
    const CasoRipresa& c = GetParam();
    cQuizProva p(4);
    // Saved answers go into the first questions in list order; the remaining questions keep their
    // default.
    for (std::size_t i = 0; i < c.risposte.size(); ++i)
        p.Domanda(static_cast<int>(i) + 1).RispostaData = c.risposte[i];
    p.stato.gRipresaIndice = c.indice;
    p.stato.gRipresaEsatte = c.esatte;
    p.Avvia();
    EXPECT_EQ(p.quiz->nCorrente, c.posizione);
    EXPECT_EQ(p.quiz->nIndovinate, c.esatte);
    EXPECT_EQ(p.Punteggio(), c.punteggio);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(p.Record(n).nVisualizzate, c.viste[static_cast<std::size_t>(n - 1)])
            << "question " << n;
    EXPECT_EQ(p.quiz->FaseCorrente(), cQuiz::Fase::Domanda);
}

// gRipresaIndice is zero-based: index 2 resumes on question 3. If the saved question is already
// answered, or the index is negative or at or past the end, the quiz shows the first question
// after it without an answer, or the first one overall. The resumed question does not add a view.
INSTANTIATE_TEST_SUITE_P(
    Casi, Ripresa,
    ::testing::Values(
        // Saved on question 3, question 1 answered right: question 2 counted once, 3 shown
        // uncounted.
        CasoRipresa{"SullaDomandaSalvata",
                    2,
                    {1, 0, 0, 0},
                    1,
                    3,
                    {0, 1, 0, 0},
                    QStringLiteral("Risposte esatte: 1 su 2  (50%)")},
        // The saved question was answered meanwhile: the next unanswered one.
        CasoRipresa{"DomandaSalvataGiaRisposta",
                    0,
                    {1, 0, 0, 0},
                    1,
                    2,
                    {0, 1, 0, 0},
                    QStringLiteral("Risposte esatte: 1 su 1  (100%)")},
        CasoRipresa{"UltimaDomanda",
                    3,
                    {1, 2, 0, 0},
                    1,
                    4,
                    {0, 0, 1, 0},
                    QStringLiteral("Risposte esatte: 1 su 3  (33%)")},
        // Damaged sessions: no read past the list; the first unanswered question.
        CasoRipresa{"IndiceOltreLaFine",
                    10,
                    {1, 0, 0, 0},
                    1,
                    2,
                    {0, 1, 0, 0},
                    QStringLiteral("Risposte esatte: 1 su 1  (100%)")},
        CasoRipresa{"IndicePariAllaLunghezza",
                    4,
                    {1, 0, 0, 0},
                    1,
                    2,
                    {0, 1, 0, 0},
                    QStringLiteral("Risposte esatte: 1 su 1  (100%)")},
        CasoRipresa{"IndiceNegativo",
                    -7,
                    {0, 0, 0, 0},
                    0,
                    1,
                    {1, 0, 0, 0},
                    QStringLiteral("Risposte esatte: 0 su 0")}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Countdown ------------------------------------------------------------------------------

struct CasoTempo {
    const char* nome;
    int ore, minuti;
    const char* iniziale;
    int tick;
    const char* dopo;
    bool scaduto;
};

class Tempo : public ::testing::TestWithParam<CasoTempo> {};

TEST_P(Tempo, OrologioEScadenza) {
    const CasoTempo& c = GetParam();
    cQuizProva p(2);
    // Setting either limit makes the clock visible and starts the countdown.
    p.stato.gOreLimite = c.ore;
    p.stato.gMinutiLimite = c.minuti;
    p.Avvia();
    EXPECT_TRUE(p.vista.TempoVisibile);
    EXPECT_TRUE(p.quiz->Schermo().TempoVisibile);
    EXPECT_TRUE(p.vista.Conteggio);
    EXPECT_EQ(p.quiz->Schermo().lbTempo, QString::fromLatin1(c.iniziale));
    // Each TickConteggio takes one second off. Two hours five minutes after 61 ticks reads
    // 02:03:59.
    for (int i = 0; i < c.tick; ++i)
        p.quiz->TickConteggio();
    EXPECT_EQ(p.quiz->Schermo().lbTempo, QString::fromLatin1(c.dopo));
    EXPECT_EQ(p.vista.Conteggio, !c.scaduto);
    if (!c.scaduto) {
        EXPECT_TRUE(p.Messaggi().isEmpty());
        return;
    }
    // Announced once; the clock stays at zero and the test goes on.
    p.quiz->TickConteggio();
    p.quiz->TickConteggio();
    EXPECT_EQ(p.quiz->Schermo().lbTempo, QStringLiteral("00:00:00"));
    ASSERT_EQ(p.interazione.domande.size(), 1u);
    EXPECT_EQ(p.interazione.domande[0].titolo, QStringLiteral("Attenzione!"));
    EXPECT_EQ(p.interazione.domande[0].icona, QMessageBox::Critical);
    EXPECT_EQ(p.interazione.domande[0].testo, QStringLiteral("\r\n!!! TEMPO SCADUTO !!!\r\n \r\n"));
    // The expired clock does not block answering; the quiz still moves on to question 2.
    Agisci(p, 'G');
    EXPECT_EQ(p.quiz->nCorrente, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Tempo,
    ::testing::Values(CasoTempo{"UnMinutoPrimoTick", 0, 1, "00:01:00", 1, "00:00:59", false},
                      CasoTempo{"UnMinutoQuasiFinito", 0, 1, "00:01:00", 59, "00:00:01", false},
                      CasoTempo{"UnMinutoScaduto", 0, 1, "00:01:00", 60, "00:00:00", true},
                      CasoTempo{"UnOraPrimoTick", 1, 0, "01:00:00", 1, "00:59:59", false},
                      CasoTempo{"DueOreECinque", 2, 5, "02:05:00", 61, "02:03:59", false},
                      CasoTempo{"DueMinutiScaduti", 0, 2, "00:02:00", 120, "00:00:00", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// With neither limit set, a tick changes nothing and the time label stays empty.
TEST(Quiz, SenzaLimiteNessunOrologio) {
    cQuizProva p(2);
    p.Avvia();
    p.quiz->TickConteggio();
    EXPECT_FALSE(p.vista.TempoVisibile);
    EXPECT_FALSE(p.vista.Conteggio);
    EXPECT_EQ(p.quiz->Schermo().lbTempo, QString());
}

// Answering the only question brings up the summary, which stops the countdown. A later tick adds
// no expiry message.
TEST(Quiz, IlSommarioFermaLOrologio) {
    cQuizProva p(1);
    p.stato.gMinutiLimite = 1;
    p.Avvia();
    Agisci(p, 'G');
    EXPECT_FALSE(p.vista.Conteggio);
    p.quiz->TickConteggio();
    EXPECT_EQ(p.Messaggi().size(), 1); // the summary only
}

// --- Keys -----------------------------------------------------------------------------------

struct CasoTasto {
    const char* nome;
    int tasto;
    Qt::KeyboardModifiers modificatori;
    int risposte;
    int azione;
};

class Tasti : public ::testing::TestWithParam<CasoTasto> {};

TEST_P(Tasti, Mappa) {
    const CasoTasto& c = GetParam();
    // AzioneTasto is static and needs no running quiz. It returns a zero-based answer index or one
    // of the kTasto constants.
    EXPECT_EQ(cQuiz::AzioneTasto(c.tasto, c.modificatori, c.risposte), c.azione);
}

constexpr int kNo = cQuiz::kTastoNessuno;
constexpr int kDopo = cQuiz::kTastoRispDopo;
constexpr int kAnnulla = cQuiz::kTastoAnnulla;

// Letters A to E map to 0 to 4 only within the given number of answers, whatever Shift, Ctrl or
// Alt is held. F3 defers only with no modifier. Ctrl+Z cancels with or without the keypad flag,
// but not with Shift or Alt added. Every other key gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Casi, Tasti,
    ::testing::Values(CasoTasto{"A", Qt::Key_A, Qt::NoModifier, 3, 0},
                      CasoTasto{"BMaiuscolo", Qt::Key_B, Qt::ShiftModifier, 3, 1},
                      CasoTasto{"CCtrlAlt", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, 3, 2},
                      CasoTasto{"DConTreRisposte", Qt::Key_D, Qt::NoModifier, 3, kNo},
                      CasoTasto{"DConQuattro", Qt::Key_D, Qt::NoModifier, 4, 3},
                      CasoTasto{"DMaiuscoloConCinque", Qt::Key_D, Qt::ShiftModifier, 5, 3},
                      CasoTasto{"EConQuattro", Qt::Key_E, Qt::NoModifier, 4, kNo},
                      CasoTasto{"EAltConCinque", Qt::Key_E, Qt::AltModifier, 5, 4},
                      CasoTasto{"F3", Qt::Key_F3, Qt::NoModifier, 4, kDopo},
                      CasoTasto{"F3Maiuscolo", Qt::Key_F3, Qt::ShiftModifier, 4, kNo},
                      CasoTasto{"F3Ctrl", Qt::Key_F3, Qt::ControlModifier, 4, kNo},
                      CasoTasto{"F3Alt", Qt::Key_F3, Qt::AltModifier, 4, kNo},
                      CasoTasto{"F", Qt::Key_F, Qt::NoModifier, 5, kNo},
                      CasoTasto{"F2", Qt::Key_F2, Qt::NoModifier, 5, kNo},
                      CasoTasto{"Invio", Qt::Key_Return, Qt::NoModifier, 5, kNo},
                      CasoTasto{"CtrlZ", Qt::Key_Z, Qt::ControlModifier, 4, kAnnulla},
                      CasoTasto{"CtrlZTastierino", Qt::Key_Z,
                                Qt::ControlModifier | Qt::KeypadModifier, 4, kAnnulla},
                      CasoTasto{"Z", Qt::Key_Z, Qt::NoModifier, 4, kNo},
                      CasoTasto{"CtrlMaiuscoloZ", Qt::Key_Z,
                                Qt::ControlModifier | Qt::ShiftModifier, 4, kNo},
                      CasoTasto{"AltZ", Qt::Key_Z, Qt::AltModifier, 4, kNo}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Statistics file missing or failing: the test goes on -----------------------------------

const QString kSegnoImpossibile =
    QStringLiteral("Impossibile segnare la domanda: le statistiche di questo test non vengono "
                   "registrate (%1).");

// The mark button says why it cannot mark; nothing else is said, nothing written.
TEST(Quiz, SenzaFileStatisticheNonScriveENonSiFerma) {
    // Two ways of lacking statistics: a record base that is closed, and no record base object at
    // all. Both must behave the same.
    for (bool chiuso : {false, true}) {
        cQuizProva p(2);
        if (chiuso)
            p.stato.gRecordBase->CloseRecordBase();
        else
            p.stato.gRecordBase.reset();
        p.Avvia();
        p.quiz->CambiaSegno();
        Agisci(p, 'S');
        Agisci(p, 'G');
        EXPECT_EQ(p.Record(1), cRecordSpec{});
        EXPECT_EQ(p.Record(2), cRecordSpec{});
        // The mark attempt gives the reason message with the generic reason. The summary counts 1
        // of 2 at 50% from the wrong answer and then the right one.
        EXPECT_EQ(p.Messaggi(),
                  (QStringList{kSegnoImpossibile.arg(
                                   QStringLiteral("nessun file delle statistiche aperto")),
                               kSommario.arg(1).arg(50).arg(2)}));
        EXPECT_EQ(p.interazione.domande[0].titolo, QStringLiteral("Attenzione!"));
    }
}

// A statistics file that could not be opened when the test was built: the candidate is told
// once, with the reason, when the test starts; the test goes on; the mark button says why.
TEST(Quiz, StatisticheNonApertePerDirloUnaVoltaConIlMotivo) {
    // A closed file with a stored reason is announced once at the start. The mark message later
    // repeats that reason instead of the generic one.
    cQuizProva p(3);
    p.stato.gRecordBase->CloseRecordBase();
    p.stato.gMotivoStatistiche = QStringLiteral("accesso negato");
    p.Avvia();
    ASSERT_EQ(p.Messaggi().size(), 1);
    EXPECT_EQ(p.Messaggi()[0],
              QStringLiteral("Errore inaspettato nella registrazione delle statistiche: "
                             "impossibile aprire il file vr_prova.dat.rec (accesso negato).\r\n"
                             "\r\nIl test prosegue, ma le statistiche di questo test potrebbero "
                             "non essere registrate."));
    Agisci(p, 'G');
    p.quiz->CambiaSegno();
    Agisci(p, 'S');
    Agisci(p, 'G');
    EXPECT_EQ(p.Messaggi().mid(1),
              (QStringList{kSegnoImpossibile.arg(QStringLiteral("accesso negato")),
                           kSommario.arg(2).arg(66).arg(3)}));
}

TEST(Quiz, ScritturaStatisticheFallitaAvvisaUnaVoltaEProsegue) {
    cQuizProva p(3);
    // A full disk: every write fails, reads give zeros.
    ASSERT_TRUE(p.stato.gRecordBase->OpenExisting("/dev/full"));
    p.Avvia();
    Agisci(p, 'G');
    Agisci(p, 'S');
    Agisci(p, 'G');
    ASSERT_EQ(p.Messaggi().size(), 2);
    // Three answers each try to write, yet only one error is reported before the summary. The
    // message names the file by its base name and gives the disk-full reason.
    EXPECT_TRUE(p.Messaggi()[0].startsWith(
        QStringLiteral("Errore inaspettato nella registrazione delle statistiche: impossibile "
                       "scrivere nel file full (spazio esaurito sul disco).")));
    EXPECT_EQ(p.interazione.domande[0].titolo, QStringLiteral("Verinto"));
    EXPECT_EQ(p.Messaggi()[1], kSommario.arg(2).arg(66).arg(3));
}

// A log that cannot be written is told once per test, with the reason; the test goes on.
TEST(Quiz, LogNonScrivibileAvvisaUnaVoltaEProsegue) {
    cQuizProva p(3);
    // A directory under the log's name makes writing the log fail. The message is checked only up
    // to the opening parenthesis, because the reason after it comes from the system.
    QDir(p.cartella.path())
        .mkdir(QStringLiteral("vr_prova.log")); // a folder where the log should be
    p.Avvia();
    Agisci(p, 'G');
    // The log failure does not stop the first answer from moving on to question 2.
    EXPECT_EQ(p.quiz->nCorrente, 2);
    Agisci(p, 'G');
    Agisci(p, 'S');
    ASSERT_EQ(p.Messaggi().size(), 2) << p.Messaggi().join('|').toStdString();
    EXPECT_TRUE(p.Messaggi()[0].startsWith(
        QStringLiteral("Errore inaspettato nella scrittura del registro delle attività: "
                       "impossibile scrivere nel file vr_prova.log (")));
    EXPECT_EQ(p.Messaggi()[1], kSommario.arg(2).arg(66).arg(3));
}

// --- Session --------------------------------------------------------------------------------

TEST(Quiz, RegistraSessioneSullaDomandaCorrente) {
    cQuizProva p(3);
    p.Avvia();
    Agisci(p, 'G');
    Agisci(p, 'D');                          // question 3 on screen
    p.interazione.file.push_back(QString()); // cancelled: nothing written, nothing said
    p.quiz->RegistraSessione();
    // The cancelled call still opened one save dialog, carrying the session title and the .test
    // filter.
    ASSERT_EQ(p.interazione.dialoghi.size(), 1u);
    EXPECT_TRUE(p.interazione.dialoghi[0].salva);
    EXPECT_EQ(p.interazione.dialoghi[0].titolo, QStringLiteral("Registra sessione"));
    EXPECT_EQ(p.interazione.dialoghi[0].filtro, QStringLiteral("Test in sospeso (*.test)"));

    const QString percorso = p.Percorso(QStringLiteral("sospeso"));
    p.interazione.file.push_back(percorso);
    p.quiz->RegistraSessione();
    QFile f(percorso); // taken as typed: no extension added
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    ASSERT_GE(righe.size(), 6);
    // The file uses CRLF and is split on LF, so each checked line keeps its CR. The second line is
    // not compared.
    EXPECT_EQ(righe[0], "verinto ORVALLE SaveFile\r");
    EXPECT_EQ(righe[2], "3\r");
    EXPECT_EQ(righe[3], "1;2;3;\r");
    EXPECT_EQ(righe[4], "100\r");
    // Saving leaves the quiz on the same question and phase, and shows no message.
    EXPECT_EQ(p.quiz->nCorrente, 3);
    EXPECT_EQ(p.quiz->FaseCorrente(), cQuiz::Fase::Domanda);
    EXPECT_TRUE(p.Messaggi().isEmpty());
}

// A path inside a directory that does not exist makes the save fail. One message is shown, the
// quiz stays on question 1, and a right answer then moves it on normally.
TEST(Quiz, RegistraSessioneFallitaAvvisaEProsegue) {
    cQuizProva p(2);
    p.Avvia();
    p.interazione.file.push_back(p.Percorso(QStringLiteral("manca/sospeso.test")));
    p.quiz->RegistraSessione();
    ASSERT_EQ(p.Messaggi().size(), 1);
    EXPECT_TRUE(p.Messaggi()[0].startsWith(
        QStringLiteral("Errore inaspettato nella registrazione della sessione: ")));
    EXPECT_TRUE(p.Messaggi()[0].endsWith(QLatin1Char('.')));
    EXPECT_EQ(p.quiz->nCorrente, 1);
    Agisci(p, 'G');
    EXPECT_EQ(p.quiz->nCorrente, 2);
}

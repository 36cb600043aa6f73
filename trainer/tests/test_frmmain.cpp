/*
 * Exercises the quiz runner window frmMain through GoogleTest. Each test builds a cQuizProva
 * fixture and opens the window at a chosen size. It then drives the window with keys, clicks, a
 * test-controlled pointer position and direct tracking ticks, and checks labels, colours,
 * geometry, recorded answers and messages. Finestra owns the fixture and the window and is built
 * before any input, since its constructor shows the window and calls Avvia. cChiudiModali polls
 * every 5 ms for modal windows, so outcome and material dialogs opened during a click or key press
 * are logged and closed and that call can return. A parameterised suite repeats the layout checks
 * at several window sizes against twips scaled by the window's factor.
 */
#include "cinterazioneqt.h"
#include "cpulsantecolore.h"
#include "cquizprova.h"
#include "frmbrano.h"
#include "frmmain.h"
#include "frmmessage.h"
#include "twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace verinto;

namespace {

// Reads the Window role of the widget's palette, which is where the assertions below expect
// background colours to be set.
QColor Sfondo(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}
QColor Testo(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// Closes every outcome or material window as soon as it is open, noting what it showed.
class cChiudiModali {
  public:
    // Each entry joins the two lines of an outcome window with '|', e.g. "Risposta esatta!|" when
    // the second line is empty.
    QStringList Esiti;
    QStringList Titoli;  // of every other modal window
    QList<QSize> Misure; // of every modal window, outcome ones included
    // Top-left corners in the same order as Misure, so index 0 of both lists describes the first
    // modal window seen.
    QList<QPoint> Posizioni;
    // The timer starts at construction, so the object must exist before the action that opens a
    // modal window; while that window runs its own event loop the timer still fires and closes it.
    cChiudiModali() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Ticks with no modal window record nothing; size and position are taken before the
            // window is closed.
            QWidget* w = QApplication::activeModalWidget();
            if (w) {
                Misure << w->size();
                Posizioni << w->pos();
            }
            // Tried before the plain QDialog branch, so outcome windows are dismissed through
            // their OK button and logged in Esiti rather than in Titoli.
            if (auto* esito = qobject_cast<frmMessage*>(w)) {
                Esiti << esito->lbRiga1->text() + QLatin1Char('|') + esito->lbRiga2->text();
                esito->cmdOK->click();
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                Titoli << d->windowTitle();
                d->reject();
            }
        });
        // The timer stops when the object goes out of scope at the end of the test.
        m_timer.start(5);
    }

  private:
    QTimer m_timer;
};

// The client area the layout is drawn for: there every element stands where the design puts it.
QSize Riferimento(const QWidget* w) {
    // Converts the reference client size from twips to pixels for this widget, so a window of this
    // size gets the layout at its drawn positions.
    return {comune::TwipsInPixel(cScalaQuiz::kLarghezzaRiferimento, w),
            comune::TwipsInPixel(cScalaQuiz::kAltezzaRiferimento, w)};
}

// A runner window on a test of nDomande questions, shown at the reference size.
class Finestra {
  public:
    // prepara runs before the theme is chosen and the window is built, so changes to the questions
    // (a hint, say) are already there when the first question is shown.
    explicit Finestra(int nDomande, int nRisposte = 4, const char* sTema = "default",
                      const std::function<void(cQuizProva&)>& prepara = {})
        : prova(nDomande, nRisposte) {
        if (prepara) prepara(prova);
        prova.stato.gTema =
            prova.stato.gTemi.Item(prova.stato.gTemi.IndiceDi(QString::fromLatin1(sTema)));
        frm = std::make_unique<frmMain>(prova.stato);
        // Zeroed before the window is shown and started.
        frm->DurataLampeggio = 0;
        // Counts the window's closing notifications: the tests expect 1 after a completed test or
        // a confirmed exit and 0 when leaving is refused.
        frm->DopoChiusura = [this] { ++riaperture; };
        // The window asks this callback for the pointer's global position; mapping puntatore from
        // window coordinates lets a test "move the mouse" by assigning puntatore and calling
        // TickTracciamento.
        frm->PosizionePuntatore = [this] { return frm->mapToGlobal(puntatore); };
        frm->setGeometry(QRect(QPoint(0, 0), Riferimento(frm.get())));
        frm->show();
        // Waiting for exposure before Avvia means the later QTest clicks reach a mapped window
        // handle.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        // After Avvia the first question is on screen and timUI runs, which is what the checks
        // right after construction see.
        frm->Avvia();
    }
    // The centre of a widget, in the window's coordinates.
    QPoint Centro(const QWidget* w) const { return w->mapTo(frm.get(), w->rect().center()); }
    // The click goes to the window handle at the widget's centre, so the window routes it to
    // whatever child lies under that point, as a real click would be.
    void Clic(const QWidget* w) {
        QTest::mouseClick(frm->windowHandle(), Qt::LeftButton, {}, Centro(w));
    }

    cQuizProva prova;
    std::unique_ptr<frmMain> frm;
    // Starts near the top-left corner; tests move it onto a widget with Centro.
    QPoint puntatore{5, 5};
    int riaperture = 0;
};

} // namespace

// Checks the object names of the layout, the two timers and the first texts for question 1 of 2,
// with countdown and material button hidden when there is no limit and no hint.
TEST(FrmMain, ElementiConINomiDelDisegno) {
    Finestra f(2);
    for (const char* nome : {"picTop",
                             "lbLogoVR",
                             "lbNumero",
                             "lbDifficolta",
                             "lbContaRisposte",
                             "picSide",
                             "picStatDomanda",
                             "lbhdrVisual",
                             "lbnVisual",
                             "lbhdrEsatte",
                             "lbnEsatte",
                             "lbhdrErrate",
                             "lbnErrate",
                             "lbHdrTempo",
                             "lbTempo",
                             "cmdSalva",
                             "cmdRispDopo",
                             "cmdLeggiBrano",
                             "cmdRispostaCorretta",
                             "picErrata",
                             "lbDaRipetere",
                             "cmdAddRipetere",
                             "lbArgomento",
                             "lbQuesito",
                             "picBoxRisposta0",
                             "picBoxRisposta4",
                             "picRispSide2",
                             "lbLetter3",
                             "lbRisposta1"})
        EXPECT_NE(f.frm->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_NE(f.frm->findChild<QTimer*>(QStringLiteral("timUI")), nullptr);
    EXPECT_NE(f.frm->findChild<QTimer*>(QStringLiteral("timCountDown")), nullptr);
    EXPECT_EQ(f.frm->windowTitle(), QStringLiteral("Verinto - Concorso di prova"));
    // Codes 101, 102 and 103 follow the question order of the fixture, as the later tests show.
    EXPECT_EQ(f.frm->lbNumero->text(), QStringLiteral("Quesito n.1 su 2 totali - (codice 101)"));
    // With nothing answered no percentage follows; after answers it is appended, as in "1 su 3
    // (33%)".
    EXPECT_EQ(f.frm->lbContaRisposte->text(), QStringLiteral("Risposte esatte: 0 su 0"));
    EXPECT_EQ(f.frm->lbRisposta[2]->text(), QStringLiteral("Risposta 3 della domanda 1"));
    EXPECT_EQ(f.frm->lbLetter[4]->text(), QStringLiteral("E"));
    EXPECT_EQ(f.frm->cmdSalva->text(), QStringLiteral("Registra sessione"));
    EXPECT_EQ(f.frm->cmdRispDopo->text(), QStringLiteral("F3 - Rispondi DOPO"));
    EXPECT_EQ(f.frm->lbQuesito->textFormat(), Qt::PlainText); // "<" and "&" shown as themselves
    EXPECT_TRUE(f.frm->timUI->isActive());
    // gMinutiLimite is left untouched here, and the countdown stays off with lbTempo hidden,
    // unlike the one-minute case further down.
    EXPECT_FALSE(f.frm->timCountDown->isActive());
    EXPECT_FALSE(f.frm->lbTempo->isVisible());
    EXPECT_FALSE(f.frm->cmdLeggiBrano->isVisible());
}

TEST(FrmMain, TreRisposteDeENascosteEPassateAlControllo) {
    Finestra f(3, 3);
    cChiudiModali chiudi;
    // With three answers per question only boxes 0 to 2 are shown.
    EXPECT_TRUE(f.frm->picBoxRisposta[2]->isVisible());
    EXPECT_FALSE(f.frm->picBoxRisposta[3]->isVisible());
    EXPECT_FALSE(f.frm->picBoxRisposta[4]->isVisible());
    // With three answers the window gives each box 1455 twips of height, and the second box starts
    // at 4635 twips.
    const int px = comune::TwipsInPixel(1455, f.frm.get());
    EXPECT_EQ(f.frm->picBoxRisposta[1]->height(), px);
    EXPECT_EQ(f.frm->picBoxRisposta[1]->y(), comune::TwipsInPixel(4635, f.frm.get()));

    // A focused control of the window: the keys that act never reach it, the others do.
    auto* campo = new QLineEdit(f.frm.get());
    // The window filters this field's events, which is how its shortcut keys are seen before the
    // focused line edit gets them.
    campo->installEventFilter(f.frm.get());
    campo->show();
    campo->setFocus();
    // D and E are not choices when there are only A to C, so they reach the line edit; Shift+F3 is
    // not taken either and question 1 stays unanswered.
    QTest::keyClick(campo, Qt::Key_D);
    QTest::keyClick(campo, Qt::Key_E);
    QTest::keyClick(campo, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(campo->text(), QStringLiteral("de"));
    EXPECT_EQ(f.prova.Domanda(1).RispostaData, 0);

    // Shift+A still answers A: the key is consumed, the field keeps "de", the outcome reads
    // correct and question 2 follows.
    QTest::keyClick(campo, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(campo->text(), QStringLiteral("de"));
    EXPECT_EQ(f.prova.Domanda(1).RispostaData, 1);
    EXPECT_EQ(chiudi.Esiti, QStringList{QStringLiteral("Risposta esatta!|")});
    EXPECT_EQ(f.frm->lbNumero->text(), QStringLiteral("Quesito n.2 su 3 totali - (codice 102)"));

    // Plain F3 postpones question 2 and brings up question 3.
    QTest::keyClick(campo, Qt::Key_F3);
    EXPECT_EQ(f.frm->lbNumero->text(), QStringLiteral("Quesito n.3 su 3 totali - (codice 103)"));
    QTest::keyClick(campo, Qt::Key_B);
    // B gives 2, as A gave 1 above; it is wrong here, and the outcome names C.
    EXPECT_EQ(f.prova.Domanda(3).RispostaData, 2);
    EXPECT_EQ(chiudi.Esiti.last(),
              QStringLiteral("Risposta errata!|La risposta corretta è la 'C'"));
    // One right out of three questions, shown as 33%.
    EXPECT_EQ(f.frm->lbContaRisposte->text(), QStringLiteral("Risposte esatte: 1 su 3  (33%)"));
}

TEST(FrmMain, OgniParteDelRiquadroRispondeAlClic) {
    Finestra f(3);
    cChiudiModali chiudi;
    // Taken before the last answer, because completing the test empties gQuesiti, as the Count
    // check below shows.
    const auto terza = f.prova.stato.gQuesiti.Shared(3); // the list is released when the test ends
    f.Clic(f.frm->lbLetter[1]);                          // the letter of B
    // The letter of B answers B, stored as 2, on question 1.
    EXPECT_EQ(f.prova.Domanda(1).RispostaData, 2);
    f.Clic(f.frm->lbRisposta[1]); // the text of B, question 2: right
    EXPECT_EQ(f.prova.Domanda(2).RispostaData, 2);
    // The click goes 3 pixels inside the right edge of D's strip, 10 pixels down, so it lands on
    // the strip itself rather than on the answer text.
    const QWidget* striscia = f.frm->picRispSide[3];
    QTest::mouseClick(
        f.frm->windowHandle(), Qt::LeftButton, {},
        striscia->mapTo(f.frm.get(), QPoint(striscia->width() - 3, 10))); // the strip of D
    // Answering the last question completes the test: three outcome windows, the completion
    // message with one right answer, one closing notification and an emptied list.
    EXPECT_EQ(terza->RispostaData, 4);
    EXPECT_EQ(chiudi.Esiti.size(), 3);
    EXPECT_EQ(f.prova.Messaggi().last(),
              QStringLiteral("  TEST COMPLETATO!\r\n\r\nSono stati indovinati 1 quesiti, "
                             "pari al 33% delle 3 domande totali."));
    EXPECT_EQ(f.riaperture, 1);
    EXPECT_EQ(f.prova.stato.gQuesiti.Count(), 0);
    EXPECT_EQ(f.prova.Record(3), (cRecordSpec{1, 0, 0, 1, 2}));
}

TEST(FrmMain, PuntatoreColoraIRiquadriEInattivoNonRidipinge) {
    Finestra f(2);
    const cTema& t = *f.prova.stato.gTema;
    f.puntatore = f.Centro(f.frm->picBoxRisposta[1]);
    // Called directly instead of waiting for timUI, so each call is exactly one pointer check.
    f.frm->TickTracciamento();
    EXPECT_EQ(Sfondo(f.frm->picBoxRisposta[1]), QColore(t.Color_S1_AnswerBox));
    EXPECT_EQ(Sfondo(f.frm->picRispSide[1]), QColore(t.Color_S1_AnswerSide));
    EXPECT_EQ(Testo(f.frm->lbLetter[1]), QColore(t.Color_S1_AnswerLetter));
    // Only the box under the pointer takes the state 1 colours; box A keeps state 0.
    EXPECT_EQ(Sfondo(f.frm->picBoxRisposta[0]), QColore(t.Color_S0_AnswerBox));

    // ScrittureColore counts colour writes; five more ticks with the pointer still on the same box
    // must add none, so colours are only rewritten when the highlighted state changes.
    const int scritture = f.frm->ScrittureColore();
    for (int i = 0; i < 5; ++i)
        f.frm->TickTracciamento();
    EXPECT_EQ(f.frm->ScrittureColore(), scritture);

    // On the reveal button the correct answer (A for question 1) is highlighted.
    f.puntatore = f.Centro(f.frm->cmdRispostaCorretta);
    f.frm->TickTracciamento();
    EXPECT_EQ(Sfondo(f.frm->picBoxRisposta[0]), QColore(t.Color_S2_AnswerBox));
    EXPECT_EQ(Testo(f.frm->lbRisposta[0]), QColore(t.Color_S2_AnswerText));
    // Box B drops back to state 0 once the pointer has left it.
    EXPECT_EQ(Sfondo(f.frm->picBoxRisposta[1]), QColore(t.Color_S0_AnswerBox));
}

TEST(FrmMain, TemaChiaroScurisceLeStatisticheESchiarisceIlPulsante) {
    Finestra f(1, 4, "bright");
    EXPECT_EQ(Sfondo(f.frm.get()), QColor(255, 255, 255));
    EXPECT_EQ(Sfondo(f.frm->picSide), QColor(224, 224, 224));
    EXPECT_EQ(Sfondo(f.frm->picTop), QColor(176, 192, 208));
    // In this theme the headers and values of the statistics panel get these darker text colours,
    // while lbnVisual stays white.
    EXPECT_EQ(Testo(f.frm->lbhdrVisual), QColor(128, 128, 64));
    EXPECT_EQ(Testo(f.frm->lbhdrEsatte), QColor(96, 128, 96));
    EXPECT_EQ(Testo(f.frm->lbnEsatte), QColor(96, 128, 96));
    EXPECT_EQ(Testo(f.frm->lbhdrErrate), QColor(128, 64, 64));
    EXPECT_EQ(Testo(f.frm->lbnErrate), QColor(128, 64, 64));
    EXPECT_EQ(Testo(f.frm->lbHdrTempo), QColor(128, 120, 120));
    EXPECT_EQ(Testo(f.frm->lbTempo), QColor(128, 128, 128));
    EXPECT_EQ(Testo(f.frm->lbnVisual), QColor(255, 255, 255));
    // The reveal button's colour is read through its own BackColor accessor as a ColoreRGB value,
    // not from its palette.
    EXPECT_EQ(f.frm->cmdRispostaCorretta->BackColor(), ColoreRGB(255, 171, 255));
    f.frm->ApplicaTema(); // once per window: a second call darkens nothing further
    EXPECT_EQ(Testo(f.frm->lbTempo), QColor(128, 128, 128));
}

TEST(FrmMain, SegnoSpostaIlPulsanteETempoSottoIPulsanti) {
    cQuizProva p(2);
    // Set before the window is built: a one-minute limit shows lbTempo as 00:01:00 and runs
    // timCountDown every 1000 ms.
    p.stato.gMinutiLimite = 1;
    // A record written for question 1 before the window opens makes lbDaRipetere report it as
    // "ERRATA".
    p.ScriviRecord(1, {0, 0, 0, 1, 2});
    frmMain frm(p.stato);
    // An empty callback, since this test does not count closings.
    frm.DopoChiusura = [] {};
    frm.resize(Riferimento(&frm));
    frm.show();
    frm.Avvia();
    // Expected rectangles subtract converted edges, e.g. px(1755) - px(30) for the width, because
    // converting a size on its own can round differently from converting both edges.
    const auto px = [&](int t) { return comune::TwipsInPixel(t, &frm); };
    EXPECT_EQ(frm.cmdAddRipetere->geometry(),
              QRect(px(30), px(750), px(1755) - px(30), px(1545) - px(750)));
    EXPECT_EQ(frm.lbDaRipetere->text(),
              QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\"."));
    // The click moves the button up to 30 twips, switches its text to the offer of marking the
    // question, and sets bnUltimoEsito of question 1 to 1.
    frm.cmdAddRipetere->click();
    EXPECT_EQ(frm.cmdAddRipetere->y(), px(30));
    EXPECT_EQ(frm.cmdAddRipetere->text(),
              QStringLiteral("Clicca qui per contrassegnare questo quesito come \"ERRATO\""));
    EXPECT_EQ(p.Record(1).bnUltimoEsito, 1);

    EXPECT_TRUE(frm.lbTempo->isVisible());
    EXPECT_EQ(frm.lbTempo->text(), QStringLiteral("00:01:00"));
    // With the countdown shown, its header and value sit at 3990 and 4200 twips.
    EXPECT_EQ(frm.lbHdrTempo->y(), px(3990));
    EXPECT_EQ(frm.lbTempo->y(), px(4200));
    EXPECT_TRUE(frm.timCountDown->isActive());
    EXPECT_EQ(frm.timCountDown->interval(), 1000);
    EXPECT_EQ(frm.timUI->interval(), 40);
    EXPECT_EQ(frm.picStatDomanda->pos(), QPoint(0, px(840)));
}

TEST(FrmMain, MaterialeApreIlBranoEChiudereRiportaAlleImpostazioni) {
    Finestra f(2, 4, "default", [](cQuizProva& p) {
        // The hint is stored encoded with ModEncoding::EncodeText; a hint on question 1 shows
        // cmdLeggiBrano labelled "Spiegazione".
        p.Domanda(1).Hint = ModEncoding::EncodeText("Una spiegazione.");
    });
    cChiudiModali chiudi;
    EXPECT_TRUE(f.frm->cmdLeggiBrano->isVisible());
    EXPECT_EQ(f.frm->cmdLeggiBrano->text(), QStringLiteral("Spiegazione"));
    f.frm->cmdLeggiBrano->click();
    // The material dialog is logged by its title and closed by cChiudiModali, and timUI is still
    // running afterwards.
    EXPECT_EQ(chiudi.Titoli, QStringList{QStringLiteral("Spiegazione")});
    EXPECT_TRUE(f.frm->timUI->isActive());

    // Leaving a test in the middle is asked first.
    f.prova.interazione.risposte = {QMessageBox::Yes};
    f.frm->close();
    EXPECT_EQ(f.riaperture, 1);
    ASSERT_EQ(f.prova.Messaggi().size(), 1);
    EXPECT_TRUE(f.prova.Messaggi()[0].endsWith(QStringLiteral("Vuoi uscire dal test?")));
    // Leaving releases gDocumento and stops timUI, after DopoChiusura has run once.
    EXPECT_EQ(f.prova.stato.gDocumento, nullptr);
    EXPECT_FALSE(f.frm->timUI->isActive());
}

TEST(FrmMain, UscireConNoRestaNelTest) {
    Finestra f(2);
    // With No the close is refused: the window stays visible, DopoChiusura is not called, the
    // document is kept and timUI keeps running.
    f.prova.interazione.risposte = {QMessageBox::No};
    f.frm->close();
    EXPECT_TRUE(f.frm->isVisible());
    EXPECT_EQ(f.riaperture, 0);
    EXPECT_EQ(f.prova.Messaggi().size(), 1);
    EXPECT_NE(f.prova.stato.gDocumento, nullptr);
    EXPECT_TRUE(f.frm->timUI->isActive());
    // The file at PercorsoCopia must still exist after leaving is refused.
    EXPECT_TRUE(QFileInfo::exists(f.prova.PercorsoCopia()));
}

// "Annulla risposta": in the left band between the statistics panel and "Registra sessione",
// shown only while the last answer can be taken back; Ctrl+Z does the same.
TEST(FrmMain, AnnullaRispostaNellaBandaECtrlZ) {
    Finestra f(3);
    cChiudiModali chiudi;
    QPushButton* annulla = f.frm->cmdAnnullaRisposta;
    EXPECT_EQ(annulla->objectName(), QStringLiteral("cmdAnnullaRisposta"));
    EXPECT_EQ(annulla->text(), QStringLiteral("Annulla risposta"));
    EXPECT_FALSE(annulla->isVisible());
    // The button must lie in picSide, below the statistics panel and above cmdSalva, and be
    // exactly as wide as cmdSalva.
    const QRect stat = f.frm->picStatDomanda->geometry();
    EXPECT_EQ(annulla->parentWidget(), f.frm->picSide);
    EXPECT_GT(annulla->geometry().top(), stat.bottom());
    EXPECT_LT(annulla->geometry().bottom(), f.frm->cmdSalva->geometry().top());
    EXPECT_EQ(annulla->width(), f.frm->cmdSalva->width());

    // B is wrong for question 1; the window moves on to question 2 and the undo button appears.
    QTest::keyClick(f.frm.get(), Qt::Key_B); // wrong
    EXPECT_EQ(f.frm->lbNumero->text(), QStringLiteral("Quesito n.2 su 3 totali - (codice 102)"));
    EXPECT_TRUE(annulla->isVisible());
    // Undo returns to question 1, clears its answer and its record, and empties lbDaRipetere.
    annulla->click();
    EXPECT_FALSE(annulla->isVisible());
    EXPECT_EQ(f.frm->lbNumero->text(), QStringLiteral("Quesito n.1 su 3 totali - (codice 101)"));
    EXPECT_EQ(f.prova.Domanda(1).RispostaData, 0);
    EXPECT_EQ(f.prova.Record(1), (cRecordSpec{1, 0, 0, 0, 0}));
    EXPECT_EQ(f.frm->lbDaRipetere->text(), QString());

    // A is right; Ctrl+Z then undoes it from the keyboard, restoring the zero count and the
    // untouched record of question 2 while timUI keeps running.
    QTest::keyClick(f.frm.get(), Qt::Key_A); // right
    EXPECT_TRUE(annulla->isVisible());
    QTest::keyClick(f.frm.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.frm->lbNumero->text(), QStringLiteral("Quesito n.1 su 3 totali - (codice 101)"));
    EXPECT_EQ(f.frm->lbContaRisposte->text(), QStringLiteral("Risposte esatte: 0 su 0"));
    EXPECT_EQ(f.prova.Record(1), (cRecordSpec{1, 0, 0, 0, 0}));
    EXPECT_EQ(f.prova.Record(2), cRecordSpec{});
    EXPECT_TRUE(f.frm->timUI->isActive());

    // With nothing to take back, Ctrl+Z reaches the focused control.
    auto* campo = new QLineEdit(f.frm.get());
    campo->installEventFilter(f.frm.get());
    campo->show();
    campo->setFocus();
    // After typing "x", Ctrl+Z must pass through the window's filter to the line edit, whose own
    // undo clears it.
    QTest::keyClicks(campo, QStringLiteral("x"));
    ASSERT_EQ(campo->text(), QStringLiteral("x"));
    QTest::keyClick(campo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(campo->text(), QString()); // the line edit's own undo
    // Two outcome windows, one for B and one for A; the undo opens none.
    EXPECT_EQ(chiudi.Esiti.size(), 2);
}

// A real runner window on a bank file, to take a test by hand under X:
//   VERINTO_BANCA=bin/vr_pmu.dat [VERINTO_TEMA=dark] [VERINTO_MINUTI=5] [VERINTO_NUMERO=20]
//   [VERINTO_DA=1] QT_QPA_PLATFORM=xcb tests/trainer_test_frmmain --gtest_also_run_disabled_tests
//   --gtest_filter=Manuale.*
TEST(Manuale, DISABLED_Finestra) {
    // The bank path comes from the environment, and the test stops at once if it is unset.
    const QString banca = qEnvironmentVariable("VERINTO_BANCA");
    ASSERT_FALSE(banca.isEmpty()) << "VERINTO_BANCA=path of a bank file";
    // Works on a copy of the bank in a temporary folder, removed when the test ends, with an img
    // link pointing to the folder beside the original file.
    QTemporaryDir cartella;
    const QFileInfo info(banca);
    QFile::copy(banca, QDir(cartella.path()).filePath(info.fileName()));
    QFile::link(QDir(info.absolutePath()).filePath(QStringLiteral("img")),
                QDir(cartella.path()).filePath(QStringLiteral("img")));
    QSettings impostazioni(QDir(cartella.path()).filePath(QStringLiteral("impostazioni.ini")),
                           QSettings::IniFormat);
    comune::cInterazioneQt interazione;
    cStato stato(comune::cCartelle(cartella.path()), impostazioni, interazione);
    stato.gTitolo = QStringLiteral("Prova manuale");
    stato.gNomeFileDati = info.fileName();
    stato.gTema =
        stato.gTemi.Item(std::max(1, stato.gTemi.IndiceDi(qEnvironmentVariable("VERINTO_TEMA"))));
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number.
    stato.gMinutiLimite = qEnvironmentVariableIntValue("VERINTO_MINUTI");
    stato.gDocumento = std::make_unique<cDocumento>();
    // The document is loaded from the bank text, then the record base is set up and opened from
    // the same file's statistics, and the answers are shuffled before any question is picked.
    stato.gDocumento->LoadFromText(stato.FileBanca().Banca.toStdString());
    const std::string rec = stato.FileBanca().Statistiche.toStdString();
    stato.gDocumento->InitializeRecordBase(rec);
    stato.gRecordBase = std::make_unique<cRecordBase>();
    stato.gRecordBase->OpenExisting(rec);
    stato.gDocumento->Quesiti().ShuffleAnswers();
    // Questions from VERINTO_DA (at least 1) to the end are gathered, then the first
    // VERINTO_NUMERO of them, 20 when unset or not positive, become the test.
    const int primo = std::max(1, qEnvironmentVariableIntValue("VERINTO_DA"));
    cQuesiti lista;
    for (int n = primo; n <= stato.gDocumento->Quesiti().Count(); ++n)
        lista.AddObject(stato.gDocumento->Quesiti().Shared(n));
    const int numero = qEnvironmentVariableIntValue("VERINTO_NUMERO");
    stato.gQuesiti = lista.GetFirstN(numero > 0 ? numero : 20);
    // Each chosen question starts unanswered.
    for (const auto& q : stato.gQuesiti)
        q->RispostaData = 0;

    auto* frm = new frmMain(stato);
    // WA_DeleteOnClose frees the heap window, and DopoChiusura queues a quit so exec returns after
    // the window has closed.
    frm->setAttribute(Qt::WA_DeleteOnClose);
    frm->DopoChiusura = [] { QTimer::singleShot(0, qApp, &QApplication::quit); };
    frm->showMaximized();
    frm->setGeometry(frm->screen()->availableGeometry()); // no window manager under Xvfb
    frm->Avvia();
    qApp->exec();
}

// --- The layout scaled to the window -----------------------------------------------------------

struct CasoDimensione {
    // Also the name gtest gives the instantiated case.
    const char* nome;
    int larghezza, altezza; // client area, twips
    // Expected cScalaQuiz::Fattore for this client area.
    double fattore;
    double fontQuesito; // points before scaling: 12 when the page is wider than 1100 pixels
    // Whether picTela ends up larger than the window, which the test treats as the canvas
    // scrolling.
    bool scorre;
};

class ScalaFinestra : public ::testing::TestWithParam<CasoDimensione> {};

// Every element and font at the scaled place: the band, the top bar, the boxes, the letters,
// the buttons; the page centred when the window is wider than it may grow; the canvas
// scrolling below three quarters; the pointer and the material windows follow.
TEST_P(ScalaFinestra, ElementiEFontInScala) {
    const CasoDimensione& c = GetParam();
    Finestra f(2);
    cChiudiModali chiudi;
    frmMain& m = *f.frm;
    // Rounds a scaled value to whole twips before converting, the rounding every expected position
    // below uses.
    const auto px = [&](double twips) {
        return comune::TwipsInPixel(static_cast<int>(std::lround(twips)), &m);
    };
    // Resizing lays the page out again; Scala() then holds the factor and the page's Sinistra and
    // Alto offsets in twips.
    m.resize(px(c.larghezza), px(c.altezza));
    const cScalaQuiz& s = m.Scala();
    ASSERT_NEAR(s.Fattore, c.fattore, 1e-3);
    const double k = s.Fattore;

    // The answer column, the band and the reveal button, scaled from the page's corner.
    const int x0 = m.picTela->mapTo(&m, QPoint(0, 0)).x() + px(s.Sinistra);
    const int y0 = m.picTela->mapTo(&m, QPoint(0, 0)).y() + px(s.Alto);
    const QRect boxA(m.picBoxRisposta[0]->mapTo(&m, QPoint(0, 0)), m.picBoxRisposta[0]->size());
    // The 1-pixel tolerance absorbs rounding between scaling a sum of twips and scaling its parts.
    EXPECT_NEAR(boxA.left(), x0 + px(2700 * k), 1);
    EXPECT_NEAR(boxA.top(), y0 + px(3150 * k), 1);
    EXPECT_NEAR(boxA.height(), px(1335 * k), 1);
    EXPECT_NEAR(m.picBoxRisposta[1]->y() - m.picBoxRisposta[0]->y(), px(1365 * k), 1);
    // picSide's x is in canvas coordinates, so the canvas origin is taken back off x0.
    EXPECT_NEAR(m.picSide->x(), x0 - m.picTela->mapTo(&m, QPoint(0, 0)).x() + px(300 * k), 1);
    EXPECT_NEAR(m.picSide->width(), px(1800 * k), 1);
    EXPECT_NEAR(m.cmdRispostaCorretta->y(), px(7000 * k), 1);
    EXPECT_NEAR(m.picErrata->y() - y0 + m.picTela->mapTo(&m, QPoint(0, 0)).y(), px(5000 * k), 1);
    EXPECT_NEAR(m.lbLetter[0]->x(), px(390 * k), 1);
    // The top bar spans the window; the number line keeps its place on the page.
    EXPECT_EQ(m.picTop->x(), 0);
    EXPECT_EQ(m.picTop->width(), m.picTela->width());
    EXPECT_NEAR(m.picTop->height(), px(435 * k), 1);
    // lbNumero sits at the page offset plus 2220 scaled twips, so it follows the page while picTop
    // spans the whole canvas.
    EXPECT_NEAR(m.lbNumero->x(), px(s.Sinistra + 2220 * k), 1);
    // The page's right margin is the drawn one, scaled; the page sits in the middle.
    const int destraPagina = x0 + px(s.Larghezza * k);
    EXPECT_NEAR(destraPagina - (boxA.left() + boxA.width()), px(600 * k), 2);
    // Equal gaps on both sides, within 2 pixels, mean the page is centred; in UltraLarga the page
    // stops growing and these gaps are wide.
    EXPECT_NEAR(x0 - m.picTela->mapTo(&m, QPoint(0, 0)).x(),
                m.picTela->width() - (destraPagina - m.picTela->mapTo(&m, QPoint(0, 0)).x()), 2);

    // Fonts: the layout's sizes, scaled.
    EXPECT_DOUBLE_EQ(m.lbQuesito->font().pointSizeF(), c.fontQuesito * k);
    EXPECT_DOUBLE_EQ(m.lbRisposta[2]->font().pointSizeF(), 11 * k);
    EXPECT_DOUBLE_EQ(m.lbLetter[0]->font().pointSizeF(), 33.75 * k);
    EXPECT_DOUBLE_EQ(m.cmdRispostaCorretta->font().pointSizeF(), 8.25 * k);
    EXPECT_DOUBLE_EQ(m.lbNumero->font().pointSizeF(), 9.75 * k);

    // Scrolling only below three quarters.
    EXPECT_EQ(m.picTela->width() > m.width() || m.picTela->height() > m.height(), c.scorre);
    if (!c.scorre) {
        // Without scrolling the canvas fills the window exactly and the fourth box ends inside it.
        EXPECT_EQ(m.picTela->size(), m.size());
        EXPECT_LE(m.picBoxRisposta[3]->geometry().bottom(), m.picTela->height());
    }

    // The pointer: the same box lights up under it, and the correct one on the button.
    f.puntatore = f.Centro(m.picBoxRisposta[1]);
    m.TickTracciamento();
    const cTema& t = *f.prova.stato.gTema;
    EXPECT_EQ(Sfondo(m.picBoxRisposta[1]), QColore(t.Color_S1_AnswerBox));
    f.puntatore = f.Centro(m.cmdRispostaCorretta);
    m.TickTracciamento();
    EXPECT_EQ(Sfondo(m.picBoxRisposta[0]), QColore(t.Color_S2_AnswerBox));

    // The outcome window, scaled, over the band.
    QTest::keyClick(&m, Qt::Key_A);
    ASSERT_EQ(chiudi.Esiti.size(), 1);
    ASSERT_FALSE(chiudi.Misure.isEmpty());
    EXPECT_NEAR(chiudi.Misure.front().width(), px(2595 * k), 1);
    EXPECT_NEAR(chiudi.Posizioni.front().y() - m.frameGeometry().top(), y0 + px(3200 * k), 2);
}

// The expected factors fit the smaller of width / 15360 and height / 10680, never below 0.75: at
// 1366x768, 20490/15360 ≈ 1.334 and 11520/10680 ≈ 1.079, so 1.079; at 800x600, 12000/15360 =
// 0.78125 is below 9000/10680 ≈ 0.843; in SottoITreQuarti both ratios (0.625, 0.674) are under
// 0.75, so the factor is 0.75 and the canvas scrolls. Each case is named by its nome.
INSTANTIATE_TEST_SUITE_P(
    Finestre, ScalaFinestra,
    ::testing::Values(
        CasoDimensione{"Riferimento", 15360, 10680, 1.0, 10, false},
        // 1366 x 768 and 1920 x 1080 screens: the height decides.
        CasoDimensione{"Schermo1366x768", 20490, 11520, 11520.0 / 10680, 12, false},
        CasoDimensione{"Schermo1920x1080", 28800, 16200, 16200.0 / 10680, 12, false},
        // Wider than twice its height: the page stops growing and stands in the middle.
        CasoDimensione{"UltraLarga", 38400, 16200, 16200.0 / 10680, 12, false},
        CasoDimensione{"Piccola800x600", 12000, 9000, 0.78125, 10, false},
        CasoDimensione{"SottoITreQuarti", 9600, 7200, 0.75, 10, true}),
    [](const ::testing::TestParamInfo<CasoDimensione>& i) { return std::string(i.param.nome); });

// At the 1920x1080 size the material dialog must measure 8745 by 5340 twips scaled by the window's
// factor, so it follows the window's scale.
TEST(ScalaFinestra, BranoEImmagineSeguonoLaScala) {
    Finestra f(2, 4, "default", [](cQuizProva& p) {
        p.Domanda(1).Hint = ModEncoding::EncodeText("Una spiegazione.");
    });
    cChiudiModali chiudi;
    frmMain& m = *f.frm;
    m.resize(comune::TwipsInPixel(28800, &m), comune::TwipsInPixel(16200, &m));
    const double k = m.Scala().Fattore;
    m.cmdLeggiBrano->click();
    ASSERT_EQ(chiudi.Titoli, QStringList{QStringLiteral("Spiegazione")});
    EXPECT_NEAR(chiudi.Misure.front().width(),
                comune::TwipsInPixel(static_cast<int>(std::lround(8745 * k)), &m), 1);
    EXPECT_NEAR(chiudi.Misure.front().height(),
                comune::TwipsInPixel(static_cast<int>(std::lround(5340 * k)), &m), 1);
}

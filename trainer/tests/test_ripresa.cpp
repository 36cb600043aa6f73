// The recovery copy of a running test: what it holds and when, the set-up screen's offer to
// resume it, and a trainer killed in the middle of a test that a new start takes up again.
#include "cbancaprova.h"
#include "cinterazionefinta.h"
#include "cinterazioneqt.h"
#include "costruzionetest.h"
#include "cquizprova.h"
#include "cstato.h"
#include "frmmain.h"
#include "frmmessage.h"
#include "frmstart.h"
#include "modripresa.h"
#include "modsessione.h"
#include "selezionequesiti.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

using namespace verinto;

namespace {

// The set-up screen as the loader sees it.
class cSchermoFinto : public ISchermoStart {
  public:
    cValoriStart valori;
    bool sessioneCaricata = false;
    int quizAperti = 0;
    cValoriStart Valori() const override { return valori; }
    QWidget* Finestra() override { return nullptr; }
    void EseguiEstrazioneModale() override {}
    void ImpostaSessioneCaricata(bool b) override { sessioneCaricata = b; }
    void RiavviaImpostazioni() override {}
    void ChiudiEApriQuiz() override { ++quizAperti; }
};

const QString kDomandaRipresa =
    QStringLiteral("È stato trovato un test interrotto il 04/03/2010 18:09:05. Vuoi riprenderlo?");
const QString kErrore = QStringLiteral("Errore inaspettato nel caricamento della sessione: ");

void Scrivi(const QString& percorso, const QByteArray& bytes) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Leggi(const QString& percorso) {
    return cQuizProva::Leggi(percorso);
}

// Acts on the question on screen: G right, S wrong, D later, M mark toggle, U undo.
void Agisci(cQuiz& quiz, const std::string& azioni) {
    for (char a : azioni) {
        const cQuesito& q = *quiz.QuesitoCorrente();
        switch (a) {
        case 'G':
            quiz.Rispondi(q.RispostaCorretta - 1);
            break;
        case 'S':
            quiz.Rispondi(q.RispostaCorretta % quiz.NumRisposte());
            break;
        case 'D':
            quiz.RispondiDopo();
            break;
        case 'M':
            quiz.CambiaSegno();
            break;
        case 'U':
            quiz.AnnullaRisposta();
            break;
        }
    }
}

// The lines of a copy.
QList<QByteArray> Righe(const QByteArray& copia) {
    QList<QByteArray> righe = copia.split('\n');
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    for (auto& r : righe)
        r.chop(r.endsWith('\r') ? 1 : 0);
    return righe;
}

} // namespace

// --- What the copy holds, and when -----------------------------------------------------------

struct CasoCopia {
    const char* nome;
    std::string azioni;
    int minuti;
    QByteArray posizione;   // line 3
    QByteArray date;        // line 5
    QByteArray rigaRipresa; // line 7
};

class Copia : public ::testing::TestWithParam<CasoCopia> {};

// After every answer, put-off, mark and undo the copy is the test as it stands: a session
// of six lines, then the recovery line.
TEST_P(Copia, LaSessioneCosiComeSta) {
    const CasoCopia& c = GetParam();
    cQuizProva p(4);
    p.stato.gMinutiLimite = c.minuti;
    p.Avvia();
    ASSERT_FALSE(p.Copia().isEmpty()); // written at start
    Agisci(*p.quiz, c.azioni);
    const QList<QByteArray> righe = Righe(p.Copia());
    ASSERT_EQ(righe.size(), 7) << p.Copia().toStdString();
    EXPECT_EQ(righe[0], "verinto ORVALLE SaveFile");
    EXPECT_EQ(righe[1], p.stato.RigaImpostazioni().toLatin1());
    EXPECT_EQ(righe[2], c.posizione);
    EXPECT_EQ(righe[3], "1;2;3;4;");
    EXPECT_EQ(righe[4], c.date);
    EXPECT_EQ(righe[5], QByteArray::fromStdString(p.stato.gQuesiti.RisposteCorrette()));
    EXPECT_EQ(righe[6], c.rigaRipresa);
    EXPECT_TRUE(p.Messaggi().isEmpty());
    // The only file of the data folder: nothing is left aside.
    EXPECT_EQ(QDir(p.stato.CartellaDatiUtente).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ripresa_vr_prova.test")});
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Copia,
    ::testing::Values(CasoCopia{"AllInizio", "", 0, "1", "0000", "Ripresa|0|"},
                      CasoCopia{"DopoUnaRisposta", "G", 0, "2", "1000", "Ripresa|1|"},
                      CasoCopia{"DopoUnRinvio", "D", 0, "2", "0000", "Ripresa|1|"},
                      CasoCopia{"DopoUnSegno", "GM", 0, "2", "1000", "Ripresa|1|"},
                      CasoCopia{"DopoLAnnullamento", "GSU", 0, "2", "1000", "Ripresa|1|"},
                      CasoCopia{"ConIlTempo", "DDG", 10, "4", "0030", "Ripresa|3|00:10:00"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CopiaDiRipresa, TempoUnaVoltaAlMinutoEAllaScadenza) {
    cQuizProva p(2);
    p.stato.gMinutiLimite = 2;
    p.Avvia();
    for (int i = 0; i < 59; ++i)
        p.quiz->TickConteggio();
    EXPECT_TRUE(p.Copia().endsWith("Ripresa|0|00:02:00\r\n"));
    p.quiz->TickConteggio();
    EXPECT_TRUE(p.Copia().endsWith("Ripresa|0|00:01:00\r\n"));
    for (int i = 0; i < 60; ++i)
        p.quiz->TickConteggio();
    EXPECT_TRUE(p.quiz->TempoScaduto());
    EXPECT_TRUE(p.Copia().endsWith("Ripresa|0|00:00:00\r\n"));
}

// The answer is in the copy before its outcome is shown: a crash then does not lose it.
TEST(CopiaDiRipresa, RispostaSalvataPrimaDellEsito) {
    cQuizProva p(3);
    p.Avvia();
    QByteArray durante;
    p.vista.DuranteEsito = [&] { durante = p.Copia(); };
    Agisci(*p.quiz, "S");
    const QList<QByteArray> righe = Righe(durante);
    ASSERT_EQ(righe.size(), 7);
    EXPECT_EQ(righe[2], "1");
    EXPECT_EQ(righe[4], "200");
}

TEST(CopiaDiRipresa, EliminataAllaFineDelTest) {
    cQuizProva p(2);
    p.Avvia();
    Agisci(*p.quiz, "G");
    EXPECT_FALSE(p.Copia().isEmpty());
    Agisci(*p.quiz, "S");
    EXPECT_EQ(p.quiz->FaseCorrente(), cQuiz::Fase::Chiuso);
    EXPECT_FALSE(QFileInfo::exists(p.PercorsoCopia()));
}

// Leaving the test asks first; No keeps the test and its copy, Sì ends it and deletes it.
TEST(CopiaDiRipresa, UscireChiedeEEliminaSoloConSi) {
    cQuizProva p(3);
    p.Avvia();
    Agisci(*p.quiz, "G");
    p.interazione.risposte = {QMessageBox::No};
    EXPECT_FALSE(p.quiz->ChiediChiusura());
    ASSERT_EQ(p.interazione.domande.size(), 1u);
    const auto& d = p.interazione.domande[0];
    EXPECT_EQ(d.titolo, QStringLiteral("Verinto"));
    EXPECT_TRUE(d.testo.endsWith(QStringLiteral("Vuoi uscire dal test?")));
    EXPECT_EQ(d.pulsanti, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(d.predefinito, QMessageBox::No); // Enter does not throw the test away
    EXPECT_TRUE(QFileInfo::exists(p.PercorsoCopia()));
    EXPECT_TRUE(p.quiz->PuoAnnullare()); // nothing changed

    p.interazione.risposte = {QMessageBox::Yes};
    EXPECT_TRUE(p.quiz->ChiediChiusura());
    EXPECT_FALSE(QFileInfo::exists(p.PercorsoCopia()));
}

// A copy that cannot be written is told once, and the test goes on.
TEST(CopiaDiRipresa, ScritturaImpossibileAvvisaUnaVolta) {
    cQuizProva p(3);
    Scrivi(p.Percorso(QStringLiteral("file")), "non una cartella");
    p.stato.CartellaDatiUtente = p.Percorso(QStringLiteral("file/dati"));
    p.Avvia();
    Agisci(*p.quiz, "GDMSU");
    ASSERT_EQ(p.Messaggi().size(), 1);
    EXPECT_TRUE(p.Messaggi()[0].startsWith(
        QStringLiteral("Impossibile salvare la copia di sicurezza del test in corso: ")))
        << p.Messaggi()[0].toStdString();
    EXPECT_EQ(p.interazione.domande[0].icona, QMessageBox::Warning);
    EXPECT_EQ(p.quiz->FaseCorrente(), cQuiz::Fase::Domanda);
    EXPECT_EQ(p.Record(1).nEsatte, 1);
}

// --- The set-up screen offers it back -----------------------------------------------------

class Ripresa : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<cBancaProva::cDomanda> domande;
        for (int i = 0; i < 8; ++i)
            domande.push_back({301 + i, i < 5 ? 1 : 2, 1, "domanda " + std::to_string(i + 1)});
        banca.ScriviBanca({"Storia", "Geografia"}, domande);
        schermo.valori.Argomenti = {QStringLiteral("TUTTI GLI ARGOMENTI"), QStringLiteral("Storia"),
                                    QStringLiteral("Geografia")};
        schermo.valori.IndiceTema = 0;
        stato = Nuovo();
    }

    std::unique_ptr<cStato> Nuovo() {
        auto s = std::make_unique<cStato>(comune::cCartelle(banca.Cartella.path()), impostazioni,
                                          interazione);
        s->gNomeFileConcorso = s->gNomeFileDati = banca.NomeBanca;
        s->CartellaDatiUtente = banca.Percorso(QStringLiteral("dati"));
        s->Adesso = [] { return QDateTime(QDate(2010, 3, 4), QTime(18, 9, 5)); };
        return s;
    }
    QString PercorsoCopia() const {
        return banca.Percorso(QStringLiteral("dati/ripresa_vr_prova.test"));
    }

    // A test built as the set-up screen builds it, taken with a window that records.
    void Prendi(int ordine, int argomento, int minuti, const std::string& azioni) {
        stato->gOrdine = ordine;
        stato->gIndiceArgomento = argomento;
        stato->gRegistraErrate = true;
        stato->gMinutiLimite = minuti;
        cCostruzioneTest(*stato).EstraiQuesiti();
        quiz = std::make_unique<cQuiz>(*stato, vista);
        vista.Quiz = quiz.get();
        quiz->InizializzaTest();
        Agisci(*quiz, azioni);
    }

    // The runner a resumed test opens.
    std::unique_ptr<cQuiz> Riapri() {
        auto q = std::make_unique<cQuiz>(*stato, vistaRipresa);
        vistaRipresa.Quiz = q.get();
        q->InizializzaTest();
        return q;
    }

    cBancaProva banca;
    QSettings impostazioni{banca.Percorso(QStringLiteral("settings.ini")), QSettings::IniFormat};
    comune::cInterazioneFinta interazione;
    cSchermoFinto schermo;
    std::unique_ptr<cStato> stato;
    cVistaFinta vista, vistaRipresa;
    std::unique_ptr<cQuiz> quiz;
};

// The program stops in the middle of a test (its objects simply gone); Sì on the next start
// takes the test up at the same question with the same answers, score and clock, and counts
// no view.
TEST_F(Ripresa, SiRiprendeDoveEraRimasto) {
    Prendi(0, 0, 30, "GSDDG");
    for (int i = 0; i < 75; ++i)
        quiz->TickConteggio();
    Agisci(*quiz, "M"); // the last thing done: the copy knows the clock as it is now
    const cSchermoQuiz schermo1 = quiz->Schermo();
    const std::int32_t codice = quiz->QuesitoCorrente()->Codice;
    std::vector<int> codici;
    for (const auto& q : stato->gQuesiti)
        codici.push_back(q->Codice);
    const std::string date = stato->gQuesiti.RisposteDate();
    quiz.reset();
    stato = Nuovo();
    const QByteArray rec = banca.LeggiRec();

    interazione.risposte = {QMessageBox::Yes};
    ASSERT_TRUE(ModRipresa::OffriRipresa(*stato, schermo))
        << interazione.Testi().join('|').toStdString();
    ASSERT_EQ(interazione.domande.size(), 1u);
    EXPECT_EQ(interazione.domande[0].testo, kDomandaRipresa);
    EXPECT_EQ(interazione.domande[0].titolo, QStringLiteral("Verinto"));
    EXPECT_EQ(interazione.domande[0].icona, QMessageBox::Question);
    EXPECT_EQ(interazione.domande[0].pulsanti, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(interazione.domande[0].predefinito, QMessageBox::Yes);
    EXPECT_EQ(schermo.quizAperti, 1);
    EXPECT_TRUE(schermo.sessioneCaricata);

    std::vector<int> ripresi;
    for (const auto& q : stato->gQuesiti)
        ripresi.push_back(q->Codice);
    EXPECT_EQ(ripresi, codici);
    EXPECT_EQ(stato->gQuesiti.RisposteDate(), date);
    const auto ripreso = Riapri();
    EXPECT_EQ(ripreso->QuesitoCorrente()->Codice, codice);
    const cSchermoQuiz& schermo2 = ripreso->Schermo();
    EXPECT_EQ(schermo2.lbNumero, schermo1.lbNumero);
    EXPECT_EQ(schermo2.lbContaRisposte, schermo1.lbContaRisposte);
    EXPECT_EQ(schermo2.lbTempo, QStringLiteral("00:28:45"));
    EXPECT_EQ(schermo2.lbTempo, schermo1.lbTempo);
    EXPECT_EQ(schermo2.Segnata, schermo1.Segnata);
    EXPECT_TRUE(ripreso->ConteggioAttivo());
    EXPECT_EQ(banca.LeggiRec(), rec); // no view counted by the resume
    EXPECT_EQ(interazione.domande.size(), 1u);
}

// After the list was run through, the score counts every question, also when taken up again.
TEST_F(Ripresa, PunteggioDopoIlGiroDellaLista) {
    Prendi(0, 1, 0, "DGGGG");
    ASSERT_EQ(quiz->nCorrente, 1);
    const QString punteggio = quiz->Schermo().lbContaRisposte;
    EXPECT_EQ(punteggio, QStringLiteral("Risposte esatte: 4 su 5  (80%)"));
    Agisci(*quiz, "M");
    quiz.reset();
    stato = Nuovo();
    interazione.risposte = {QMessageBox::Yes};
    ASSERT_TRUE(ModRipresa::OffriRipresa(*stato, schermo));
    EXPECT_EQ(Riapri()->Schermo().lbContaRisposte, punteggio);
}

// A test whose time had run out goes on with the clock at zero, and says so no more.
TEST_F(Ripresa, TempoScadutoRestaScaduto) {
    Prendi(0, 0, 1, "G");
    for (int i = 0; i < 60; ++i)
        quiz->TickConteggio();
    ASSERT_TRUE(quiz->TempoScaduto());
    quiz.reset();
    stato = Nuovo();
    interazione.domande.clear();
    interazione.risposte = {QMessageBox::Yes};
    ASSERT_TRUE(ModRipresa::OffriRipresa(*stato, schermo));
    const auto ripreso = Riapri();
    EXPECT_TRUE(ripreso->TempoScaduto());
    EXPECT_FALSE(ripreso->ConteggioAttivo());
    EXPECT_EQ(ripreso->Schermo().lbTempo, QStringLiteral("00:00:00"));
    EXPECT_TRUE(ripreso->Schermo().TempoVisibile);
    EXPECT_EQ(interazione.domande.size(), 1u); // the offer only: no "TEMPO SCADUTO" again
}

// "Solo le risposte errate": a question whose mark was removed during the test would no
// longer be drawn; the test taken up keeps it, with its answer.
TEST_F(Ripresa, QuesitiCheLOrdineNonEstrarrebbePiu) {
    banca.ScriviRecord({{1, 0, 0, 1, 2}, {1, 0, 0, 1, 2}, {1, 0, 0, 1, 2}, {}, {}, {}, {}, {}});
    Prendi(OrdineSoloErrate, 0, 0, "");
    ASSERT_EQ(stato->gQuesiti.Count(), 3);
    Agisci(*quiz, "MGM"); // first: mark removed, answered right; second: mark removed
    quiz.reset();
    stato = Nuovo();
    interazione.risposte = {QMessageBox::Yes};
    ASSERT_TRUE(ModRipresa::OffriRipresa(*stato, schermo));
    EXPECT_EQ(stato->gQuesiti.Count(), 3);
    EXPECT_EQ(stato->gRipresaEsatte, 1);
    EXPECT_EQ(Riapri()->Schermo().lbContaRisposte,
              QStringLiteral("Risposte esatte: 1 su 1  (100%)"));
}

struct CasoOfferta {
    const char* nome;
    QByteArray copia;                     // empty: the copy of a test taken here
    QMessageBox::StandardButton risposta; // to the offer
    bool domanda;                         // the offer is made
    QString messaggio;                    // what follows it (start of the text), if anything
    bool aperto;                          // the runner opens
    bool resta;                           // the copy is still there afterwards
};

class Offerta : public Ripresa, public ::testing::WithParamInterface<CasoOfferta> {};

TEST_P(Offerta, RispostaEDestinoDellaCopia) {
    const CasoOfferta& c = GetParam();
    if (c.copia.isEmpty()) {
        Prendi(0, 0, 0, "GS");
        quiz.reset();
    } else {
        QDir().mkpath(stato->CartellaDatiUtente);
        Scrivi(PercorsoCopia(), c.copia);
    }
    stato = Nuovo();
    interazione.risposte = {c.risposta};
    EXPECT_EQ(ModRipresa::OffriRipresa(*stato, schermo), c.aperto);
    QStringList attesi;
    if (c.domanda) attesi << kDomandaRipresa;
    const QStringList testi = interazione.Testi();
    ASSERT_EQ(testi.size(), attesi.size() + (c.messaggio.isEmpty() ? 0 : 1))
        << testi.join('|').toStdString();
    if (c.domanda) {
        EXPECT_EQ(testi[0], kDomandaRipresa);
    }
    if (!c.messaggio.isEmpty()) {
        EXPECT_TRUE(testi.last().startsWith(c.messaggio)) << testi.last().toStdString();
    }
    EXPECT_EQ(schermo.quizAperti, c.aperto ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(PercorsoCopia()), c.resta);
    // Asked once: the next screen has nothing to offer, unless the runner took the copy over.
    if (!c.resta) {
        interazione.domande.clear();
        EXPECT_FALSE(ModRipresa::OffriRipresa(*stato, schermo));
        EXPECT_TRUE(interazione.domande.empty());
    }
}

const QByteArray kCopiaValida = "verinto ORVALLE SaveFile\r\n"
                                "04/03/2010 18:09:05|0|vr_prova.dat|0|0|False|True|0|0|1\r\n"
                                "1\r\n1;2;3;\r\n000\r\n111\r\nRipresa|0|\r\n";

INSTANTIATE_TEST_SUITE_P(
    Casi, Offerta,
    ::testing::Values(
        CasoOfferta{"Si", {}, QMessageBox::Yes, true, {}, true, true},
        CasoOfferta{"No", {}, QMessageBox::No, true, {}, false, false},
        CasoOfferta{"Illeggibile", "\x01\x02 non una sessione", QMessageBox::Yes, false, kErrore,
                    false, false},
        CasoOfferta{"Troncata",
                    "verinto ORVALLE SaveFile\r\n04/03/2010 "
                    "18:09:05|0|vr_prova.dat|0|0|False|True|0|0|1\r\n1\r\n",
                    QMessageBox::Yes, false, kErrore, false, false},
        CasoOfferta{"SenzaRigaDiRipresa", kCopiaValida.left(kCopiaValida.indexOf("Ripresa")),
                    QMessageBox::Yes, false, kErrore, false, false},
        CasoOfferta{"AltraBanca", QByteArray(kCopiaValida).replace("vr_prova.dat", "vr_isi.dat"),
                    QMessageBox::Yes, false, kErrore, false, false},
        CasoOfferta{"QuesitiSpariti", QByteArray(kCopiaValida).replace("1;2;3;", "71;72;"),
                    QMessageBox::Yes, true,
                    QStringLiteral("Nessun quesito trovato per i filtri impostati!"), false, false},
        CasoOfferta{"ValidaRifiutata", kCopiaValida, QMessageBox::No, true, {}, false, false},
        CasoOfferta{"ValidaAccettata", kCopiaValida, QMessageBox::Yes, true, {}, true, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Ripresa, NessunaCopiaNessunaDomanda) {
    EXPECT_FALSE(ModRipresa::OffriRipresa(*stato, schermo));
    stato->CartellaDatiUtente.clear();
    EXPECT_FALSE(ModRipresa::OffriRipresa(*stato, schermo));
    EXPECT_TRUE(interazione.domande.empty());
}

// Opened by hand with "Carica un test in sospeso", a copy is a session like any other: no
// clock, the score computed as for a session.
TEST_F(Ripresa, ApertaAManoEUnaSessione) {
    Prendi(0, 0, 30, "GD");
    quiz.reset();
    const QString aMano = banca.Percorso(QStringLiteral("mia.test"));
    ASSERT_TRUE(QFile::copy(PercorsoCopia(), aMano));
    stato = Nuovo();
    ASSERT_TRUE(ModSessione::CaricaSessioneDaFile(*stato, schermo, aMano));
    EXPECT_FALSE(stato->RipresaCopia.Attiva);
    EXPECT_EQ(stato->gOreLimite + stato->gMinutiLimite, 0);
    EXPECT_FALSE(Riapri()->Schermo().TempoVisibile);
}

// A session saved by hand is never touched by the copy: another name in another folder.
TEST_F(Ripresa, LaSessioneSalvataAManoRestaComEra) {
    Prendi(0, 0, 0, "G");
    const QString aMano = banca.Percorso(QStringLiteral("ripresa_vr_prova.test"));
    ASSERT_TRUE(ModSessione::SalvaSessione(*stato, aMano, quiz->nCorrente));
    const QByteArray salvata = Leggi(aMano);
    Agisci(*quiz, "SGS");
    EXPECT_EQ(Leggi(aMano), salvata);
    EXPECT_NE(PercorsoCopia(), aMano);
    EXPECT_EQ(Righe(salvata).size(), 6);
}

// The offer through the real message box: S takes the test up, N drops it.
TEST_F(Ripresa, SoNRispondonoAllOfferta) {
    for (const auto& [tasto, riprende] :
         {std::pair{Qt::Key_S, true}, std::pair{Qt::Key_N, false}}) {
        stato = Nuovo();
        Prendi(0, 0, 0, "G");
        quiz.reset();
        comune::cInterazioneQt qt;
        cStato reale(comune::cCartelle(banca.Cartella.path()), impostazioni, qt);
        reale.gNomeFileConcorso = reale.gNomeFileDati = banca.NomeBanca;
        reale.CartellaDatiUtente = stato->CartellaDatiUtente;
        bool premuto = false;
        QTimer::singleShot(0, [&, tasto = tasto] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            EXPECT_TRUE(
                box->text().startsWith(QStringLiteral("È stato trovato un test interrotto")));
            QTest::keyClick(box, tasto);
            premuto = QTest::qWaitFor([box] { return !box->isVisible(); }, 5000);
            if (!premuto) box->reject();
        });
        schermo.quizAperti = 0;
        EXPECT_EQ(ModRipresa::OffriRipresa(reale, schermo), riprende);
        EXPECT_TRUE(premuto);
        EXPECT_EQ(schermo.quizAperti, riprende ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(PercorsoCopia()), riprende);
        QFile::remove(PercorsoCopia());
    }
}

// --- A trainer killed in the middle of a test -------------------------------------------------

class Interrotto : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<cBancaProva::cDomanda> domande;
        for (int i = 0; i < 6; ++i)
            domande.push_back({101 + i, 1, 1, "domanda " + std::to_string(i + 1)});
        banca.ScriviBanca({"Storia"}, domande);
        stato.gNomeFileConcorso = banca.NomeBanca;
        stato.gTitolo = QStringLiteral("Prova");
        stato.CartellaDatiUtente = banca.Percorso(QStringLiteral("dati"));
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
    }
    static frmMain* Runner() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmMain*>(w); f && f->isVisible()) return f;
        return nullptr;
    }

    cBancaProva banca;
    QSettings impostazioni{banca.Percorso(QStringLiteral("settings.ini")), QSettings::IniFormat};
    comune::cInterazioneFinta interazione;
    cStato stato{comune::cCartelle(banca.Cartella.path()), impostazioni, interazione};
};

TEST_F(Interrotto, KillNove) {
    // The trainer, in another process: right, wrong, two put off, right, the mark on the
    // question then on screen; then it is killed.
    QProcess figlio;
    figlio.setProgram(QStringLiteral(TRAINER_DRIVER_RIPRESA));
    figlio.setArguments({banca.Cartella.path(), stato.CartellaDatiUtente, QStringLiteral("GSDDGM"),
                         QStringLiteral("20")});
    figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    figlio.start();
    ASSERT_TRUE(figlio.waitForStarted());
    QByteArray uscita;
    while (!uscita.contains('\n') && figlio.waitForReadyRead(60000))
        uscita += figlio.readAllStandardOutput();
    const QList<QByteArray> stato1 = uscita.trimmed().split('|');
    ASSERT_EQ(stato1.size(), 4) << uscita.toStdString();
    ASSERT_EQ(stato1[0], "PRONTO");
    EXPECT_EQ(stato1[2], "Risposte esatte: 2 su 5  (40%)");
    EXPECT_FALSE(stato1[3].isEmpty()); // the clock runs
    ::kill(static_cast<pid_t>(figlio.processId()), SIGKILL);
    ASSERT_TRUE(figlio.waitForFinished());
    EXPECT_EQ(figlio.exitStatus(), QProcess::CrashExit);
    const QByteArray rec = banca.LeggiRec();
    ASSERT_TRUE(QFileInfo::exists(banca.Percorso(QStringLiteral("dati/ripresa_vr_prova.test"))));

    // A new start: the set-up screen offers the test, Sì takes it up in the runner.
    interazione.risposte = {QMessageBox::Yes};
    auto* impostazioniSchermo = new frmStart(stato);
    impostazioniSchermo->setAttribute(Qt::WA_DeleteOnClose);
    impostazioniSchermo->show();
    QTRY_VERIFY(Runner() != nullptr);
    frmMain* runner = Runner();
    ASSERT_EQ(interazione.domande.size(), 1u);
    EXPECT_TRUE(interazione.domande[0].testo.startsWith(
        QStringLiteral("È stato trovato un test interrotto il ")));
    EXPECT_EQ(runner->lbNumero->text().toUtf8(), stato1[1]);
    EXPECT_EQ(runner->lbContaRisposte->text().toUtf8(), stato1[2]);
    EXPECT_EQ(runner->lbTempo->text().toUtf8(), stato1[3]);
    EXPECT_TRUE(runner->lbDaRipetere->text().contains(QStringLiteral("ERRATA")));
    EXPECT_EQ(banca.LeggiRec(), rec); // the statistics as the killed trainer left them

    // Finished normally: the copy goes, and the next set-up screen offers nothing.
    QTimer esiti;
    QObject::connect(&esiti, &QTimer::timeout, [] {
        if (auto* esito = qobject_cast<frmMessage*>(QApplication::activeModalWidget()))
            esito->cmdOK->click();
    });
    esiti.start(5);
    for (int i = 0; i < 10 && Runner(); ++i) {
        const cQuesito* q = Runner()->Quiz().QuesitoCorrente();
        ASSERT_NE(q, nullptr);
        QTest::keyClick(Runner(), static_cast<Qt::Key>(Qt::Key_A + q->RispostaCorretta - 1));
    }
    EXPECT_EQ(Runner(), nullptr);
    EXPECT_TRUE(interazione.Testi().last().contains(QStringLiteral("TEST COMPLETATO!")))
        << interazione.Testi().join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(banca.Percorso(QStringLiteral("dati/ripresa_vr_prova.test"))));
    const auto domande = interazione.domande.size();
    frmStart* nuovo = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmStart*>(w); f && f->isVisible()) nuovo = f;
    ASSERT_NE(nuovo, nullptr);
    QTRY_VERIFY(!nuovo->PrimaVisualizzazione());
    QCoreApplication::processEvents(); // the offer, were there anything to offer
    EXPECT_EQ(interazione.domande.size(), domande);
}

#include "cpassobase.h"
#include "frmmain.h"
#include "modglobalqd.h"
#include "progressslider.h"
#include "supporto.h"
#include "ucselab.h"
#include "wdapplication.h"

#include "cdocumento.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quadrello;

using namespace Supporto;

namespace {

class WizardTest : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    QStringList aperti;
    ModGlobalQD g;
    comune::cInterazioneFinta messaggi;
    std::unique_ptr<frmMain> w;

    void SetUp() override {
        g.Cartelle = comune::cCartelle(QStringLiteral(PRINTER_TEST_DATA));
        g.Uscita =
            DocxOutput::Folder(tmp.filePath(QStringLiteral("Documenti")), [this](const QString& s) {
                aperti << s;
                return true;
            });
    }

    // Starts the wizard as the program does and waits for the questions to be loaded.
    void Avvia(const QString& sRiga = QStringLiteral("*sei_domande.test"), int nAtteso = 2) {
        w = std::make_unique<frmMain>(g, messaggi);
        ASSERT_TRUE(w->Carica(sRiga));
        w->show();
        if (nAtteso) {
            ASSERT_TRUE(Passo(nAtteso));
        }
    }
    bool Passo(int n) {
        return QTest::qWaitFor([&] { return w->CurrentPosition() == n; }, 10000);
    }
    template <class T = QWidget> T* Trova(const QString& sNome) const {
        return w->findChild<T*>(sNome);
    }
    QPushButton* Indietro() const { return Trova<QPushButton>(QStringLiteral("cmdWalk0")); }
    QPushButton* Avanti() const { return Trova<QPushButton>(QStringLiteral("cmdWalk1")); }
    QPushButton* Esci() const { return Trova<QPushButton>(QStringLiteral("cmdEsci")); }
    void Clic(QWidget* pW) { QTest::mouseClick(pW, Qt::LeftButton); }
    void ScegliFormato(int c) { Clic(Trova<QLabel>(QStringLiteral("picFormato%1").arg(c))); }
};

// The seven steps, as a walk through them shows each one.
struct Schermata {
    int posizione;
    const char* titolo;
    const char* descrizione;
    bool indietro, avanti, esci;
    const char* avantiTesto;
};

const Schermata kPassi[] = {
    {2, "Introduzione", "Benvenuto in Quadrello.ORVALLE!", false, true, true, "&Avanti  >"},
    {3, "Formato di stampa", "Selezionare il formato di stampa dei quesiti", true, false, true,
     "&Avanti  >"},
    {4, "Opzioni", "Indicare le impostazioni del documento", true, true, true, "&Avanti  >"},
    {5, "Clicca su Avanti!", "Tutto è pronto per la generazione del documento", true, true, true,
     "&Avanti  >"},
    {7, "Fine operazione", "Arrivederci al prossimo documento!", false, true, false, "&Fine"},
};

TEST_F(WizardTest, RunsThroughAllSevenStepsToTheWrittenDocument) {
    w = std::make_unique<frmMain>(g, messaggi);
    ASSERT_TRUE(w->Carica(QStringLiteral("*sei_domande.test")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quadrello.ORVALLE"));
    EXPECT_EQ(w->CurrentPosition(), 1);
    EXPECT_EQ(Trova<QLabel>(QStringLiteral("lbHeader"))->text(), QStringLiteral("Attendere!"));
    EXPECT_EQ(Trova<QLabel>(QStringLiteral("lbDesc"))->text(),
              QStringLiteral("E' in corso l'avvio di Quadrello.ORVALLE..."));
    EXPECT_FALSE(Indietro()->isEnabled() || Avanti()->isEnabled() || Esci()->isEnabled());
    // Closing is refused while the questions load.
    w->show();
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());

    for (const Schermata& p : kPassi) {
        if (p.posizione == 7) {
            Clic(Avanti());
            ASSERT_TRUE(Passo(6));
            EXPECT_EQ(Trova<QLabel>(QStringLiteral("lbHeader"))->text(),
                      QStringLiteral("Attendere!"));
            EXPECT_FALSE(Indietro()->isEnabled() || Avanti()->isEnabled() || Esci()->isEnabled());
            EXPECT_FALSE(w->close());
        } else if (p.posizione > 2) {
            Clic(Avanti());
        }
        ASSERT_TRUE(Passo(p.posizione));
        SCOPED_TRACE(p.posizione);
        EXPECT_EQ(Trova<QLabel>(QStringLiteral("lbHeader"))->text(), QString::fromUtf8(p.titolo));
        EXPECT_EQ(Trova<QLabel>(QStringLiteral("lbDesc"))->text(),
                  QString::fromUtf8(p.descrizione));
        EXPECT_EQ(Indietro()->isEnabled(), p.indietro);
        EXPECT_EQ(Avanti()->isEnabled(), p.avanti);
        EXPECT_EQ(Esci()->isEnabled(), p.esci);
        EXPECT_EQ(Avanti()->text(), QString::fromUtf8(p.avantiTesto));
        if (p.posizione == 3) {
            ScegliFormato(1);
            EXPECT_TRUE(Avanti()->isEnabled());
            EXPECT_EQ(g.g_nFormato, 2);
        }
    }

    EXPECT_TRUE(messaggi.domande.empty());
    const QString percorso = g.g_oPrinter->PercorsoDocumento();
    ASSERT_TRUE(QFileInfo(percorso).isFile());
    EXPECT_EQ(aperti, QStringList{percorso});
    EXPECT_TRUE(Trova<QLabel>(QStringLiteral("lbPercorso"))
                    ->text()
                    .contains(QDir::toNativeSeparators(percorso)));
    EXPECT_EQ(g.g_oPrinter->Formato, 2);
    EXPECT_TRUE(g.g_bShuffle);
    // The topic and difficulty options always reach the builder off; numbering stays on.
    EXPECT_FALSE(g.g_oPrinter->MostraArgomenti || g.g_oPrinter->MostraDifficolta);
    EXPECT_TRUE(g.g_oPrinter->MostraCodici);

    Clic(Avanti());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->CodiceUscita(), 0);
}

TEST_F(WizardTest, GoingBackKeepsTheLayoutAndTheStoredOptions) {
    Avvia();
    Clic(Indietro()); // disabled on step 2
    EXPECT_EQ(w->CurrentPosition(), 2);
    Clic(Avanti());
    ScegliFormato(0);
    EXPECT_EQ(g.g_nFormato, 1);
    Clic(Avanti());
    ASSERT_EQ(w->CurrentPosition(), 4);
    auto* numeri = Trova<QCheckBox>(QStringLiteral("ckNumeri"));
    EXPECT_TRUE(numeri->isChecked());
    for (const char* nome : {"ckArgomenti", "ckDifficolta"}) {
        EXPECT_TRUE(Trova<QCheckBox>(QString::fromLatin1(nome))->isHidden());
        EXPECT_FALSE(Trova<QCheckBox>(QString::fromLatin1(nome))->isChecked());
    }

    // Unticked and back: going back stores nothing, so the box is ticked again.
    numeri->setChecked(false);
    Clic(Indietro());
    EXPECT_EQ(w->CurrentPosition(), 3);
    EXPECT_TRUE(Avanti()->isEnabled());
    EXPECT_EQ(g.g_nFormato, 1);
    Clic(Avanti());
    EXPECT_TRUE(numeri->isChecked());

    // Unticked and forward: stored.
    numeri->setChecked(false);
    Clic(Avanti());
    EXPECT_EQ(w->CurrentPosition(), 5);
    Clic(Indietro());
    EXPECT_FALSE(numeri->isChecked());
    EXPECT_FALSE(g.g_bMostraCodici);

    // Step 3 can be left backwards to the introduction, which forbids going further back.
    Clic(Indietro());
    Clic(Indietro());
    EXPECT_EQ(w->CurrentPosition(), 2);
    EXPECT_FALSE(Indietro()->isEnabled());
    Clic(Avanti());
    EXPECT_TRUE(Avanti()->isEnabled()); // the layout chosen earlier still counts

    Clic(Avanti());
    Clic(Avanti());
    Clic(Avanti());
    ASSERT_TRUE(Passo(7));
    const auto& doc = g.g_oPrinter->Applicazione()->Document(1);
    for (const auto& p : Paragrafi(doc))
        EXPECT_FALSE(p.testo.contains(QStringLiteral("(n."))) << p.testo.toStdString();
}

class BraniImmaginiTest : public WizardTest, public ::testing::WithParamInterface<bool> {};

// Step 4 offers "Stampa brani e immagini" below the numbering, ticked at every start; the
// choice reaches the document.
TEST_P(BraniImmaginiTest, StepFourChoiceReachesTheDocument) {
    const bool spunta = GetParam();
    Avvia(Sessione(tmp.path(), QStringLiteral("ext.test"), QStringLiteral("vr_ext.dat"),
                   QStringLiteral("2;3;5;")));
    Clic(Avanti());
    ScegliFormato(0);
    Clic(Avanti());
    ASSERT_EQ(w->CurrentPosition(), 4);
    auto* ck = Trova<QCheckBox>(QStringLiteral("ckBraniImmagini"));
    ASSERT_TRUE(ck);
    auto* numeri = Trova<QCheckBox>(QStringLiteral("ckNumeri"));
    EXPECT_EQ(ck->text(), QStringLiteral("Stampa brani e immagini"));
    EXPECT_TRUE(ck->isVisible());
    EXPECT_TRUE(ck->isChecked());
    EXPECT_EQ(ck->x(), numeri->x());
    EXPECT_GT(ck->y(), numeri->y());
    EXPECT_FALSE(ck->geometry().intersects(numeri->geometry()));

    ck->setChecked(spunta);
    Clic(Avanti());
    Clic(Avanti());
    ASSERT_TRUE(Passo(7));
    EXPECT_TRUE(messaggi.domande.empty());
    EXPECT_EQ(g.g_oPrinter->StampaBraniImmagini, spunta);
    int brani = 0, immagini = 0;
    for (const auto* p : ParagrafiCorpo(g.g_oPrinter->Applicazione()->Document(1))) {
        brani += p->Style == QStringLiteral("Brano");
        immagini += static_cast<int>(p->Shapes.size());
    }
    EXPECT_EQ(brani, spunta ? 1 : 0);
    EXPECT_EQ(immagini, spunta ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Passo4, BraniImmaginiTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Spuntata" : "Tolta");
});

// Dark pixels inside a check box's indicator, as it is drawn.
int PixelScuri(QCheckBox* ck) {
    QStyleOptionButton opzione;
    opzione.initFrom(ck);
    const QRect box = ck->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opzione, ck);
    const QImage immagine = ck->grab().toImage();
    int scuri = 0;
    const double scala = immagine.width() / static_cast<double>(ck->width());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            scuri += qGray(immagine.pixel(static_cast<int>(x * scala),
                                          static_cast<int>(y * scala))) < 96;
    return scuri;
}

// Both check boxes of step 4 show their state plainly: a dark tick in a light box when ticked,
// none when not; their texts are light on the step's dark background.
TEST_F(WizardTest, TheCheckBoxesOfStepFourShowTheirStateClearly) {
    Avvia();
    Clic(Avanti());
    ScegliFormato(0);
    Clic(Avanti());
    ASSERT_EQ(w->CurrentPosition(), 4);
    for (const char* nome : {"ckNumeri", "ckBraniImmagini"}) {
        SCOPED_TRACE(nome);
        auto* ck = Trova<QCheckBox>(QString::fromLatin1(nome));
        ASSERT_TRUE(ck && ck->isVisible());
        ck->setChecked(false);
        const int vuota = PixelScuri(ck);
        ck->setChecked(true);
        const int spuntata = PixelScuri(ck);
        EXPECT_GE(spuntata - vuota, 8) << "ticked " << spuntata << ", not ticked " << vuota;
        EXPECT_GT(qGray(ck->palette().color(QPalette::WindowText).rgb()), 200);
    }
}

TEST_F(WizardTest, ExitAsksAndOnlyNoKeepsTheWizardOpen) {
    Avvia();
    messaggi.risposte = {QMessageBox::No, QMessageBox::Yes};
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(messaggi.domande.size(), 1u);
    const auto& d = messaggi.domande[0];
    EXPECT_EQ(d.titolo, QStringLiteral("Quadrello.ORVALLE"));
    EXPECT_EQ(d.testo, QStringLiteral("Vuoi uscire da Quadrello.ORVALLE?"));
    EXPECT_EQ(d.icona, QMessageBox::Question);
    EXPECT_EQ(d.pulsanti, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(d.predefinito, QMessageBox::No);
    Clic(Esci());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WizardTest, ASessionThatCannotBeLoadedEndsTheProgramWithItsReason) {
    Avvia(QStringLiteral("manca.test"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 10000));
    ASSERT_EQ(messaggi.domande.size(), 1u);
    EXPECT_EQ(messaggi.domande[0].titolo, QStringLiteral("Attenzione!"));
    EXPECT_EQ(messaggi.domande[0].icona, QMessageBox::Critical);
    EXPECT_TRUE(messaggi.domande[0].testo.startsWith(
        QStringLiteral("Impossibile caricare i quesiti da stampare: ")));
    EXPECT_TRUE(messaggi.domande[0].testo.contains(QStringLiteral("manca.test")));
    EXPECT_EQ(w->CodiceUscita(), 1);
}

TEST_F(WizardTest, ABuildFailureIsReportedAndTheWizardStillEnds) {
    QFile ostacolo(tmp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    g.Uscita = DocxOutput::Folder(tmp.filePath(QStringLiteral("file/Documenti")));
    Avvia();
    Clic(Avanti());
    ScegliFormato(0);
    for (int i = 0; i < 3; ++i)
        Clic(Avanti());
    ASSERT_TRUE(Passo(7));
    ASSERT_EQ(messaggi.domande.size(), 1u);
    EXPECT_TRUE(messaggi.domande[0].testo.startsWith(
        QStringLiteral("Errore inaspettato in fase di creazione del documento: 76 - ")));
    EXPECT_EQ(messaggi.domande[0].icona, QMessageBox::Critical);
    EXPECT_TRUE(Avanti()->isEnabled());
    EXPECT_FALSE(Esci()->isEnabled() || Indietro()->isEnabled());
    EXPECT_TRUE(Trova<QLabel>(QStringLiteral("lbPercorso"))->text().isEmpty());
    EXPECT_TRUE(aperti.isEmpty());
}

// --- The rows layout for many questions asks first ------------------------------------------

struct Conferma {
    int quesiti;
    int formato;
    QMessageBox::StandardButton risposta;
    bool chiede;
    int passo;
};

class ConfermaTest : public WizardTest, public ::testing::WithParamInterface<Conferma> {};

TEST_P(ConfermaTest, OnlyFiveHundredOrMoreInRowsAreConfirmed) {
    const Conferma& c = GetParam();
    cDocumento banca;
    const auto argomento = banca.Argomenti().Add("Tema");
    for (int i = 1; i <= c.quesiti; ++i)
        banca.Quesiti().Add(i).Argomento = argomento;
    ASSERT_TRUE(banca.SaveToFile(
        QFile::encodeName(tmp.filePath(QStringLiteral("vr_mol.dat"))).toStdString()));
    Sessione(tmp.path(), QStringLiteral("molti.test"), QStringLiteral("vr_mol.dat"),
             PrimiCodici(c.quesiti));
    g.Cartelle = comune::cCartelle(tmp.path());
    Avvia(QStringLiteral("molti.test"));
    ASSERT_EQ(g.g_oPrinter->Quesiti().Count(), c.quesiti);
    Clic(Avanti());
    ScegliFormato(c.formato - 1);
    messaggi.risposte = {c.risposta};
    Clic(Avanti());
    EXPECT_EQ(messaggi.domande.size(), c.chiede ? 1u : 0u);
    if (c.chiede) {
        EXPECT_EQ(messaggi.domande[0].testo,
                  QStringLiteral("Per il formato selezionato e il numero di quesiti da stampare, "
                                 "l'operazione potrebbe "
                                 "richiedere alcuni minuti.\nSi vuole proseguire?"));
        EXPECT_EQ(messaggi.domande[0].icona, QMessageBox::Warning);
        EXPECT_EQ(messaggi.domande[0].predefinito, QMessageBox::No);
    }
    EXPECT_EQ(w->CurrentPosition(), c.passo);
}

INSTANTIATE_TEST_SUITE_P(Quesiti, ConfermaTest,
                         ::testing::Values(Conferma{499, 1, QMessageBox::No, false, 4},
                                           Conferma{500, 1, QMessageBox::No, true, 3},
                                           Conferma{500, 1, QMessageBox::Yes, true, 4},
                                           Conferma{500, 2, QMessageBox::No, false, 4}),
                         [](const auto& info) {
                             return std::to_string(info.param.quesiti) + "_formato" +
                                    std::to_string(info.param.formato) + "_" +
                                    (info.param.risposta == QMessageBox::Yes ? "si" : "no");
                         });

// --- Texts of the panels ---------------------------------------------------------------------

TEST_F(WizardTest, EachPanelShowsItsTexts) {
    w = std::make_unique<frmMain>(g, messaggi);
    ASSERT_TRUE(w->Carica(QStringLiteral("sei_domande.test")));
    const std::pair<const char*, QStringList> pannelli[] = {
        {"ucsStartup", {"Attendere prego...", "E' in corso la lettura dei quesiti da stampare..."}},
        {"ucsIntro",
         {"Benvenuto in Quadrello!",
          "Quadrello è lo strumento sviluppato da Verinto che ti permette di creare e "
          "stampare i tuoi quiz in ordine sempre casuale, per esercitarti anche senza PC."}},
        {"ucsFormato",
         {"In quale formato vuoi stampare i quiz?", "Su più righe", "Su più colonne"}},
        {"ucsOpzioni1", {"Personalizza il contenuto del documento:"}},
        {"ucsConferma",
         {"Clicca su \"Avanti\" per creare il documento!",
          "Sono state raccolte tutte le informazioni necessarie per generare l'elenco dei quesiti.",
          "Verrà creato un documento Word, che potrai stampare, inviare, registrare su disco, "
          "ecc..."}},
        {"ucsElab", {"Creazione del documento in corso..."}},
        {"ucsFine", {"Operazione conclusa!", "Clicca su \"Fine\" per uscire dal programma."}},
    };
    for (int p = 1; p <= frmMain::kPassi; ++p) {
        const auto& [nome, testi] = pannelli[p - 1];
        EXPECT_EQ(w->Panel(p)->objectName(), QString::fromLatin1(nome));
        QStringList etichette;
        for (const QLabel* l : w->Panel(p)->findChildren<QLabel*>())
            etichette << l->text();
        for (const QString& t : testi)
            EXPECT_TRUE(etichette.contains(t)) << nome << ": " << t.toStdString();
    }
    const QStringList caselle{"Scrivi l'argomento accanto al testo della domanda",
                              "Riporta il numero identificativo di ciascuna domanda",
                              "Riporta il livello di difficoltà di ciascuna domanda"};
    int i = 0;
    for (const char* nome : {"ckArgomenti", "ckNumeri", "ckDifficolta"})
        EXPECT_EQ(Trova<QCheckBox>(QString::fromLatin1(nome))->text(), caselle[i++]);
    EXPECT_EQ(Trova<QPushButton>(QStringLiteral("cmdWalk0"))->text(),
              QStringLiteral("<  &Indietro"));
    EXPECT_EQ(Trova<QPushButton>(QStringLiteral("cmdEsci"))->text(), QStringLiteral("Esci"));
    EXPECT_TRUE(Trova<QPushButton>(QStringLiteral("cmdWalk1"))->font().bold());
    EXPECT_EQ(Trova<QLabel>(QStringLiteral("picFormato0"))->cursor().shape(), Qt::UpArrowCursor);
}

// --- Small rules as tables -------------------------------------------------------------------

struct CasoRiga {
    const char* nome;
    const char* riga;
    bool mescola;
    const char* percorso;
};

class RigaDiComandoTest : public ::testing::TestWithParam<CasoRiga> {};

TEST_P(RigaDiComandoTest, ShuffleAndSessionPath) {
    ModGlobalQD g;
    g.Cartelle = comune::cCartelle(QStringLiteral("/opt/verinto"));
    g.ParseCommandLine(QString::fromUtf8(GetParam().riga));
    EXPECT_EQ(g.g_bShuffle, GetParam().mescola);
    EXPECT_EQ(g.PercorsoSessione(), QString::fromUtf8(GetParam().percorso));
}

INSTANTIATE_TEST_SUITE_P(
    Righe, RigaDiComandoTest,
    ::testing::Values(CasoRiga{"AsteriscoPercorsoCompleto", "*/tmp/x y/vrprint.tmp", true,
                               "/tmp/x y/vrprint.tmp"},
                      CasoRiga{"SoloNome", "  vrprint.tmp  ", false, "/opt/verinto/vrprint.tmp"},
                      CasoRiga{"AsteriscoENome", "* prova.test", true, "/opt/verinto/prova.test"},
                      CasoRiga{"BarraRovesciata", "sub\\prova.test", false, "sub/prova.test"},
                      CasoRiga{"Assoluto", "/tmp/a.test", false, "/tmp/a.test"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(RigaDiComando, SplitArgumentsAreJoinedAgain) {
    EXPECT_EQ(ModGlobalQD::RigaDiComando({"Quadrello", "*/tmp/x", "y/vrprint.tmp"}),
              QStringLiteral("*/tmp/x y/vrprint.tmp"));
    EXPECT_EQ(ModGlobalQD::RigaDiComando({"Quadrello", "  "}), QString());
}

TEST(ProgressSliderTest, InnerWidthGrowsFromTheMinimumToTheFullBar) {
    struct Caso {
        int upper, value;
        double larghezza;
    };
    for (const Caso& c :
         {Caso{100, 0, 15}, Caso{100, 100, 5925}, Caso{10, 5, 2970}, Caso{23, 23, 5925}}) {
        EXPECT_DOUBLE_EQ(*ProgressSlider::Larghezza(5925, 15, c.upper, c.value), c.larghezza);
    }
    EXPECT_FALSE(ProgressSlider::Larghezza(5925, 15, 0, 3).has_value());

    ProgressSlider slider;
    const int minima = slider.InnerWidth();
    slider.SetBarUpper(0);
    slider.SetBarValue(5); // ignored
    EXPECT_EQ(slider.InnerWidth(), minima);
    slider.SetBarUpper(4);
    slider.SetBarValue(4);
    const int piena = slider.InnerWidth();
    EXPECT_GT(piena, minima);
    slider.SetBarValue(2);
    EXPECT_NEAR(slider.InnerWidth(), (piena + minima) / 2.0, 1.0);
}

TEST(MessaggioErrore, WordMissingAndAnyOtherFailure) {
    EXPECT_EQ(
        ucsElab::MessaggioErrore(429, QStringLiteral("x")),
        QStringLiteral(
            "Errore in fase di creazione del documento: non è stato possibile interfacciarsi con "
            "Microsoft Word.\n\nAccertarsi che sul PC sia presente un'installazione funzionante di "
            "MS-Word (97/2000/XP/2003 o una versione successiva)."));
    EXPECT_EQ(
        ucsElab::MessaggioErrore(75, QStringLiteral("disco pieno")),
        QStringLiteral("Errore inaspettato in fase di creazione del documento: 75 - disco pieno"));
}

} // namespace

#include "cbancaprova.h"
#include "cinterazionefinta.h"
#include "cstato.h"
#include "frmmodal.h"
#include "frmstatistiche.h"
#include "navigazione.h"
#include "twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "stampaqt.h"

#include <gtest/gtest.h>

using namespace verinto;

using Col = cModelloStatistiche::Colonna;

namespace {

const std::vector<std::string> kArgomenti{"Storia", "Geografia", "Arte"};
const std::vector<cBancaProva::cDomanda> kDomande{
    {10, 1, 1, "Chi fond\xF2 Roma?"},       {11, 2, 9, "Domanda annullata"},
    {12, 2, 2, "Il fiume pi\xF9 lungo?"},   {13, 2, 1, "Capitale d'Italia?"},
    {14, 3, 1, "Chi dipinse la Gioconda?"},
};
const std::vector<cRecordSpec> kRecord{
    {3, 0, 1, 2, 2}, {4, 1, 2, 2, 2}, {5, 0, 2, 3, 2}, {2, 0, 2, 0, 1}, {1000, 7, 900, 100, 2}};

// Notes what the screen showed while the load ran.
class frmStatisticheProva : public frmStatistiche {
  public:
    using frmStatistiche::frmStatistiche;
    int caricamenti = 0;
    QString testoAvanzamento;
    void Execute() override {
        ++caricamenti;
        if (auto* m = qobject_cast<frmModal*>(QApplication::activeModalWidget()))
            testoAvanzamento = m->lbText->text();
        frmStatistiche::Execute();
    }
};

class FinestraTest : public ::testing::Test {
  protected:
    FinestraTest()
        : impostazioni(banca.Percorso("verinto.ini"), QSettings::IniFormat),
          stato(comune::cCartelle(banca.Cartella.path()), impostazioni, interazione) {
        stato.gNomeFileDati = banca.NomeBanca;
        stato.gIndiceArgomento = 0;
        stato.gNomeArgomento = QStringLiteral("TUTTI GLI ARGOMENTI");
        banca.ScriviBanca(kArgomenti, kDomande);
        banca.ScriviRecord(kRecord);
    }

    // Shows the window and waits for its first load.
    std::unique_ptr<frmStatisticheProva> Apri() {
        auto f = std::make_unique<frmStatisticheProva>(stato);
        f->show();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return f->caricamenti == 1 && QApplication::activeModalWidget() == f.get(); }));
        return f;
    }
    // Waits until the window has loaded n times in all and the progress window has gone.
    static bool Caricato(frmStatisticheProva& f, int n) {
        return QTest::qWaitFor(
            [&] { return f.caricamenti == n && QApplication::activeModalWidget() == &f; });
    }
    static QStringList Colonna(frmStatistiche& f, int nColonna) {
        QStringList c;
        for (int r = 0; r < f.Modello().rowCount(); ++r)
            c << f.Modello().Testo(r, nColonna);
        return c;
    }

    cBancaProva banca;
    QSettings impostazioni;
    comune::cInterazioneFinta interazione;
    cStato stato;
};

} // namespace

TEST_F(FinestraTest, ControlliAlloroPostoConIloroTesti) {
    frmStatistiche f(stato);
    const auto tw = [&](int n) { return comune::TwipsInPixel(n, &f); };
    EXPECT_EQ(f.windowTitle(), "Statistiche");
    EXPECT_EQ(f.size(), QSize(tw(10020), tw(6990)));
    EXPECT_EQ(f.findChild<QTreeView*>("lvDomande")->geometry(),
              QRect(tw(90), tw(570), tw(9825), tw(5775)));
    EXPECT_EQ(f.findChild<QComboBox*>("cbArgomenti")->geometry(),
              QRect(tw(2040), tw(150), tw(3675), tw(315)));
    EXPECT_EQ(f.findChild<QLabel*>("Label2")->text(), "Statistiche dell'argomento:");
    EXPECT_EQ(f.findChild<QLabel*>("Label1")->text(),
              "Cliccare sulle intestazioni delle colonne per cambiare l'ordinamento delle righe. ");
    EXPECT_EQ(f.findChild<QLabel*>("Label4")->text(), "NB:");
    EXPECT_TRUE(f.Label4->font().underline());
    EXPECT_EQ(f.findChild<QLabel*>("Label3")->text(),
              "La colonna \"E\" indica le domande a cui hai risposto almeno una volta in maniera "
              "ERRATA.");
    const std::vector<std::pair<const char*, const char*>> pulsanti{
        {"cmdAzzeraRispErrate", "Azzera risp. errate"},
        {"cmdAzzera", "Azzera statistiche"},
        {"cmdChiudi", "Chiudi"}};
    for (const auto& [nome, testo] : pulsanti)
        EXPECT_EQ(f.findChild<QPushButton*>(nome)->text(), testo);
    EXPECT_EQ(f.cmdChiudi->geometry(), QRect(tw(8280), tw(6450), tw(1635), tw(435)));
    EXPECT_TRUE(f.cmdChiudi->font().bold());
    for (int c = 0; c < Col::NumeroColonne; ++c)
        EXPECT_EQ(f.lvDomande->header()->sectionSize(c), tw(cModelloStatistiche::LarghezzaTwips(c)))
            << c;
    EXPECT_EQ(f.Modello().rowCount(), 0); // nothing is loaded before the window shows
}

TEST_F(FinestraTest, ApreSuTuttiGliArgomentiSottoLaFinestraDiAvanzamento) {
    auto f = Apri();
    EXPECT_EQ(f->testoAvanzamento, "Analisi in corso...");
    EXPECT_EQ(f->windowTitle(), "Statistiche di tutti gli argomenti");
    EXPECT_EQ(f->cbArgomenti->count(), 4);
    EXPECT_EQ(f->cbArgomenti->currentText(), "TUTTI GLI ARGOMENTI");
    EXPECT_EQ(Colonna(*f, Col::ColCodice), (QStringList{"    10", "    12", "    13", "    14"}));
    EXPECT_TRUE(interazione.domande.empty());
}

TEST_F(FinestraTest, ApreSullArgomentoScelto) {
    stato.gIndiceArgomento = 2;
    stato.gNomeArgomento = QStringLiteral("Geografia");
    auto f = Apri();
    EXPECT_EQ(f->windowTitle(), "Statistiche dell'argomento:  Geografia");
    EXPECT_EQ(f->cbArgomenti->currentIndex(), 2);
    EXPECT_EQ(Colonna(*f, Col::ColCodice), (QStringList{"    12", "    13"}));
    EXPECT_EQ(f->caricamenti, 1); // filling the box chose nothing
}

TEST_F(FinestraTest, BancaConUnSoloArgomento) {
    banca.ScriviBanca({"Storia"}, {{1, 1, 1, "Prima"}, {2, 1, 1, "Seconda"}});
    auto f = Apri();
    EXPECT_EQ(f->cbArgomenti->count(), 1);
    EXPECT_EQ(f->cbArgomenti->itemText(0), "TUTTI GLI ARGOMENTI");
    EXPECT_EQ(f->windowTitle(), "Statistiche di tutti gli argomenti");
    EXPECT_EQ(f->Modello().rowCount(), 2);
}

TEST_F(FinestraTest, ClicSulleIntestazioniDellaLista) {
    auto f = Apri();
    QHeaderView* h = f->lvDomande->header();
    const auto clic = [&](int c) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    };
    clic(Col::ColSbagliate);
    EXPECT_EQ(Colonna(*f, Col::ColSbagliate),
              (QStringList{"   100", "     3", "     2", "     0"}));
    EXPECT_EQ(h->sortIndicatorSection(), Col::ColSbagliate);
    const Qt::SortOrder primo = h->sortIndicatorOrder();
    clic(Col::ColSbagliate);
    EXPECT_EQ(Colonna(*f, Col::ColSbagliate),
              (QStringList{"     0", "     2", "     3", "   100"}));
    EXPECT_NE(h->sortIndicatorOrder(), primo);
    clic(Col::ColTesto);
    EXPECT_EQ(Colonna(*f, Col::ColCodice), (QStringList{"    13", "    14", "    10", "    12"}));
    EXPECT_TRUE(h->isSortIndicatorShown());
    EXPECT_EQ(h->sortIndicatorSection(), Col::ColTesto);
}

TEST_F(FinestraTest, CambioArgomentoRicaricaEMantieneLOrdinamento) {
    auto f = Apri();
    f->Modello().ClicIntestazione(Col::ColVisualizzate);
    f->cbArgomenti->setCurrentIndex(2);
    ASSERT_TRUE(Caricato(*f, 2));
    EXPECT_EQ(f->windowTitle(), "Statistiche dell'argomento:  Geografia");
    EXPECT_EQ(Colonna(*f, Col::ColVisualizzate), (QStringList{"     5", "     2"}));
    EXPECT_EQ(f->lvDomande->header()->sortIndicatorSection(), Col::ColVisualizzate);
}

struct CasoAzzeramento {
    const char* nome;
    const char* pulsante;
    const char* domanda; // followed by the set-up screen's topic and "?"
    std::vector<cRecordSpec> dopo;
};
void PrintTo(const CasoAzzeramento& c, std::ostream* os) {
    *os << c.nome;
}

class AzzeramentoTest : public FinestraTest,
                        public ::testing::WithParamInterface<CasoAzzeramento> {};

// The set-up screen chose "Storia"; the window was then switched to "Geografia": the
// question names the former, the reset touches the latter (the annulled question too).
TEST_P(AzzeramentoTest, ConfermaSulArgomentoSceltoEAzzeraLeElencate) {
    stato.gIndiceArgomento = 1;
    stato.gNomeArgomento = QStringLiteral("Storia");
    auto f = Apri();
    f->cbArgomenti->setCurrentIndex(2);
    ASSERT_TRUE(Caricato(*f, 2));

    interazione.risposte = {QMessageBox::No};
    f->findChild<QPushButton*>(GetParam().pulsante)->click();
    EXPECT_EQ(banca.LeggiRec(), cBancaProva::Records(kRecord));
    EXPECT_EQ(f->caricamenti, 2);

    interazione.risposte = {QMessageBox::Yes};
    f->findChild<QPushButton*>(GetParam().pulsante)->click();
    ASSERT_TRUE(Caricato(*f, 3));
    EXPECT_EQ(banca.LeggiRec(), cBancaProva::Records(GetParam().dopo));

    ASSERT_EQ(interazione.domande.size(), 2u);
    for (const auto& d : interazione.domande) {
        EXPECT_EQ(d.titolo, "Attenzione!");
        EXPECT_EQ(d.testo, QString::fromUtf8(GetParam().domanda) + "Storia?");
        EXPECT_EQ(d.icona, QMessageBox::Warning);
        EXPECT_EQ(d.pulsanti, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(d.predefinito, QMessageBox::No);
    }
    EXPECT_EQ(f->windowTitle(), "Statistiche dell'argomento:  Geografia");
}

INSTANTIATE_TEST_SUITE_P(
    DuePulsanti, AzzeramentoTest,
    ::testing::Values(
        CasoAzzeramento{"Statistiche",
                        "cmdAzzera",
                        "Vuoi davvero azzerare tutte le statistiche di ",
                        {kRecord[0], {}, {}, {}, kRecord[4]}},
        CasoAzzeramento{
            "RispErrate",
            "cmdAzzeraRispErrate",
            "Vuoi davvero azzerare l'elenco delle domande a cui hai risposto in maniera errata di ",
            {kRecord[0], {4, 1, 2, 2, 1}, {5, 0, 2, 3, 1}, kRecord[3], kRecord[4]}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FinestraTest, SenzaFileDelleStatistiche) {
    QFile::remove(banca.PercorsoRec());
    auto f = Apri();
    EXPECT_EQ(Colonna(*f, Col::ColVisualizzate), QStringList(4, QStringLiteral("     0")));
    EXPECT_EQ(Colonna(*f, Col::ColErrata), QStringList(4, QString()));
    interazione.risposte = {QMessageBox::Yes, QMessageBox::Yes};
    f->cmdAzzera->click();
    f->cmdAzzeraRispErrate->click();
    ASSERT_TRUE(Caricato(*f, 3));
    EXPECT_FALSE(QFile::exists(banca.PercorsoRec()));
    EXPECT_EQ(interazione.domande.size(), 2u); // the two confirmations, nothing else
}

TEST_F(FinestraTest, FileCheNonSiApreSiDiceUnaVolta) {
    QFile::remove(banca.PercorsoRec());
    ASSERT_TRUE(QDir().mkpath(banca.PercorsoRec()));
    auto f = Apri();
    ASSERT_EQ(interazione.domande.size(), 1u);
    EXPECT_EQ(interazione.domande[0].titolo, "Verinto");
    EXPECT_EQ(interazione.domande[0].testo,
              "Impossibile leggere le statistiche: il file " + banca.NomeBanca +
                  ".rec non può essere aperto in lettura e scrittura.");
    interazione.risposte = {QMessageBox::Yes};
    f->cmdAzzera->click();
    ASSERT_TRUE(Caricato(*f, 2));
    ASSERT_EQ(interazione.domande.size(),
              3u); // confirmation, then the failed reset; no second load warning
    EXPECT_TRUE(interazione.domande[2].testo.startsWith("Impossibile azzerare le statistiche: "));
}

TEST_F(FinestraTest, InvioNellaListaNonPremeUnAzzeramento) {
    auto f = Apri();
    f->lvDomande->setFocus();
    QTest::keyClick(f->lvDomande, Qt::Key_Return);
    EXPECT_TRUE(interazione.domande.empty());
    EXPECT_TRUE(f->isVisible());
}

struct CasoChiusura {
    const char* nome;
    bool esc;
};
void PrintTo(const CasoChiusura& c, std::ostream* os) {
    *os << c.nome;
}
class ChiusuraTest : public FinestraTest, public ::testing::WithParamInterface<CasoChiusura> {};

TEST_P(ChiusuraTest, ChiudeERilasciaIlFile) {
    auto f = Apri();
    ASSERT_TRUE(f->Statistiche().FileAperto());
    if (GetParam().esc)
        QTest::keyClick(f.get(), Qt::Key_Escape);
    else
        f->cmdChiudi->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Statistiche().FileAperto());
    EXPECT_EQ(f->Statistiche().QuesitiElencati().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modi, ChiusuraTest,
                         ::testing::Values(CasoChiusura{"Chiudi", false},
                                           CasoChiusura{"Esc", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FinestraTest, LaNavigazioneLaApreModaleSullArgomentoScelto) {
    stato.gIndiceArgomento = 3;
    stato.gNomeArgomento = QStringLiteral("Arte");
    QString titolo;
    QStringList codici;
    bool modale = false;
    QTimer::singleShot(0, [&] {
        frmStatistiche* f = nullptr;
        const bool aperta = QTest::qWaitFor([&] {
            f = qobject_cast<frmStatistiche*>(QApplication::activeModalWidget());
            return f && f->Modello().rowCount() > 0;
        });
        if (!aperta || !f) return;
        modale = f->isModal();
        titolo = f->windowTitle();
        codici = Colonna(*f, Col::ColCodice);
        QTest::keyClick(f, Qt::Key_Escape);
    });
    Navigazione::ApriStatistiche(stato, nullptr); // returns once the window has closed
    EXPECT_TRUE(modale);
    EXPECT_EQ(titolo, "Statistiche dell'argomento:  Arte");
    EXPECT_EQ(codici, QStringList{"    14"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

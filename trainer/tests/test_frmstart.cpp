#include "cbancaprova.h"
#include "cinterazionefinta.h"
#include "cstato.h"
#include "frmstart.h"
#include "modimpostazioni.h"
#include "twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

using namespace verinto;

namespace {

class FrmStart : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::vector<cBancaProva::cDomanda> domande;
        for (int i = 0; i < 40; ++i)
            domande.push_back({i + 1, i % 4 + 1, 1, "domanda " + std::to_string(i)});
        banca.ScriviBanca({"Storia", "Geografia", "Diritto", "Logica"}, domande);
        stato.gNomeFileConcorso = banca.NomeBanca;
        stato.gTitolo = QStringLiteral("Valdora - Quiz per i Concorsi 2010 - Prova");
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // A new screen, shown, with the stored settings restored.
    frmStart* Apri() {
        auto* f = new frmStart(stato);
        f->show();
        [&] { QTRY_VERIFY(!f->PrimaVisualizzazione()); }();
        return f;
    }
    void Memorizza(const char* chiave, const char* valore) {
        ModImpostazioni::Scrivi(impostazioni, QLatin1String(chiave), QLatin1String(valore));
    }
    QString Letto(const char* chiave) {
        return ModImpostazioni::Leggi(impostazioni, QLatin1String(chiave),
                                      QStringLiteral("<nessuno>"));
    }
    static std::vector<frmStart*> Schermi() {
        std::vector<frmStart*> s;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmStart*>(w); f && f->isVisible()) s.push_back(f);
        return s;
    }

    QTemporaryDir runtime;
    cBancaProva banca;
    QSettings impostazioni{banca.Percorso(QStringLiteral("settings.ini")), QSettings::IniFormat};
    comune::cInterazioneFinta interazione;
    cStato stato{comune::cCartelle(banca.Cartella.path()), impostazioni, interazione};
};

QStringList Voci(const QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

} // namespace

TEST_F(FrmStart, PrimoAvvioConIPredefiniti) {
    frmStart* f = Apri();
    EXPECT_EQ(f->windowTitle(), "Verinto - Valdora - Quiz per i Concorsi 2010 - Prova");
    EXPECT_EQ(stato.gNomeFileDati, banca.NomeBanca);
    ASSERT_EQ(f->lstArgomenti->count(), 5);
    EXPECT_EQ(f->lstArgomenti->item(0)->text(), "TUTTI GLI ARGOMENTI");
    EXPECT_EQ(f->lstArgomenti->item(4)->text(), "Logica");
    EXPECT_EQ(f->lstArgomenti->currentRow(), 0);
    EXPECT_TRUE(f->lstArgomenti->isVisible());
    EXPECT_EQ(Voci(f->cbOrdine),
              (QStringList{"Casuale", "Prima le risposte errate", "Prima i quesiti meno proposti",
                           "Originale come da gazzetta", "Solo le risposte errate"}));
    EXPECT_EQ(Voci(f->cbNumero), (QStringList{"Tutti", "30", "60", "100", "150", "200", "500"}));
    EXPECT_EQ(Voci(f->cbTema), (QStringList{"Aspetto standard", "Colori chiari", "Colori scuri"}));
    EXPECT_EQ(f->cbOrdine->currentText(), "Casuale");
    EXPECT_EQ(f->cbNumero->currentText(), "Tutti");
    EXPECT_EQ(f->cbTema->currentText(), "Aspetto standard");
    EXPECT_EQ(f->txtNumeroIniziale->text(), "1");
    EXPECT_FALSE(f->txtNumeroIniziale->isVisible());
    EXPECT_FALSE(f->lbHdrNumeroIniziale->isVisible());
    EXPECT_FALSE(f->ckDontMixAnswers->isChecked());
    EXPECT_TRUE(f->ckRecordBad->isChecked());
    EXPECT_FALSE(f->ckLowerCase->isVisible());
    EXPECT_FALSE(f->ckAbilitaTempo->isChecked());
    EXPECT_FALSE(f->picBack->isVisible());
    EXPECT_EQ(f->txtOre->text(), "");
    EXPECT_EQ(f->txtMin->text(), "50");
    EXPECT_TRUE(f->cmdStampa->isVisible());
    EXPECT_EQ(f->cmdInizia->text(), "> INIZIA NUOVO TEST <");
    EXPECT_EQ(f->cmdCarica->text(), "Carica un test in sospeso");
    EXPECT_EQ(f->cmdStatistiche->text(), "Visualizza statistiche");
    EXPECT_EQ(f->cmdEsci->text(), "Esci");
    EXPECT_EQ(f->timRestarter->interval(), 10);
    EXPECT_FALSE(f->timRestarter->isActive());
    EXPECT_EQ(f->timLanciaStampa->interval(), 100);
    EXPECT_TRUE(f->timLanciaStampa->isSingleShot());
}

TEST_F(FrmStart, ControlliAlPostoDeiTwips) {
    frmStart* f = Apri();
    const auto r = [f](int x, int y, int w, int h) {
        return QRect(comune::TwipsInPixel(x, f), comune::TwipsInPixel(y, f),
                     comune::TwipsInPixel(w, f), comune::TwipsInPixel(h, f));
    };
    EXPECT_EQ(f->lstArgomenti->geometry(), r(5340, 930, 5355, 3540));
    EXPECT_EQ(f->cbOrdine->geometry(), r(2250, 2670, 2895, 345));
    EXPECT_EQ(f->cbNumero->geometry(), r(2250, 3120, 1485, 345));
    EXPECT_EQ(f->txtNumeroIniziale->geometry(), r(2250, 3570, 1485, 345));
    EXPECT_EQ(f->ckAbilitaTempo->geometry(), r(210, 5175, 375, 375));
    EXPECT_EQ(f->picBack->geometry(), r(3030, 5040, 1875, 675));
    EXPECT_EQ(f->cbTema->geometry(), r(2250, 5850, 2895, 345));
    EXPECT_EQ(f->cmdInizia->geometry(), r(5340, 4590, 2895, 495));
    EXPECT_EQ(f->cmdStampa->geometry(), r(5340, 5130, 2895, 495));
    EXPECT_EQ(f->cmdCarica->geometry(), r(8280, 4590, 2445, 495));
    EXPECT_EQ(f->cmdStatistiche->geometry(), r(8280, 5130, 2445, 495));
    EXPECT_EQ(f->cmdEsci->geometry(), r(8280, 5670, 2445, 495));
    EXPECT_EQ(f->ckDontMixAnswers->pos(), r(240, 4050, 0, 0).topLeft());
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(128, 64, 0));
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
}

TEST_F(FrmStart, ImpostazioniMemorizzateEValoriSbagliati) {
    Memorizza("Argomento", "3");
    Memorizza("Numero", "75");
    Memorizza("Tema", " dark ");
    Memorizza("Ordine", "3");
    Memorizza("IDIniziale", "25");
    Memorizza("DontMixAnswers", "xyz");
    Memorizza("RecordErrors", "False");
    frmStart* f = Apri();
    EXPECT_EQ(f->lstArgomenti->currentRow(), 3);
    EXPECT_EQ(f->cbNumero->currentText(), "Tutti");
    EXPECT_EQ(f->cbTema->currentText(), "Colori scuri");
    EXPECT_EQ(f->cbOrdine->currentIndex(), 3);
    EXPECT_TRUE(f->txtNumeroIniziale->isVisible());
    EXPECT_TRUE(f->lbHdrNumeroIniziale->isVisible());
    EXPECT_EQ(f->txtNumeroIniziale->text(), "25");
    EXPECT_TRUE(f->ckDontMixAnswers->isChecked());
    EXPECT_FALSE(f->ckRecordBad->isChecked());

    Memorizza("Argomento", "7");
    Memorizza("Ordine", "9");
    f->close();
    delete f;
    // Closing stored what the screen showed; now garbage again.
    Memorizza("Argomento", "7");
    Memorizza("Ordine", "9");
    f = Apri();
    EXPECT_EQ(f->lstArgomenti->currentRow(), 0);
    EXPECT_EQ(f->cbOrdine->currentIndex(), -1);
}

TEST_F(FrmStart, BancaDiUnArgomentoNascondeLaLista) {
    std::vector<cBancaProva::cDomanda> domande;
    for (int i = 0; i < 10; ++i)
        domande.push_back({i + 1, 1, 1, "q"});
    banca.ScriviBanca({"Unico"}, domande);
    Memorizza("Argomento", "1");
    frmStart* f = Apri();
    EXPECT_FALSE(f->lstArgomenti->isVisible());
    EXPECT_FALSE(f->lbArgomenti->isVisible());
    EXPECT_EQ(f->lstArgomenti->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f->lstArgomenti->currentRow(), 0);
    f->LeggiArgomento();
    EXPECT_EQ(stato.gIndiceArgomento, 0);
}

TEST_F(FrmStart, BancaMancanteSoloTuttiGliArgomenti) {
    stato.gNomeFileConcorso = QStringLiteral("vr_manca.dat");
    frmStart* f = Apri();
    ASSERT_EQ(f->lstArgomenti->count(), 1);
    EXPECT_EQ(f->lstArgomenti->item(0)->text(), "TUTTI GLI ARGOMENTI");
    EXPECT_TRUE(f->lstArgomenti->isVisible());
}

TEST_F(FrmStart, OriginaleComeDaGazzettaMostraIlNumeroIniziale) {
    frmStart* f = Apri();
    f->cbOrdine->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f->cbOrdine, Qt::Key_Down);
    EXPECT_EQ(f->cbOrdine->currentText(), "Originale come da gazzetta");
    EXPECT_TRUE(f->txtNumeroIniziale->isVisible());
    EXPECT_TRUE(f->lbHdrNumeroIniziale->isVisible());
    QTest::keyClick(f->cbOrdine, Qt::Key_Down);
    EXPECT_FALSE(f->txtNumeroIniziale->isVisible());
    EXPECT_FALSE(f->lbHdrNumeroIniziale->isVisible());
}

TEST_F(FrmStart, IlTempoSiApreESiChiude) {
    frmStart* f = Apri();
    QTest::mouseClick(f->ckAbilitaTempo, Qt::LeftButton);
    EXPECT_TRUE(f->ckAbilitaTempo->isChecked());
    EXPECT_TRUE(f->picBack->isVisible());
    QTest::mouseClick(f->ckAbilitaTempo, Qt::LeftButton);
    EXPECT_FALSE(f->picBack->isVisible());
}

TEST_F(FrmStart, EsciMemorizzaLeImpostazioniLaSessioneCaricataNo) {
    frmStart* f = Apri();
    f->lstArgomenti->setCurrentRow(2);
    f->cbNumero->setCurrentIndex(2);
    f->cbTema->setCurrentIndex(1);
    f->ImpostaSessioneCaricata(true);
    f->close();
    EXPECT_EQ(Letto("Argomento"), "<nessuno>");
    delete f;

    f = Apri();
    f->lstArgomenti->setCurrentRow(2);
    f->cbNumero->setCurrentIndex(2);
    f->cbTema->setCurrentIndex(1);
    f->txtNumeroIniziale->setText(QStringLiteral(" 12 "));
    f->cmdEsci->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Letto("Area"), "0");
    EXPECT_EQ(Letto("Argomento"), "2");
    EXPECT_EQ(Letto("Numero"), "60");
    EXPECT_EQ(Letto("Tema"), "bright");
    EXPECT_EQ(Letto("Ordine"), "0");
    EXPECT_EQ(Letto("IDIniziale"), "12");
    EXPECT_EQ(Letto("DontMixAnswers"), "False");
    EXPECT_EQ(Letto("RecordErrors"), "True");
    EXPECT_EQ(Letto("LowerCase"), "False");
}

TEST_F(FrmStart, TestVuotoDaIlMessaggioERiapreLoSchermo) {
    Memorizza("Ordine", "4"); // no wrong answers recorded yet
    frmStart* f = Apri();
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->cmdInizia->click();
    EXPECT_EQ(interazione.Testi(),
              QStringList{QStringLiteral("Nessun quesito trovato per i filtri impostati!")});
    QTRY_VERIFY(!Schermi().empty() && Schermi().front() != f);
    ASSERT_EQ(Schermi().size(), 1u);
    frmStart* nuovo = Schermi().front();
    QTRY_VERIFY(!nuovo->PrimaVisualizzazione());
    EXPECT_EQ(nuovo->cbOrdine->currentIndex(), 4);
    EXPECT_EQ(Letto("Ordine"), "4");
    // The progress window has gone, and the log has the build's line.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QFile::exists(banca.Percorso(QStringLiteral("vr_prova.log"))));
}

TEST_F(FrmStart, StampaScriveIlFileERiapreLoSchermo) {
    frmStart* f = Apri();
    f->setAttribute(Qt::WA_DeleteOnClose);
    // Its own first tick has passed, as it always has before a click by hand: on a busy
    // machine it could otherwise start the printer before the screen is made again.
    QTRY_VERIFY(!f->timLanciaStampa->isActive());
    f->lstArgomenti->setCurrentRow(1);
    f->cmdStampa->click();
    EXPECT_EQ(stato.gQuesiti.Count(), 10);
    EXPECT_TRUE(QFile::exists(QDir(runtime.path()).filePath(QStringLiteral("vrprint.tmp"))));
    // The new screen's first tick starts the printer, which is not in this program folder.
    QTRY_VERIFY(!stato.gStampaInAttesa);
    ASSERT_EQ(Schermi().size(), 1u);
    EXPECT_NE(Schermi().front(), f);
    EXPECT_EQ(Letto("Argomento"), "1");
}

TEST_F(FrmStart, IniziaChiudeLoSchermoEApreIlQuiz) {
    frmStart* f = Apri();
    f->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmStart> guardia(f);
    f->cbNumero->setCurrentIndex(1);
    f->cmdInizia->click();
    EXPECT_TRUE(interazione.domande.empty()) << interazione.Testi().join('|').toStdString();
    EXPECT_EQ(stato.gQuesiti.Count(), 30);
    EXPECT_TRUE(guardia.isNull() || !guardia->isVisible());
    EXPECT_EQ(Letto("Numero"), "30");
    EXPECT_TRUE(Schermi().empty());
}

// "Visualizza progressi" sits in the free place under "Stampa nuovo test", beside
// "Visualizza statistiche" and "Esci", and opens the progress view modally over the screen,
// which stays as it was.
TEST_F(FrmStart, ProgressiApreLaVistaModaleSulloSchermo) {
    frmStart* f = Apri();
    const auto r = [f](int x, int y, int w, int h) {
        return QRect(comune::TwipsInPixel(x, f), comune::TwipsInPixel(y, f),
                     comune::TwipsInPixel(w, f), comune::TwipsInPixel(h, f));
    };
    EXPECT_EQ(f->cmdProgressi->text(), "Visualizza progressi");
    EXPECT_EQ(f->cmdProgressi->geometry(), r(5340, 5670, 2895, 495));
    EXPECT_TRUE(f->cmdProgressi->isVisible());
    for (QWidget* altro : std::initializer_list<QWidget*>{f->cmdStampa, f->cmdEsci, f->cbTema})
        EXPECT_FALSE(f->cmdProgressi->geometry().intersects(altro->geometry()))
            << altro->objectName().toStdString();
    EXPECT_EQ(f->cmdStatistiche->nextInFocusChain(), f->cmdProgressi);

    QString titolo;
    QWidget* genitore = nullptr;
    int righe = 0;
    QTimer::singleShot(0, [&] {
        QWidget* vista = nullptr;
        const bool aperta = QTest::qWaitFor([&] {
            vista = QApplication::activeModalWidget();
            return vista && vista->objectName() == QLatin1String("frmProgressi") &&
                   vista->findChild<QTableView*>(QStringLiteral("tvArgomenti"))
                           ->model()
                           ->rowCount() > 0;
        });
        if (!aperta) return;
        titolo = vista->windowTitle();
        genitore = vista->parentWidget();
        righe = vista->findChild<QTableView*>(QStringLiteral("tvArgomenti"))->model()->rowCount();
        QTest::keyClick(vista, Qt::Key_Escape);
    });
    f->cmdProgressi->click(); // returns once the view has closed
    EXPECT_EQ(titolo, "Progressi");
    EXPECT_EQ(genitore, f);
    EXPECT_EQ(righe, 4);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

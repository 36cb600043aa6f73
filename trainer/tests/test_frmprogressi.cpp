#include "cbancaprova.h"
#include "cinterazionefinta.h"
#include "cstato.h"
#include "frmprogressi.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include "stampaqt.h"

#include <gtest/gtest.h>

using namespace verinto;

namespace {

const std::vector<std::string> kArgomenti{"Diritto", "Storia", "Geografia"};
const std::vector<cBancaProva::cDomanda> kDomande{
    {1, 1, 1, "Uno"}, {2, 1, 1, "Due"}, {3, 2, 1, "Tre"}, {4, 2, 1, "Quattro"}, {5, 3, 1, "Cinque"},
};
const std::vector<cRecordSpec> kRecord{{2, 0, 2, 0, 0}, {1, 0, 0, 1, 2}, {1, 0, 1, 0, 0}};

// Two days: q1 right and q2 wrong on 1 March, q3 right and q1 right on 3 March.
const QByteArray kLog = "DOM:01/03/2024 10:00:00|0|vr_prova.dat|0|0|False|True|0|0|1\r\n"
                        "DOM:01/03/2024 10:01:00|1|1\r\n"
                        "DOM:01/03/2024 10:02:00|2|0\r\n"
                        "DOM:03/03/2024 18:00:00|0|vr_prova.dat|0|0|False|True|0|0|1\r\n"
                        "DOM:03/03/2024 18:01:00|3|1\r\n"
                        "DOM:03/03/2024 18:02:00|1|1\r\n";

class FinestraProgressi : public ::testing::Test {
  protected:
    FinestraProgressi()
        : impostazioni(banca.Percorso("verinto.ini"), QSettings::IniFormat),
          stato(comune::cCartelle(banca.Cartella.path()), impostazioni, interazione) {
        stato.gNomeFileDati = banca.NomeBanca;
        banca.ScriviBanca(kArgomenti, kDomande);
        banca.ScriviRecord(kRecord);
        cBancaProva::Scrivi(banca.Percorso("vr_prova.log"), kLog);
    }

    std::unique_ptr<frmProgressi> Apri() {
        auto f = std::make_unique<frmProgressi>(stato);
        f->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->ModelloArgomenti().rowCount() > 0; }));
        return f;
    }

    static std::vector<double> Valori(const QBarSet* pInsieme) {
        std::vector<double> v;
        for (int i = 0; i < pInsieme->count(); ++i)
            v.push_back(pInsieme->at(i));
        return v;
    }

    cBancaProva banca;
    QSettings impostazioni;
    comune::cInterazioneFinta interazione;
    cStato stato;
};

} // namespace

TEST_F(FinestraProgressi, TabellaEGraficoLeggonoLoStessoModello) {
    auto f = Apri();
    EXPECT_EQ(f->tabProgressi->tabText(0), "Per argomento");
    EXPECT_EQ(f->tabProgressi->tabText(1), "Nel tempo");
    const cModelloArgomenti& m = f->ModelloArgomenti();
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(f->tvArgomenti->model(), &m);

    // Geografia (never seen, 1/4: 7.5) is weakest, then Diritto (q1 right, q2 wrong: 15),
    // then Storia (q3 right, q4 never seen: 18.75). The chart draws bottom-up: the weakest
    // is its last category, on top.
    EXPECT_EQ(m.data(m.index(0, cModelloArgomenti::ColArgomento)).toString(), "Geografia");
    EXPECT_EQ(f->AsseArgomenti()->categories(), QStringList({"Storia", "Diritto", "Geografia"}));
    const auto insiemi = f->SerieArgomenti()->barSets();
    ASSERT_EQ(insiemi.size(), 3);
    EXPECT_EQ(insiemi[0]->label(), "Visti %");
    EXPECT_EQ(insiemi[2]->label(), "Punteggio atteso % del massimo");
    for (int c = 0; c < 3; ++c) {
        const auto valori = Valori(insiemi[c]);
        ASSERT_EQ(valori.size(), 3u);
        for (int r = 0; r < 3; ++r)
            EXPECT_DOUBLE_EQ(
                valori[static_cast<std::size_t>(r)],
                m.data(m.index(2 - r, cModelloArgomenti::kPrimaColonnaGrafico + c)).toDouble())
                << "colonna " << c << " riga " << r;
    }
    EXPECT_FALSE(f->SogliaArgomenti()->isVisible());
    EXPECT_TRUE(f->lbAvvisi->isHidden());
    EXPECT_TRUE(f->lbTotale->text().startsWith("Tutti gli argomenti: visti 60,0 % dei quesiti"))
        << f->lbTotale->text().toStdString();

    // Two days of answers: per test, the x axis counts tests.
    EXPECT_EQ(f->cbRaggruppa->currentText(), "per test");
    ASSERT_EQ(f->ModelloAndamento().rowCount(), 2);
    EXPECT_EQ(f->SerieQuota()->count(), 2);
    EXPECT_EQ(f->SerieQuota()->at(1), QPointF(2, 100));
    EXPECT_EQ(f->SerieMedia()->at(1), QPointF(2, 75));
    EXPECT_EQ(f->SerieRisposte()->at(0), QPointF(1, 2));
    EXPECT_TRUE(qobject_cast<QValueAxis*>(f->AsseTempo()));
    EXPECT_TRUE(f->AsseTempo()->isVisible());
}

TEST_F(FinestraProgressi, ArgomentoERaggruppamentoCambianoIlGrafico) {
    auto f = Apri();
    f->cbArgomento->setCurrentIndex(2); // Storia: only q3 (3 March)
    ASSERT_EQ(f->ModelloAndamento().rowCount(), 1);
    EXPECT_EQ(f->SerieQuota()->count(), 1);
    f->cbRaggruppa->setCurrentIndex(0); // per day: x is the day's start in milliseconds
    ASSERT_EQ(f->SerieQuota()->count(), 1);
    EXPECT_EQ(f->SerieQuota()->at(0).x(),
              double(QDate(2024, 3, 3).startOfDay().toMSecsSinceEpoch()));
    EXPECT_FALSE(qobject_cast<QValueAxis*>(f->AsseTempo()));
    EXPECT_TRUE(f->tvAndamento->isColumnHidden(cModelloAndamento::ColData));
}

TEST_F(FinestraProgressi, PunteggioESogliaRicalcolanoESonoRicordati) {
    auto f = Apri();
    f->ckSoglia->setChecked(true);
    EXPECT_DOUBLE_EQ(f->txtSoglia->value(), 21.0); // 70 % of 30 proposed
    ASSERT_EQ(f->SogliaArgomenti()->count(), 2);
    EXPECT_DOUBLE_EQ(f->SogliaArgomenti()->at(0).x(), 70.0);
    EXPECT_TRUE(f->SogliaArgomenti()->isVisible());
    ASSERT_EQ(f->SogliaAndamento()->count(), 2);
    EXPECT_DOUBLE_EQ(f->SogliaAndamento()->at(0).y(), 70.0);
    EXPECT_EQ(impostazioni.value("ORVALLE/Soglia").toString(), "21");

    // -1 for a wrong answer: guessing costs, the share needed rises to 85 %.
    f->txtPuntiErrata->setValue(-1);
    EXPECT_DOUBLE_EQ(f->SogliaAndamento()->at(0).y(), 85.0);
    EXPECT_EQ(impostazioni.value("ORVALLE/PuntiErrata").toString(), "-1");
    const double geografia =
        f->ModelloArgomenti()
            .data(f->ModelloArgomenti().index(0, cModelloArgomenti::ColPunteggio))
            .toDouble();
    EXPECT_DOUBLE_EQ(geografia, 0.0);
    // Diritto (q1 right: 1, q2 wrong: left blank, 0) and Storia (q3 right, q4 blank) tie
    // at 15; the chart follows the table's new order.
    const cModelloArgomenti& m = f->ModelloArgomenti();
    QStringList dalBasso;
    for (int r = m.rowCount() - 1; r >= 0; --r)
        dalBasso << m.data(m.index(r, cModelloArgomenti::ColArgomento)).toString();
    EXPECT_EQ(f->AsseArgomenti()->categories(), dalBasso);
    EXPECT_DOUBLE_EQ(f->SerieArgomenti()->barSets()[2]->at(2), 0.0);

    // An unusable scoring is said and changes nothing.
    f->txtPuntiErrata->setValue(2);
    EXPECT_TRUE(f->lbPunteggio->text().startsWith("Punteggio non valido: "))
        << f->lbPunteggio->text().toStdString();
    EXPECT_EQ(impostazioni.value("ORVALLE/PuntiErrata").toString(), "-1");
    EXPECT_DOUBLE_EQ(f->SogliaAndamento()->at(0).y(), 85.0);
    f->txtPuntiErrata->setValue(0);
    EXPECT_TRUE(f->lbPunteggio->text().isEmpty());

    // The next window starts from what was kept.
    f.reset();
    auto g = Apri();
    EXPECT_TRUE(g->ckSoglia->isChecked());
    EXPECT_DOUBLE_EQ(g->txtSoglia->value(), 21.0);
    EXPECT_DOUBLE_EQ(g->txtPuntiErrata->value(), 0.0);
}

TEST_F(FinestraProgressi, EsportaGraficoETabella) {
    auto f = Apri();
    interazione.file.push_back(banca.Percorso("grafico")); // no extension typed
    QTest::mouseClick(f->cmdEsportaGrafico, Qt::LeftButton);
    ASSERT_EQ(interazione.dialoghi.size(), 1u);
    EXPECT_TRUE(interazione.dialoghi[0].salva);
    EXPECT_EQ(interazione.dialoghi[0].filtro, "Immagine PNG (*.png)");
    QFile png(banca.Percorso("grafico.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));

    interazione.file.push_back(banca.Percorso("tabella.csv"));
    QTest::mouseClick(f->cmdEsportaTabella, Qt::LeftButton);
    QFile csv(banca.Percorso("tabella.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray testo = csv.readAll();
    EXPECT_TRUE(testo.startsWith("\xEF\xBB\xBF"
                                 "Argomento;Quesiti;"))
        << testo.toStdString();
    EXPECT_EQ(testo.count("\r\n"), 5); // header, three topics, the whole bank

    // The time tab exports its own table.
    f->tabProgressi->setCurrentIndex(1);
    interazione.file.push_back(banca.Percorso("tempo.csv"));
    QTest::mouseClick(f->cmdEsportaTabella, Qt::LeftButton);
    QFile tempo(banca.Percorso("tempo.csv"));
    ASSERT_TRUE(tempo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(tempo.readAll().contains("Test;Data;Risposte;Esatte;Esatte %;Media mobile %\r\n"
                                         "1;01/03/2024;2;1;50,0;50,0\r\n"));

    // Cancelled: nothing written, nothing said.
    QTest::mouseClick(f->cmdEsportaGrafico, Qt::LeftButton);
    EXPECT_TRUE(interazione.domande.empty());

    // A folder that is not there: said, in Italian.
    interazione.file.push_back(banca.Percorso("manca/grafico.png"));
    QTest::mouseClick(f->cmdEsportaGrafico, Qt::LeftButton);
    ASSERT_EQ(interazione.domande.size(), 1u);
    EXPECT_EQ(interazione.domande[0].titolo, "Verinto");
    EXPECT_TRUE(
        interazione.domande[0].testo.startsWith("Impossibile salvare il file grafico.png: "));
    EXPECT_EQ(interazione.domande[0].icona, QMessageBox::Critical);
}

TEST_F(FinestraProgressi, RegistroConRigheRovinateLoDice) {
    cBancaProva::Scrivi(banca.Percorso("vr_prova.log"), kLog + "garbage\r\n");
    auto f = Apri();
    EXPECT_FALSE(f->lbAvvisi->isHidden());
    EXPECT_TRUE(f->lbAvvisi->text().contains("una riga non riconosciuta"));
    EXPECT_EQ(f->ModelloAndamento().rowCount(), 2);
}

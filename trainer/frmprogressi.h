#pragma once

#include "cmodelloandamento.h"
#include "cmodelloargomenti.h"
#include "cprogressi.h"

#include <QDialog>

class QCheckBox;
class QChartView;
class QComboBox;
class QAbstractItemModel;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QAreaSeries;
class QBarCategoryAxis;
class QDateTimeAxis;
class QHorizontalBarSeries;
class QLineSeries;
class QScatterSeries;
class QVBarModelMapper;
class QValueAxis;
class QXYSeries;
QT_END_NAMESPACE

namespace verinto {

class cStato;

// The progress view of the current profile: readiness per topic (table and bar chart,
// weakest first) and the answers over time (table and chart, per day or per test, for all
// topics or one), both under a scoring the candidate sets, with an optional pass mark
// drawn as a line; the chart shown can be saved as PNG and the table as CSV. A resizable
// window of its own, opened modally from the set-up screen. Tables and charts read the
// same models: the bars through a bar model mapper, the time series from the model's
// columns at every reset.
class frmProgressi : public QDialog {
    Q_OBJECT
  public:
    explicit frmProgressi(cStato& oStato, QWidget* pGenitore = nullptr);

    QTabWidget* tabProgressi = nullptr;
    // "Per argomento"
    QChartView* chArgomenti = nullptr;
    QTableView* tvArgomenti = nullptr;
    QLabel* lbTotale = nullptr;
    // "Nel tempo"
    QComboBox* cbArgomento = nullptr;
    QComboBox* cbRaggruppa = nullptr;
    QChartView* chAndamento = nullptr;
    QTableView* tvAndamento = nullptr;
    // Scoring.
    QDoubleSpinBox* txtPuntiEsatta = nullptr;
    QDoubleSpinBox* txtPuntiNonData = nullptr;
    QDoubleSpinBox* txtPuntiErrata = nullptr;
    QSpinBox* txtQuesitiProva = nullptr;
    QCheckBox* ckSoglia = nullptr;
    QDoubleSpinBox* txtSoglia = nullptr;
    QLabel* lbPunteggio = nullptr;
    // Notices of the load, commands.
    QLabel* lbAvvisi = nullptr;
    QPushButton* cmdEsportaGrafico = nullptr;
    QPushButton* cmdEsportaTabella = nullptr;
    QPushButton* cmdChiudi = nullptr;

    cModelloArgomenti& ModelloArgomenti() { return *m_argomenti; }
    cModelloAndamento& ModelloAndamento() { return *m_andamento; }
    cProgressi& Progressi() { return m_progressi; }
    QHorizontalBarSeries* SerieArgomenti() const { return m_barre; }
    QLineSeries* SogliaArgomenti() const { return m_sogliaArgomenti; }
    QScatterSeries* SerieQuota() const { return m_quota; }
    QLineSeries* SerieMedia() const { return m_media; }
    QLineSeries* SerieRisposte() const { return m_risposte; }
    QLineSeries* SogliaAndamento() const { return m_sogliaAndamento; }
    // Bottom-up, as drawn: the weakest topic is the last category, on top.
    QBarCategoryAxis* AsseArgomenti() const { return m_asseArgomenti; }
    // The x axis of the time chart in use: dates per day, numbers per test.
    QAbstractAxis* AsseTempo() const;

    // Loads the bank, statistics and log and fills everything (run at the first showing).
    void Carica();

  protected:
    void showEvent(QShowEvent* e) override;

  private slots:
    void PunteggioCambiato();
    void AndamentoCambiato();
    void EsportaGrafico();
    void EsportaTabella();

  private:
    QWidget* CreaPunteggio();
    QWidget* CreaPaginaArgomenti();
    QWidget* CreaPaginaAndamento();
    void MostraPunteggio(const cPunteggio& oPunteggio);
    void AggiornaGraficoArgomenti();
    void AggiornaGraficoAndamento();
    // A series of the time chart from two columns of its model, in one go: a mapper adds
    // the points one at a time, and each addition restyles every marker of a scatter
    // series, which made a change of topic three times slower on a year of days.
    void LeggiSerie(QXYSeries* pSerie, int nColonnaY);
    // Path from a save dialog with the extension added when none was typed; empty: cancelled.
    QString ChiediFile(const QString& sTitolo, const QString& sFiltro, const QString& sEstensione);
    void Salva(const QString& sPercorso, const QByteArray& dati);

    cStato& m_stato;
    cProgressi m_progressi;
    cModelloArgomenti* m_argomenti;
    cModelloAndamento* m_andamento;
    bool m_caricato = false;
    bool m_impostazione = false; // the scoring boxes are being set, not edited

    QHorizontalBarSeries* m_barre = nullptr;
    QVBarModelMapper* m_mapperBarre = nullptr;
    QAbstractItemModel* m_graficoArgomenti = nullptr; // the topics bottom-up
    QBarCategoryAxis* m_asseArgomenti = nullptr;
    QValueAxis* m_assePercentoArgomenti = nullptr;
    QLineSeries* m_sogliaArgomenti = nullptr;

    QScatterSeries* m_quota = nullptr;
    QLineSeries* m_media = nullptr;
    QLineSeries* m_risposte = nullptr;
    QAreaSeries* m_areaRisposte = nullptr;
    QLineSeries* m_sogliaAndamento = nullptr;
    QDateTimeAxis* m_asseGiorni = nullptr;
    QValueAxis* m_asseTest = nullptr;
    QValueAxis* m_assePercentoAndamento = nullptr;
    QValueAxis* m_asseRisposte = nullptr;
};

} // namespace verinto

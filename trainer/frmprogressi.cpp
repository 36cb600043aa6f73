#include "frmprogressi.h"

#include "cstato.h"
#include "iinterazione.h"
#include "modfile.h"
#include "modimpostazioni.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBarModelMapper>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace verinto {

namespace {

const QColor kColoreVisti(120, 160, 210);
const QColor kColoreEsatte(90, 170, 90);
const QColor kColorePunteggio(230, 150, 40);
const QColor kColoreSoglia(200, 30, 30);
const QColor kColoreQuota(40, 90, 170);
const QColor kColoreMedia(230, 120, 0);
const QColor kColoreRisposte(170, 170, 170);

// Long topic names would squeeze the bars: the axis shows their start, the table all.
QString Accorcia(const QString& s) {
    constexpr qsizetype kMassimo = 38;
    return s.size() <= kMassimo ? s : s.left(kMassimo - 1).trimmed() + QChar(0x2026);
}

// Keeps the busy pointer while the data loads.
class cCursoreAttesa {
  public:
    cCursoreAttesa() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~cCursoreAttesa() { QGuiApplication::restoreOverrideCursor(); }
    cCursoreAttesa(const cCursoreAttesa&) = delete;
    cCursoreAttesa& operator=(const cCursoreAttesa&) = delete;
};

QDoubleSpinBox* CasellaPunti(QWidget* pGenitore, const char* sNome, double dMinimo) {
    auto* c = new QDoubleSpinBox(pGenitore);
    c->setObjectName(QLatin1String(sNome));
    c->setDecimals(2);
    c->setRange(dMinimo, 100.0);
    c->setSingleStep(0.25);
    c->setAccelerated(true);
    return c;
}

// Shares and scores with one decimal always, so a column lines up ("20,0" beside "20,6").
class cDelegatoDecimali : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valore, const QLocale& locale) const override {
        if (valore.typeId() == QMetaType::Double) return locale.toString(valore.toDouble(), 'f', 1);
        return QStyledItemDelegate::displayText(valore, locale);
    }
};

// The topics bottom-up for the bar chart, which draws its first category at the bottom:
// so the weakest, the model's first row, stands on top.
class cRigheInverse : public QSortFilterProxyModel {
  public:
    explicit cRigheInverse(QAbstractItemModel* pModello, QObject* pGenitore)
        : QSortFilterProxyModel(pGenitore) {
        setSourceModel(pModello);
        sort(0);
    }

  protected:
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
        return a.row() > b.row();
    }
};

QTableView* Tabella(QWidget* pGenitore, const char* sNome, QAbstractItemModel* pModello) {
    auto* t = new QTableView(pGenitore);
    t->setItemDelegate(new cDelegatoDecimali(t));
    t->setObjectName(QLatin1String(sNome));
    t->setModel(pModello);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

QChartView* VistaGrafico(QWidget* pGenitore, const char* sNome, QChart* pGrafico) {
    pGrafico->setAnimationOptions(QChart::NoAnimation);
    pGrafico->legend()->setAlignment(Qt::AlignBottom);
    auto* v = new QChartView(pGrafico, pGenitore);
    v->setObjectName(QLatin1String(sNome));
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumHeight(220);
    return v;
}

} // namespace

frmProgressi::frmProgressi(cStato& oStato, QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_stato(oStato), m_progressi(oStato), m_argomenti(new cModelloArgomenti(this)),
      m_andamento(new cModelloAndamento(this)) {
    setObjectName(QStringLiteral("frmProgressi"));
    setWindowTitle(QStringLiteral("Progressi"));
    setModal(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreaPunteggio());

    tabProgressi = new QTabWidget(this);
    tabProgressi->setObjectName(QStringLiteral("tabProgressi"));
    tabProgressi->addTab(CreaPaginaArgomenti(), QStringLiteral("Per argomento"));
    tabProgressi->addTab(CreaPaginaAndamento(), QStringLiteral("Nel tempo"));
    layout->addWidget(tabProgressi, 1);

    lbAvvisi = new QLabel(this);
    lbAvvisi->setObjectName(QStringLiteral("lbAvvisi"));
    lbAvvisi->setWordWrap(true);
    lbAvvisi->setStyleSheet(QStringLiteral("color: rgb(160, 80, 0);"));
    lbAvvisi->hide();
    layout->addWidget(lbAvvisi);

    auto* comandi = new QHBoxLayout;
    cmdEsportaGrafico = new QPushButton(QStringLiteral("Esporta grafico (PNG)..."), this);
    cmdEsportaGrafico->setObjectName(QStringLiteral("cmdEsportaGrafico"));
    cmdEsportaTabella = new QPushButton(QStringLiteral("Esporta tabella (CSV)..."), this);
    cmdEsportaTabella->setObjectName(QStringLiteral("cmdEsportaTabella"));
    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    for (QPushButton* b : {cmdEsportaGrafico, cmdEsportaTabella, cmdChiudi})
        b->setAutoDefault(false);
    comandi->addWidget(cmdEsportaGrafico);
    comandi->addWidget(cmdEsportaTabella);
    comandi->addStretch(1);
    comandi->addWidget(cmdChiudi);
    layout->addLayout(comandi);

    connect(cmdEsportaGrafico, &QPushButton::clicked, this, &frmProgressi::EsportaGrafico);
    connect(cmdEsportaTabella, &QPushButton::clicked, this, &frmProgressi::EsportaTabella);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);

    MostraPunteggio(cProgressi::LeggiPunteggio(m_stato.Impostazioni));
    m_progressi.ImpostaPunteggio(cProgressi::LeggiPunteggio(m_stato.Impostazioni));

    // Most of the screen: charts need room; a small screen still gets a usable window.
    const QScreen* schermo = pGenitore ? pGenitore->screen() : QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    setMinimumSize(std::min(640, area.width()), std::min(480, area.height()));
    resize(std::max(minimumWidth(), area.width() * 4 / 5),
           std::max(minimumHeight(), area.height() * 5 / 6));
    move(area.center() - QPoint(width() / 2, height() / 2));
}

QWidget* frmProgressi::CreaPunteggio() {
    auto* riquadro = new QWidget(this);
    auto* riga = new QHBoxLayout(riquadro);
    riga->setContentsMargins(0, 0, 0, 0);
    const auto etichetta = [&](const QString& sTesto, QWidget* pCompagno) {
        auto* l = new QLabel(sTesto, riquadro);
        l->setBuddy(pCompagno);
        riga->addWidget(l);
        riga->addWidget(pCompagno);
    };
    txtPuntiEsatta = CasellaPunti(riquadro, "txtPuntiEsatta", -100.0);
    txtPuntiNonData = CasellaPunti(riquadro, "txtPuntiNonData", -100.0);
    txtPuntiErrata = CasellaPunti(riquadro, "txtPuntiErrata", -100.0);
    txtQuesitiProva = new QSpinBox(riquadro);
    txtQuesitiProva->setObjectName(QStringLiteral("txtQuesitiProva"));
    txtQuesitiProva->setRange(1, cPunteggio::kMaxQuesitiProva);
    ckSoglia = new QCheckBox(QStringLiteral("&Soglia:"), riquadro);
    ckSoglia->setObjectName(QStringLiteral("ckSoglia"));
    txtSoglia = CasellaPunti(riquadro, "txtSoglia", 0.0);
    txtSoglia->setRange(0.0, 100000.0);
    txtSoglia->setSingleStep(1.0);

    auto* titolo = new QLabel(QStringLiteral("<b>Punteggio della prova</b>"), riquadro);
    riga->addWidget(titolo);
    etichetta(QStringLiteral("&esatta"), txtPuntiEsatta);
    etichetta(QStringLiteral("&non data"), txtPuntiNonData);
    etichetta(QStringLiteral("e&rrata"), txtPuntiErrata);
    etichetta(QStringLiteral("&quesiti"), txtQuesitiProva);
    riga->addSpacing(12);
    riga->addWidget(ckSoglia);
    riga->addWidget(txtSoglia);
    lbPunteggio = new QLabel(riquadro);
    lbPunteggio->setObjectName(QStringLiteral("lbPunteggio"));
    lbPunteggio->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    lbPunteggio->setWordWrap(true);
    riga->addWidget(lbPunteggio, 1);

    for (QDoubleSpinBox* c : {txtPuntiEsatta, txtPuntiNonData, txtPuntiErrata, txtSoglia})
        connect(c, &QDoubleSpinBox::valueChanged, this, &frmProgressi::PunteggioCambiato);
    connect(txtQuesitiProva, &QSpinBox::valueChanged, this, &frmProgressi::PunteggioCambiato);
    connect(ckSoglia, &QCheckBox::toggled, this, &frmProgressi::PunteggioCambiato);
    return riquadro;
}

QWidget* frmProgressi::CreaPaginaArgomenti() {
    auto* pagina = new QWidget(this);
    auto* layout = new QVBoxLayout(pagina);

    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Preparazione per argomento (il più debole in alto)"));
    m_barre = new QHorizontalBarSeries(grafico);
    m_barre->setBarWidth(0.85);
    grafico->addSeries(m_barre);
    m_asseArgomenti = new QBarCategoryAxis(grafico);
    m_asseArgomenti->setTruncateLabels(false);
    m_assePercentoArgomenti = new QValueAxis(grafico);
    m_assePercentoArgomenti->setRange(0, 100);
    m_assePercentoArgomenti->setTickCount(11);
    m_assePercentoArgomenti->setLabelFormat(QStringLiteral("%d %%"));
    grafico->addAxis(m_asseArgomenti, Qt::AlignLeft);
    grafico->addAxis(m_assePercentoArgomenti, Qt::AlignBottom);
    m_barre->attachAxis(m_asseArgomenti);
    m_barre->attachAxis(m_assePercentoArgomenti);
    m_sogliaArgomenti = new QLineSeries(grafico);
    m_sogliaArgomenti->setPen(QPen(kColoreSoglia, 2, Qt::DashLine));
    grafico->addSeries(m_sogliaArgomenti);
    m_sogliaArgomenti->attachAxis(m_assePercentoArgomenti);
    m_sogliaArgomenti->attachAxis(m_asseArgomenti);

    m_mapperBarre = new QVBarModelMapper(this);
    m_mapperBarre->setFirstBarSetColumn(cModelloArgomenti::kPrimaColonnaGrafico);
    m_mapperBarre->setLastBarSetColumn(cModelloArgomenti::kUltimaColonnaGrafico);
    m_mapperBarre->setSeries(m_barre);
    m_graficoArgomenti = new cRigheInverse(m_argomenti, this);
    m_mapperBarre->setModel(m_graficoArgomenti);
    connect(m_graficoArgomenti, &QAbstractItemModel::modelReset, this,
            &frmProgressi::AggiornaGraficoArgomenti);

    chArgomenti = VistaGrafico(pagina, "chArgomenti", grafico);
    tvArgomenti = Tabella(pagina, "tvArgomenti", m_argomenti);
    tvArgomenti->horizontalHeader()->setSectionResizeMode(cModelloArgomenti::ColArgomento,
                                                          QHeaderView::Stretch);
    lbTotale = new QLabel(pagina);
    lbTotale->setObjectName(QStringLiteral("lbTotale"));

    auto* divisore = new QSplitter(Qt::Vertical, pagina);
    divisore->addWidget(chArgomenti);
    divisore->addWidget(tvArgomenti);
    divisore->setStretchFactor(0, 3);
    divisore->setStretchFactor(1, 1);
    divisore->setSizes({3000, 1000});
    layout->addWidget(divisore, 1);
    layout->addWidget(lbTotale);
    return pagina;
}

QWidget* frmProgressi::CreaPaginaAndamento() {
    auto* pagina = new QWidget(this);
    auto* layout = new QVBoxLayout(pagina);
    auto* scelte = new QHBoxLayout;
    cbArgomento = new QComboBox(pagina);
    cbArgomento->setObjectName(QStringLiteral("cbArgomento"));
    cbArgomento->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbRaggruppa = new QComboBox(pagina);
    cbRaggruppa->setObjectName(QStringLiteral("cbRaggruppa"));
    cbRaggruppa->addItems({QStringLiteral("per giorno"), QStringLiteral("per test")});
    auto* lbArgomento = new QLabel(QStringLiteral("&Argomento:"), pagina);
    lbArgomento->setBuddy(cbArgomento);
    auto* lbRaggruppa = new QLabel(QStringLiteral("&Raggruppa:"), pagina);
    lbRaggruppa->setBuddy(cbRaggruppa);
    scelte->addWidget(lbArgomento);
    scelte->addWidget(cbArgomento);
    scelte->addSpacing(12);
    scelte->addWidget(lbRaggruppa);
    scelte->addWidget(cbRaggruppa);
    scelte->addStretch(1);
    layout->addLayout(scelte);

    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Risposte esatte nel tempo"));
    m_asseGiorni = new QDateTimeAxis(grafico);
    m_asseGiorni->setFormat(QStringLiteral("dd/MM/yy"));
    m_asseGiorni->setTitleText(QStringLiteral("Giorno"));
    m_asseTest = new QValueAxis(grafico);
    m_asseTest->setLabelFormat(QStringLiteral("%d"));
    m_asseTest->setTitleText(QStringLiteral("Test"));
    m_assePercentoAndamento = new QValueAxis(grafico);
    m_assePercentoAndamento->setRange(0, 100);
    m_assePercentoAndamento->setTickCount(11);
    m_assePercentoAndamento->setLabelFormat(QStringLiteral("%d %%"));
    m_assePercentoAndamento->setTitleText(QStringLiteral("Esatte"));
    m_asseRisposte = new QValueAxis(grafico);
    m_asseRisposte->setLabelFormat(QStringLiteral("%d"));
    m_asseRisposte->setTitleText(QStringLiteral("Risposte"));
    grafico->addAxis(m_asseGiorni, Qt::AlignBottom);
    grafico->addAxis(m_asseTest, Qt::AlignBottom);
    grafico->addAxis(m_assePercentoAndamento, Qt::AlignLeft);
    grafico->addAxis(m_asseRisposte, Qt::AlignRight);

    m_risposte = new QLineSeries(grafico);
    m_areaRisposte = new QAreaSeries(m_risposte);
    m_areaRisposte->setName(QStringLiteral("Risposte date"));
    QColor riempimento = kColoreRisposte;
    riempimento.setAlpha(70);
    m_areaRisposte->setBrush(riempimento);
    m_areaRisposte->setPen(QPen(kColoreRisposte, 1));
    m_quota = new QScatterSeries(grafico);
    m_quota->setName(QStringLiteral("Esatte %"));
    m_quota->setMarkerSize(7);
    m_quota->setColor(kColoreQuota);
    m_quota->setBorderColor(kColoreQuota);
    m_media = new QLineSeries(grafico);
    m_media->setName(QStringLiteral("Media mobile (%1 punti)").arg(cAndamento::kFinestra));
    m_media->setPen(QPen(kColoreMedia, 3));
    m_sogliaAndamento = new QLineSeries(grafico);
    m_sogliaAndamento->setPen(QPen(kColoreSoglia, 2, Qt::DashLine));
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{m_areaRisposte, m_quota,
                                                                      m_media, m_sogliaAndamento})
        grafico->addSeries(s);
    m_areaRisposte->attachAxis(m_asseRisposte);
    for (QAbstractSeries* s :
         std::initializer_list<QAbstractSeries*>{m_quota, m_media, m_sogliaAndamento})
        s->attachAxis(m_assePercentoAndamento);
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{m_areaRisposte, m_quota,
                                                                      m_media, m_sogliaAndamento})
        s->attachAxis(m_asseGiorni);
    m_asseTest->hide();

    connect(m_andamento, &QAbstractItemModel::modelReset, this, [this] {
        LeggiSerie(m_quota, cModelloAndamento::ColQuota);
        LeggiSerie(m_media, cModelloAndamento::ColMedia);
        LeggiSerie(m_risposte, cModelloAndamento::ColRisposte);
    });
    connect(m_andamento, &QAbstractItemModel::modelReset, this,
            &frmProgressi::AggiornaGraficoAndamento);

    chAndamento = VistaGrafico(pagina, "chAndamento", grafico);
    tvAndamento = Tabella(pagina, "tvAndamento", m_andamento);
    auto* divisore = new QSplitter(Qt::Vertical, pagina);
    divisore->addWidget(chAndamento);
    divisore->addWidget(tvAndamento);
    divisore->setStretchFactor(0, 3);
    divisore->setStretchFactor(1, 1);
    divisore->setSizes({3000, 1000});
    layout->addWidget(divisore, 1);

    connect(cbArgomento, &QComboBox::currentIndexChanged, this, &frmProgressi::AndamentoCambiato);
    connect(cbRaggruppa, &QComboBox::currentIndexChanged, this, &frmProgressi::AndamentoCambiato);
    return pagina;
}

void frmProgressi::LeggiSerie(QXYSeries* pSerie, int nColonnaY) {
    QList<QPointF> punti;
    punti.reserve(m_andamento->rowCount());
    for (int r = 0; r < m_andamento->rowCount(); ++r) {
        const QVariant x = m_andamento->data(m_andamento->index(r, cModelloAndamento::ColMomento));
        const double vx = x.typeId() == QMetaType::QDate
                              ? double(x.toDate().startOfDay().toMSecsSinceEpoch())
                              : x.toDouble();
        punti.append({vx, m_andamento->data(m_andamento->index(r, nColonnaY)).toDouble()});
    }
    pSerie->replace(punti);
}

void frmProgressi::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Queued, so the window is on screen (and its modal loop running) before the load.
    if (!m_caricato)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_caricato && isVisible()) Carica();
            },
            Qt::QueuedConnection);
}

void frmProgressi::Carica() {
    m_caricato = true;
    cCursoreAttesa attesa;
    m_progressi.Carica();

    m_impostazione = true;
    cbArgomento->clear();
    cbArgomento->addItem(ModImpostazioni::kTuttiGliArgomenti);
    cbArgomento->addItems(m_progressi.NomiArgomenti());
    cbRaggruppa->setCurrentIndex(
        m_progressi.RaggruppamentoSuggerito() == cAndamento::eRaggruppamento::Giorno ? 0 : 1);
    m_impostazione = false;

    lbAvvisi->setText(m_progressi.Avvisi().join(QLatin1Char('\n')));
    lbAvvisi->setVisible(!m_progressi.Avvisi().isEmpty());
    m_progressi.AggiornaArgomenti(*m_argomenti);
    AndamentoCambiato();
}

void frmProgressi::MostraPunteggio(const cPunteggio& oPunteggio) {
    m_impostazione = true;
    txtPuntiEsatta->setValue(oPunteggio.Esatta);
    txtPuntiNonData->setValue(oPunteggio.NonData);
    txtPuntiErrata->setValue(oPunteggio.Errata);
    txtQuesitiProva->setValue(oPunteggio.QuesitiProva);
    ckSoglia->setChecked(oPunteggio.Soglia.has_value());
    // Without a pass mark of its own the box proposes 70 % of the best score (21 of 30).
    txtSoglia->setValue(oPunteggio.Soglia.value_or(oPunteggio.Massimo() * 0.7));
    txtSoglia->setEnabled(oPunteggio.Soglia.has_value());
    m_impostazione = false;
}

void frmProgressi::PunteggioCambiato() {
    txtSoglia->setEnabled(ckSoglia->isChecked());
    if (m_impostazione) return;
    cPunteggio p;
    p.Esatta = txtPuntiEsatta->value();
    p.NonData = txtPuntiNonData->value();
    p.Errata = txtPuntiErrata->value();
    p.QuesitiProva = txtQuesitiProva->value();
    if (ckSoglia->isChecked()) p.Soglia = txtSoglia->value();
    const std::string errore = p.Verifica();
    if (!errore.empty()) {
        // The charts keep the last usable scoring until this one is mended.
        lbPunteggio->setText(QStringLiteral("Punteggio non valido: ") +
                             QString::fromStdString(errore) + QLatin1Char('.'));
        return;
    }
    lbPunteggio->clear();
    m_progressi.ImpostaPunteggio(p);
    cProgressi::SalvaPunteggio(m_stato.Impostazioni, p);
    if (m_caricato) {
        m_progressi.AggiornaArgomenti(*m_argomenti);
        AggiornaGraficoAndamento();
    }
}

void frmProgressi::AndamentoCambiato() {
    if (m_impostazione || !m_caricato) return;
    const auto raggruppa = cbRaggruppa->currentIndex() == 1 ? cAndamento::eRaggruppamento::Test
                                                            : cAndamento::eRaggruppamento::Giorno;
    m_progressi.AggiornaAndamento(*m_andamento, std::max(0, cbArgomento->currentIndex()),
                                  raggruppa);
}

QAbstractAxis* frmProgressi::AsseTempo() const {
    return m_andamento->Raggruppamento() == cAndamento::eRaggruppamento::Giorno
               ? static_cast<QAbstractAxis*>(m_asseGiorni)
               : static_cast<QAbstractAxis*>(m_asseTest);
}

void frmProgressi::AggiornaGraficoArgomenti() {
    const int righe = m_graficoArgomenti->rowCount();
    QStringList nomi;
    for (int r = 0; r < righe; ++r)
        nomi << Accorcia(
            m_graficoArgomenti->data(m_graficoArgomenti->index(r, cModelloArgomenti::ColArgomento))
                .toString());
    m_asseArgomenti->clear();
    m_asseArgomenti->append(nomi);
    const QList<QColor> colori{kColoreVisti, kColoreEsatte, kColorePunteggio};
    const auto insiemi = m_barre->barSets();
    for (qsizetype i = 0; i < insiemi.size() && i < colori.size(); ++i) {
        insiemi[i]->setColor(colori[i]);
        insiemi[i]->setBorderColor(colori[i].darker(120));
    }

    const cPunteggio& p = m_argomenti->Punteggio();
    m_sogliaArgomenti->clear();
    if (p.Soglia && righe > 0) {
        const double x = m_argomenti->PercentoDelMassimo(*p.Soglia);
        m_sogliaArgomenti->append(x, -0.5);
        m_sogliaArgomenti->append(x, righe - 0.5);
        m_sogliaArgomenti->setName(QStringLiteral("Soglia %1 su %2")
                                       .arg(QLocale().toString(*p.Soglia, 'g', 6),
                                            QLocale().toString(p.Massimo(), 'g', 6)));
    }
    m_sogliaArgomenti->setVisible(m_sogliaArgomenti->count() > 0);
    for (QLegendMarker* m : chArgomenti->chart()->legend()->markers(m_sogliaArgomenti))
        m->setVisible(m_sogliaArgomenti->count() > 0);

    const auto& t = m_argomenti->Totale();
    const QLocale locale;
    lbTotale->setText(
        t.Quesiti == 0
            ? QStringLiteral("Nessun quesito nella banca dati.")
            : QStringLiteral("Tutti gli argomenti: visti %1 % dei quesiti, esatte %2 delle ultime "
                             "risposte, punteggio atteso %3 su %4.")
                  .arg(locale.toString(cModelloArgomenti::Percento(t.QuotaVisti), 'f', 1),
                       t.QuotaEsatte
                           ? locale.toString(cModelloArgomenti::Percento(*t.QuotaEsatte), 'f', 1) +
                                 QStringLiteral(" %")
                           : QStringLiteral("—"),
                       locale.toString(t.PunteggioAtteso, 'f', 1),
                       locale.toString(p.Massimo(), 'g', 6)));
}

void frmProgressi::AggiornaGraficoAndamento() {
    const bool perGiorno = m_andamento->Raggruppamento() == cAndamento::eRaggruppamento::Giorno;
    QAbstractAxis* nuovo = AsseTempo();
    QAbstractAxis* vecchio = perGiorno ? static_cast<QAbstractAxis*>(m_asseTest)
                                       : static_cast<QAbstractAxis*>(m_asseGiorni);
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{m_areaRisposte, m_quota,
                                                                      m_media, m_sogliaAndamento}) {
        if (s->attachedAxes().contains(vecchio)) s->detachAxis(vecchio);
        if (!s->attachedAxes().contains(nuovo)) s->attachAxis(nuovo);
    }
    vecchio->hide();
    nuovo->show();
    tvAndamento->setColumnHidden(cModelloAndamento::ColData, perGiorno);

    // The x range: the points with half a step of room either side.
    const int righe = m_andamento->rowCount();
    double primo = 0, ultimo = 1;
    int massimoRisposte = 1;
    for (int r = 0; r < righe; ++r) {
        const auto& p = m_andamento->Punto(r);
        massimoRisposte = std::max(massimoRisposte, p.Risposte);
    }
    if (righe > 0) {
        const auto x = [&](int r) {
            return perGiorno
                       ? static_cast<double>(cModelloAndamento::Data(m_andamento->Punto(r).Numero)
                                                 .startOfDay()
                                                 .toMSecsSinceEpoch())
                       : static_cast<double>(m_andamento->Punto(r).Numero);
        };
        primo = x(0);
        ultimo = x(righe - 1);
    }
    const double mezzoPasso = perGiorno ? 12.0 * 3600 * 1000 : 0.5;
    primo -= mezzoPasso;
    ultimo += mezzoPasso;
    if (perGiorno) {
        m_asseGiorni->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(primo)),
                               QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ultimo)));
        m_asseGiorni->setTickCount(std::clamp(righe + 1, 2, 10));
    } else {
        m_asseTest->setRange(primo, ultimo);
        m_asseTest->setTickType(QValueAxis::TicksDynamic);
        m_asseTest->setTickAnchor(0);
        const double passo = std::max(1.0, std::ceil((ultimo - primo) / 10.0));
        m_asseTest->setTickInterval(passo);
    }
    // The answer counts stay in the lower part, under the shares they explain.
    m_asseRisposte->setRange(0, massimoRisposte * 2.5);
    m_asseRisposte->applyNiceNumbers();

    const cPunteggio& p = m_progressi.Punteggio();
    m_sogliaAndamento->clear();
    if (const auto quota = p.QuotaSoglia(); quota && righe > 0) {
        m_sogliaAndamento->append(primo, *quota * 100.0);
        m_sogliaAndamento->append(ultimo, *quota * 100.0);
        m_sogliaAndamento->setName(
            QStringLiteral("Soglia %1 su %2 (%3 % di esatte)")
                .arg(QLocale().toString(*p.Soglia, 'g', 6), QLocale().toString(p.Massimo(), 'g', 6),
                     QLocale().toString(cModelloArgomenti::Percento(*quota), 'f', 1)));
    }
    m_sogliaAndamento->setVisible(m_sogliaAndamento->count() > 0);
    for (QLegendMarker* m : chAndamento->chart()->legend()->markers(m_sogliaAndamento))
        m->setVisible(m_sogliaAndamento->count() > 0);
    chAndamento->chart()->setTitle(
        righe == 0 ? QStringLiteral("Risposte esatte nel tempo: nessuna risposta registrata")
                   : QStringLiteral("Risposte esatte nel tempo"));
}

QString frmProgressi::ChiediFile(const QString& sTitolo, const QString& sFiltro,
                                 const QString& sEstensione) {
    QString percorso = m_stato.Interazione.SalvaFile(this, sTitolo, sFiltro);
    if (percorso.isEmpty()) return {};
    if (QFileInfo(percorso).suffix().isEmpty()) percorso += QLatin1Char('.') + sEstensione;
    return percorso;
}

void frmProgressi::Salva(const QString& sPercorso, const QByteArray& dati) {
    const comune::cEsito esito = comune::ModFile::Scrivi(sPercorso, dati);
    if (esito) return;
    m_stato.Interazione.Messaggio(this, QStringLiteral("Verinto"),
                                  QStringLiteral("Impossibile salvare il file %1: %2.")
                                      .arg(QFileInfo(sPercorso).fileName(), esito.Motivo),
                                  QMessageBox::Critical);
}

void frmProgressi::EsportaGrafico() {
    QChartView* vista = tabProgressi->currentIndex() == 0 ? chArgomenti : chAndamento;
    const QString percorso =
        ChiediFile(QStringLiteral("Esporta grafico"), QStringLiteral("Immagine PNG (*.png)"),
                   QStringLiteral("png"));
    if (percorso.isEmpty()) return;
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    vista->grab().save(&buffer, "PNG");
    Salva(percorso, dati);
}

void frmProgressi::EsportaTabella() {
    const QString percorso =
        ChiediFile(QStringLiteral("Esporta tabella"), QStringLiteral("Tabella CSV (*.csv)"),
                   QStringLiteral("csv"));
    if (percorso.isEmpty()) return;
    Salva(percorso, tabProgressi->currentIndex() == 0 ? cProgressi::TestoCsv(*m_argomenti)
                                                      : cProgressi::TestoCsv(*m_andamento));
}

} // namespace verinto

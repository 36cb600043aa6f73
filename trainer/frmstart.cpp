#include "frmstart.h"

#include "ansi.h"
#include "cdocumento.h"
#include "cstato.h"
#include "frmmodal.h"
#include "iinterazione.h"
#include "modimpostazioni.h"
#include "modripresa.h"
#include "modsessione.h"
#include "navigazione.h"
#include "selezionequesiti.h"
#include "twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace verinto {

namespace {

const QColor kSfondo(128, 64, 0);
const QColor kBianco(255, 255, 255);
const QColor kGialloChiaro(255, 255, 192);
const QColor kPesca(255, 224, 192);
const QColor kArancio(255, 192, 128);
const QColor kRosa(255, 192, 192);

void Colora(QWidget* w, QPalette::ColorRole ruolo, const QColor& colore) {
    QPalette p = w->palette();
    p.setColor(ruolo, colore);
    w->setPalette(p);
}

} // namespace

frmStart::frmStart(cStato& stato, QWidget* pGenitore)
    : QWidget(pGenitore, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
      m_stato(stato), m_costruzione(stato) {
    setObjectName(QStringLiteral("frmStart"));
    CreaControlli();

    m_primaVisualizzazione = true;
    m_sessioneCaricata = false;
    setWindowTitle(QStringLiteral("Verinto - ") + m_stato.gTitolo);
    RiempiElenchi();
    cCostruzioneTest::ImpostaEsame(m_stato);
    lstArgomenti->clear();
    picBack->setVisible(ckAbilitaTempo->isChecked());
    CaricaArgomenti(m_stato.gNomeFileDati, true);

    timLanciaStampa->start();
}

void frmStart::CreaControlli() {
    const auto t = [this](int n) { return comune::TwipsInPixel(n, this); };
    const auto r = [&](int x, int y, int w, int h) { return QRect(t(x), t(y), t(w), t(h)); };

    // The outer measure 10890 x 6825 less a single border and the caption.
    setFixedSize(t(10800), t(6450));
    QFont carattere(QStringLiteral("MS Sans Serif"));
    carattere.setPointSize(8);
    setFont(carattere);
    setAutoFillBackground(true);
    Colora(this, QPalette::Window, kSfondo);
    Colora(this, QPalette::WindowText, kBianco);

    const auto etichetta = [&](const QString& testo, const QRect& dove, const QColor& colore,
                               QWidget* genitore, int punti = 0, bool grassetto = false) {
        auto* l = new QLabel(testo, genitore ? genitore : this);
        l->setGeometry(dove);
        Colora(l, QPalette::WindowText, colore);
        if (punti || grassetto) {
            QFont f = l->font();
            if (punti) f.setPointSize(punti);
            f.setBold(grassetto);
            l->setFont(f);
        }
        return l;
    };
    const auto pulsante = [&](const char* nome, const QString& testo, const QRect& dove,
                              const QColor& colore) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(dove);
        // A style sheet, because styles shade a palette colour into a gradient.
        b->setStyleSheet(
            QStringLiteral(
                "QPushButton { background-color: %1; color: black; border: 2px outset %1; }"
                "QPushButton:pressed { border-style: inset; }"
                "QPushButton:focus { outline: 1px dotted black; }")
                .arg(colore.name()));
        return b;
    };
    const auto elenco = [&](const char* nome, const QRect& dove) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->setEditable(false);
        c->setGeometry(dove);
        return c;
    };
    const auto casella = [&](const char* nome, const QString& testo, int x, int y) {
        auto* c = new QCheckBox(testo, this);
        c->setObjectName(QLatin1String(nome));
        c->move(t(x), t(y));
        c->adjustSize();
        return c;
    };

    // Branding.
    auto* logo =
        etichetta(QStringLiteral("verinto"), r(240, 0, 4920, 1000), kBianco, nullptr, 44, true);
    logo->setObjectName(QStringLiteral("lbLogo"));
    etichetta(QStringLiteral("il software per la preparazione"), r(270, 1000, 4800, 330),
              kGialloChiaro, nullptr, 12)
        ->setObjectName(QStringLiteral("lbSlogan1"));
    etichetta(QStringLiteral("ai concorsi pubblici"), r(270, 1300, 4800, 330), kGialloChiaro,
              nullptr, 12)
        ->setObjectName(QStringLiteral("lbSlogan2"));
    auto* valdora =
        etichetta(QStringLiteral("Valdora"), r(270, 1800, 1710, 555), kSfondo, nullptr, 16, true);
    valdora->setObjectName(QStringLiteral("lbValdora"));
    valdora->setAlignment(Qt::AlignCenter);
    valdora->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2; border: 2px solid white;")
            .arg(kArancio.name(), kSfondo.name()));
    etichetta(QStringLiteral("Quiz per i concorsi 2010"), r(2100, 1905, 3060, 345), kBianco,
              nullptr, 10, true)
        ->setObjectName(QStringLiteral("lbQuiz"));

    // Topics.
    lbArgomenti = etichetta(QStringLiteral("Selezionare l'argomento:"), r(5370, 600, 5325, 285),
                            kGialloChiaro, nullptr, 0, true);
    lbArgomenti->setObjectName(QStringLiteral("lbArgomenti"));
    lstArgomenti = new QListWidget(this);
    lstArgomenti->setObjectName(QStringLiteral("lstArgomenti"));
    lstArgomenti->setGeometry(r(5340, 930, 5355, 3540));
    lstArgomenti->setSelectionMode(QAbstractItemView::SingleSelection);

    // Order, number, start number.
    etichetta(QStringLiteral("Sequenza dei quesiti: "), r(240, 2700, 1980, 285), kBianco, nullptr);
    cbOrdine = elenco("cbOrdine", r(2250, 2670, 2895, 345));
    etichetta(QStringLiteral("Numero di quesiti: "), r(240, 3150, 1980, 285), kBianco, nullptr);
    cbNumero = elenco("cbNumero", r(2250, 3120, 1485, 345));
    lbHdrNumeroIniziale = etichetta(QStringLiteral("A partire dal quesito N.:"),
                                    r(240, 3600, 1980, 285), kBianco, nullptr);
    lbHdrNumeroIniziale->setObjectName(QStringLiteral("lbHdrNumeroIniziale"));
    txtNumeroIniziale = new QLineEdit(this);
    txtNumeroIniziale->setObjectName(QStringLiteral("txtNumeroIniziale"));
    txtNumeroIniziale->setGeometry(r(2250, 3570, 1485, 345));
    txtNumeroIniziale->setAlignment(Qt::AlignRight);
    txtNumeroIniziale->setMaxLength(5);

    // Options.
    ckDontMixAnswers = casella(
        "ckDontMixAnswers",
        QStringLiteral("Lascia le risposte nell'ordine originale (NON casuale)"), 240, 4050);
    ckRecordBad = casella("ckRecordBad", QStringLiteral("Registra le risposte errate"), 240, 4350);
    ckLowerCase = casella(
        "ckLowerCase", QStringLiteral("Visualizza domande in lettere tutte minuscole"), 240, 4650);

    // Time limit.
    ckAbilitaTempo = new QPushButton(this);
    ckAbilitaTempo->setObjectName(QStringLiteral("ckAbilitaTempo"));
    ckAbilitaTempo->setCheckable(true);
    ckAbilitaTempo->setGeometry(r(210, 5175, 375, 375));
    ckAbilitaTempo->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #e0e0e0; border: 2px outset #e0e0e0; }"
                       "QPushButton:checked { background-color: #a0a0a0; border-style: inset; }"));
    etichetta(QStringLiteral("Tempo massimo:"), r(690, 5220, 2200, 285), kBianco, nullptr, 0, true);
    picBack = new QWidget(this);
    picBack->setObjectName(QStringLiteral("picBack"));
    picBack->setGeometry(r(3030, 5040, 1875, 675));
    picBack->setAutoFillBackground(true);
    Colora(picBack, QPalette::Window, kSfondo);
    etichetta(QStringLiteral("Ore"), r(60, 15, 735, 255), kGialloChiaro, picBack)
        ->setAlignment(Qt::AlignCenter);
    etichetta(QStringLiteral("Minuti"), r(1080, 15, 735, 255), kGialloChiaro, picBack)
        ->setAlignment(Qt::AlignCenter);
    txtOre = new QLineEdit(picBack);
    txtOre->setObjectName(QStringLiteral("txtOre"));
    txtOre->setGeometry(r(60, 285, 735, 345));
    txtOre->setAlignment(Qt::AlignRight);
    etichetta(QStringLiteral(":"), r(795, 285, 285, 345), kBianco, picBack, 0, true)
        ->setAlignment(Qt::AlignCenter);
    txtMin = new QLineEdit(QStringLiteral("50"), picBack);
    txtMin->setObjectName(QStringLiteral("txtMin"));
    txtMin->setGeometry(r(1080, 285, 735, 345));
    txtMin->setAlignment(Qt::AlignRight);

    // Theme.
    etichetta(QStringLiteral("Combinazione colori: "), r(240, 5880, 1980, 285), kBianco, nullptr);
    cbTema = elenco("cbTema", r(2250, 5850, 2895, 345));

    // Commands.
    cmdInizia = pulsante("cmdInizia", QStringLiteral("> INIZIA NUOVO TEST <"),
                         r(5340, 4590, 2895, 495), kPesca);
    QFont grassetto = cmdInizia->font();
    grassetto.setBold(true);
    cmdInizia->setFont(grassetto);
    cmdStampa = pulsante("cmdStampa", QStringLiteral("Stampa nuovo test"), r(5340, 5130, 2895, 495),
                         kPesca);
    cmdStampa->hide();
    cmdCarica = pulsante("cmdCarica", QStringLiteral("Carica un test in sospeso"),
                         r(8280, 4590, 2445, 495), kArancio);
    cmdStatistiche = pulsante("cmdStatistiche", QStringLiteral("Visualizza statistiche"),
                              r(8280, 5130, 2445, 495), kArancio);
    cmdEsci = pulsante("cmdEsci", QStringLiteral("Esci"), r(8280, 5670, 2445, 495), kRosa);
    // The progress view, in the free place under "Stampa nuovo test", beside the others.
    cmdProgressi = pulsante("cmdProgressi", QStringLiteral("Visualizza progressi"),
                            r(5340, 5670, 2895, 495), kArancio);

    timRestarter = new QTimer(this);
    timRestarter->setObjectName(QStringLiteral("timRestarter"));
    timRestarter->setInterval(10);
    timLanciaStampa = new QTimer(this);
    timLanciaStampa->setObjectName(QStringLiteral("timLanciaStampa"));
    timLanciaStampa->setInterval(100);
    timLanciaStampa->setSingleShot(true);

    // The check boxes take the window's background: they paint none of their own.
    for (QCheckBox* c : {ckDontMixAnswers, ckRecordBad, ckLowerCase}) {
        c->setAutoFillBackground(false);
        Colora(c, QPalette::WindowText, kBianco);
    }

    connect(lstArgomenti, &QListWidget::itemClicked, this, &frmStart::AggiornaControlli);
    connect(cbOrdine, &QComboBox::currentIndexChanged, this, &frmStart::AggiornaControlli);
    connect(ckAbilitaTempo, &QPushButton::toggled, picBack, &QWidget::setVisible);
    connect(cmdInizia, &QPushButton::clicked, this, &frmStart::Inizia);
    connect(cmdStampa, &QPushButton::clicked, this, &frmStart::Stampa);
    connect(cmdCarica, &QPushButton::clicked, this, &frmStart::CaricaSessione);
    connect(cmdStatistiche, &QPushButton::clicked, this, &frmStart::Statistiche);
    connect(cmdProgressi, &QPushButton::clicked, this, &frmStart::Progressi);
    setTabOrder(cmdStatistiche, cmdProgressi);
    setTabOrder(cmdProgressi, cmdEsci);
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    connect(timRestarter, &QTimer::timeout, this, &frmStart::Riavvia);
    connect(timLanciaStampa, &QTimer::timeout, this, &frmStart::LanciaStampa);

    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void frmStart::RiempiElenchi() {
    cbOrdine->clear();
    cbOrdine->addItems(ModImpostazioni::VociOrdine());
    cbNumero->clear();
    cbNumero->addItems(ModImpostazioni::VociNumero());
    cbTema->clear();
    for (const auto& tema : m_stato.gTemi)
        cbTema->addItem(tema->Nome);
}

void frmStart::CaricaArgomenti(const QString& sNomeFile, bool bTuttiGliArgomenti) {
    lstArgomenti->clear();
    cDocumento documento;
    if (!sNomeFile.isEmpty())
        documento.LoadArgomentiFromText(
            QFile::encodeName(m_stato.Cartelle.Trova(sNomeFile).Banca).toStdString());
    if (bTuttiGliArgomenti) lstArgomenti->addItem(ModImpostazioni::kTuttiGliArgomenti);
    for (const auto& argomento : documento.Argomenti())
        lstArgomenti->addItem(comune::DaAnsi(argomento->Descrizione));
    if (documento.Argomenti().Count() == 1) {
        // One topic: the test always covers it, there is nothing to choose.
        lstArgomenti->hide();
        lbArgomenti->hide();
        lstArgomenti->setFocusPolicy(Qt::NoFocus);
    }
}

cValoriStart frmStart::Valori() const {
    cValoriStart v;
    for (int i = 0; i < lstArgomenti->count(); ++i)
        v.Argomenti << lstArgomenti->item(i)->text();
    v.IndiceArgomento = lstArgomenti->currentRow();
    v.IndiceOrdine = cbOrdine->currentIndex();
    v.TestoNumero = cbNumero->currentText();
    v.IndiceTema = cbTema->currentIndex();
    v.NumeroIniziale = txtNumeroIniziale->text();
    v.NonMescolare = ckDontMixAnswers->isChecked();
    v.RegistraErrate = ckRecordBad->isChecked();
    v.Minuscole = ckLowerCase->isChecked();
    v.TempoAbilitato = ckAbilitaTempo->isChecked();
    v.Ore = txtOre->text();
    v.Minuti = txtMin->text();
    return v;
}

void frmStart::ApplicaValori(const cValoriStart& oValori) {
    lstArgomenti->setCurrentRow(oValori.IndiceArgomento);
    cbOrdine->setCurrentIndex(oValori.IndiceOrdine);
    cbNumero->setCurrentIndex(cbNumero->findText(oValori.TestoNumero));
    cbTema->setCurrentIndex(oValori.IndiceTema);
    txtNumeroIniziale->setText(oValori.NumeroIniziale);
    ckDontMixAnswers->setChecked(oValori.NonMescolare);
    ckRecordBad->setChecked(oValori.RegistraErrate);
    ckLowerCase->setChecked(oValori.Minuscole);
    ckAbilitaTempo->setChecked(oValori.TempoAbilitato);
    txtOre->setText(oValori.Ore);
    txtMin->setText(oValori.Minuti);
}

void frmStart::RipristinaImpostazioni() {
    m_stato.gNomeFileDati = m_stato.gNomeFileConcorso;
    CaricaArgomenti(m_stato.gNomeFileDati, true);
    lstArgomenti->setCurrentRow(0);
    lstArgomenti->setFocus();

    cValoriStart valori = Valori();
    ModImpostazioni::Ripristina(m_stato.Impostazioni, m_stato.gTemi, valori);
    ApplicaValori(valori);
    AggiornaControlli();
}

void frmStart::SalvaImpostazioni() {
    ModImpostazioni::Salva(m_stato.Impostazioni, m_stato.gTemi, Valori());
}

void frmStart::AggiornaControlli() {
    const bool gazzetta = cbOrdine->currentIndex() == OrdineGazzetta;
    txtNumeroIniziale->setVisible(gazzetta);
    lbHdrNumeroIniziale->setVisible(gazzetta);
}

void frmStart::LeggiArgomento() {
    m_costruzione.LeggiArgomento(Valori());
}

void frmStart::ScegliTema() {
    m_costruzione.ScegliTema(cbTema->currentIndex());
}

void frmStart::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Being shown counts as the first activation where the platform activates no window
    // (offscreen, X without a window manager); queued, so the window is on screen first.
    QMetaObject::invokeMethod(this, &frmStart::PrimaAttivazione, Qt::QueuedConnection);
}

void frmStart::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_primaVisualizzazione)
        QMetaObject::invokeMethod(this, &frmStart::PrimaAttivazione, Qt::QueuedConnection);
}

void frmStart::PrimaAttivazione() {
    if (!m_primaVisualizzazione || !isVisible()) return;
    m_primaVisualizzazione = false;
    ckLowerCase->hide();
    RipristinaImpostazioni();
    cmdStampa->show();
    // A test of this profile that was cut short is offered back once the screen is up.
    QMetaObject::invokeMethod(
        this, [this] { ModRipresa::OffriRipresa(m_stato, *this); }, Qt::QueuedConnection);
}

void frmStart::closeEvent(QCloseEvent* e) {
    timRestarter->stop();
    timLanciaStampa->stop();
    // A screen closed before it ever showed the stored settings would store blanks over them.
    if (!m_sessioneCaricata && !m_primaVisualizzazione) SalvaImpostazioni();
    e->accept();
}

void frmStart::Inizia() {
    m_costruzione.AvviaTest(eModoTest::Avvio, *this);
}

void frmStart::Stampa() {
    m_costruzione.AvviaTest(eModoTest::Stampa, *this);
}

void frmStart::Statistiche() {
    LeggiArgomento();
    Navigazione::ApriStatistiche(m_stato, this);
}

void frmStart::Progressi() {
    Navigazione::ApriProgressi(m_stato, this);
}

void frmStart::EseguiEstrazioneModale() {
    EseguiModale(*this, this);
}

void frmStart::Execute() {
    m_costruzione.Esegui();
}

void frmStart::RiavviaImpostazioni() {
    timRestarter->start();
}

void frmStart::Riavvia() {
    timRestarter->stop();
    close();
    Navigazione::ApriImpostazioni(m_stato);
}

void frmStart::ChiudiEApriQuiz() {
    close();
    Navigazione::ApriQuiz(m_stato);
}

void frmStart::CaricaSessione() {
    ModSessione::CaricaSessione(m_stato, *this);
}

void frmStart::LanciaStampa() {
    ModSessione::LanciaStampaInAttesa(m_stato, this);
}

} // namespace verinto

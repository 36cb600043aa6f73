/*
 * Builds the quiz window's canvas of panels, labels and coloured buttons once, then keeps it
 * placed and sized on every resize through Disponi. cScalaQuiz turns the window size in twips into
 * a scale and a choice of scroll bars, cLayoutQuiz places the rectangles, and Px turns twips into
 * pixels. cQuiz drives the window through the IVistaQuiz methods: Aggiorna copies the texts of
 * m_quiz.Schermo(), ColoraRisposte paints the boxes, and the two timers call back into the quiz.
 * An event filter on the window and its children turns keys, and left clicks on answer boxes, into
 * quiz actions. Closing asks the quiz first, then runs DopoChiusura.
 */
#include "frmmain.h"

#include "carattere.h"
#include "cpulsantecolore.h"
#include "cstato.h"
#include "frmbrano.h"
#include "frmimmaginedyn.h"
#include "frmmessage.h"
#include "modscala.h"
#include "modthemes.h"
#include "navigazione.h"
#include "twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace verinto {

namespace {

// Texts of the bank may break lines with CR LF; a label wants LF only.
QString PerEtichetta(const QString& s) {
    // Works on a copy because QString::replace changes its object in place; a lone CR is left as
    // it is.
    QString t = s;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void ImpostaTesto(QLabel* l, const QString& s, bool bAdatta = false) {
    const QString t = PerEtichetta(s);
    // Equal text is not set again, so an unchanged screen causes no relayout; bAdatta resizes the
    // label to its text, for labels that get no rectangle from the layout.
    if (l->text() == t) return;
    l->setText(t);
    if (bAdatta) l->adjustSize();
}

// Plain text, so a text of the bank is never read as rich text; the colour goes into the palette's
// WindowText role, which the label draws its text with.
QLabel* Etichetta(QWidget* pGenitore, const char* sNome, const QFont& f, Colore c,
                  const QString& sTesto = {}) {
    auto* l = new QLabel(sTesto, pGenitore);
    l->setObjectName(QLatin1String(sNome));
    l->setTextFormat(Qt::PlainText);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColore(c));
    l->setPalette(p);
    return l;
}

// Without autoFillBackground the Window colour of the palette would not be painted; bBordo gives
// the sunken panel used for the answer boxes and the mark panel.
QFrame* Pannello(QWidget* pGenitore, const char* sNome, Colore c, bool bBordo = false) {
    auto* f = new QFrame(pGenitore);
    f->setObjectName(QLatin1String(sNome));
    f->setFrameStyle(bBordo ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, QColore(c));
    f->setPalette(p);
    return f;
}

} // namespace

// m_quiz gets this window as its view; PosizionePuntatore defaults to the real cursor, and
// DopoChiusura reopens the settings for the same state.
frmMain::frmMain(cStato& stato, QWidget* pGenitore)
    : QWidget(pGenitore), m_stato(stato), m_quiz(stato, *this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Verinto"));
    setAutoFillBackground(true);
    PosizionePuntatore = [] { return QCursor::pos(); };
    DopoChiusura = [this] { Navigazione::ApriImpostazioni(m_stato); };

    // The canvas fills the window; it is larger, and scrolls, only below three quarters.
    scrTela = new QScrollArea(this);
    scrTela->setObjectName(QStringLiteral("scrTela"));
    scrTela->setFrameShape(QFrame::NoFrame);
    scrTela->setFocusPolicy(Qt::NoFocus);
    scrTela->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrTela->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; setWidget makes the scroll area its owner.
    picTela = new QWidget;
    picTela->setObjectName(QStringLiteral("picTela"));
    picTela->setAutoFillBackground(true);
    scrTela->setWidget(picTela);

    // Must come before the event filter loop below, which reaches only the children that already
    // exist.
    CreaElementi();

    timCountDown = new QTimer(this);
    timCountDown->setObjectName(QStringLiteral("timCountDown"));
    // The countdown ticks once a second; neither timer runs until ImpostaConteggio or
    // ImpostaTracciamento starts it.
    timCountDown->setInterval(1000);
    connect(timCountDown, &QTimer::timeout, this, [this] { m_quiz.TickConteggio(); });
    timUI = new QTimer(this);
    timUI->setObjectName(QStringLiteral("timUI"));
    timUI->setInterval(40);
    connect(timUI, &QTimer::timeout, this, &frmMain::TickTracciamento);

    // Key preview: the window sees every key before the focused control.
    installEventFilter(this);
    // findChildren is recursive, so the filter also sits on each answer box, which is how
    // eventFilter sees clicks on the boxes.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Prepared before the first paint, so the window never shows itself unthemed.
    ApplicaTema();
    // ApplicaTema and AdattaNumeroRisposte each run only once, so later calls of them from the
    // quiz change nothing.
    AdattaNumeroRisposte(m_quiz.NumRisposte());
    // Twips, 1440 to the inch: at 96 dpi this asks for 800 by 600 pixels.
    resize(Px(12000), Px(9000));
}

frmMain::~frmMain() {
    // The timers are children deleted only by the QWidget base destructor, after members such as
    // m_quiz are gone, so they are stopped first.
    timUI->stop();
    timCountDown->stop();
}

void frmMain::CreaElementi() {
    const Colore bianco = ColoreRGB(255, 255, 255);

    picTop =
        Pannello(picTela, "picTop", DaQColor(QGuiApplication::palette().color(QPalette::Base)));
    lbLogoVR = Etichetta(picTop, "lbLogoVR", Carattere(QStringLiteral("Arial"), 12.75, true),
                         ColoreRGB(160, 160, 160), QStringLiteral("verinto"));
    lbNumero = Etichetta(picTop, "lbNumero", Carattere(QStringLiteral("Tahoma"), 9.75, true),
                         ColoreRGB(0, 0, 0));
    lbDifficolta = Etichetta(picTop, "lbDifficolta",
                             Carattere(QStringLiteral("Tahoma"), 8.25, true), ColoreRGB(0, 0, 0));
    lbDifficolta->setAlignment(Qt::AlignCenter);
    lbContaRisposte =
        Etichetta(picTop, "lbContaRisposte", Carattere(QStringLiteral("Tahoma"), 9.75, true),
                  ColoreRGB(0, 128, 128));

    picSide = Pannello(picTela, "picSide", ColoreRGB(0, 0, 96));
    picStatDomanda = Pannello(picSide, "picStatDomanda", ColoreRGB(0, 0, 96));
    const QFont intestazione = Carattere(QStringLiteral("Arial"), 9, false);
    const QFont numero = Carattere(QStringLiteral("Arial"), 11.25, true);
    lbhdrVisual = Etichetta(picStatDomanda, "lbhdrVisual", intestazione, ColoreRGB(255, 255, 128),
                            QStringLiteral("Visualizzazioni:"));
    lbnVisual = Etichetta(picStatDomanda, "lbnVisual", numero, bianco, QStringLiteral("0"));
    lbhdrEsatte = Etichetta(picStatDomanda, "lbhdrEsatte", intestazione, ColoreRGB(192, 255, 192),
                            QStringLiteral("Esatte:"));
    lbnEsatte = Etichetta(picStatDomanda, "lbnEsatte", numero, ColoreRGB(192, 255, 192),
                          QStringLiteral("0"));
    lbhdrErrate = Etichetta(picStatDomanda, "lbhdrErrate", intestazione, ColoreRGB(255, 128, 128),
                            QStringLiteral("Errate:"));
    lbnErrate = Etichetta(picStatDomanda, "lbnErrate", numero, ColoreRGB(255, 128, 128),
                          QStringLiteral("0"));

    QFont sottolineato = Carattere(QStringLiteral("Arial"), 9.75, true);
    sottolineato.setUnderline(true);
    lbHdrTempo = Etichetta(picSide, "lbHdrTempo", sottolineato, ColoreRGB(255, 240, 240),
                           QStringLiteral("TEMPO"));
    lbTempo = Etichetta(picSide, "lbTempo", Carattere(QStringLiteral("Arial"), 18.75, true), bianco,
                        QStringLiteral("00:00:00"));
    // The time stays hidden until PosizionaTempo or Aggiorna shows it.
    lbHdrTempo->hide();
    lbTempo->hide();

    cmdSalva =
        new cPulsanteColore(QStringLiteral("Registra sessione"), ColoreRGB(255, 192, 192), picSide);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    cmdRispDopo = new cPulsanteColore(QStringLiteral("F3 - Rispondi DOPO"),
                                      ColoreRGB(255, 224, 192), picSide);
    cmdRispDopo->setObjectName(QStringLiteral("cmdRispDopo"));
    // Its text and visibility come from the screen state in Aggiorna.
    cmdLeggiBrano = new cPulsanteColore(QString(), ColoreRGB(255, 0, 0), picSide);
    cmdLeggiBrano->setObjectName(QStringLiteral("cmdLeggiBrano"));
    cmdLeggiBrano->setFont(Carattere(QStringLiteral("MS Sans Serif"), 8.25, true));
    cmdLeggiBrano->hide();
    cmdRispostaCorretta = new cPulsanteColore(
        QStringLiteral("Spostare QUI il mouse per visualizzare la Risposta Corretta !"),
        ColoreRGB(255, 128, 255), picSide);
    cmdRispostaCorretta->setObjectName(QStringLiteral("cmdRispostaCorretta"));
    cmdRispostaCorretta->setFont(Carattere(QStringLiteral("MS Sans Serif"), 8.25, true));
    cmdAnnullaRisposta =
        new cPulsanteColore(QStringLiteral("Annulla risposta"), ColoreRGB(224, 224, 255), picSide);
    cmdAnnullaRisposta->setObjectName(QStringLiteral("cmdAnnullaRisposta"));
    cmdAnnullaRisposta->setToolTip(QStringLiteral("Annulla l'ultima risposta data (Ctrl+Z)"));
    cmdAnnullaRisposta->hide();
    // The buttons without a font of their own get the dialog font of the design.
    for (auto* b : {cmdSalva, cmdRispDopo, cmdAnnullaRisposta})
        b->setFont(Carattere(QStringLiteral("MS Sans Serif"), 8.25, false));
    for (auto* b : {cmdSalva, cmdRispDopo, cmdLeggiBrano, cmdRispostaCorretta, cmdAnnullaRisposta})
        b->setFocusPolicy(Qt::TabFocus);

    picErrata = Pannello(picTela, "picErrata", ColoreRGB(0, 0, 128), true);
    QPalette bianca = picErrata->palette();
    bianca.setColor(QPalette::WindowText, QColore(bianco));
    picErrata->setPalette(bianca);
    lbDaRipetere = Etichetta(picErrata, "lbDaRipetere",
                             Carattere(QStringLiteral("Arial"), 9, false), ColoreRGB(255, 0, 0));
    lbDaRipetere->setWordWrap(true);
    lbDaRipetere->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The mark button's text comes from Aggiorna, and its place from m_layout.PosizionaSegno.
    cmdAddRipetere = new cPulsanteColore(QString(), ColoreRGB(192, 192, 255), picErrata);
    cmdAddRipetere->setObjectName(QStringLiteral("cmdAddRipetere"));
    cmdAddRipetere->setFont(Carattere(QStringLiteral("Arial"), 8.25, false));
    cmdAddRipetere->setFocusPolicy(Qt::TabFocus);

    lbArgomento = Etichetta(picTela, "lbArgomento", Carattere(QStringLiteral("Tahoma"), 8.25, true),
                            ColoreRGB(0, 0, 0));
    lbQuesito = Etichetta(picTela, "lbQuesito", Carattere(QStringLiteral("Verdana"), 14.25, true),
                          ColoreRGB(0, 0, 0));
    lbQuesito->setWordWrap(true);
    lbQuesito->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QFont lettera = [] {
        QFont f = Carattere(QStringLiteral("Arial Black"), 33.75, true);
        f.setWeight(QFont::Black);
        return f;
    }();
    // Each box is a panel holding a side strip with its letter and a wrapped answer label; the
    // index in each object name tells the boxes apart.
    for (int i = 0; i < cLayoutQuiz::kNumBox; ++i) {
        const auto u = static_cast<std::size_t>(i);
        picBoxRisposta[u] = Pannello(picTela, "picBoxRisposta", ColoreRGB(255, 224, 192), true);
        picBoxRisposta[u]->setObjectName(QStringLiteral("picBoxRisposta") + QString::number(i));
        picRispSide[u] = Pannello(picBoxRisposta[u], "picRispSide", ColoreRGB(255, 255, 192));
        picRispSide[u]->setObjectName(QStringLiteral("picRispSide") + QString::number(i));
        lbLetter[u] = Etichetta(picRispSide[u], "lbLetter", lettera, ColoreRGB(192, 192, 192),
                                QString(QChar(u'A' + i)));
        lbLetter[u]->setObjectName(QStringLiteral("lbLetter") + QString::number(i));
        lbRisposta[u] =
            Etichetta(picBoxRisposta[u], "lbRisposta",
                      Carattere(QStringLiteral("Tahoma"), 9.75, true), ColoreRGB(0, 0, 128));
        lbRisposta[u]->setObjectName(QStringLiteral("lbRisposta") + QString::number(i));
        lbRisposta[u]->setWordWrap(true);
        lbRisposta[u]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Every visible part of a box answers for the box.
        for (QWidget* parte :
             {static_cast<QWidget*>(picRispSide[u]), static_cast<QWidget*>(lbLetter[u]),
              static_cast<QWidget*>(lbRisposta[u])})
            parte->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The top bar runs over the left band, the mark panel lies on it.
    picTop->raise();
    picErrata->raise();

    // Every element with a font of the design keeps it, scaled; the question and the
    // answers get theirs from the layout.
    for (QWidget* w : picTela->findChildren<QWidget*>()) {
        if (!w->testAttribute(Qt::WA_SetFont) || w == lbQuesito) continue;
        if (std::find(lbRisposta.begin(), lbRisposta.end(), w) != lbRisposta.end()) continue;
        m_caratteri.emplace_back(w, w->font());
    }
    // Places the fixed elements once, at whatever scale m_scala holds now.
    DisponiFissi();

    // Buttons only forward to the quiz; every effect on the window comes back through the
    // IVistaQuiz methods.
    connect(cmdSalva, &QPushButton::clicked, this, [this] { m_quiz.RegistraSessione(); });
    connect(cmdRispDopo, &QPushButton::clicked, this, [this] { m_quiz.RispondiDopo(); });
    connect(cmdLeggiBrano, &QPushButton::clicked, this, [this] { m_quiz.LeggiBrano(); });
    connect(cmdRispostaCorretta, &QPushButton::clicked, this,
            [this] { m_quiz.MostraRispostaCorretta(); });
    connect(cmdAddRipetere, &QPushButton::clicked, this, [this] { m_quiz.CambiaSegno(); });
    connect(cmdAnnullaRisposta, &QPushButton::clicked, this, [this] { m_quiz.AnnullaRisposta(); });
}

void frmMain::Avvia() {
    m_quiz.InizializzaTest();
}

int frmMain::Px(int nTwips) const {
    return comune::TwipsInPixel(nTwips, this);
}

int frmMain::Twips(int nPixel) const {
    const QScreen* s = screen();
    // With no screen, or no positive dpi, 96 is assumed; e.g. 800 px at 96 dpi gives 800 × 1440 /
    // 96 = 12000 twips, and at 120 dpi 9600.
    const double dpi = s && s->logicalDotsPerInch() > 0 ? s->logicalDotsPerInch() : 96.0;
    return static_cast<int>(std::lround(nPixel * 1440.0 / dpi));
}

namespace {

// Edges converted, not sizes, so neighbours keep their gaps.
QRect InPixel(const cRettangolo& r, const std::function<int(int)>& px) {
    // Two elements that share an edge in twips land on the same pixel edge, where rounding each
    // width alone could leave or overlap a pixel.
    const int sinistra = px(r.Left), alto = px(r.Top);
    return {sinistra, alto, px(r.Left + r.Width) - sinistra, px(r.Top + r.Height) - alto};
}

} // namespace

void frmMain::Posiziona(QWidget* w, const cRettangolo& r) const {
    // SullaTela maps a rectangle of the page onto the canvas; PosizionaDentro below uses Dentro
    // for one inside a container. Both then go through InPixel.
    w->setGeometry(InPixel(m_scala.SullaTela(r), [this](int t) { return Px(t); }));
}

void frmMain::PosizionaDentro(QWidget* w, const cRettangolo& r) const {
    w->setGeometry(InPixel(m_scala.Dentro(r), [this](int t) { return Px(t); }));
}

void frmMain::Sposta(QWidget* w, int nSinistra, int nAlto) const {
    // Only the offsets are scaled, with no page origin added, so this is for elements inside a
    // container.
    w->move(Px(m_scala.Misura(nSinistra)), Px(m_scala.Misura(nAlto)));
}

int frmMain::LarghezzaEsterna() const {
    // Frame width minus client width is the border the window system adds; the layout's width, in
    // pixels, is added to it.
    return frameGeometry().width() - width() + Px(m_scala.Larghezza);
}

void frmMain::DisponiFissi() {
    // m_scalaFissi starts at 0, so the first call runs unless Fattore itself is 0; after that,
    // only a change of scale redoes the work.
    if (m_scalaFissi == m_scala.Fattore) return;
    m_scalaFissi = m_scala.Fattore;
    for (const auto& [w, carattere] : m_caratteri) {
        QFont f = carattere;
        // Scaled from the stored design font each time, never from the current one, so shrinking
        // and growing again returns to the same size.
        f.setPointSizeF(m_scala.Punti(carattere.pointSizeF()));
        if (w->font() != f) w->setFont(f);
    }
    PosizionaDentro(picStatDomanda, m_layout.picStatDomanda);
    // Design offsets inside picStatDomanda: headers at 30 and 510, each number 180 below its
    // header, the second column at 930.
    Sposta(lbhdrVisual, 90, 30);
    Sposta(lbnVisual, 90, 210);
    Sposta(lbhdrEsatte, 90, 510);
    Sposta(lbnEsatte, 90, 690);
    Sposta(lbhdrErrate, 930, 510);
    Sposta(lbnErrate, 930, 690);
    Sposta(lbHdrTempo, 0, m_layout.lbHdrTempoTop);
    Sposta(lbTempo, 0, m_layout.lbTempoTop);
    PosizionaDentro(lbDaRipetere, m_layout.lbDaRipetere);
    PosizionaDentro(cmdAddRipetere, m_layout.cmdAddRipetere);
    for (std::size_t i = 0; i < lbLetter.size(); ++i) {
        // The letter sits at the same design offset in each side strip.
        Sposta(lbLetter[i], 390, 120);
        PosizionaDentro(picRispSide[i], m_layout.picRispSide[i]);
    }
    // Labels sized to their text follow their font.
    for (QLabel* l : {lbLogoVR, lbNumero, lbContaRisposte, lbhdrVisual, lbnVisual, lbhdrEsatte,
                      lbnEsatte, lbhdrErrate, lbnErrate, lbHdrTempo, lbTempo, lbArgomento})
        l->adjustSize();
    for (QLabel* l : lbLetter)
        l->adjustSize();
}

std::array<int, cLayoutQuiz::kNumBox> frmMain::LunghezzeRisposte() const {
    std::array<int, cLayoutQuiz::kNumBox> n{};
    for (std::size_t i = 0; i < n.size(); ++i)
        n[i] = static_cast<int>(m_quiz.Schermo().lbRisposta[i].size());
    return n;
}

void frmMain::Disponi() {
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrTela);
    // Everything in the scale is in twips, scroll bar thickness included, so the scale decides
    // which bars are needed.
    m_scala = cScalaQuiz::Calcola(Twips(width()), Twips(height()), Twips(barra));
    scrTela->setGeometry(rect());
    scrTela->setHorizontalScrollBarPolicy(m_scala.BarraOrizzontale ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
    scrTela->setVerticalScrollBarPolicy(m_scala.BarraVerticale ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
    // The visible part of the canvas loses a bar's thickness on each side where that bar is on.
    const int vistaLarghezza = width() - (m_scala.BarraVerticale ? barra : 0);
    const int vistaAltezza = height() - (m_scala.BarraOrizzontale ? barra : 0);
    // On an axis with a bar the canvas may grow past the view to the scaled size; without one it
    // matches the view exactly.
    picTela->resize(m_scala.BarraOrizzontale ? std::max(vistaLarghezza, Px(m_scala.LarghezzaTela))
                                             : vistaLarghezza,
                    m_scala.BarraVerticale ? std::max(vistaAltezza, Px(m_scala.AltezzaTela))
                                           : vistaAltezza);
    DisponiFissi();

    // The layout uses the unscaled page size, the outer width and the text lengths; the positions
    // below read its rectangles.
    m_layout.Disponi(m_scala.Larghezza, m_scala.Altezza, LarghezzaEsterna(), m_quiz.nLunghezzaTesto,
                     LunghezzeRisposte());
    Posiziona(picSide, m_layout.picSide);
    Posiziona(picErrata, m_layout.picErrata);
    // The top bar runs across the whole window, also where the page stands centred; what
    // it holds keeps its place on the page.
    Posiziona(picTop, m_layout.picTop);
    // Keeps the layout's top and height but spans the canvas from x 0, so the bar also covers the
    // margins around a centred page.
    picTop->setGeometry(0, picTop->y(), picTela->width(), picTop->height());
    const auto sullaBarra = [this](int nSinistra) {
        // Page left edge plus the scaled design offset, so the bar's contents line up with the
        // page.
        return Px(m_scala.Sinistra + m_scala.Misura(nSinistra));
    };
    lbLogoVR->move(sullaBarra(330), Px(m_scala.Misura(75)));
    lbNumero->move(sullaBarra(2220), Px(m_scala.Misura(90)));
    // QRect's bottom-right corner is inclusive, hence minus (1,1): the width is then exactly the
    // pixel distance between 6840 and 7500 twips.
    lbDifficolta->setGeometry(
        QRect(QPoint(sullaBarra(6840), Px(m_scala.Misura(120))),
              QPoint(sullaBarra(6840 + 660), Px(m_scala.Misura(120 + 195))) - QPoint(1, 1)));
    lbContaRisposte->move(sullaBarra(7590), Px(m_scala.Misura(90)));
    lbArgomento->move(Px(m_scala.Sinistra + m_scala.Misura(m_layout.lbArgomentoLeft)),
                      Px(m_scala.Alto + m_scala.Misura(m_layout.lbArgomentoTop)));
    Posiziona(lbQuesito, m_layout.lbQuesito);
    PosizionaDentro(cmdSalva, m_layout.cmdSalva);
    PosizionaDentro(cmdRispDopo, m_layout.cmdRispDopo);
    PosizionaDentro(cmdLeggiBrano, m_layout.cmdLeggiBrano);
    PosizionaDentro(cmdRispostaCorretta, m_layout.cmdRispostaCorretta);
    PosizionaDentro(cmdAnnullaRisposta, m_layout.cmdAnnullaRisposta);
    // Read before the loop; box 0 gets its own colours back, so these stay valid for the other
    // boxes.
    const QColor sfondoA = picBoxRisposta[0]->palette().color(QPalette::Window);
    const QColor testoA = lbRisposta[0]->palette().color(QPalette::WindowText);
    for (std::size_t i = 0; i < picBoxRisposta.size(); ++i) {
        Posiziona(picBoxRisposta[i], m_layout.picBoxRisposta[i]);
        PosizionaDentro(lbRisposta[i], m_layout.lbRisposta[i]);
        // As box A until the next tracking tick repaints each box in its state.
        Sfondo(picBoxRisposta[i], DaQColor(sfondoA));
        ColoreTesto(lbRisposta[i], DaQColor(testoA));
    }
    // Runs last because the layout must already hold the new sizes.
    AdattaFont();
}

void frmMain::AdattaFont() {
    // The layout picks design sizes for the question and the answers; they are scaled here and set
    // only on change, to avoid needless relayout.
    m_layout.AdattaFont(LarghezzaEsterna(), m_quiz.nLunghezzaTesto, LunghezzeRisposte());
    const double quesito = m_scala.Punti(m_layout.FontQuesito);
    if (lbQuesito->font().pointSizeF() != quesito) {
        QFont f = lbQuesito->font();
        f.setPointSizeF(quesito);
        lbQuesito->setFont(f);
    }
    const double risposte = m_scala.Punti(m_layout.FontRisposte);
    for (QLabel* l : lbRisposta) {
        if (l->font().pointSizeF() == risposte) continue;
        QFont f = l->font();
        f.setPointSizeF(risposte);
        l->setFont(f);
    }
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Disponi();
}

void frmMain::Aggiorna() {
    const cSchermoQuiz& s = m_quiz.Schermo();
    // An empty caption leaves the current title.
    if (!s.Caption.isEmpty() && windowTitle() != s.Caption) setWindowTitle(s.Caption);
    ImpostaTesto(lbNumero, s.lbNumero, true);
    ImpostaTesto(lbContaRisposte, s.lbContaRisposte, true);
    // lbDifficolta has a fixed rectangle from Disponi, so it is not resized to its text.
    ImpostaTesto(lbDifficolta, s.lbDifficolta);
    ColoreTesto(lbDifficolta, s.ColoreDifficolta);
    ImpostaTesto(lbArgomento, s.lbArgomento, true);
    ImpostaTesto(lbQuesito, s.lbQuesito);
    for (std::size_t i = 0; i < lbRisposta.size(); ++i)
        ImpostaTesto(lbRisposta[i], s.lbRisposta[i]);

    if (cmdLeggiBrano->text() != s.cmdLeggiBrano) cmdLeggiBrano->setText(s.cmdLeggiBrano);
    cmdLeggiBrano->setVisible(s.LeggiBranoVisibile);
    cmdAnnullaRisposta->setVisible(s.AnnullaVisibile);

    ImpostaTesto(lbDaRipetere, s.lbDaRipetere);
    if (cmdAddRipetere->text() != s.cmdAddRipetere) cmdAddRipetere->setText(s.cmdAddRipetere);
    // The mark state moves the mark button, so the button is placed again right away.
    m_layout.PosizionaSegno(s.Segnata);
    PosizionaDentro(cmdAddRipetere, m_layout.cmdAddRipetere);

    ImpostaTesto(lbnVisual, s.lbnVisual, true);
    ImpostaTesto(lbnEsatte, s.lbnEsatte, true);
    ImpostaTesto(lbnErrate, s.lbnErrate, true);

    ImpostaTesto(lbTempo, s.lbTempo, true);
    lbHdrTempo->setVisible(s.TempoVisibile);
    lbTempo->setVisible(s.TempoVisibile);

    // The texts may have changed length, so the fonts are fitted again.
    AdattaFont();
}

void frmMain::Sfondo(QWidget* w, Colore c) {
    const QColor colore = QColore(c);
    if (w->palette().color(QPalette::Window) == colore) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    w->setPalette(p);
    // Counted only when the colour really changes, so an idle window adds nothing to
    // ScrittureColore.
    ++m_scrittureColore;
}

void frmMain::ColoreTesto(QWidget* w, Colore c) {
    const QColor colore = QColore(c);
    if (w->palette().color(QPalette::WindowText) == colore) return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colore);
    w->setPalette(p);
    ++m_scrittureColore;
}

void frmMain::ColoraRisposta(int i, int nStato) {
    const auto u = static_cast<std::size_t>(i);
    // The theme and the state give four colours: the side strip, the letter, the box and the text.
    const cColoriRisposta c = cLayoutQuiz::ColoriStato(m_quiz.Tema(), nStato);
    Sfondo(picRispSide[u], c.Side);
    ColoreTesto(lbLetter[u], c.Letter);
    Sfondo(picBoxRisposta[u], c.Box);
    ColoreTesto(lbRisposta[u], c.Text);
}

void frmMain::ColoraRisposte() {
    // One state per box, taken from the screen state in box order.
    const auto& stati = m_quiz.Schermo().StatoRisposte;
    for (int i = 0; i < cLayoutQuiz::kNumBox; ++i)
        ColoraRisposta(i, stati[static_cast<std::size_t>(i)]);
}

void frmMain::TickTracciamento() {
    const cQuesito* q = m_quiz.QuesitoCorrente();
    // No question, no tracking.
    if (!q) return;
    // The pointer on the page, unscaled: the same rectangles decide at any size.
    const QPoint p = picTela->mapFromGlobal(PosizionePuntatore());
    m_quiz.ImpostaStati(m_layout.StatiPuntatore(
        m_scala.PaginaX(Twips(p.x())), m_scala.PaginaY(Twips(p.y())), q->RispostaCorretta));
}

void frmMain::ImpostaTracciamento(bool bAttivo) {
    // Tracking runs only while the quiz asks for it.
    if (bAttivo)
        timUI->start();
    else
        timUI->stop();
}

void frmMain::ImpostaConteggio(bool bAttivo) {
    if (bAttivo)
        timCountDown->start();
    else
        timCountDown->stop();
}

void frmMain::ApplicaTema() {
    // Applied once: the dark-stats step works from the colours already set, so a second run would
    // darken them again.
    if (m_temaApplicato) return;
    m_temaApplicato = true;
    const cTema& t = m_quiz.Tema();
    Sfondo(this, t.Color_Background);
    Sfondo(picTela, t.Color_Background);
    Sfondo(picErrata, t.Color_Background);
    ColoreTesto(lbArgomento, t.Color_Argomento);
    Sfondo(picSide, t.Color_LeftBand);
    Sfondo(picStatDomanda, t.Color_LeftBand);
    ColoreTesto(lbQuesito, t.Color_QuestionFore);
    Sfondo(picTop, t.Color_TopB_Background);
    ColoreTesto(lbLogoVR, t.Color_TopB_Logo);
    ColoreTesto(lbContaRisposte, t.Color_TopB_Counter);
    ColoreTesto(lbNumero, t.Color_TopB_NumeroDom);
    if (!t.Flag_DarkStats) return;
    // Each stat label is darkened from its own current text colour.
    for (QLabel* l :
         {lbhdrVisual, lbhdrEsatte, lbnEsatte, lbhdrErrate, lbnErrate, lbHdrTempo, lbTempo})
        ColoreTesto(l,
                    ModThemes::ScurisciColore(DaQColor(l->palette().color(QPalette::WindowText))));
    cmdRispostaCorretta->SetBackColor(
        ModThemes::SchiarisciColore(cmdRispostaCorretta->BackColor()));
}

void frmMain::AdattaNumeroRisposte(int nNumRisposte) {
    // Runs once; the box visibility and places then feed a full Disponi.
    if (m_risposteAdattate) return;
    m_risposteAdattate = true;
    m_layout.AdattaNumeroRisposte(nNumRisposte);
    for (std::size_t i = 0; i < picBoxRisposta.size(); ++i) {
        picBoxRisposta[i]->setVisible(m_layout.BoxVisibile[i]);
        Posiziona(picBoxRisposta[i], m_layout.picBoxRisposta[i]);
        PosizionaDentro(picRispSide[i], m_layout.picRispSide[i]);
    }
    Disponi();
}

void frmMain::PosizionaTempo(bool bVisibile) {
    // Runs once; it sets the time's vertical place in the layout and its visibility.
    if (m_tempoPosizionato) return;
    m_tempoPosizionato = true;
    m_layout.PosizionaTempo(bVisibile);
    Sposta(lbHdrTempo, 0, m_layout.lbHdrTempoTop);
    Sposta(lbTempo, 0, m_layout.lbTempoTop);
    lbHdrTempo->setVisible(bVisibile);
    lbTempo->setVisible(bVisibile);
}

void frmMain::LampeggiaRispDopo() {
    const Colore prima = cmdRispDopo->BackColor();
    cmdRispDopo->SetBackColor(ColoreRGB(0, 255, 0));
    // repaint plus processEvents with user input excluded makes the green show before the blocking
    // sleep; a negative duration counts as 0, and the window is blocked for the rest.
    cmdRispDopo->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(static_cast<unsigned long>(std::max(0, DurataLampeggio)));
    cmdRispDopo->SetBackColor(prima);
    cmdRispDopo->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMain::MostraEsito(int nRispostaCorretta, int nRispostaData) {
    frmMessage esito(this);
    // The dialog is scaled with the window's factor; Origine is the page's top-left corner in
    // window coordinates.
    ModScala::ScalaFinestra(&esito, m_scala.Fattore);
    esito.MainForm = this;
    esito.Scala = m_scala.Fattore;
    esito.Origine = picTela->mapTo(this, QPoint(Px(m_scala.Sinistra), Px(m_scala.Alto)));
    esito.RispostaCorretta = nRispostaCorretta;
    esito.RispostaData = nRispostaData;
    // Modal: returns only when the dialog closes.
    esito.exec();
}

void frmMain::MostraBrano(const cQuesito& oQuesito, bool bConSpiegazione) {
    frmBrano brano(this);
    ModScala::ScalaFinestra(&brano, m_scala.Fattore);
    brano.Quesito = &oQuesito;
    brano.ConSpiegazione = bConSpiegazione;
    brano.exec();
}

void frmMain::MostraImmagine(const cQuesito& oQuesito) {
    // The image dialog reads its images from the state's bank file.
    frmImmagineDyn immagine(m_stato.FileBanca().Immagini, this);
    ModScala::ScalaFinestra(&immagine, m_scala.Fattore);
    immagine.Scala = m_scala.Fattore;
    immagine.Quesito = &oQuesito;
    immagine.exec();
}

void frmMain::ChiudiFinestra() {
    close();
}

void frmMain::closeEvent(QCloseEvent* e) {
    // Only the first close asks the quiz; once m_chiuso is set, later close events are accepted
    // without asking.
    if (!m_chiuso && !m_quiz.ChiediChiusura()) {
        e->ignore(); // the candidate stays in the test
        return;
    }
    e->accept();
    // Chiudi and DopoChiusura run only once, however often the window closes.
    if (m_chiuso) return;
    m_chiuso = true;
    m_quiz.Chiudi();
    if (DopoChiusura) DopoChiusura();
}

bool frmMain::eventFilter(QObject* oggetto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // AzioneTasto maps a key, with its modifiers and the number of answers, to an action, to
        // kTastoNessuno, or otherwise to an answer index.
        const int azione =
            cQuiz::AzioneTasto(tasto->key(), tasto->modifiers(), m_quiz.NumRisposte());
        // Returning false lets the key go on to the control it was meant for.
        if (azione == cQuiz::kTastoNessuno) return false;
        if (azione == cQuiz::kTastoAnnulla) {
            // Ctrl+Z with nothing to take back is left to the focused control.
            if (!m_quiz.PuoAnnullare()) return false;
            m_quiz.AnnullaRisposta();
        } else if (azione == cQuiz::kTastoRispDopo)
            m_quiz.RispondiDopo();
        else
            m_quiz.Rispondi(azione);
        // A handled key stops here, before the focused control.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        int box = -1;
        // Only presses on the answer boxes themselves count; the inner parts let the mouse
        // through.
        for (std::size_t i = 0; i < picBoxRisposta.size(); ++i)
            if (oggetto == picBoxRisposta[i]) box = static_cast<int>(i);
        if (box < 0 || mouse->button() != Qt::LeftButton) return false;
        // The release goes to the widget that got the press, so a release outside its rectangle
        // means the pointer left the box; no answer is given then.
        if (evento->type() == QEvent::MouseButtonPress) {
            m_boxPremuto = box;
        } else if (m_boxPremuto == box) {
            m_boxPremuto = -1;
            if (picBoxRisposta[static_cast<std::size_t>(box)]->rect().contains(
                    mouse->position().toPoint()))
                m_quiz.Rispondi(box);
        }
        // Left presses and releases on a box are kept from the box.
        return true;
    }
    default:
        return false;
    }
}

} // namespace verinto

#include "frmimmaginedyn.h"

#include "cquesito.h"
#include "trovaimmagine.h"
#include "twips.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace verinto {

namespace {

constexpr int kLarghezzaVuota = 4080;
constexpr int kAltezzaVuota = 4500;

} // namespace

frmImmagineDyn::frmImmagineDyn(QString sCartellaImmagini, QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_cartella(std::move(sCartellaImmagini)) {
    setObjectName(QStringLiteral("frmImmagineDyn"));
    setWindowTitle(QStringLiteral("Immagine"));
    const auto px = [this](int t) { return comune::TwipsInPixel(t, this); };

    picImg = new QLabel(this);
    picImg->setObjectName(QStringLiteral("picImg"));
    picImg->setGeometry(px(60), px(60), px(kLarghezzaVuota), px(kAltezzaVuota));
    picImg->setAlignment(Qt::AlignCenter);
    picImg->setWordWrap(true);

    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setGeometry(px(90), px(4700), px(1665), px(435));
    cmdChiudi->setAutoDefault(false);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    Adatta();
}

QString frmImmagineDyn::PercorsoImmagine(const QString& sCartellaImmagini, const cQuesito& q) {
    const std::string trovata =
        TrovaImmagine(QFile::encodeName(sCartellaImmagini).toStdString(), q.IDGazzetta);
    if (!trovata.empty()) return QFile::decodeName(QByteArray::fromStdString(trovata));
    return QDir(sCartellaImmagini).filePath(QStringLiteral("dom%1.gif").arg(q.IDGazzetta));
}

frmImmagineDyn::cMisure frmImmagineDyn::AdattaFinestra(int nLarghezzaImmagine, int nAltezzaImmagine,
                                                       int nAltezzaChiudi) {
    cMisure m;
    m.Larghezza = nLarghezzaImmagine < 1800 ? 2040 : nLarghezzaImmagine + 240;
    m.Altezza = nAltezzaChiudi + nAltezzaImmagine + 800;
    m.TopChiudi = m.Altezza - nAltezzaChiudi - 600;
    return m;
}

void frmImmagineDyn::CaricaImmagine() {
    if (!Quesito) return;
    const QString percorso = PercorsoImmagine(m_cartella, *Quesito);
    QPixmap immagine;
    m_caricata = immagine.load(percorso);
    if (m_caricata) {
        if (Scala != 1.0 && Scala > 0)
            immagine = immagine.scaled(immagine.size() * Scala, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
        picImg->setPixmap(immagine);
        picImg->resize(immagine.size());
    } else {
        // No message box: the empty panel itself says which picture is missing.
        picImg->setText(QStringLiteral("Immagine non disponibile:\n") +
                        QDir::toNativeSeparators(percorso));
    }
    Adatta();
}

void frmImmagineDyn::Adatta() {
    // The design's measures, fitted, then scaled as the rest.
    const double scala = Scala > 0 ? Scala : 1.0;
    const auto twips = [&](int n) {
        return static_cast<int>(std::lround(comune::PixelInTwips(n, this) / scala));
    };
    const cMisure m =
        AdattaFinestra(twips(picImg->width()), twips(picImg->height()), twips(cmdChiudi->height()));
    const auto px = [&](int t) {
        return comune::TwipsInPixel(static_cast<int>(std::lround(t * scala)), this);
    };
    setFixedSize(px(m.Larghezza - kCorniceLarghezza), px(m.Altezza - kCorniceAltezza));
    cmdChiudi->move(cmdChiudi->x(), px(m.TopChiudi));
}

void frmImmagineDyn::showEvent(QShowEvent* e) {
    if (!m_mostrato) {
        m_mostrato = true;
        move(comune::TwipsInPixel(static_cast<int>(std::lround(1245 * Scala)), this),
             comune::TwipsInPixel(static_cast<int>(std::lround(1635 * Scala)), this));
        CaricaImmagine();
    }
    QDialog::showEvent(e);
}

void frmImmagineDyn::done(int r) {
    Quesito = nullptr;
    QDialog::done(r);
}

} // namespace verinto

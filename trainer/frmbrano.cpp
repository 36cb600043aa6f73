#include "frmbrano.h"

#include "ansi.h"
#include "cquesito.h"
#include "twips.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace verinto {

namespace {
const QString kCaptionIniziale = QStringLiteral("Brano / Spiegazione");
}

frmBrano::frmBrano(QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmBrano"));
    setWindowTitle(kCaptionIniziale);
    const auto px = [this](int t) { return comune::TwipsInPixel(t, this); };
    setFixedSize(px(8745), px(5340));

    txtTesto = new QPlainTextEdit(this);
    txtTesto->setObjectName(QStringLiteral("txtTesto"));
    txtTesto->setGeometry(px(60), px(90), px(8595), px(4695));
    txtTesto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTesto->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setGeometry(px(7020), px(4860), px(1665), px(435));
    cmdChiudi->setAutoDefault(false);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

frmBrano::cContenuto frmBrano::Contenuto(const cQuesito& q, bool bConSpiegazione) {
    cContenuto c{QString(), kCaptionIniziale};
    if (!q.Hint.empty() && (bConSpiegazione || q.Brano.empty())) {
        c.Testo = comune::DaAnsi(q.VisualHint()) + QStringLiteral("\r\n\r\n");
        c.Caption = QStringLiteral("Spiegazione");
    }
    if (!q.Brano.empty()) {
        c.Testo += comune::DaAnsi(q.VisualBrano());
        c.Caption = QStringLiteral("Brano");
    }
    return c;
}

void frmBrano::showEvent(QShowEvent* e) {
    if (!m_caricato) {
        m_caricato = true;
        if (Quesito) {
            const cContenuto c = Contenuto(*Quesito, ConSpiegazione);
            setWindowTitle(c.Caption);
            QString testo = c.Testo;
            txtTesto->setPlainText(testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
        if (const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(schermo->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QDialog::showEvent(e);
}

void frmBrano::done(int r) {
    Quesito = nullptr;
    QDialog::done(r);
}

} // namespace verinto

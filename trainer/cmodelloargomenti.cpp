#include "cmodelloargomenti.h"

#include "ansi.h"

#include <QLocale>
#include <cmath>

namespace verinto {

namespace {

double UnDecimale(double d) {
    return std::round(d * 10.0) / 10.0;
}

} // namespace

cModelloArgomenti::cModelloArgomenti(QObject* pGenitore) : QAbstractTableModel(pGenitore) {}

void cModelloArgomenti::Riempi(const cProgressiArgomenti::cRisultato& oRisultato,
                               const cPunteggio& oPunteggio) {
    beginResetModel();
    m_righe = oRisultato.Argomenti;
    m_totale = oRisultato.Totale;
    m_punteggio = oPunteggio;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, NumeroColonne - 1);
}

QString cModelloArgomenti::Nome(const cProgressiArgomenti::cRiga& oRiga) {
    if (oRiga.Argomento == 0) return QStringLiteral("Tutti gli argomenti");
    return comune::DaAnsi(oRiga.Descrizione);
}

double cModelloArgomenti::Percento(double dQuota) {
    return UnDecimale(dQuota * 100.0);
}

double cModelloArgomenti::PercentoDelMassimo(double dPunti) const {
    const double massimo = m_punteggio.Massimo();
    return massimo > 0 ? UnDecimale(dPunti / massimo * 100.0) : 0.0;
}

int cModelloArgomenti::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int cModelloArgomenti::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : NumeroColonne;
}

QVariant cModelloArgomenti::data(const QModelIndex& indice, int nRuolo) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& r = Riga(indice.row());
    const int c = indice.column();
    if (nRuolo == Qt::TextAlignmentRole)
        return c == ColArgomento ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                 : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (nRuolo == Qt::ToolTipRole) {
        const QLocale locale;
        return QStringLiteral("%1: visti %2 quesiti su %3, risposti %4")
            .arg(Nome(r), locale.toString(r.Visti), locale.toString(r.Quesiti),
                 locale.toString(r.Risposti));
    }
    if (nRuolo != Qt::DisplayRole) return {};
    return Valore(r, c);
}

QVariant cModelloArgomenti::Valore(const cProgressiArgomenti::cRiga& r, int nColonna) const {
    switch (nColonna) {
    case ColArgomento:
        return Nome(r);
    case ColQuesiti:
        return r.Quesiti;
    case ColVisti:
        return Percento(r.QuotaVisti);
    case ColEsatte:
        // Nothing answered yet: no share to show (the chart draws no bar).
        return r.QuotaEsatte ? QVariant(Percento(*r.QuotaEsatte)) : QVariant();
    case ColPunteggioPercento:
        return PercentoDelMassimo(r.PunteggioAtteso);
    case ColPunteggio:
        return UnDecimale(r.PunteggioAtteso);
    default:
        return {};
    }
}

QVariant cModelloArgomenti::headerData(int nSezione, Qt::Orientation eOrientamento,
                                       int nRuolo) const {
    if (eOrientamento != Qt::Horizontal || nRuolo != Qt::DisplayRole) return {};
    switch (nSezione) {
    case ColArgomento:
        return QStringLiteral("Argomento");
    case ColQuesiti:
        return QStringLiteral("Quesiti");
    case ColVisti:
        return QStringLiteral("Visti %");
    case ColEsatte:
        return QStringLiteral("Esatte % (ultime risposte)");
    case ColPunteggioPercento:
        return QStringLiteral("Punteggio atteso % del massimo");
    case ColPunteggio:
        return QStringLiteral("Punteggio atteso su %1")
            .arg(QLocale().toString(m_punteggio.Massimo(), 'g', 6));
    default:
        return {};
    }
}

} // namespace verinto

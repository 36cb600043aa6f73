#include "cmodelloandamento.h"

#include "cmodelloargomenti.h"

namespace verinto {

cModelloAndamento::cModelloAndamento(QObject* pGenitore) : QAbstractTableModel(pGenitore) {}

void cModelloAndamento::Riempi(std::vector<cAndamento::cPunto> aPunti,
                               cAndamento::eRaggruppamento eRaggruppa) {
    beginResetModel();
    m_punti = std::move(aPunti);
    m_raggruppa = eRaggruppa;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, ColMomento, ColMomento);
}

QDate cModelloAndamento::Data(std::int32_t nGiornoCivile) {
    int anno = 0;
    unsigned mese = 0, giorno = 0;
    DataCivile(nGiornoCivile, anno, mese, giorno);
    return QDate(anno, static_cast<int>(mese), static_cast<int>(giorno));
}

int cModelloAndamento::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(m_punti.size());
}

int cModelloAndamento::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : NumeroColonne;
}

QVariant cModelloAndamento::data(const QModelIndex& indice, int nRuolo) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (nRuolo == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (nRuolo != Qt::DisplayRole) return {};
    const cAndamento::cPunto& p = Punto(indice.row());
    switch (indice.column()) {
    case ColMomento:
        return m_raggruppa == cAndamento::eRaggruppamento::Giorno ? QVariant(Data(p.Numero))
                                                                  : QVariant(p.Numero);
    case ColData:
        return Data(p.Giorno);
    case ColRisposte:
        return p.Risposte;
    case ColEsatte:
        return p.Esatte;
    case ColQuota:
        return cModelloArgomenti::Percento(p.Quota);
    case ColMedia:
        return cModelloArgomenti::Percento(p.MediaMobile);
    default:
        return {};
    }
}

QVariant cModelloAndamento::headerData(int nSezione, Qt::Orientation eOrientamento,
                                       int nRuolo) const {
    if (eOrientamento != Qt::Horizontal || nRuolo != Qt::DisplayRole) return {};
    switch (nSezione) {
    case ColMomento:
        return m_raggruppa == cAndamento::eRaggruppamento::Giorno ? QStringLiteral("Giorno")
                                                                  : QStringLiteral("Test");
    case ColData:
        return QStringLiteral("Data");
    case ColRisposte:
        return QStringLiteral("Risposte");
    case ColEsatte:
        return QStringLiteral("Esatte");
    case ColQuota:
        return QStringLiteral("Esatte %");
    case ColMedia:
        return QStringLiteral("Media mobile %");
    default:
        return {};
    }
}

} // namespace verinto

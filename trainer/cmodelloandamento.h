#pragma once

#include "candamento.h"

#include <QAbstractTableModel>
#include <QDate>
#include <vector>

namespace verinto {

// The answers over time, one row per day or per test: the table of the progress view and,
// through XY mappers (the first column as x: a date per day, the test number per test),
// the points, the moving average and the answer counts of its chart.
class cModelloAndamento : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Colonna { ColMomento, ColData, ColRisposte, ColEsatte, ColQuota, ColMedia, NumeroColonne };

    explicit cModelloAndamento(QObject* pGenitore = nullptr);

    void Riempi(std::vector<cAndamento::cPunto> aPunti, cAndamento::eRaggruppamento eRaggruppa);

    cAndamento::eRaggruppamento Raggruppamento() const { return m_raggruppa; }
    const cAndamento::cPunto& Punto(int nRiga) const {
        return m_punti[static_cast<std::size_t>(nRiga)];
    }
    static QDate Data(std::int32_t nGiornoCivile);

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int nRuolo = Qt::DisplayRole) const override;
    QVariant headerData(int nSezione, Qt::Orientation eOrientamento,
                        int nRuolo = Qt::DisplayRole) const override;

  private:
    std::vector<cAndamento::cPunto> m_punti;
    cAndamento::eRaggruppamento m_raggruppa = cAndamento::eRaggruppamento::Giorno;
};

} // namespace verinto

#pragma once

#include "cprogressiargomenti.h"
#include "cpunteggio.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace verinto {

// Readiness per topic, one row per topic, weakest first: the table of the progress view
// and, through a bar mapper over the three share columns, its chart. Numbers are given as
// numbers (shares in percent, one decimal), so the chart reads what the table shows.
class cModelloArgomenti : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Colonna {
        ColArgomento,
        ColQuesiti,
        ColVisti,
        ColEsatte,
        ColPunteggioPercento,
        ColPunteggio,
        NumeroColonne
    };
    // The columns the chart draws as bars, contiguous.
    static constexpr int kPrimaColonnaGrafico = ColVisti;
    static constexpr int kUltimaColonnaGrafico = ColPunteggioPercento;

    explicit cModelloArgomenti(QObject* pGenitore = nullptr);

    // Replaces all rows; the scoring names the score column ("su 30").
    void Riempi(const cProgressiArgomenti::cRisultato& oRisultato, const cPunteggio& oPunteggio);

    const cProgressiArgomenti::cRiga& Riga(int nRiga) const {
        return m_righe[static_cast<std::size_t>(nRiga)];
    }
    const cProgressiArgomenti::cRiga& Totale() const { return m_totale; }
    const cPunteggio& Punteggio() const { return m_punteggio; }
    // The topic's name as the screen shows it.
    static QString Nome(const cProgressiArgomenti::cRiga& oRiga);
    // A share 0-1 as percent with one decimal.
    static double Percento(double dQuota);
    // A score's share of the best score of the test, in percent with one decimal.
    double PercentoDelMassimo(double dPunti) const;

    // What column nColonna shows for a row (the whole bank's too).
    QVariant Valore(const cProgressiArgomenti::cRiga& oRiga, int nColonna) const;

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int nRuolo = Qt::DisplayRole) const override;
    QVariant headerData(int nSezione, Qt::Orientation eOrientamento,
                        int nRuolo = Qt::DisplayRole) const override;

  private:
    std::vector<cProgressiArgomenti::cRiga> m_righe;
    cProgressiArgomenti::cRiga m_totale;
    cPunteggio m_punteggio;
};

} // namespace verinto

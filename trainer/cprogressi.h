#pragma once

#include "candamento.h"
#include "cdocumento.h"
#include "clogattivita.h"
#include "cprogressiargomenti.h"
#include "cpunteggio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class QAbstractItemModel;
class QSettings;

namespace verinto {

class cModelloAndamento;
class cModelloArgomenti;
class cStato;

// What the progress view shows, without the window: the profile's bank, statistics file
// and activity log loaded once, the readiness per topic under the chosen scoring, the
// answers over time, the scoring kept in the settings, and the files it exports.
class cProgressi {
  public:
    explicit cProgressi(const cStato& oStato);

    // Loads the bank in use, its statistics file and its activity log anew. What went
    // wrong on the way (a missing bank, lines of the log skipped, an unreadable statistics
    // file) is left in Avvisi; nothing of it stops the view.
    void Carica();
    const QStringList& Avvisi() const { return m_avvisi; }
    const cDocumento& Documento() const { return m_documento; }
    const cLogAttivita& Log() const { return m_log; }

    const cPunteggio& Punteggio() const { return m_punteggio; }
    // Takes a scoring that passed cPunteggio::Verifica.
    void ImpostaPunteggio(const cPunteggio& oPunteggio) { m_punteggio = oPunteggio; }

    // The scoring kept in the settings group ("PuntiEsatta", "PuntiNonData", "PuntiErrata",
    // "QuesitiProva", "Soglia": decimal texts with a point, "Soglia" empty for none); a
    // missing, unreadable or unusable value gives the default +1 / 0 / 0, 30, no pass mark.
    static cPunteggio LeggiPunteggio(QSettings& oImpostazioni);
    static void SalvaPunteggio(QSettings& oImpostazioni, const cPunteggio& oPunteggio);

    // The bank's topics in order: entry k - 1 is topic k.
    QStringList NomiArgomenti() const;

    void AggiornaArgomenti(cModelloArgomenti& oModello) const;
    cAndamento::eRaggruppamento RaggruppamentoSuggerito() const;
    // nArgomento 0: every topic; k: the k-th.
    void AggiornaAndamento(cModelloAndamento& oModello, std::int32_t nArgomento,
                           cAndamento::eRaggruppamento eRaggruppa) const;

    // A table as a spreadsheet reads it in Italian: UTF-8 with a byte order mark, the
    // headers, then the rows as shown, fields separated by ";", decimal comma (one decimal),
    // dates as dd/mm/yyyy, CR LF; aRigheFinali after the rows.
    static QByteArray TestoCsv(const QAbstractItemModel& oModello,
                               const QList<QVariantList>& aRigheFinali = {});
    // The per-topic table with the whole bank last.
    static QByteArray TestoCsv(const cModelloArgomenti& oModello);

  private:
    const cStato& m_stato;
    cDocumento m_documento;
    std::vector<cRecordSpec> m_record;
    bool m_conStatistiche = false;
    cLogAttivita m_log;
    std::vector<cProgressiArgomenti::cStima> m_stime;
    cPunteggio m_punteggio;
    QStringList m_avvisi;
};

} // namespace verinto

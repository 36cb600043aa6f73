/*
 * Gathers what the progress view shows for the current bank. Carica reads the bank's question
 * numbers, the statistics records (read-only) and the activity log, collects an Italian notice for
 * anything missing or skipped, then computes the per-topic estimates. The Aggiorna methods fill
 * the table models from the document, log and estimates that Carica stored. Score settings are
 * stored as C-locale numbers in QSettings. TestoCsv turns a table model into semicolon-separated
 * text with Italian number and date forms.
 */
#include "cprogressi.h"

#include "ansi.h"
#include "cmodelloandamento.h"
#include "cmodelloargomenti.h"
#include "crecordbase.h"
#include "cstato.h"
#include "modimpostazioni.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSettings>
#include <algorithm>

namespace verinto {

namespace {

std::string PercorsoFile(const QString& sPercorso) {
    return QFile::encodeName(sPercorso).toStdString();
}

// Which number of a short date comes first, as the locale that wrote the log writes it.
eOrdineData OrdineDataLocale() {
    // When 'd' comes before 'M' or either is missing, the order is day-month. "M/d/yy" gives
    // MeseGiorno, and "dd.MM.yy" gives GiornoMese.
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype giorno = formato.indexOf(QLatin1Char('d'));
    const qsizetype mese = formato.indexOf(QLatin1Char('M'));
    return mese >= 0 && giorno >= 0 && mese < giorno ? eOrdineData::MeseGiorno
                                                     : eOrdineData::GiornoMese;
}

const QString kPuntiEsatta = QStringLiteral("PuntiEsatta");
const QString kPuntiNonData = QStringLiteral("PuntiNonData");
const QString kPuntiErrata = QStringLiteral("PuntiErrata");
const QString kQuesitiProva = QStringLiteral("QuesitiProva");
const QString kSoglia = QStringLiteral("Soglia");

std::optional<double> Numero(const QString& sTesto) {
    bool ok = false;
    // The C locale reads "0.5" the same way whatever the user's locale is. Blanks are trimmed, and
    // text that is empty or not a number gives nullopt.
    const double d = QLocale::c().toDouble(sTesto.trimmed(), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString TestoNumero(double d) {
    // Twelve significant digits in 'g' form: 0.25 gives "0.25", and 1 gives "1".
    return QLocale::c().toString(d, 'g', 12);
}

// A field of the CSV: quoted when it holds the separator, a quote or a line break. A text
// that a spreadsheet would take for a formula (topic names come from bank files) gets a
// leading apostrophe.
QString CampoCsv(QString s) {
    // The apostrophe goes on before the quoting test: "=A1" becomes "'=A1". A field with a
    // semicolon such as a;b becomes "a;b" in quotes, with any inner quote doubled.
    if (!s.isEmpty() && QStringLiteral("=+-@\t\r").contains(s.front()))
        s.prepend(QLatin1Char('\''));
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) ||
        s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'))) {
        s.replace(QLatin1String("\""), QLatin1String("\"\""));
        s = QLatin1Char('"') + s + QLatin1Char('"');
    }
    return s;
}

QString Plurale(qsizetype n, const QString& sUno, const QString& sMolti) {
    // sMolti must hold %1; n = 1 gives sUno unchanged.
    return n == 1 ? sUno : sMolti.arg(n);
}

} // namespace

cProgressi::cProgressi(const cStato& oStato) : m_stato(oStato) {}

void cProgressi::Carica() {
    // Each call starts from empty notices and an empty document, so a reload keeps nothing from
    // the previous bank.
    m_avvisi.clear();
    m_documento = cDocumento();
    const comune::cFileBanca file = m_stato.FileBanca();
    // The numbers of each question are enough here; the texts are not shown.
    m_documento.LoadFromText(PercorsoFile(file.Banca), true);
    if (m_documento.Quesiti().Count() == 0)
        m_avvisi << QStringLiteral("La banca dati %1 non è stata trovata o non contiene quesiti.")
                        .arg(m_stato.gNomeFileDati);

    // Read only: the view changes nothing, and a statistics file it may not write still
    // tells what it knows.
    m_record.clear();
    cRecordBase recordBase;
    const QString nomeRec = file.Statistiche;
    // The result decides below whether the estimates get the records at all.
    m_conStatistiche = recordBase.OpenExisting(PercorsoFile(nomeRec), true);
    if (m_conStatistiche) {
        // m_record is indexed by question code minus 1 and sized to the highest code. Codes 1, 2
        // and 5 give five slots with 0, 1 and 4 filled; codes below 1 are skipped.
        std::int32_t massimo = 0;
        for (const auto& q : m_documento.Quesiti())
            massimo = std::max(massimo, q->Codice);
        m_record.resize(static_cast<std::size_t>(massimo));
        for (const auto& q : m_documento.Quesiti())
            if (q->Codice >= 1)
                m_record[static_cast<std::size_t>(q->Codice) - 1] =
                    recordBase.ReadRecord(q->Codice);
    } else if (QFileInfo::exists(nomeRec)) {
        m_avvisi << QStringLiteral(
                        "Impossibile leggere le statistiche: il file %1 non può essere "
                        "aperto; i progressi si basano solo sul registro delle attività.")
                        .arg(QFileInfo(nomeRec).fileName());
    }

    cLogAttivita::cOpzioni opzioni;
    // The log reader gets the bank name in ANSI form and the date order of the current locale.
    opzioni.Banca = comune::InAnsi(m_stato.gNomeFileDati);
    opzioni.Ordine = OrdineDataLocale();
    m_log = cLogAttivita::LeggiFile(PercorsoFile(file.Log), opzioni);
    const QString nomeLog = QFileInfo(file.Log).fileName();
    if (!m_log.FileTrovato)
        m_avvisi << QStringLiteral("Il registro delle attività %1 non c'è ancora: l'andamento nel "
                                   "tempo comparirà dopo il primo test.")
                        .arg(nomeLog);
    // For 3 lines, the notice reads "3 righe non riconosciute sono state ignorate"; for one line,
    // the singular text is used.
    if (m_log.RigheNonRiconosciute > 0)
        m_avvisi << QStringLiteral("Registro %1: %2 (la prima è la riga %3).")
                        .arg(nomeLog,
                             Plurale(
                                 static_cast<qsizetype>(m_log.RigheNonRiconosciute),
                                 QStringLiteral("una riga non riconosciuta è stata ignorata"),
                                 QStringLiteral("%1 righe non riconosciute sono state ignorate")),
                             QString::number(m_log.PrimaRigaNonRiconosciuta));
    if (m_log.RigheAltroProfilo > 0)
        m_avvisi << QStringLiteral("Registro %1: %2.")
                        .arg(
                            nomeLog,
                            Plurale(static_cast<qsizetype>(m_log.RigheAltroProfilo),
                                    QStringLiteral("una riga di un altro profilo è stata ignorata"),
                                    QStringLiteral(
                                        "%1 righe di un altro profilo sono state ignorate")));

    // Without statistics, a null pointer is passed, so the estimates rest on the log alone.
    m_stime =
        cProgressiArgomenti::Stime(m_documento, m_conStatistiche ? &m_record : nullptr, m_log);
}

cPunteggio cProgressi::LeggiPunteggio(QSettings& oImpostazioni) {
    const auto leggi = [&](const QString& sChiave) {
        return ModImpostazioni::Leggi(oImpostazioni, sChiave);
    };
    cPunteggio p;
    // A value that is missing or unreadable keeps the cPunteggio default. A missing threshold
    // becomes nullopt.
    p.Esatta = Numero(leggi(kPuntiEsatta)).value_or(p.Esatta);
    p.NonData = Numero(leggi(kPuntiNonData)).value_or(p.NonData);
    p.Errata = Numero(leggi(kPuntiErrata)).value_or(p.Errata);
    if (const auto n = ModImpostazioni::Intero(leggi(kQuesitiProva))) p.QuesitiProva = *n;
    p.Soglia = Numero(leggi(kSoglia));
    // When Verifica reports any problem, the whole score falls back to the defaults, not only the
    // bad value.
    return p.Verifica().empty() ? p : cPunteggio{};
}

void cProgressi::SalvaPunteggio(QSettings& oImpostazioni, const cPunteggio& oPunteggio) {
    ModImpostazioni::Scrivi(oImpostazioni, kPuntiEsatta, TestoNumero(oPunteggio.Esatta));
    ModImpostazioni::Scrivi(oImpostazioni, kPuntiNonData, TestoNumero(oPunteggio.NonData));
    ModImpostazioni::Scrivi(oImpostazioni, kPuntiErrata, TestoNumero(oPunteggio.Errata));
    ModImpostazioni::Scrivi(oImpostazioni, kQuesitiProva, QString::number(oPunteggio.QuesitiProva));
    // No threshold is stored as an empty string, which Numero reads back as nullopt.
    ModImpostazioni::Scrivi(oImpostazioni, kSoglia,
                            oPunteggio.Soglia ? TestoNumero(*oPunteggio.Soglia) : QString());
}

QStringList cProgressi::NomiArgomenti() const {
    QStringList nomi;
    for (const auto& argomento : m_documento.Argomenti())
        nomi << comune::DaAnsi(argomento->Descrizione);
    return nomi;
}

void cProgressi::AggiornaArgomenti(cModelloArgomenti& oModello) const {
    oModello.Riempi(cProgressiArgomenti::Calcola(m_documento, m_stime, m_punteggio), m_punteggio);
}

cAndamento::eRaggruppamento cProgressi::RaggruppamentoSuggerito() const {
    return cAndamento::Suggerito(m_log);
}

void cProgressi::AggiornaAndamento(cModelloAndamento& oModello, std::int32_t nArgomento,
                                   cAndamento::eRaggruppamento eRaggruppa) const {
    oModello.Riempi(cAndamento::Calcola(m_log, m_documento, nArgomento, eRaggruppa), eRaggruppa);
}

QByteArray cProgressi::TestoCsv(const QAbstractItemModel& oModello,
                                const QList<QVariantList>& aRigheFinali) {
    // Doubles get one decimal with an Italian comma (2.5 becomes "2,5", 0.66 becomes "0,7"). Ints
    // are written plainly, dates as dd/MM/yyyy, and anything else is escaped by CampoCsv.
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    const auto campo = [&](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Double:
            return italiano.toString(v.toDouble(), 'f', 1);
        case QMetaType::Int:
            return QString::number(v.toInt());
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        default:
            return CampoCsv(v.toString());
        }
    };
    const auto riga = [&](const QVariantList& valori) {
        QStringList campi;
        for (const QVariant& v : valori)
            campi << campo(v);
        return campi.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };

    QVariantList valori;
    for (int c = 0; c < oModello.columnCount(); ++c)
        valori << oModello.headerData(c, Qt::Horizontal);
    // The header row comes first, then each model row, then the extra rows, each ending in CRLF.
    QString testo = riga(valori);
    for (int r = 0; r < oModello.rowCount(); ++r) {
        valori.clear();
        for (int c = 0; c < oModello.columnCount(); ++c)
            valori << oModello.data(oModello.index(r, c));
        testo += riga(valori);
    }
    for (const QVariantList& finale : aRigheFinali)
        testo += riga(finale);
    // A UTF-8 byte-order mark comes before the text.
    return QByteArray("\xEF\xBB\xBF") + testo.toUtf8();
}

QByteArray cProgressi::TestoCsv(const cModelloArgomenti& oModello) {
    // The totals row reads the model's Totale() index across all NumeroColonne columns and is
    // appended after the model's rows.
    QVariantList totale;
    for (int c = 0; c < cModelloArgomenti::NumeroColonne; ++c)
        totale << oModello.Valore(oModello.Totale(), c);
    return TestoCsv(static_cast<const QAbstractItemModel&>(oModello), {totale});
}

} // namespace verinto

/*
 * Lets the user pick a concorso from the list built from m_stato.gConcorsi, and add or remove
 * their own profiles. A confirmed choice goes through ModAvvio::SelezionaConcorso; when that
 * accepts it, this window closes and the settings screen opens. Adding reads the chosen file under
 * a modal progress window, repeats the read through frmProblemiFile until the file reads cleanly
 * or the user stops, takes the code and description from frmNuovoConcorso and hands everything to
 * cProfiliPersonali::Aggiungi. After each successful add and after each remove,
 * ModAvvio::CaricaConcorsi reloads gConcorsi and the list is refilled, so the rows follow that
 * vector.
 */
#include "frmselconcorso.h"

#include "cprofilipersonali.h"
#include "cstato.h"
#include "frmmodal.h"
#include "frmnuovoconcorso.h"
#include "frmproblemifile.h"
#include "iinterazione.h"
#include "modavvio.h"
#include "modimpostazioni.h"
#include "navigazione.h"
#include "twips.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace verinto {

namespace {

// Caption shared by the progress window of a read and by every message of an add.
const QString kTitoloAggiungi = QStringLiteral("Aggiungi concorso");

// Reads the file chosen under the progress window: an import may take a while.
class cLetturaFile : public IModalProcess {
  public:
    cLetturaFile(QString sFile, const Formati::cOpzioniImport& oOpzioni)
        : m_file(std::move(sFile)), m_opzioni(oOpzioni) {}
    // No abort is allowed, so Abort has an empty body.
    bool AbortAllowed() const override { return false; }
    QString WindowCaption() const override { return kTitoloAggiungi; }
    QString WindowText() const override {
        return QStringLiteral("Lettura del file in corso, attendere...");
    }
    // The caller reads Risultato only after EseguiModale returns.
    void Execute() override { Risultato = cProfiliPersonali::LeggiFile(m_file, m_opzioni); }
    void Abort() override {}

    cFileProfilo Risultato;

  private:
    QString m_file;
    // Each pass of the retry loop builds a new reader with a copy of the options in force for that
    // pass.
    Formati::cOpzioniImport m_opzioni;
};

} // namespace

frmSelConcorso::frmSelConcorso(cStato& stato, QWidget* pGenitore)
    : QDialog(pGenitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
      m_stato(stato) {
    setObjectName(QStringLiteral("frmSelConcorso"));
    setWindowTitle(QStringLiteral("Selezione del concorso"));
    // Every size and position below is given in twips and converted to pixels for this window.
    const auto t = [this](int n) { return comune::TwipsInPixel(n, this); };
    setFixedSize(t(8400), t(3660));

    lvLista = new QTreeWidget(this);
    lvLista->setObjectName(QStringLiteral("lvLista"));
    lvLista->setGeometry(t(120), t(120), t(8160), t(2820));
    lvLista->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    lvLista->setRootIsDecorated(false);
    lvLista->setUniformRowHeights(true);
    lvLista->setAllColumnsShowFocus(true);
    lvLista->setSelectionMode(QAbstractItemView::SingleSelection);
    lvLista->header()->setSectionsMovable(false);
    lvLista->setColumnWidth(0, t(1000));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(t(5640), t(3060), t(1215), t(435));
    // OK is the default button so Enter confirms. The other buttons are not auto-default, so
    // giving them focus does not take Enter away from OK.
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("Esci"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setGeometry(t(7065), t(3060), t(1215), t(435));
    cmdAnnulla->setAutoDefault(false);
    // The user's own profiles, left of OK, under the list.
    cmdAggiungi = new QPushButton(QStringLiteral("Aggiungi concorso…"), this);
    cmdAggiungi->setObjectName(QStringLiteral("cmdAggiungi"));
    cmdAggiungi->setGeometry(t(120), t(3060), t(2100), t(435));
    cmdAggiungi->setAutoDefault(false);
    cmdRimuovi = new QPushButton(QStringLiteral("Rimuovi concorso"), this);
    cmdRimuovi->setObjectName(QStringLiteral("cmdRimuovi"));
    cmdRimuovi->setGeometry(t(2340), t(3060), t(2100), t(435));
    cmdRimuovi->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelConcorso::Conferma);
    connect(lvLista, &QTreeWidget::itemDoubleClicked, this, &frmSelConcorso::Conferma);
    // Esc and "Esci" both reject, which closes the window.
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAggiungi, &QPushButton::clicked, this, &frmSelConcorso::AggiungiConcorso);
    connect(cmdRimuovi, &QPushButton::clicked, this, &frmSelConcorso::RimuoviConcorso);
    connect(lvLista, &QTreeWidget::currentItemChanged, this, &frmSelConcorso::AggiornaRimuovi);

    // Centres the fixed-size window on the primary screen's available area; the window is left
    // where it is when there is no screen.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    // The code saved under "CodConcorso" preselects a row and is also passed to
    // ModAvvio::SelezionaConcorso on confirmation.
    m_codiceLetto = ModImpostazioni::Leggi(m_stato.Impostazioni, QStringLiteral("CodConcorso"));
    RiempiListaConcorsi();
}

// An empty sCodice falls back to the saved code. The first row with a matching code is selected,
// otherwise the first row, otherwise nothing when the list is empty.
void frmSelConcorso::RiempiListaConcorsi(const QString& sCodice) {
    lvLista->clear();
    QTreeWidgetItem* scelta = nullptr;
    const QString codice = sCodice.isEmpty() ? m_codiceLetto : sCodice;
    for (const cConcorso& concorso : m_stato.gConcorsi) {
        auto* riga = new QTreeWidgetItem(
            lvLista, {QLatin1Char(' ') + concorso.Codice, concorso.Descrizione});
        if (!scelta && concorso.Codice == codice) scelta = riga;
    }
    if (!scelta) scelta = lvLista->topLevelItem(0);
    if (scelta) {
        lvLista->setCurrentItem(scelta);
        lvLista->scrollToItem(scelta);
    }
    lvLista->setFocus();
    // Called directly so the Rimuovi button matches the selection after a refill, including when
    // no row is current.
    AggiornaRimuovi();
}

QString frmSelConcorso::CodiceCorrente() const {
    const QTreeWidgetItem* riga = lvLista->currentItem();
    // Empty when no row is current.
    return riga ? riga->text(0).trimmed() : QString();
}

void frmSelConcorso::AggiornaRimuovi() {
    const QString codice = CodiceCorrente();
    // Disabled with no row, and for codes where ModAvvio::CodiceEdizione is true; RimuoviConcorso
    // checks both conditions again.
    cmdRimuovi->setEnabled(!codice.isEmpty() && !ModAvvio::CodiceEdizione(codice));
}

void frmSelConcorso::AggiungiConcorso() {
    const QString file = m_stato.Interazione.ApriFile(
        this, kTitoloAggiungi,
        QStringLiteral("Banche e quiz (*.dat *.csv *.tsv *.txt *.aiken *.gift *.xml);;"
                       "Banche di Verinto (*.dat);;"
                       "Fogli di calcolo CSV o TSV (*.csv *.tsv);;"
                       "Quiz Aiken (*.txt *.aiken);;"
                       "Quiz GIFT (*.gift *.txt);;"
                       "Moodle XML (*.xml);;"
                       "Tutti i file (*)"));
    // An empty path means the dialog was cancelled.
    if (file.isEmpty()) return;

    // Read, show the problems, read again with what would mend them, until the user goes on
    // with a file that can be added or gives up.
    Formati::cOpzioniImport opzioni;
    cFileProfilo letto;
    // A clean read leaves the loop at once. Otherwise the problems are shown, and rejecting that
    // dialog drops the add. If the file was read despite its problems, accepting continues with
    // it. If the read failed, the file is read again with the options chosen in the dialog.
    for (;;) {
        cLetturaFile lettura(file, opzioni);
        EseguiModale(lettura, this);
        // Moved out before the reader goes out of scope at the end of the pass.
        letto = std::move(lettura.Risultato);
        if (letto.Riuscito && letto.Problemi.empty()) break;
        frmProblemiFile problemi(letto, this);
        if (problemi.exec() != QDialog::Accepted) return;
        if (letto.Riuscito) break;
        opzioni = problemi.Opzioni();
    }

    cProfiliPersonali profili(m_stato.Impostazioni, m_stato.Cartelle);
    frmNuovoConcorso dati(profili, letto, this);
    if (dati.exec() != QDialog::Accepted) return;
    const QString codice = dati.Codice();
    // Statistics kept from a removed profile of that code: offered back by default only
    // when they count as many questions as the new bank, so they may well be of that bank.
    bool tieniDati = false;
    if (profili.DatiPresenti(codice)) {
        const std::int64_t registrati = profili.QuesitiRegistrati(codice);
        const std::int64_t quesiti = letto.Import.Banca.Quesiti().Count();
        // A negative count is treated as suitable. For example, 480 stored against a 480-question
        // bank is suitable, while 500 against 480 adds a warning and makes No the default answer.
        const bool adatte = registrati < 0 || registrati == quesiti;
        QString testo = QStringLiteral("Ci sono le statistiche e il registro delle attività di "
                                       "un concorso %1 rimosso in precedenza.")
                            .arg(codice);
        if (!adatte)
            testo += QStringLiteral(" Le statistiche contano %1 quesiti, la nuova banca %2: "
                                    "sono probabilmente di un'altra banca.")
                         .arg(registrati)
                         .arg(quesiti);
        testo += QStringLiteral("\n\nSi vuole tenerli per il nuovo concorso? (No: saranno "
                                "eliminati)");
        tieniDati = m_stato.Interazione.Messaggio(
                        this, kTitoloAggiungi, testo, QMessageBox::Question,
                        QMessageBox::Yes | QMessageBox::No,
                        adatte ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
    }
    // tieniDati stays false when no earlier data exist for the code.
    const comune::cEsito esito = profili.Aggiungi(letto, codice, dati.Descrizione(), tieniDati);
    if (!esito) {
        m_stato.Interazione.Messaggio(
            this, kTitoloAggiungi,
            QStringLiteral("Impossibile aggiungere il concorso: %1.").arg(esito.Motivo),
            QMessageBox::Critical);
        return;
    }
    // Reload first so that the refill can find and select the new code.
    ModAvvio::CaricaConcorsi(m_stato);
    RiempiListaConcorsi(codice);
}

void frmSelConcorso::RimuoviConcorso() {
    const QString codice = CodiceCorrente();
    // Repeats the guards of AggiornaRimuovi, so this does nothing when there is no row or the code
    // cannot be removed.
    if (codice.isEmpty() || ModAvvio::CodiceEdizione(codice)) return;
    const QString titolo = QStringLiteral("Rimuovi concorso");
    QString descrizione;
    // Used only in the confirmation text; if several entries share the code, the last one wins.
    for (const cConcorso& c : m_stato.gConcorsi)
        if (c.Codice == codice) descrizione = c.Descrizione;
    if (m_stato.Interazione.Messaggio(
            this, titolo,
            QStringLiteral("Rimuovere il concorso %1  -  %2?\n\nLa sua banca e le sue immagini "
                           "saranno eliminate dalla cartella dei dati.")
                .arg(codice, descrizione),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No) != QMessageBox::Yes)
        return;
    cProfiliPersonali profili(m_stato.Impostazioni, m_stato.Cartelle);
    bool eliminaDati = false;
    // The second question is asked only when data exist; its default, No, keeps the statistics and
    // the activity log.
    if (profili.DatiPresenti(codice))
        eliminaDati = m_stato.Interazione.Messaggio(
                          this, titolo,
                          QStringLiteral("Eliminare anche le statistiche e il registro delle "
                                         "attività del concorso?\n\nSe si tengono, torneranno "
                                         "utili aggiungendo di nuovo un concorso %1.")
                              .arg(codice),
                          QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::No) == QMessageBox::Yes;
    const comune::cEsito esito = profili.Rimuovi(codice, eliminaDati);
    // A failure is reported, but the list is still reloaded and refilled below.
    if (!esito)
        m_stato.Interazione.Messaggio(
            this, titolo,
            QStringLiteral("Impossibile rimuovere il concorso: %1.").arg(esito.Motivo),
            QMessageBox::Critical);
    ModAvvio::CaricaConcorsi(m_stato);
    RiempiListaConcorsi();
}

void frmSelConcorso::Conferma() {
    const QTreeWidgetItem* riga = lvLista->currentItem();
    if (!riga) return;
    // Passes the row text with its leading space, unlike CodiceCorrente, which trims it.
    SelezionaConcorso(riga->text(0));
}

void frmSelConcorso::SelezionaConcorso(const QString& sRiga) {
    // When the selection is refused, the window stays open on the list.
    if (!ModAvvio::SelezionaConcorso(m_stato, sRiga, m_codiceLetto)) return;
    close();
    Navigazione::ApriImpostazioni(m_stato);
}

} // namespace verinto

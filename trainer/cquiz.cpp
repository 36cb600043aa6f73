#include "cquiz.h"

#include "ansi.h"
#include "bankerror.h"
#include "cquesito.h"
#include "cstato.h"
#include "filesessione.h"
#include "iinterazione.h"
#include "ivistaquiz.h"
#include "modripresa.h"
#include "modsessione.h"
#include "motivisistema.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

namespace verinto {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Answer number 1-5 as the letter shown on screen.
QString Lettera(std::int32_t n) {
    if (n < 1 || n > cQuesito::kMaxRisposte) return QStringLiteral("?");
    return QString(QChar(u'A' + (n - 1)));
}

// Whole part of a percentage, computed in floating point.
std::int32_t Percentuale(std::int32_t nParte, std::int32_t nTotale) {
    if (nTotale == 0) return 0;
    return static_cast<std::int32_t>(std::floor(static_cast<double>(nParte) * 100.0 / nTotale));
}

QString DueCifre(std::int32_t n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

int cQuiz::AzioneTasto(int nTasto, Qt::KeyboardModifiers eModificatori, int nNumRisposte) {
    switch (nTasto) {
    case Qt::Key_A:
        return 0;
    case Qt::Key_B:
        return 1;
    case Qt::Key_C:
        return 2;
    case Qt::Key_D:
        return nNumRisposte >= 4 ? 3 : kTastoNessuno;
    case Qt::Key_E:
        return nNumRisposte == 5 ? 4 : kTastoNessuno;
    case Qt::Key_F3:
        return eModificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
                   ? kTastoNessuno
                   : kTastoRispDopo;
    case Qt::Key_Z:
        return (eModificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                 Qt::MetaModifier)) == Qt::ControlModifier
                   ? kTastoAnnulla
                   : kTastoNessuno;
    default:
        return kTastoNessuno;
    }
}

cQuiz::cQuiz(cStato& stato, IVistaQuiz& vista) : m_stato(stato), m_vista(vista) {
    if (stato.gTema)
        m_tema = *stato.gTema;
    else if (const cTema* primo = stato.gTemi.Item(1))
        m_tema = *primo;
    if (stato.gDocumento)
        m_nNumRisposte = stato.gDocumento->NumRisposte();
    else if (stato.gQuesiti.NumRisposteLista > 0)
        m_nNumRisposte = stato.gQuesiti.NumRisposteLista;
    m_nNumRisposte = std::clamp(m_nNumRisposte, 1, cQuesito::kMaxRisposte);
}

void cQuiz::Messaggio(const QString& sTitolo, const QString& sTesto, QMessageBox::Icon eIcona) {
    m_stato.Interazione.Messaggio(m_vista.Finestra(), sTitolo, sTesto, eIcona);
}

cRecordSpec cQuiz::LeggiRecord(std::int32_t nCodice) const {
    const auto& base = m_stato.gRecordBase;
    if (!base || !base->Initialized() || nCodice < 1) return {};
    try {
        return base->ReadRecord(nCodice);
    } catch (const BankError&) {
        return {};
    }
}

void cQuiz::ScriviRecord(std::int32_t nCodice, const cRecordSpec& oRecord) {
    auto& base = m_stato.gRecordBase;
    if (!base || !base->Initialized() || nCodice < 1) return;
    bool ok = false;
    errno = 0;
    try {
        ok = base->WriteRecord(nCodice, oRecord);
    } catch (const BankError&) {
        ok = false;
    }
    if (ok) return;
    const int errore = errno;
    AvvisaStatistiche(QStringLiteral("impossibile scrivere nel file %1 (%2)")
                          .arg(QFileInfo(QString::fromStdString(base->FileName())).fileName(),
                               errore != 0 ? comune::MotivoSistema::DaCodice(errore)
                                           : QStringLiteral("scrittura non riuscita")));
}

// The test goes on; the candidate learns once that this test's statistics are not being
// kept, instead of at every question.
void cQuiz::AvvisaStatistiche(const QString& sMotivo) {
    if (m_erroreStatisticheSegnalato) return;
    m_erroreStatisticheSegnalato = true;
    Messaggio(QStringLiteral("Verinto"),
              QStringLiteral("Errore inaspettato nella registrazione delle statistiche: ") +
                  sMotivo + QStringLiteral(".") + kCrLf + kCrLf +
                  QStringLiteral("Il test prosegue, ma le statistiche di questo test potrebbero "
                                 "non essere registrate."),
              QMessageBox::Warning);
}

std::int32_t cQuiz::PrimoSenzaRisposta() const {
    std::int32_t n = 0;
    for (const auto& q : m_stato.gQuesiti) {
        ++n;
        if (q->RispostaData == 0) return n;
    }
    return 0;
}

void cQuiz::InizializzaTest() {
    if (m_fase != Fase::Iniziale) return;
    const cStato::cRipresaCopia copia = m_stato.RipresaCopia;
    // A position that names no question (a damaged session) resumes from the first
    // unanswered question instead of reading past the list.
    const auto indiceRipresa = [this] {
        const std::int32_t indice = m_stato.gRipresaIndice;
        return indice >= 0 && indice < m_stato.gQuesiti.Count() ? indice : 0;
    };
    nLunghezzaTesto = 0;
    m_vista.ImpostaTracciamento(false);
    nCorrente = 0;
    nIndovinate = 0;
    nPassate = 0;
    if (copia.Attiva) {
        // A test cut short goes on where it stood, as if it had never stopped: its score,
        // and no view counted (the question on screen had its own when it was first shown).
        nCorrente = indiceRipresa();
        nIndovinate = std::max(0, m_stato.gRipresaEsatte);
        nPassate = std::max(0, copia.Passate);
        ProssimoQuesito(true);
    } else {
        ProssimoQuesito(false);
    }
    if (m_fase != Fase::Domanda) return; // an empty or finished test ends at once

    m_vista.ApplicaTema();

    nSecondi = 0;
    if (copia.Attiva && copia.SecondiRimasti >= 0) {
        const std::int64_t secondi = copia.SecondiRimasti;
        nOre = static_cast<std::int32_t>(
            std::min<std::int64_t>(secondi / 3600, std::numeric_limits<std::int32_t>::max()));
        nMinuti = static_cast<std::int32_t>(secondi / 60 % 60);
        nSecondi = static_cast<std::int32_t>(secondi % 60);
        m_schermo.TempoVisibile = true;
    } else {
        nOre = std::max(0, m_stato.gOreLimite);
        nMinuti = std::max(0, m_stato.gMinutiLimite);
        m_schermo.TempoVisibile = nOre != 0 || nMinuti != 0;
    }
    m_vista.PosizionaTempo(m_schermo.TempoVisibile);
    if (m_schermo.TempoVisibile) {
        AggiornaTempo(true);
        // A test whose time had run out goes on with the clock stopped at 00:00:00.
        m_tempoScaduto = nOre == 0 && nMinuti == 0 && nSecondi == 0;
        m_conteggio = !m_tempoScaduto;
        m_vista.ImpostaConteggio(m_conteggio);
    }

    m_vista.AdattaNumeroRisposte(m_nNumRisposte);

    if (!copia.Attiva && m_stato.gRipresaIndice != -1) {
        nCorrente = indiceRipresa();
        nIndovinate = std::max(0, m_stato.gRipresaEsatte);
        ProssimoQuesito(true);
        if (m_fase == Fase::Chiuso) return;
    }

    m_schermo.Caption = QStringLiteral("Verinto - ") + m_stato.gTitolo;
    AggiornaCopia();
    m_vista.Aggiorna();

    if (!m_stato.gMotivoStatistiche.isEmpty())
        AvvisaStatistiche(QStringLiteral("impossibile aprire il file %1 (%2)")
                              .arg(QFileInfo(m_stato.FileBanca().Statistiche).fileName(),
                                   m_stato.gMotivoStatistiche));
}

cStatoTest cQuiz::StatoTest() const {
    return {nCorrente, nIndovinate, nPassate,
            m_schermo.TempoVisibile ? std::int64_t{nOre} * 3600 + nMinuti * 60 + nSecondi : -1};
}

void cQuiz::AggiornaCopia() {
    const comune::cEsito esito = ModRipresa::Scrivi(m_stato, StatoTest());
    // Never a message per answer: the candidate learns once that this test could not be
    // taken up again after a crash.
    if (esito || m_erroreCopiaSegnalato) return;
    m_erroreCopiaSegnalato = true;
    Messaggio(QStringLiteral("Verinto"),
              QStringLiteral("Impossibile salvare la copia di sicurezza del test in corso: ") +
                  esito.Motivo + QStringLiteral(".") + kCrLf + kCrLf +
                  QStringLiteral("Il test prosegue, ma se il programma si interrompe per un "
                                 "guasto non potrà essere ripreso da questo punto."),
              QMessageBox::Warning);
}

void cQuiz::LasciaAnnullamento() {
    m_annullabile.reset();
    m_quesitoAnnullabile.reset();
    m_schermo.AnnullaVisibile = false;
}

bool cQuiz::PuoAnnullare() const {
    return m_annullabile.has_value() && InAttesa() && !m_tempoScaduto;
}

void cQuiz::ProssimoQuesito(bool senzaConteggio) {
    if (m_fase == Fase::Chiuso || m_fase == Fase::Completato) return;
    const std::int32_t n = m_stato.gQuesiti.Count();
    for (;;) {
        if (nCorrente >= n) {
            const std::int32_t primo = PrimoSenzaRisposta();
            if (primo == 0) {
                Completa();
                return;
            }
            AggiornaContatore(n + 1);
            nCorrente = primo - 1;
        }
        ++nCorrente;
        if (m_stato.gQuesiti.Item(nCorrente).RispostaData == 0) {
            MostraQuesito(nCorrente, senzaConteggio);
            if (m_fase == Fase::Chiuso) return;
            m_fase = Fase::Domanda;
            m_vista.ImpostaTracciamento(true);
            return;
        }
    }
}

void cQuiz::Completa() {
    m_fase = Fase::Completato;
    LasciaAnnullamento();
    // The test has ended normally: there is nothing left to take up again.
    ModRipresa::Elimina(m_stato);
    m_vista.ImpostaTracciamento(false);
    // The summary closes the test: the clock can no longer expire over it.
    m_conteggio = false;
    m_vista.ImpostaConteggio(false);
    const std::int32_t n = m_stato.gQuesiti.Count();
    Messaggio(
        QStringLiteral("Verinto"),
        QStringLiteral("  TEST COMPLETATO!") + kCrLf + kCrLf +
            QStringLiteral("Sono stati indovinati %1 quesiti, pari al %2% delle %3 domande totali.")
                .arg(nIndovinate)
                .arg(Percentuale(nIndovinate, n))
                .arg(n),
        QMessageBox::Warning);
    m_vista.ChiudiFinestra();
}

void cQuiz::MostraQuesito(std::int32_t n, bool senzaConteggio) {
    m_quesito = m_stato.gQuesiti.Shared(n);
    const cQuesito& q = *m_quesito;

    m_rivelata = false;
    cRecordSpec rec = LeggiRecord(q.Codice);
    m_schermo.lbnVisual = QString::number(rec.nVisualizzate);
    m_schermo.lbnEsatte = QString::number(rec.nEsatte);
    m_schermo.lbnErrate = QString::number(rec.nSbagliate);
    if (!senzaConteggio) {
        m_ultimaVista = {q.Codice, rec, rec};
        ++m_ultimaVista.Dopo.nVisualizzate;
        ScriviRecord(q.Codice, m_ultimaVista.Dopo);
    }

    AggiornaContatore(n);
    m_schermo.lbNumero = QStringLiteral("Quesito n.%1 su %2 totali - (codice %3)")
                             .arg(n)
                             .arg(m_stato.gQuesiti.Count())
                             .arg(q.IDGazzetta);

    m_schermo.LeggiBranoVisibile = !q.Immagine.empty() || !q.Hint.empty() || !q.Brano.empty();
    if (!q.Brano.empty())
        m_schermo.cmdLeggiBrano = QStringLiteral("Leggi Brano");
    else if (!q.Hint.empty())
        m_schermo.cmdLeggiBrano = QStringLiteral("Spiegazione");
    else
        m_schermo.cmdLeggiBrano = QStringLiteral("Vedi immagine");

    switch (q.Difficolta) {
    case 1:
        m_schermo.lbDifficolta = QStringLiteral("facile");
        m_schermo.ColoreDifficolta = ColoreRGB(0, 192, 0);
        break;
    case 2:
        m_schermo.lbDifficolta = QStringLiteral("media");
        m_schermo.ColoreDifficolta = ColoreRGB(192, 192, 0);
        break;
    case 3:
        m_schermo.lbDifficolta = QStringLiteral("difficile");
        m_schermo.ColoreDifficolta = ColoreRGB(192, 0, 0);
        break;
    default:
        m_schermo.lbDifficolta.clear();
        break;
    }

    // Windows-1252 has one byte a character: the byte count is the text's length.
    const std::string descrizione = q.VisualDescrizione();
    nLunghezzaTesto = static_cast<std::int32_t>(descrizione.size());
    m_schermo.lbArgomento = q.Argomento ? comune::DaAnsi(q.Argomento->Descrizione) : QString();
    m_schermo.lbQuesito = comune::DaAnsi(descrizione);
    for (std::int32_t k = 1; k <= cQuesito::kMaxRisposte; ++k)
        m_schermo.lbRisposta[static_cast<std::size_t>(k - 1)] = comune::DaAnsi(q.VisualRisposta(k));

    AggiornaErrata();
    // The choice made on the previous question does not stay marked on this one.
    m_schermo.StatoRisposte.fill(cLayoutQuiz::Normale);
    m_vista.ColoraRisposte();
    m_vista.Aggiorna();

    if (q.Annullato())
        Messaggio(
            QStringLiteral("Quesito annullato"),
            QStringLiteral("Il quesito attualmente visualizzato è stato ufficialmente annullato.") +
                kCrLf +
                QStringLiteral("Esso NON verrà proposto in sede d'esame, e quindi NON è "
                               "necessario memorizzarlo.") +
                kCrLf + kCrLf +
                QStringLiteral("In questo test la risposta esatta è la lettera  --") +
                Lettera(q.RispostaCorretta) + QStringLiteral("--"),
            QMessageBox::Information);
}

void cQuiz::AggiornaContatore(std::int32_t n) {
    nPassate = std::max(nPassate, n - 1);
    QString testo = QStringLiteral("Risposte esatte: %1 su %2").arg(nIndovinate).arg(nPassate);
    if (nPassate > 0) testo += QStringLiteral("  (%1%)").arg(Percentuale(nIndovinate, nPassate));
    m_schermo.lbContaRisposte = testo;
}

void cQuiz::AggiornaErrata() {
    const bool segnata = m_quesito && LeggiRecord(m_quesito->Codice).Segnata();
    m_schermo.Segnata = segnata;
    if (segnata) {
        m_schermo.lbDaRipetere = QStringLiteral("Questa domanda è contrassegnata come \"ERRATA\".");
        m_schermo.cmdAddRipetere = QStringLiteral("Clicca qui per rimuoverla dalla lista");
    } else {
        m_schermo.lbDaRipetere.clear();
        m_schermo.cmdAddRipetere =
            QStringLiteral("Clicca qui per contrassegnare questo quesito come \"ERRATO\"");
    }
}

void cQuiz::AggiornaTempo(bool iniziale) {
    m_schermo.lbTempo = DueCifre(nOre) + QLatin1Char(':') + DueCifre(nMinuti) + QLatin1Char(':') +
                        DueCifre(nSecondi);
    if (iniziale || nOre != 0 || nMinuti != 0 || nSecondi != 0) return;
    // Stopped before the message: ticks must not run on below zero while it is open.
    m_conteggio = false;
    m_tempoScaduto = true;
    m_vista.ImpostaConteggio(false);
    // An answer given before the time ran out stays given.
    LasciaAnnullamento();
    AggiornaCopia();
    m_vista.Aggiorna();
    Messaggio(QStringLiteral("Attenzione!"),
              kCrLf + QStringLiteral("!!! TEMPO SCADUTO !!!") + kCrLf + QStringLiteral(" ") + kCrLf,
              QMessageBox::Critical);
}

void cQuiz::TickConteggio() {
    if (!m_conteggio || m_fase == Fase::Chiuso) return;
    if (--nSecondi < 0) {
        nSecondi = 59;
        if (--nMinuti < 0) {
            nMinuti = 59;
            if (--nOre < 0) nOre = 0;
        }
    }
    AggiornaTempo(false);
    // Once a minute the copy learns the time left, so a crash gives back at most a minute.
    if (m_conteggio && nSecondi == 0) AggiornaCopia();
    m_vista.Aggiorna();
}

void cQuiz::ScriviLog(const QString& sRiga) {
    const comune::cEsito esito = m_stato.ScriviLog(sRiga);
    if (esito || m_erroreLogSegnalato) return;
    m_erroreLogSegnalato = true;
    Messaggio(QStringLiteral("Verinto"),
              QStringLiteral("Errore inaspettato nella scrittura del registro delle attività: "
                             "impossibile scrivere nel file %1 (%2).")
                      .arg(QFileInfo(m_stato.FileBanca().Log).fileName(), esito.Motivo) +
                  kCrLf + kCrLf +
                  QStringLiteral("Il test prosegue, ma le sue risposte potrebbero mancare nel "
                                 "registro."),
              QMessageBox::Warning);
}

void cQuiz::Rispondi(int k) {
    if (!InAttesa() || k < 0 || k >= m_nNumRisposte) return;
    const std::shared_ptr<cQuesito> q = m_quesito; // kept alive should the window close
    LasciaAnnullamento();
    cComandoRisposta comando;
    comando.Prima = StatoTest();
    const cSchermoQuiz schermoPrima = m_schermo;
    m_fase = Fase::Risposta;

    m_vista.ImpostaTracciamento(false);
    m_schermo.StatoRisposte.fill(cLayoutQuiz::Normale);
    m_schermo.StatoRisposte[static_cast<std::size_t>(k)] = cLayoutQuiz::Evidenziato;
    m_vista.ColoraRisposte();

    q->RispostaData = k + 1;
    const bool esatta = q->RispostaData == q->RispostaCorretta;
    ScriviLog(QStringLiteral("DOM:") + m_stato.DataOraGenerale(m_stato.Adesso()) +
              QLatin1Char('|') + QString::number(q->Codice) + QLatin1Char('|') +
              (esatta ? QLatin1Char('1') : QLatin1Char('0')));
    if (esatta) ++nIndovinate;

    comando.nCodice = q->Codice;
    comando.nRispostaData = q->RispostaData;
    comando.bEsatta = esatta;
    const cRecordSpec prima = LeggiRecord(q->Codice);
    comando.Risposta = {q->Codice, prima, cComandoRisposta::RecordDopo(prima, esatta)};
    ScriviRecord(q->Codice, comando.Risposta.Dopo);
    // The answer is safe before its outcome is shown.
    AggiornaCopia();

    m_vista.MostraEsito(q->RispostaCorretta, q->RispostaData);
    if (m_fase != Fase::Risposta) return;
    m_ultimaVista = {};
    ProssimoQuesito(false);
    if (!InAttesa()) return; // the test is over: nothing to take back into
    // And the question now on screen, so the copy always names it.
    AggiornaCopia();

    comando.Vista = m_ultimaVista;
    comando.Dopo = StatoTest();
    m_annullabile = comando;
    m_quesitoAnnullabile = q;
    m_schermoAnnullabile = schermoPrima;
    m_schermo.AnnullaVisibile = PuoAnnullare();
    m_vista.Aggiorna();
}

void cQuiz::AnnullaRisposta() {
    if (!PuoAnnullare()) return;
    const cComandoRisposta comando = *m_annullabile;
    const std::shared_ptr<cQuesito> q = m_quesitoAnnullabile;
    cSchermoQuiz schermo = m_schermoAnnullabile;
    LasciaAnnullamento();

    for (const auto& [nCodice, record] : comando.Ripristini())
        ScriviRecord(nCodice, record);
    q->RispostaData = 0;
    nCorrente = comando.Prima.nCorrente;
    nIndovinate = comando.Prima.nIndovinate;
    nPassate = comando.Prima.nPassate;
    m_quesito = q;
    nLunghezzaTesto = static_cast<std::int32_t>(q->VisualDescrizione().size());

    // The screen as it was when the answer was given; the clock goes on as it is (the time
    // spent is spent).
    schermo.Caption = m_schermo.Caption;
    schermo.TempoVisibile = m_schermo.TempoVisibile;
    schermo.lbTempo = m_schermo.lbTempo;
    schermo.StatoRisposte.fill(cLayoutQuiz::Normale);
    schermo.AnnullaVisibile = false;
    m_schermo = schermo;
    AggiornaErrata();
    // The outcome window has shown the correct answer.
    m_rivelata = true;

    ScriviLog(QStringLiteral("ANN:") + m_stato.DataOraGenerale(m_stato.Adesso()) +
              QLatin1Char('|') + QString::number(comando.nCodice) + QLatin1Char('|') +
              (comando.bEsatta ? QLatin1Char('1') : QLatin1Char('0')));
    AggiornaCopia();

    m_vista.ColoraRisposte();
    m_vista.Aggiorna();
    m_vista.ImpostaTracciamento(true);
}

void cQuiz::RispondiDopo() {
    if (!InAttesa()) return;
    LasciaAnnullamento();
    m_vista.LampeggiaRispDopo();
    if (!InAttesa()) return;
    ProssimoQuesito(false);
    if (InAttesa()) AggiornaCopia();
}

void cQuiz::MostraRispostaCorretta() {
    if (!InAttesa()) return;
    m_rivelata = true;
    Messaggio(QStringLiteral("Verinto"),
              QStringLiteral("La risposta corretta per questa domanda è la '") +
                  Lettera(m_quesito->RispostaCorretta) + QStringLiteral("'."),
              QMessageBox::Information);
}

void cQuiz::CambiaSegno() {
    if (!InAttesa()) return;
    const auto& base = m_stato.gRecordBase;
    if (!base || !base->Initialized()) {
        // The mark lives in the statistics file: without it there is nothing to mark.
        Messaggio(QStringLiteral("Attenzione!"),
                  QStringLiteral("Impossibile segnare la domanda: le statistiche di questo test "
                                 "non vengono registrate (%1).")
                      .arg(m_stato.gMotivoStatistiche.isEmpty()
                               ? QStringLiteral("nessun file delle statistiche aperto")
                               : m_stato.gMotivoStatistiche),
                  QMessageBox::Information);
        return;
    }
    LasciaAnnullamento();
    cRecordSpec rec = LeggiRecord(m_quesito->Codice);
    rec.bnUltimoEsito = rec.Segnata() ? cRecordSpec::kSegnoRimosso : cRecordSpec::kSegnata;
    ScriviRecord(m_quesito->Codice, rec);
    AggiornaErrata();
    AggiornaCopia();
    m_vista.Aggiorna();
}

void cQuiz::LeggiBrano() {
    if (!InAttesa()) return;
    const std::shared_ptr<cQuesito> q = m_quesito;
    m_vista.ImpostaTracciamento(false);
    // Before the question is answered the passage comes alone: its explanation would give
    // the answer away.
    if (!q->Hint.empty() || !q->Brano.empty())
        m_vista.MostraBrano(*q, q->RispostaData != 0 || m_rivelata);
    else if (!q->Immagine.empty())
        m_vista.MostraImmagine(*q);
    if (InAttesa()) m_vista.ImpostaTracciamento(true);
}

void cQuiz::RegistraSessione() {
    if (!InAttesa()) return;
    const QString percorso = m_stato.Interazione.SalvaFile(
        m_vista.Finestra(), QStringLiteral("Registra sessione"), comune::FileSessione::kFiltro);
    if (percorso.isEmpty()) return;
    ModSessione::SalvaSessione(m_stato, percorso, nCorrente, m_vista.Finestra());
}

void cQuiz::ImpostaStati(const cLayoutQuiz::Stati& aStati) {
    if (!InAttesa()) return;
    // The pointer on the reveal button has shown the correct answer.
    for (int stato : aStati)
        if (stato == cLayoutQuiz::Evidenziato) m_rivelata = true;
    m_schermo.StatoRisposte = aStati;
    // Every tick repaints; the window writes only the colours that differ.
    m_vista.ColoraRisposte();
}

bool cQuiz::ChiediChiusura() {
    if (!InAttesa()) return true;
    const auto risposta = m_stato.Interazione.Messaggio(
        m_vista.Finestra(), QStringLiteral("Verinto"),
        QStringLiteral("Il test non è finito: se esci ora non potrai riprenderlo. Per "
                       "continuarlo in un altro momento rispondi No e usa \"Registra "
                       "sessione\".") +
            kCrLf + kCrLf + QStringLiteral("Vuoi uscire dal test?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (risposta != QMessageBox::Yes) return false;
    // Left on purpose: nothing to take up again.
    ModRipresa::Elimina(m_stato);
    return true;
}

void cQuiz::Chiudi() {
    if (m_fase == Fase::Chiuso) return;
    m_fase = Fase::Chiuso;
    LasciaAnnullamento();
    m_conteggio = false;
    m_vista.ImpostaTracciamento(false);
    m_vista.ImpostaConteggio(false);
    m_quesito.reset();
    m_stato.gRecordBase.reset();
    m_stato.gDocumento.reset();
    m_stato.gQuesiti = cQuesiti{};
    m_stato.gTema = nullptr;
}

} // namespace verinto

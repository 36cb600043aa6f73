#include "costruzionetest.h"

#include "cstato.h"
#include "iinterazione.h"
#include "modimpostazioni.h"
#include "modsessione.h"
#include "motivisistema.h"
#include "selezionequesiti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace verinto {

namespace {

std::string NomeFileLocale(const QString& sPercorso) {
    return QFile::encodeName(sPercorso).toStdString();
}

} // namespace

cTempoLimite cCostruzioneTest::LeggiTempoLimite(bool bAbilitato, const QString& sOre,
                                                const QString& sMinuti) {
    cTempoLimite tempo;
    const QString ore = bAbilitato ? sOre.trimmed() : QString();
    const QString minuti = bAbilitato ? sMinuti.trimmed() : QString();
    // Whole non-negative numbers only: a negative or fractional limit is refused like text.
    const auto numero = [](const QString& s) -> std::optional<int> {
        if (s.isEmpty()) return 0;
        const auto n = ModImpostazioni::Intero(s);
        if (!n || *n < 0) return std::nullopt;
        return n;
    };
    const auto nOre = numero(ore);
    if (!nOre) {
        tempo.Esito = cTempoLimite::OreErrate;
        return tempo;
    }
    const auto nMinuti = numero(minuti);
    if (!nMinuti) {
        tempo.Esito = cTempoLimite::MinutiErrati;
        return tempo;
    }
    tempo.Ore = *nOre + *nMinuti / 60;
    tempo.Minuti = *nMinuti % 60;
    return tempo;
}

void cCostruzioneTest::AvviaTest(eModoTest eModo, ISchermoStart& oSchermo) {
    const cValoriStart valori = oSchermo.Valori();
    QWidget* finestra = oSchermo.Finestra();
    const QString titolo = QStringLiteral("Attenzione!");
    comune::IInterazione& interazione = m_stato.Interazione;

    if (valori.Argomenti.isEmpty()) {
        interazione.Messaggio(finestra, titolo, QStringLiteral("Selezionare l'argomento."),
                              QMessageBox::Warning);
        return;
    }
    if (valori.NonMescolare || valori.IndiceOrdine == OrdineGazzetta) {
        const auto risposta = interazione.Messaggio(
            finestra, titolo,
            QStringLiteral(
                "Per via delle impostazioni selezionate, il livello di casualità del test sarà "
                "ridotto.\n\nSi vuole iniziare il test con queste impostazioni?"),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (risposta != QMessageBox::Yes) return;
    }
    if (eModo == eModoTest::Avvio) {
        const cTempoLimite tempo =
            LeggiTempoLimite(valori.TempoAbilitato, valori.Ore, valori.Minuti);
        if (tempo.Esito == cTempoLimite::OreErrate) {
            interazione.Messaggio(finestra, titolo,
                                  QStringLiteral("Ore non indicate correttamente!"),
                                  QMessageBox::Critical);
            return;
        }
        if (tempo.Esito == cTempoLimite::MinutiErrati) {
            interazione.Messaggio(finestra, titolo,
                                  QStringLiteral("Minuti non indicati correttamente!"),
                                  QMessageBox::Critical);
            return;
        }
        m_stato.gMinutiLimite = tempo.Minuti;
        m_stato.gOreLimite = tempo.Ore;
    }

    m_stato.gNonMescolare = valori.NonMescolare;
    m_stato.gRegistraErrate = valori.RegistraErrate;
    m_stato.gMinuscole = false;
    m_stato.gOrdine = valori.IndiceOrdine;
    LeggiArgomento(valori);
    m_stato.gNumeroQuesiti = ModImpostazioni::Intero(valori.TestoNumero).value_or(0);
    m_stato.gNumeroIniziale = ModImpostazioni::Intero(valori.NumeroIniziale).value_or(1);
    ScegliTema(valori.IndiceTema);

    oSchermo.EseguiEstrazioneModale();
    if (const QString errore = DescrizioneErroreLettura(); !errore.isEmpty()) {
        interazione.Messaggio(finestra, QStringLiteral("Verinto"),
                              QStringLiteral("Errore inaspettato nella lettura dell'archivio: ") +
                                  errore + QStringLiteral("."),
                              QMessageBox::Critical);
        oSchermo.RiavviaImpostazioni();
        return;
    }
    if (const QString avviso = AvvisoQuesitiEsclusi(); !avviso.isEmpty())
        interazione.Messaggio(finestra, QStringLiteral("Verinto"), avviso,
                              QMessageBox::Information);

    m_stato.gRipresaIndice = -1;
    m_stato.gRipresaEsatte = 0;
    m_stato.RipresaCopia = {};
    oSchermo.ImpostaSessioneCaricata(false);

    if (m_stato.gQuesiti.Count() == 0) {
        interazione.Messaggio(finestra, titolo,
                              QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
                              QMessageBox::Warning);
        oSchermo.RiavviaImpostazioni();
        return;
    }
    if (eModo == eModoTest::Avvio) {
        oSchermo.ChiudiEApriQuiz();
        return;
    }
    if (m_stato.gQuesiti.Count() > kMassimoStampa) {
        interazione.Messaggio(finestra, titolo,
                              QStringLiteral("E' possibile stampare solo fino a ") +
                                  QString::number(kMassimoStampa) +
                                  QStringLiteral(" quesiti per volta."),
                              QMessageBox::Warning);
    } else {
        const QString percorso = ModSessione::PercorsoFileStampa(m_stato);
        // A file that could not be written (the writer has said why) starts no printer.
        if (ModSessione::SalvaSessione(m_stato, percorso, 0, finestra))
            m_stato.gStampaInAttesa = true;
    }
    oSchermo.RiavviaImpostazioni();
}

void cCostruzioneTest::Esegui() {
    m_stato.ScriviLog(QStringLiteral("DOM:") + m_stato.RigaImpostazioni());
    EstraiQuesiti();
}

void cCostruzioneTest::EstraiQuesiti() {
    m_stato.gQuesiti.Clear();
    m_stato.gRecordBase.reset();
    m_stato.gDocumento = std::make_unique<cDocumento>();
    m_esitoLettura = m_stato.gDocumento->LoadFromText(NomeFileLocale(m_stato.FileBanca().Banca));
    ApriStatistiche();

    cSceltaQuesiti scelta;
    scelta.IndiceArgomento = m_stato.gIndiceArgomento;
    scelta.Ordine = m_stato.gOrdine;
    scelta.NumeroQuesiti = m_stato.gNumeroQuesiti;
    scelta.NumeroIniziale = m_stato.gNumeroIniziale;
    scelta.NonMescolare = m_stato.gNonMescolare;
    scelta.ComposizioneEsame = m_stato.gComposizioneEsame;
    m_stato.gQuesiti = SelezionaQuesiti(*m_stato.gDocumento, m_stato.gRecordBase.get(), scelta);
    m_stato.gNumeroIniziale = scelta.NumeroIniziale;
}

QString cCostruzioneTest::DescrizioneErroreLettura() const {
    return m_esitoLettura == BankReader::eEsito::MemoriaEsaurita
               ? QStringLiteral("memoria insufficiente per leggere il file %1")
                     .arg(m_stato.gNomeFileDati)
               : QString();
}

QString cCostruzioneTest::AvvisoQuesitiEsclusi() {
    if (!m_stato.gDocumento || m_stato.BancheConEsclusiSegnalati.contains(m_stato.gNomeFileDati))
        return {};
    const std::int32_t esclusi = QuesitiInutilizzabili(*m_stato.gDocumento);
    if (esclusi == 0) return {};
    m_stato.BancheConEsclusiSegnalati << m_stato.gNomeFileDati;
    const QString& banca = m_stato.gNomeFileDati;
    return esclusi == 1
               ? QStringLiteral("1 quesito dell'archivio %1 è incompleto o errato ed è escluso "
                                "dai test: il comando \"vrbank check %1\" lo indica.")
                     .arg(banca)
               : QStringLiteral("%1 quesiti dell'archivio %2 sono incompleti o errati e sono "
                                "esclusi dai test: il comando \"vrbank check %2\" li indica.")
                     .arg(esclusi)
                     .arg(banca);
}

void cCostruzioneTest::ApriStatistiche() {
    m_stato.gRecordBase = std::make_unique<cRecordBase>();
    m_stato.gMotivoStatistiche.clear();
    if (!m_stato.gDocumento) return;
    const comune::cFileBanca banca = m_stato.FileBanca();
    const std::string nomeFile = NomeFileLocale(banca.Statistiche);
    int errore = 0;
    if (!QFileInfo::exists(banca.Statistiche)) {
        if (banca.DatiUtente) QDir().mkpath(QFileInfo(banca.Statistiche).absolutePath());
        errno = 0;
        m_stato.gDocumento->InitializeRecordBase(nomeFile);
        errore = errno;
    }
    // A file that cannot be created or opened leaves the statistics closed: every record
    // then reads as zeros and the test can still be taken; the runner tells why.
    const bool esisteva = QFileInfo::exists(banca.Statistiche);
    errno = 0;
    if (m_stato.gRecordBase->OpenExisting(nomeFile)) return;
    if (esisteva || errore == 0) errore = errno;
    m_stato.gMotivoStatistiche =
        errore != 0 ? comune::MotivoSistema::DaCodice(errore)
                    : QStringLiteral("il file %1 non si può aprire")
                          .arg(QDir::toNativeSeparators(banca.Statistiche));
}

void cCostruzioneTest::LeggiArgomento(const cValoriStart& oValori) {
    m_stato.gIndiceArgomento = oValori.IndiceArgomento;
    if (oValori.IndiceArgomento >= 0 && oValori.IndiceArgomento < oValori.Argomenti.size())
        m_stato.gNomeArgomento = oValori.Argomenti.at(oValori.IndiceArgomento);
}

void cCostruzioneTest::ScegliTema(int nIndiceTema) {
    if (const cTema* tema = m_stato.gTemi.Item(nIndiceTema + 1)) m_stato.gTema = tema;
}

void cCostruzioneTest::ImpostaEsame(cStato& stato) {
    stato.gComposizioneEsame = ComposizioneEsameStandard();
}

} // namespace verinto

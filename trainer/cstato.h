#pragma once

#include "ccartelle.h"
#include "cesito.h"
#include "cdocumento.h"
#include "cquesiti.h"
#include "crecordbase.h"
#include "csetesame.h"
#include "ctema.h"
#include "modthemes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QSettings;

namespace comune {
class IInterazione;
}

namespace verinto {

// One competition profile of the catalogue.
struct cConcorso {
    QString Codice;
    QString Descrizione;
    QString NomeFile;
    QString URL;
    std::int32_t Dimensione = 0;
};

// The trainer's shared state: the catalogue, the test settings, the test objects and the
// services every part needs (where the files are, settings, modal questions, clock). Created
// by Main and handed to every window, so a test starts from a fresh one.
class cStato {
  public:
    cStato(comune::cCartelle oCartelle, QSettings& oImpostazioni,
           comune::IInterazione& oInterazione);

    // Services.
    const comune::cCartelle Cartelle; // banks, statistics, logs, pictures, the printer
    QSettings& Impostazioni;          // group "ORVALLE" is opened by the users
    comune::IInterazione& Interazione;
    std::function<QDateTime()> Adesso = [] { return QDateTime::currentDateTime(); };
    // The user's data folder, where the recovery copies of interrupted tests are kept; empty:
    // none are kept. Main sets it; tests give a temporary folder.
    QString CartellaDatiUtente;

    // Catalogue and title.
    std::vector<cConcorso> gConcorsi;
    QString gTitolo;
    QString gNomeFileConcorso;

    // Test settings.
    QString gNomeFileDati;
    std::int32_t gIndiceArgomento = 0;
    QString gNomeArgomento;
    std::int32_t gOrdine = 0;
    std::int32_t gNumeroQuesiti = 0;
    std::int32_t gNumeroIniziale = 1;
    bool gNonMescolare = false;
    bool gRegistraErrate = false;
    bool gMinuscole = false;
    std::int32_t gOreLimite = 0;
    std::int32_t gMinutiLimite = 0;
    cComposizioneEsame gComposizioneEsame;

    // Themes.
    cTemi gTemi;
    const cTema* gTema = nullptr;

    // Test objects.
    std::unique_ptr<cDocumento> gDocumento;
    std::unique_ptr<cRecordBase> gRecordBase;
    cQuesiti gQuesiti;

    // Resume and print hand-off.
    std::int32_t gRipresaIndice = -1;
    std::int32_t gRipresaEsatte = 0;
    bool gStampaInAttesa = false;
    // A recovery copy being resumed: the counters a session leaves out, as they stood. The
    // runner then counts no view at start, as the test never stopped.
    struct cRipresaCopia {
        bool Attiva = false;
        std::int32_t Passate = 0;
        std::int64_t SecondiRimasti = -1; // -1: no time limit
    };
    cRipresaCopia RipresaCopia;

    // Banks whose questions unfit for a test the candidate was told about in this run.
    QStringList BancheConEsclusiSegnalati;

    // The files of the bank in use (gNomeFileDati): the bank, its statistics and log.
    comune::cFileBanca FileBanca() const { return Cartelle.Trova(gNomeFileDati); }

    // The ten settings fields joined by "|" (session files, activity log).
    QString RigaImpostazioni() const;
    // The system's general local date-and-time text of a moment.
    QString DataOraGenerale(const QDateTime& oMomento) const;

    // Appends one line to the activity log of the bank in use (base name + ".log" beside
    // the bank or in the user's data folder); says what happened, with the reason in Italian.
    comune::cEsito ScriviLog(const QString& sRiga) const;

    // Why the test's statistics file could not be opened (empty when it is open, or when no
    // test has tried): the runner tells the candidate once, and the mark button says it.
    QString gMotivoStatistiche;
};

} // namespace verinto

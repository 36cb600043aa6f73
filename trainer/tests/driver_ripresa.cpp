// A trainer that is cut short: builds a test of the bank in a program folder, takes it in the
// real runner window (offscreen) as the actions say, reports where it stands and then hangs
// until it is killed. Used by test_ripresa.cpp.
//
//   driver_ripresa PROGRAM_FOLDER DATA_FOLDER ACTIONS MINUTES
//
// ACTIONS, one letter each on the question on screen: G right, S wrong, D later, M mark
// toggle, U undo (Ctrl+Z). Standard output then gets one line:
//   PRONTO|<question number line>|<score line>|<clock>
#include "cinterazionefinta.h"
#include "costruzionetest.h"
#include "cpulsantecolore.h"
#include "cquesito.h"
#include "cstato.h"
#include "frmmain.h"
#include "frmmessage.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace verinto;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "uso: %s CARTELLA_PROGRAMMA CARTELLA_DATI AZIONI MINUTI\n", argv[0]);
        return 2;
    }
    const QString programma = QString::fromLocal8Bit(argv[1]);
    const QString azioni = QString::fromLocal8Bit(argv[3]);
    QSettings impostazioni(QDir(programma).filePath(QStringLiteral("driver.ini")),
                           QSettings::IniFormat);
    comune::cInterazioneFinta interazione;
    cStato stato(comune::cCartelle(programma), impostazioni, interazione);
    stato.CartellaDatiUtente = QString::fromLocal8Bit(argv[2]);
    stato.gTitolo = QStringLiteral("Prova");
    stato.gNomeFileConcorso = stato.gNomeFileDati = QStringLiteral("vr_prova.dat");
    stato.gMinutiLimite = QString::fromLocal8Bit(argv[4]).toInt();
    stato.gRegistraErrate = true;
    cCostruzioneTest costruzione(stato);
    costruzione.EstraiQuesiti();
    costruzione.ScegliTema(0);

    frmMain finestra(stato);
    finestra.DurataLampeggio = 0;
    finestra.DopoChiusura = [] {};
    finestra.resize(1200, 900);
    finestra.show();
    finestra.Avvia();

    // The outcome windows are closed as soon as they are open.
    QTimer esiti;
    QObject::connect(&esiti, &QTimer::timeout, [] {
        if (auto* esito = qobject_cast<frmMessage*>(QApplication::activeModalWidget()))
            esito->cmdOK->click();
    });
    esiti.start(5);

    for (const QChar azione : azioni) {
        const cQuesito* q = finestra.Quiz().QuesitoCorrente();
        if (!q) return 3;
        const int n = finestra.Quiz().NumRisposte();
        switch (azione.toLatin1()) {
        case 'G':
            QTest::keyClick(&finestra, static_cast<Qt::Key>(Qt::Key_A + q->RispostaCorretta - 1));
            break;
        case 'S':
            QTest::keyClick(&finestra, static_cast<Qt::Key>(Qt::Key_A + q->RispostaCorretta % n));
            break;
        case 'D':
            QTest::keyClick(&finestra, Qt::Key_F3);
            break;
        case 'M':
            finestra.cmdAddRipetere->click();
            break;
        case 'U':
            QTest::keyClick(&finestra, Qt::Key_Z, Qt::ControlModifier);
            break;
        default:
            return 2;
        }
    }
    std::printf("PRONTO|%s|%s|%s\n", qPrintable(finestra.lbNumero->text()),
                qPrintable(finestra.lbContaRisposte->text()),
                qPrintable(finestra.lbTempo->isVisible() ? finestra.lbTempo->text() : QString()));
    std::fflush(stdout);
    // The test is in the middle: wait to be killed.
    for (;;)
        ::pause();
}

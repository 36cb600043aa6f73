#include "cstato.h"
#include "iinterazione.h"
#include "modavvio.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QSettings impostazioni(QStringLiteral("Verinto"), QStringLiteral("Verinto"));
    cInterazioneQt interazione;
    // The program folder (banks, statistics files, activity logs) is the executable's.
    cStato stato(QCoreApplication::applicationDirPath(), impostazioni, interazione);
    ModAvvio::Main(stato);
    return app.exec();
}

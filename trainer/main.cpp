#include "cinterazioneqt.h"
#include "cstato.h"
#include "modavvio.h"
#include "traduzioni.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.verinto.Verinto"));
    comune::CaricaTraduzioni(app);
    QSettings impostazioni(QStringLiteral("Verinto"), QStringLiteral("Verinto"));
    comune::cInterazioneQt interazione(&impostazioni);
    // Banks are found beside the executable, in the user's data folder or in the system's.
    verinto::cStato stato(comune::cCartelle::DiQuestoProgramma(), impostazioni, interazione);
    // Recovery copies of interrupted tests are the user's own, whoever else runs the program.
    stato.CartellaDatiUtente = stato.Cartelle.CartellaUtente();
    verinto::ModAvvio::Main(stato);
    return app.exec();
}

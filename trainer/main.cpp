#include "cinterazioneqt.h"
#include "cstato.h"
#include "modavvio.h"
#include "modfile.h"
#include "traduzioni.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.verinto.Verinto"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.verinto.Verinto"),
                         QIcon(QStringLiteral(":/verinto/64x64/org.verinto.Verinto.png"))));
    comune::CaricaTraduzioni(app);
    QSettings impostazioni(QStringLiteral("Verinto"), QStringLiteral("Verinto"));
    comune::cInterazioneQt interazione(&impostazioni);
    // Banks are found beside the executable, in the user's data folder or in the system's.
    verinto::cStato stato(comune::cCartelle::DiQuestoProgramma(), impostazioni, interazione);
    // Recovery copies of interrupted tests are the user's own, whoever else runs the program.
    stato.CartellaDatiUtente = stato.Cartelle.CartellaUtente();
    verinto::ModAvvio::Main(stato);
    const int esito = app.exec();
    // The settings on disk before the program ends.
    comune::ModFile::SalvaImpostazioni(impostazioni);
    return esito;
}

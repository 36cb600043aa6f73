#include "ucsconferma.h"

ucsConferma::ucsConferma(frmMain& main, ModGlobalQD& g)
    : cPassoBase(main, g, QStringLiteral("ucsConferma")) {
    Titolo(QStringLiteral("Clicca su \"Avanti\" per creare il documento!"), 600);
    Testo(QStringLiteral("Sono state raccolte tutte le informazioni necessarie per generare "
                         "l'elenco dei quesiti."),
          1200, 900);
    Testo(QStringLiteral("Verrà creato un documento Word, che potrai stampare, inviare, registrare "
                         "su disco, ecc..."),
          2200, 900);
}

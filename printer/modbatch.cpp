#include "modbatch.h"

#include "cerrore.h"
#include "modglobalqd.h"

#include <QTextStream>

namespace quadrello {

namespace ModBatch {

namespace {

const char* const kUso = "Uso: Quadrello --output FILE.docx [--layout 1|2] [--no-numbers] "
                         "[--topics] [--difficulty] [--no-extras] [*]SESSIONE";

int Uso(QTextStream& sErr, const QString& sMotivo) {
    sErr << "Quadrello: " << sMotivo << " (" << kUso << ")\n";
    sErr.flush();
    return 2;
}

} // namespace

bool Richiesto(const QStringList& arguments) {
    for (const QString& a : arguments.mid(1))
        if (a.startsWith(QLatin1String("--")) || a == QLatin1String("-h")) return true;
    return false;
}

int Esegui(const QStringList& arguments, const comune::cCartelle& oCartelle, QTextStream& sErr) {
    QString output;
    int formato = 1;
    bool numeri = true, argomenti = false, difficolta = false, extra = true;
    QStringList sessione;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            sErr << kUso << "\n";
            sErr.flush();
            return 0;
        } else if (a == QLatin1String("--output") || a == QLatin1String("--layout")) {
            if (i + 1 >= arguments.size()) return Uso(sErr, a + QStringLiteral(" senza valore"));
            const QString valore = arguments[++i];
            if (a == QLatin1String("--output")) {
                output = valore;
            } else if (valore == QLatin1String("1") || valore == QLatin1String("2")) {
                formato = valore.toInt();
            } else {
                return Uso(sErr,
                           QStringLiteral(
                               "--layout vuole 1 (su più righe) o 2 (su più colonne), non \"%1\"")
                               .arg(valore));
            }
        } else if (a == QLatin1String("--no-numbers")) {
            numeri = false;
        } else if (a == QLatin1String("--topics")) {
            argomenti = true;
        } else if (a == QLatin1String("--difficulty")) {
            difficolta = true;
        } else if (a == QLatin1String("--no-extras")) {
            extra = false;
        } else if (a.startsWith(QLatin1String("--"))) {
            return Uso(sErr, QStringLiteral("opzione sconosciuta %1").arg(a));
        } else {
            sessione << a;
        }
    }
    if (output.isEmpty()) return Uso(sErr, QStringLiteral("manca --output"));

    ModGlobalQD g;
    g.Cartelle = oCartelle;
    g.ParseCommandLine(sessione.join(QLatin1Char(' ')));
    if (g.g_sSessionFile.isEmpty())
        return Uso(sErr, QStringLiteral("manca la sessione da stampare"));

    CQuadrello printer(oCartelle, DocxOutput::File(output));
    printer.LetturaRigorosa = true;
    try {
        printer.CaricaQuesitiDaSessione(g.PercorsoSessione(), g.g_bShuffle);
        printer.Formato = formato;
        printer.MostraCodici = numeri;
        printer.MostraArgomenti = argomenti;
        printer.MostraDifficolta = difficolta;
        printer.StampaBraniImmagini = extra;
        printer.Build();
    } catch (const cErrore& e) {
        sErr << "Quadrello: " << e.Descrizione << "\n";
        sErr.flush();
        // A file that is no session is a wrong argument, as a wrong option is.
        return e.Numero == cErrore::kFormatoNonValido ? 2 : 1;
    } catch (const std::exception& e) {
        sErr << "Quadrello: " << QString::fromLocal8Bit(e.what()) << "\n";
        sErr.flush();
        return 1;
    }
    return 0;
}

} // namespace ModBatch

} // namespace quadrello

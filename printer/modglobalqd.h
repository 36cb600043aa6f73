#pragma once

#include "ccartelle.h"
#include "cquadrello.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace quadrello {

// The values the wizard's steps share, owned by the main window: the session to print,
// the options chosen and the builder.
class ModGlobalQD {
  public:
    static inline const QString kTitoloProgramma = QStringLiteral("Quadrello.ORVALLE");

    QString g_sSessionFile;
    bool g_bShuffle = false;
    int g_nFormato = 0;
    bool g_bMostraArgomenti = true;
    bool g_bMostraCodici = true;
    bool g_bMostraDifficolta = true;
    // Passages and pictures on paper (step 4, on at every start).
    bool g_bStampaBraniImmagini = true;
    std::unique_ptr<CQuadrello> g_oPrinter;

    // Where banks and sessions named without a folder are found, and where documents go.
    comune::cCartelle Cartelle{QString()};
    DocxOutput Uscita = DocxOutput::DocumentsFolder();

    // The command line as one text: the arguments joined by blanks, since a path with
    // blanks may arrive split.
    static QString RigaDiComando(const QStringList& arguments);
    // "*" first: shuffle, the rest (trimmed) is the session; otherwise the whole, trimmed.
    void ParseCommandLine(const QString& sRiga);
    void InitOptions();
    // A session path without a folder ("\" or "/") is found as Cartelle says.
    QString PercorsoSessione() const;
};

} // namespace quadrello

#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

namespace comune {

// Where the files of one bank are.
struct cFileBanca {
    QString Banca;
    QString Statistiche; // the bank's file name + ".rec"
    QString Log;         // the bank's base name + ".log"
    QString Immagini;    // the folder of the questions' pictures (domNNN.gif)
    bool Trovata = false;
    // Statistics and log are kept in the user's data folder, not beside the bank (a bank of
    // a system folder, or of a folder the user cannot write).
    bool DatiUtente = false;
};

// Where banks are found, in this order: the executable's folder (the build and any portable
// copy), the user's data folder (a bank of the user's own, or an updated one), then in the
// user's data folder its personal profile's folder (see CartellaPersonale), the system's data
// folders (the installed banks, never written). A bank keeps its statistics file and
// activity log beside it, unless it stands in a system folder or in a folder the user cannot
// write: then they are kept in the user's data folder, so every user has their own. Built
// once by each program's main and handed to everything that opens those files, so tests run
// in temporary folders.
class cCartelle {
  public:
    explicit cCartelle(QString sCartellaProgramma, QString sCartellaUtente = {},
                       QStringList cartelleSistema = {});

    // The folders of the running program: its executable's folder, the user's data folder
    // (~/.local/share/Verinto/Verinto) and the system's data folders + "/verinto" (with the
    // folder the build installs into).
    static cCartelle DiQuestoProgramma();

    const QString& CartellaProgramma() const { return m_programma; }
    const QString& CartellaUtente() const { return m_utente; }
    const QStringList& CartelleSistema() const { return m_sistema; }

    // The files of the bank named sNomeBanca (a plain file name, see NomeSemplice). A bank
    // found nowhere is named in the executable's folder, as a missing file.
    cFileBanca Trova(const QString& sNomeBanca) const;

    // The folders searched, in order, as the user would read them in a message.
    QString CartelleCercate() const;

    // The printer program (Quadrello, with ".exe" on Windows), beside this program.
    QString ProgrammaStampa() const;

    // A session named without a folder.
    QString Sessione(const QString& sNomeFile) const;

    // The folder of a personal profile's bank inside the user's data folder, relative to it:
    // "banche/" + the bank's name without its extension and without a leading "vr_"
    // (vr_xyz.dat: banche/xyz), so the pictures of two personal banks never meet. Empty for
    // a name that leaves nothing.
    static QString CartellaPersonale(const QString& sNomeBanca);

    // A plain file name: not empty, no folder part, nothing that leads out of the folder.
    static bool NomeSemplice(const QString& sNome);

    // Whether this user may write a file or folder; tests replace it, since the
    // administrator whom they may run as can write anywhere.
    std::function<bool(const QString&)> Scrivibile = [](const QString& sPercorso) {
        return QFileInfo(sPercorso).isWritable();
    };

  private:
    cFileBanca Accanto(const QString& sCartella, const QString& sNomeBanca,
                       const QString& sCartellaDati) const;

    QString m_programma;
    QString m_utente;
    QStringList m_sistema;
};

} // namespace comune

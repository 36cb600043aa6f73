#pragma once

#include "cesito.h"
#include "formati.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QSettings;

namespace comune {
class cCartelle;
}

namespace verinto {

// A competition profile of the user's own: a code of three letters and a description, its
// bank copied into the user's data folder.
struct cProfiloPersonale {
    QString Codice;
    QString Descrizione;
    // "vr_" + the code in small letters + ".dat": the name sessions and the printer use.
    QString NomeFile() const;
};

// One line of the problems of a file: "FILE:LINE: message", Italian.
struct cProblemaFile {
    QString Testo;
    bool Avviso = false; // reported; the file can still be added
};

// A file read to become a personal profile's bank: a bank file (.dat), checked, or a file of
// another quiz format, imported.
struct cFileProfilo {
    QString Origine;
    bool BancaVerinto = false;
    Formati::cOpzioniImport Opzioni; // the options of the import
    // The bank to write: imported, or read from the bank file; with the pictures of its
    // questions, carried by the import or found in the img/ folder beside the file.
    Formati::cRisultatoImport Import;
    std::vector<cProblemaFile> Problemi;
    bool Riuscito = false; // a bank can be added from it (warnings allowed)
    // What a new attempt with other options would mend.
    bool RisposteMancanti = false;
    bool CaratteriMancanti = false;
    std::int32_t Quesiti = 0;
    std::int32_t Argomenti = 0;
};

// The personal profiles: listed from the settings (group "Profili"), added from a bank or
// quiz file into the user's data folder (banche/<code>/vr_<code>.dat with its img/, where
// the folder resolver looks for it), removed with or without their statistics and log.
// Nothing here shows anything: every step says what happened, with the reason in Italian.
// Adding and removing are all or nothing.
class cProfiliPersonali {
  public:
    cProfiliPersonali(QSettings& oImpostazioni, const comune::cCartelle& oCartelle);

    inline static const QString kGruppo = QStringLiteral("Profili");

    // The profiles stored, in the order added; entries that are not valid (a code that is
    // not three letters, one of the edition's, a repeated one, no description) are left out.
    std::vector<cProfiloPersonale> Elenco() const;
    bool Esiste(const QString& sCodice) const;

    // The code in the form stored: blanks around removed, capital letters.
    static QString Normalizza(const QString& sCodice);
    // Why a code cannot be given to a new profile (empty when it can): not three letters,
    // one of the edition's, one of the user's, or a bank of that name already found where
    // banks are looked for.
    QString ControllaCodice(const QString& sCodice) const;
    static QString ControllaDescrizione(const QString& sDescrizione);

    // Reads sFile: a bank file (".dat", any letter case) must read as a bank with at least
    // one usable question (a plain source is scrambled, a byte-order mark refused); any
    // other file is imported with oOpzioni. Reads only.
    static cFileProfilo LeggiFile(const QString& sFile,
                                  const Formati::cOpzioniImport& oOpzioni = {});

    // The folder of a profile's bank, statistics and log in the user's data folder.
    QString Cartella(const QString& sCodice) const;
    // Whether statistics or an activity log of a profile with this code are there (kept
    // when it was removed, or of the profile itself).
    bool DatiPresenti(const QString& sCodice) const;
    // How many questions the statistics file of a profile with this code counts (-1: none
    // there): kept from a removed profile, they fit a new bank only with as many questions.
    std::int64_t QuesitiRegistrati(const QString& sCodice) const;

    // Writes the bank of oFile (and its pictures) into the profile's folder and stores the
    // profile. bTieniDati: statistics and log already there (of a profile removed before)
    // are kept for the new one; else they are deleted.
    comune::cEsito Aggiungi(const cFileProfilo& oFile, const QString& sCodice,
                            const QString& sDescrizione, bool bTieniDati);

    // Takes the profile out of the settings and deletes its bank and pictures; its
    // statistics and log too when bEliminaDati.
    comune::cEsito Rimuovi(const QString& sCodice, bool bEliminaDati);

  private:
    comune::cEsito Memorizza(const std::vector<cProfiloPersonale>& profili);

    QSettings& m_impostazioni;
    const comune::cCartelle& m_cartelle;
};

} // namespace verinto

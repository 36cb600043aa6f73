#pragma once

#include <QString>
#include <cstdint>

class cStato;
class QWidget;

// Session files: one test (settings, position, questions, answers) in six CR LF lines.
namespace ModSessione {

inline const QString kIntestazione = QStringLiteral("verinto ORVALLE SaveFile");
inline const QString kIntestazioneVecchia = QStringLiteral("__vr_dummyORVALLE SaveFile");

// Writes stato.gQuesiti with the current settings and nPosizione (1-based question on
// screen, 0 for the printer), replacing the file as a whole. On failure reports
// "Errore inaspettato nella registrazione della sessione: ..." and returns false.
bool SalvaSessione(cStato& stato, const QString& sPercorso, std::int32_t nPosizione, QWidget* pGenitore = nullptr);

// The session file handed to the printer: "vrprint.tmp" in a folder of this user only
// (mode 0700), never a predictable name in a shared temporary folder. Empty when no such
// folder can be had.
QString PercorsoFileStampa(cStato& stato);

} // namespace ModSessione

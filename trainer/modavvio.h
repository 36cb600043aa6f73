#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace verinto {

class cStato;
struct cConcorso;

// Start-up of the trainer and the competition catalogue of this edition.
namespace ModAvvio {

inline const QString kTitoloEdizione = QStringLiteral("Valdora - Quiz per i Concorsi 2010");

// Title, catalogue, then the competition selection window (not modal); returns at once.
void Main(cStato& stato);

// The seven profiles of the edition, in catalogue order.
const std::vector<cConcorso>& ConcorsiEdizione();
bool CodiceEdizione(const QString& sCodice);

// The seven profiles of the edition, then the user's personal profiles (cProfiliPersonali).
void CaricaConcorsi(cStato& stato);
void AggiungiConcorso(cStato& stato, const QString& sCodice, const QString& sDescrizione,
                      const QString& sNomeFile, const QString& sURL, std::int32_t nDimensione);

// The profile whose code, blanks around ignored, equals the row text, blanks around
// ignored: stores "CodConcorso" (and "Argomento" = "0" when it differs from
// sCodiceLetto, the code read when the window opened), sets gNomeFileConcorso and gTitolo.
// False, with gNomeFileConcorso empty, when no profile matches.
bool SelezionaConcorso(cStato& stato, const QString& sRiga, const QString& sCodiceLetto);

} // namespace ModAvvio

} // namespace verinto

#pragma once

class QWidget;

namespace verinto {

class cStato;

// Opening the trainer's main windows, so one window can open the next without knowing
// its class.
namespace Navigazione {

// A new set-up screen (frmStart), shown.
void ApriImpostazioni(cStato& stato);
// The quiz runner (frmMain) on stato.gQuesiti, shown maximised.
void ApriQuiz(cStato& stato);
// The statistics window (frmStatistiche), modal over pGenitore.
void ApriStatistiche(cStato& stato, QWidget* pGenitore);
// The progress view (frmProgressi), modal over pGenitore.
void ApriProgressi(cStato& stato, QWidget* pGenitore);

} // namespace Navigazione

} // namespace verinto

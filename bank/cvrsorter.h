#pragma once

#include "iquesitosorter.h"

class cRecordBase;

// Orders by the statistics file: least shown first, or wrong-marked first, or only the
// wrong-marked. Annulled questions never take part.
class cVRSorter : public IQuesitoSorter {
  public:
    // Shared, not owned. None, or no file open: every record reads as zeros.
    cRecordBase* RecordBase = nullptr;
    bool PrimaErrate = false;
    bool SoloErrate = false; // takes precedence over PrimaErrate

    std::string GetOrder(const cQuesito& oQuesito) override;
};

// Two seven-digit zero-filled numbers. Values outside 0..9999999 are clamped to it so the
// key keeps its width and text order stays numeric order.
std::string ChiaveOrdine(std::int64_t nPrimario, std::int64_t nSecondario);
inline const std::string kChiaveSkip = "_SKIP_";

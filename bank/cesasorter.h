#pragma once

#include "csetesame.h"
#include "iquesitosorter.h"

// Keeps the questions of one exam-composition entry (key 00000010000001), skips the rest.
// A question without topic takes part only in an entry open to any topic.
class cEsaSorter : public IQuesitoSorter {
  public:
    const cSetEsame* SetEsame = nullptr;

    std::string GetOrder(const cQuesito& oQuesito) override;
};

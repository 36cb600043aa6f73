#pragma once

#include <string>

class cQuesito;

// An ordering strategy for GetRandomized: a text key per question (at most 14
// characters), or "_SKIP_" to leave the question out.
class IQuesitoSorter {
  public:
    virtual ~IQuesitoSorter() = default;
    virtual std::string GetOrder(const cQuesito& oQuesito) = 0;
};

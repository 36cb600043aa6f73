#pragma once

#include <cstdint>
#include <string>

// One topic of a bank: its position in the bank's topic list and its plain name.
class cArgomento {
  public:
    std::int32_t Codice = 0;
    std::string Descrizione;
};

#pragma once

#include <cstdint>
#include <vector>

// One entry of an exam composition.
class cSetEsame {
  public:
    std::int32_t IDArgomento = 0;   // topic code, 0 = any topic
    std::int32_t Difficolta = 0;    // difficulty code, 0 = any difficulty
    std::int32_t NumeroDomande = 0; // questions the entry contributes
};

using cComposizioneEsame = std::vector<cSetEsame>;

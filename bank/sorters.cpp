/*
 * Turns a question into a sort key for the two sorters. ChiaveOrdine packs two counts into
 * fixed-width digits, so comparing keys as text compares the counts. Each GetOrder returns
 * kChiaveSkip for a question it excludes.
 */
#include "cesasorter.h"
#include "cquesito.h"
#include "crecordbase.h"
#include "cvrsorter.h"

#include <algorithm>

std::string ChiaveOrdine(std::int64_t nPrimario, std::int64_t nSecondario) {
    std::string key(14, '0');
    // Each value is clamped to 0..9999999 and written right-aligned in seven digits: the primary
    // in positions 0–6, the secondary in 7–13. For example, (499997, 12) gives "04999970000012".
    const auto put = [&](std::size_t end, std::int64_t v) {
        for (v = std::clamp<std::int64_t>(v, 0, 9999999); v > 0; v /= 10)
            key[--end] = static_cast<char>('0' + v % 10);
    };
    put(7, nPrimario);
    put(14, nSecondario);
    return key;
}

std::string cVRSorter::GetOrder(const cQuesito& oQuesito) {
    if (oQuesito.Annullato()) return kChiaveSkip;
    const cRecordSpec r = (RecordBase && RecordBase->Initialized())
                              ? RecordBase->ReadRecord(oQuesito.Codice)
                              : cRecordSpec{};
    const bool segnata = r.Segnata();
    if (SoloErrate) {
        if (!segnata) return kChiaveSkip;
        return ChiaveOrdine(500000 - std::int64_t{r.nSbagliate}, r.nVisualizzate);
    }
    if (PrimaErrate) {
        // Three wrong answers give the primary 499997, and more wrong answers give a smaller one.
        // Every unmarked question gets 1000000.
        if (segnata) return ChiaveOrdine(500000 - std::int64_t{r.nSbagliate}, r.nVisualizzate);
        return ChiaveOrdine(1000000, r.nVisualizzate);
    }
    return ChiaveOrdine(r.nVisualizzate, 0);
}

std::string cEsaSorter::GetOrder(const cQuesito& oQuesito) {
    if (!SetEsame) return kChiaveSkip;
    const std::int32_t argomento = oQuesito.Argomento ? oQuesito.Argomento->Codice : 0;
    const bool argomentoOk = SetEsame->IDArgomento == 0 || argomento == SetEsame->IDArgomento;
    const bool difficoltaOk =
        SetEsame->Difficolta == 0 || oQuesito.Difficolta == SetEsame->Difficolta;
    // Every match gets the same key, so the key never ranks matches against each other.
    return argomentoOk && difficoltaOk ? ChiaveOrdine(1, 1) : kChiaveSkip;
}

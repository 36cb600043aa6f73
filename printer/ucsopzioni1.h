#pragma once

#include "cpassobase.h"

class QCheckBox;

namespace quadrello {

// Step 4: what the document shows beside each question. The numbering is offered, and
// whether passages and pictures are printed.
class ucsOpzioni1 : public cPassoBase {
    Q_OBJECT

  public:
    ucsOpzioni1(frmMain& main, ModGlobalQD& g);

    QString AHeader() const override { return QStringLiteral("Opzioni"); }
    QString ADescription() const override {
        return QStringLiteral("Indicare le impostazioni del documento");
    }
    void Enter() override;
    bool Validate() override;

  private:
    QCheckBox* m_ckArgomenti;
    QCheckBox* m_ckNumeri;
    QCheckBox* m_ckDifficolta;
    QCheckBox* m_ckBraniImmagini;
};

} // namespace quadrello

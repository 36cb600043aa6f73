#pragma once

#include "wdinlineshape.h"
#include "wdstyles.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace quadrello {

// One paragraph of the document model, in the body or in a table cell. Its text may hold
// tabs, line breaks ("\v"), page breaks ("\f") and pictures (kAncora, one per shape, in
// order); the paragraph mark is implied.
struct WdPara {
    // Where an inline picture stands in the text, as the word processor shows it.
    static constexpr QChar kAncora = QChar(1);

    QString Text;
    QString Style = WdStyle::kNormale;
    // Direct formatting over the style's, when set.
    std::optional<int> Alignment;
    std::optional<bool> KeepWithNext;
    std::optional<bool> KeepTogether;
    std::optional<double> SpaceBefore;
    std::vector<std::shared_ptr<WdInlineShape>> Shapes;
    // The empty paragraph a new document starts with, or the one kept after a table that
    // ends the document: the next appended paragraph takes its place.
    bool Placeholder = false;
    // Position among the body's blocks; -1 inside a table or once removed.
    int BlockIndex = -1;
};

// ParagraphFormat of a range or of the selection: applies to every paragraph it covers.
class WdFormatTarget {
  public:
    WdFormatTarget(std::vector<WdPara*> paragraphs, const WdStyles& styles)
        : m_paragraphs(std::move(paragraphs)), m_styles(styles) {}

    // Applying a style drops the paragraph's direct formatting, as the word processor does.
    void SetStyle(const QString& sNome) {
        m_styles.CheckExists(sNome);
        for (auto* p : m_paragraphs) {
            p->Style = sNome;
            p->Alignment.reset();
            p->KeepWithNext.reset();
            p->KeepTogether.reset();
            p->SpaceBefore.reset();
            p->Placeholder = false;
        }
    }
    void SetKeepWithNext(bool b) {
        for (auto* p : m_paragraphs)
            p->KeepWithNext = b;
    }
    void SetKeepTogether(bool b) {
        for (auto* p : m_paragraphs)
            p->KeepTogether = b;
    }
    void SetSpaceBefore(double d) {
        WdValue::Controlla(d, 0.0, WdValue::kMaxPunti, "SpaceBefore");
        for (auto* p : m_paragraphs)
            p->SpaceBefore = d;
    }
    void SetAlignment(int n) {
        WdValue::Controlla(n, 0, WdValue::kAllineamentoMax, "Alignment");
        for (auto* p : m_paragraphs)
            p->Alignment = n;
    }

  private:
    std::vector<WdPara*> m_paragraphs;
    const WdStyles& m_styles;
};

} // namespace quadrello

#pragma once

#include "wdborder.h"
#include "wdvalue.h"

#include <QString>
#include <array>
#include <optional>

namespace quadrello {

// Font values of a style; a value never set is inherited from the base style.
class WdFont {
  public:
    void SetName(const QString& sNome) {
        if (sNome.trimmed().isEmpty())
            throw cErrore(cErrore::kValoreFuoriIntervallo,
                          QStringLiteral("Nome di carattere vuoto"));
        m_name = sNome;
    }
    void SetBold(bool b) { m_bold = b; }
    void SetItalic(bool b) { m_italic = b; }
    // Points, in half-point steps as the format stores them.
    void SetSize(double d) {
        m_size = std::round(WdValue::Controlla(d, 1.0, 1638.0, "Font.Size") * 2) / 2;
    }

    const std::optional<QString>& Name() const { return m_name; }
    const std::optional<bool>& Bold() const { return m_bold; }
    const std::optional<bool>& Italic() const { return m_italic; }
    const std::optional<double>& Size() const { return m_size; }

  private:
    std::optional<QString> m_name;
    std::optional<bool> m_bold;
    std::optional<bool> m_italic;
    std::optional<double> m_size;
};

// The box of a paragraph: borders -1 top, -2 left, -3 bottom, -4 right, and their distance
// from the text in points. Consecutive paragraphs with the same box share one.
class WdParagraphBorders {
  public:
    WdBorder& Item(int nIndice) { return m_borders[Slot(nIndice)]; }
    const WdBorder& Item(int nIndice) const { return m_borders[Slot(nIndice)]; }
    // Enable: every side a single half-point line in the automatic colour, or none.
    void SetEnable(bool b) {
        for (auto& border : m_borders) {
            border.SetLineStyle(b ? 1 : 0);
            border.SetLineWidth(4);
            border.SetColor(WdBorder::kAutomatico);
        }
    }
    bool Enable() const {
        for (const auto& border : m_borders)
            if (border.LineStyle() != 0) return true;
        return false;
    }
    // Distances of the text from the borders, in points (the format holds 0 to 31).
    void SetDistanceFromTop(double d) { m_distance[0] = Distanza(d); }
    void SetDistanceFromLeft(double d) { m_distance[1] = Distanza(d); }
    void SetDistanceFromBottom(double d) { m_distance[2] = Distanza(d); }
    void SetDistanceFromRight(double d) { m_distance[3] = Distanza(d); }
    // By border index, as Item.
    double DistanceFromText(int nIndice) const { return m_distance[Slot(nIndice)]; }

  private:
    static std::size_t Slot(int nIndice) {
        if (nIndice > -1 || nIndice < -4)
            throw cErrore(cErrore::kElementoInesistente,
                          QStringLiteral("Bordo inesistente: %1").arg(nIndice));
        return static_cast<std::size_t>(-nIndice - 1);
    }
    static double Distanza(double d) {
        return WdValue::Controlla(d, 0.0, 31.0, "Borders.DistanceFromText");
    }
    std::array<WdBorder, 4> m_borders;
    std::array<double, 4> m_distance{1.0, 4.0, 1.0, 4.0};
};

// The background of a paragraph: BackgroundPatternColor 0xBBGGRR, or automatic (none).
class WdShading {
  public:
    void SetBackgroundPatternColor(int n) {
        if (n != WdBorder::kAutomatico) WdValue::Controlla(n, 0, 0xFFFFFF, "Shading.Color");
        m_color = n;
    }
    int BackgroundPatternColor() const { return m_color; }

  private:
    int m_color = WdBorder::kAutomatico;
};

// Paragraph values of a style, in points; alignment 0 left, 1 centred, 2 right, 3 justified.
class WdParagraphFormat {
  public:
    // Keep on the same page as the next paragraph; keep all lines of the paragraph together.
    void SetKeepWithNext(bool b) { m_keepWithNext = b; }
    void SetKeepTogether(bool b) { m_keepTogether = b; }
    const std::optional<bool>& KeepWithNext() const { return m_keepWithNext; }
    const std::optional<bool>& KeepTogether() const { return m_keepTogether; }
    WdParagraphBorders& Borders() { return m_borders; }
    const WdParagraphBorders& Borders() const { return m_borders; }
    WdShading& Shading() { return m_shading; }
    const WdShading& Shading() const { return m_shading; }

    void SetLeftIndent(double d) {
        m_leftIndent = WdValue::Controlla(d, -WdValue::kMaxPunti, WdValue::kMaxPunti, "LeftIndent");
    }
    void SetFirstLineIndent(double d) {
        m_firstLineIndent =
            WdValue::Controlla(d, -WdValue::kMaxPunti, WdValue::kMaxPunti, "FirstLineIndent");
    }
    void SetSpaceBefore(double d) {
        m_spaceBefore = WdValue::Controlla(d, 0.0, WdValue::kMaxPunti, "SpaceBefore");
    }
    void SetSpaceAfter(double d) {
        m_spaceAfter = WdValue::Controlla(d, 0.0, WdValue::kMaxPunti, "SpaceAfter");
    }
    void SetAlignment(int n) {
        m_alignment = WdValue::Controlla(n, 0, WdValue::kAllineamentoMax, "Alignment");
    }

    const std::optional<double>& LeftIndent() const { return m_leftIndent; }
    const std::optional<double>& FirstLineIndent() const { return m_firstLineIndent; }
    const std::optional<double>& SpaceBefore() const { return m_spaceBefore; }
    const std::optional<double>& SpaceAfter() const { return m_spaceAfter; }
    const std::optional<int>& Alignment() const { return m_alignment; }

  private:
    std::optional<bool> m_keepWithNext;
    std::optional<bool> m_keepTogether;
    WdParagraphBorders m_borders;
    WdShading m_shading;
    std::optional<double> m_leftIndent;
    std::optional<double> m_firstLineIndent;
    std::optional<double> m_spaceBefore;
    std::optional<double> m_spaceAfter;
    std::optional<int> m_alignment;
};

// A paragraph style added to a document: based on Normal, with its own font and paragraph
// values and the style that follows it when the user presses Enter.
class WdStyle {
  public:
    static constexpr int kStileNormale = -1;
    static inline const QString kNormale = QStringLiteral("Normal");

    explicit WdStyle(QString sNome) : m_name(std::move(sNome)) {}

    const QString& NameLocal() const { return m_name; }
    WdFont& Font() { return m_font; }
    const WdFont& Font() const { return m_font; }
    WdParagraphFormat& ParagraphFormat() { return m_format; }
    const WdParagraphFormat& ParagraphFormat() const { return m_format; }

    // Only the built-in Normal style (-1) can follow one of our styles.
    void SetNextParagraphStyle(int nStile) {
        if (nStile != kStileNormale)
            throw cErrore(cErrore::kElementoInesistente,
                          QStringLiteral("Stile incorporato sconosciuto: %1").arg(nStile));
        m_next = kNormale;
    }
    const QString& NextParagraphStyle() const { return m_next; }

  private:
    QString m_name;
    WdFont m_font;
    WdParagraphFormat m_format;
    QString m_next;
};

} // namespace quadrello

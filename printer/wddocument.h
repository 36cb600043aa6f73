#pragma once

#include "wdpagesetup.h"
#include "wdpara.h"
#include "wdrange.h"
#include "wdstyles.h"
#include "wdtable.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace quadrello {

class WdApplication;

// One built-in document property ("Title", "Subject", "Author", "Keywords", "Comments",
// "Category", "Last author").
class WdDocumentProperty {
  public:
    void SetValue(const QString& s) { m_value = s; }
    const QString& Value() const { return m_value; }

  private:
    QString m_value;
};

// The template a document is attached to; only its saved flag matters here.
class WdTemplate {
  public:
    void SetSaved(bool b) { m_saved = b; }
    bool Saved() const { return m_saved; }

  private:
    bool m_saved = true;
};

// A document held in memory: the body as a sequence of paragraphs and tables, the added
// styles, the page setup, the built-in properties and the proofing flags. It starts, as
// a new document of the default template does, with one empty paragraph.
class WdDocument {
  public:
    // One item of the body: a paragraph or a table.
    struct Block {
        std::shared_ptr<WdPara> paragraph;
        std::unique_ptr<WdTable> table;
        int Length() const;
    };

    static const QStringList& PropertyNames();

    explicit WdDocument(WdApplication* pApp);
    WdDocument(const WdDocument&) = delete;
    WdDocument& operator=(const WdDocument&) = delete;

    WdApplication& Application() const { return *m_app; }
    // The whole document (Range without arguments), and a range by positions.
    WdRange Content() { return WdRange(this, 0, End()); }
    WdRange Range(int nStart, int nEnd) { return WdRange(this, nStart, nEnd); }
    WdStyles& Styles() { return m_styles; }
    const WdStyles& Styles() const { return m_styles; }
    WdPageSetup& PageSetup() { return m_pageSetup; }
    const WdPageSetup& PageSetup() const { return m_pageSetup; }
    WdDocumentProperty& BuiltInDocumentProperties(const QString& sNome);
    const QString& Property(const QString& sNome) const;
    void SetShowGrammaticalErrors(bool b) { m_showGrammar = b; }
    void SetShowSpellingErrors(bool b) { m_showSpelling = b; }
    bool ShowGrammaticalErrors() const { return m_showGrammar; }
    bool ShowSpellingErrors() const { return m_showSpelling; }
    WdTemplate& AttachedTemplate() { return m_template; }
    const WdTemplate& AttachedTemplate() const { return m_template; }
    const QDateTime& Created() const { return m_created; }

    // Where the document was written when shown, and whether it opened.
    const QString& FullName() const { return m_fullName; }
    bool Opened() const { return m_opened; }
    void SetWritten(const QString& sPercorso, bool bAperto) {
        m_fullName = sPercorso;
        m_opened = bAperto;
    }

    // The model, read by the writer and by tests.
    const std::vector<Block>& Blocks() const { return m_blocks; }
    int End() const;

  private:
    friend class WdRange;
    friend class WdParagraph;
    friend class WdTable;

    int BlockStart(std::size_t nBlocco) const;
    // The block holding position nPos; End() belongs to the last block.
    std::size_t BlockAt(int nPos) const;
    std::size_t BlockOf(const WdTable* pTable) const;
    void Changed(std::size_t nBlocco) const {
        m_validStarts = std::min(m_validStarts, nBlocco + 1);
    }
    std::shared_ptr<WdPara> InsertParagraph(std::size_t nPrima);
    void Renumber(std::size_t nDa);
    WdTable& MakeTable(std::size_t nPrimo, std::size_t nUltimo,
                       std::vector<std::vector<WdPara>> celle);

    WdApplication* m_app;
    std::vector<Block> m_blocks;
    mutable std::vector<int> m_starts;
    mutable std::size_t m_validStarts = 0;
    WdStyles m_styles;
    WdPageSetup m_pageSetup;
    std::map<QString, WdDocumentProperty> m_properties;
    bool m_showGrammar = true;
    bool m_showSpelling = true;
    WdTemplate m_template;
    QDateTime m_created;
    QString m_fullName;
    bool m_opened = false;
};

} // namespace quadrello

#pragma once

#include "docxoutput.h"

#include "ccartelle.h"
#include "cquesiti.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <memory>

namespace quadrello {

class WdApplication;
class WdDocument;
class WdParagraph;
class WdTable;

// The test document builder: loads the questions a trainer session lists and turns them
// into a word-processor document (the questions as paragraphs or as a table, a page break,
// the answer grid), reporting progress through OnSetMax and OnSetCurrent.
class CQuadrello : public QObject {
    Q_OBJECT

  public:
    // The publisher's web address, written as the document's author and in its comments.
    static inline const QString kSitoEditore = QStringLiteral("www.verinto.example");

    // Banks are found as oCartelle says; the finished document goes to output.
    CQuadrello(comune::cCartelle oCartelle, DocxOutput output, QObject* pParent = nullptr);
    ~CQuadrello() override;

    // 1 several rows, 2 several columns; any other value builds no question section.
    int Formato = 0;
    bool MostraArgomenti = false;
    bool MostraCodici = false;
    bool MostraDifficolta = false;
    // Print each passage once, before the first question that uses it, and each question's
    // picture below its text.
    bool StampaBraniImmagini = true;
    // Anything that is not a session file is an error (cErrore::kFormatoNonValido) rather
    // than an empty test, and the older session layout is read too. For batch use.
    bool LetturaRigorosa = false;

    const cQuesiti& Quesiti() const { return m_quesiti; }

    // Replaces Quesiti with the questions the session file lists, in its order, and
    // shuffles their answers when asked. A first line that is not the session header
    // leaves Quesiti empty (unless LetturaRigorosa). A session that cannot be read, a bank
    // name with a folder, a missing bank or a listed code that names no question of the bank
    // (whatever its size): cErrore, Quesiti empty.
    void CaricaQuesitiDaSessione(const QString& sNomeFile, bool bShuffle);

    // Builds the document and shows it (writes and opens it). Failures: cErrore.
    void Build();

    QString FormatQuestion(int n, const cQuesito& oQuesito, bool bNumerata) const;
    // Every line feed, then every carriage return, becomes one space.
    static QString FlattenLineBreaks(QString sTesto);
    // Every tab becomes one space: a text in a table cell must not add cells.
    static QString FlattenTabs(QString sTesto);
    // "Brano per i quesiti n. 3–5, 9": the print numbers, runs joined by a dash.
    static QString NotaBrano(const QList<int>& numeri);
    // The picture file of a question in the pictures folder of the loaded session's bank,
    // empty when there is none.
    QString FileImmagine(const cQuesito& oQuesito) const;
    // "A" for answer 1 ... "E" for 5; "?" for a number that names no answer.
    static QString LetteraRisposta(int nRisposta);

    // The word processor once Build has started, for inspection.
    const WdApplication* Applicazione() const { return m_app.get(); }
    // The written document's path ("" before a successful Build) and whether it opened.
    QString PercorsoDocumento() const;
    bool DocumentoAperto() const;

  signals:
    void OnSetMax(int nMax);
    void OnSetCurrent(int nCurrent);

  private:
    WdApplication& GetWordApplication();
    void DefineStyles(WdDocument& doc);
    void SetupPage(WdDocument& doc);
    void SetDocumentProperties(WdDocument& doc);
    WdParagraph AddParagraph(WdDocument& doc, const QString& sTesto, const QString& sStile);
    void AddPageBreak(WdDocument& doc);
    void SetTableBorders(WdTable& table);
    void SetCellSpacing(WdTable& table, double dCmVerticale);
    void SetBorder(WdTable& table, int nIndice);
    void Carica(const QString& sNomeFile);
    void BuildRows(WdDocument& doc);
    void BuildTable(WdDocument& doc);
    // The passages to print: for each question position (from 1) whose passage comes first
    // there, the print numbers of every question sharing it.
    QMap<int, QList<int>> Brani() const;
    QString TestoBrano(const cQuesito& oQuesito) const;
    // Puts the question's picture at position nPos, sized to fit within dLarghezza and a third
    // of the page; a picture that cannot be read leaves a note in its place.
    void AddPicture(WdDocument& doc, int nPos, const cQuesito& oQuesito, double dLarghezza);

    comune::cCartelle m_cartelle;
    // The pictures folder of the bank of the loaded session.
    QString m_cartellaImmagini;
    DocxOutput m_output;
    std::unique_ptr<WdApplication> m_app;
    WdDocument* m_documento = nullptr;
    // What the document being built holds, for the styles it needs.
    bool m_conBrani = false;
    bool m_conImmagini = false;
    cQuesiti m_quesiti;
};

} // namespace quadrello

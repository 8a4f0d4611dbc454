#pragma once

// A document whose content is one text object: it saves and reads the
// text, marks itself modified when the text changes and opens XML files
// with the format-version warnings. The script and rich-text documents
// derive from it and give it their text.

#include <memory>
#include <string>

#include "QMDocument.h"
#include "QMObserver.h"
#include "QMSubject.h"
#include "QMTextListener.h"
#include "QMUndoCmdHandler.h"
#include "QMUndoHistory.h"
#include "QMUndoMgrFactory.h"

class QMTxDocument;
class QMTxText;

// What opening needs of a parsed XML document: its format version and the
// reading of its content into a document.
class QMXMLOpenedDocument {
public:
    virtual ~QMXMLOpenedDocument() = default;
    virtual int GetVersion() const = 0;
    virtual void ReadIntoDocument(QMTxDocument& document, const std::string& fileName) = 0;
};

// The document keeps the undo history of its text (made by the program's
// QMUndoMgrFactory; none without one) and answers the Undo and Redo
// commands; a read-only text blocks Undo.
class QMTxDocument : public QMDocument,
                     public QMTextListener,
                     public QMObserver,
                     public QMSubject,
                     public QMUndoCmdHandler {
public:
    QMTxDocument();
    // Posts "document closed" with this document as sender.
    ~QMTxDocument() override;

    // The text, as one object record.
    void Read(QMIStream& in) override;
    // Rewinds the stream (a data stream writes its header again), then the
    // text as one object record.
    void Write(QMOStream& out) override;

    // The document's text; null before the derived document made it.
    virtual QMTxText* GetText() const = 0;
    // The sender of the text's "Text Changed" notifications.
    virtual const void* GetTextSender() const { return GetText(); }
    // The format of a dated backup copy; none by default.
    virtual QMSaveAsFormat GetDatedCopyFormat() const { return QMSaveAsFormat::Null(); }

    // A change record with bit 0 (text or format changed) marks the
    // document modified.
    void TextChanged(const QMTextEvent& event) override;
    // "Text Changed" from the text marks the document modified.
    void Notify(const QMNotification& notification) override;
    void ObserveText();
    // Switches the text's change reports on or off, forgetting what it
    // had gathered.
    void SetTextNotifications(bool enabled);

    // Warns about another format version, reads the XML document into this
    // document and starts observing the text.
    void LoadFromXML(QMXMLOpenedDocument& xml, const std::string& fileName);
    // Save As with the dated copy's format, proposing the path without its
    // extension followed by today's date ("My.Script12-05-2012").
    bool SaveDatedCopy();

    // Undo and Redo (QMTxDocumentUndo.cpp); other identifiers as the base.
    QMCommand CreateCommand(int32_t commandID) override;
    QMUndoHistory* GetUndoMgr() const override { return fUndoMgr.get(); }
    QMTextInterface* GetUndoBlockingText() const override;

protected:
    // A failed replay left the text as far as it got, with nothing on
    // record to take it back: it differs from the file.
    void UndoFailed() override;

private:
    std::unique_ptr<QMUndoHistory> fUndoMgr = QMUndoMgrFactory::MakeUndoMgr();
};

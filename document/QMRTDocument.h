#pragma once

// A stand-alone rich text document: one rich text (QMRTText) on pages.
//
// Binary form: a data-file container (always with the current signature,
// also for a read-only document) holding, as records:
//
//   header         QMRTDocumentHeader: kind 2, version 500, needs 500
//   text           the rich text
//   window state   QMWindowState
//
// The XML form ("DocumentType" "Text") is QMTextXMLDocument's.

#include <memory>

#include "QMRTText.h"
#include "QMTxDocument.h"

class QMRTDocument : public QMTxDocument {
public:
    // A new, empty text on the default printer's paper, one inch in from
    // either edge; the document observes it and keeps its undo steps.
    QMRTDocument();
    // Over a text that another document owns and stores (a script's title
    // page): this document records the text's undo steps and hears its
    // changes while it lives, and gives both back when it goes. The text
    // keeps its paper and margins.
    explicit QMRTDocument(std::shared_ptr<QMRTText> shared);
    ~QMRTDocument() override;

    // The binary form. A stream whose signature is not at its very start
    // throws QMNotAQuillmateFileException; a document of another kind
    // throws the same, and one that needs a newer version
    // QMFileVersionException, before anything is read; damaged bytes are
    // "Corrupted file". In each case the document is as it was. The stream
    // must be a data-file stream (std::bad_cast otherwise).
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) override;
    std::unique_ptr<QMDocument> NewEmptyOfSameKind() const override { return std::make_unique<QMRTDocument>(); }
    int32_t GetPageCount() override;
    // The document's flag and the text's.
    void SetReadOnly(bool readOnly) override;
    QMTxText* GetText() const override { return fText.get(); }
    // "Watermark" (QMWatermarkCommand); other identifiers as every text
    // document.
    QMCommand CreateCommand(int32_t commandID) override;
    QMRTText& GetRichText() const { return *fText; }
    // The text posts its changes as its text interface, which is not the
    // text object's own address: the document must observe that sender to
    // hear its typing.
    const void* GetTextSender() const override { return fText->AsSender(); }

    // Whether the stream holds, from its first byte, a rich text document
    // this version reads (kind 2, version 500 or later, needing at most
    // 500). The stream is rewound.
    static bool CanOpenAsText(QMIStream& in);

    int32_t GetStreamLength() const { return fStreamLength; }

private:
    void ApplyDefaultMargins();

    std::shared_ptr<QMRTText> fText;
    // The shared text's change reporting before this document took it.
    bool fShared = false;
    bool fSharedNotified = false;
    int32_t fStreamLength = 0;
};

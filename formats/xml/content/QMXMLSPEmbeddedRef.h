#pragma once

// Dual-dialogue blocks and omitted scenes inside a script paragraph. Each
// stands in place of a run as an element holding ordinary script
// "Paragraph" elements:
//
//   <Paragraph Type="General"><DualDialogue>
//     <Paragraph Type="Character">..</Paragraph> ... left column, then right
//   </DualDialogue></Paragraph>
//   <Paragraph Type="Scene Heading"><Text>OMITTED</Text><OmittedScene>
//     <Paragraph Type="Scene Heading">..</Paragraph> ... the scene's text
//   </OmittedScene></Paragraph>
//
// The paragraphs are written and read by a script of their own (a scratch
// script with the main script's page area and elements), so they keep
// their elements. A block's columns split at the second Character
// paragraph. An element without paragraphs inserts nothing.
//
// The blocks of one content are read into one scratch script, one after
// another, and put into it at once when the main content is: each block's
// columns are then copied from its own paragraphs, and the block goes into
// the main text at its place (QMXMLDualDialogueBatch).

#include <memory>
#include <optional>

#include "QMEmbeddedRef.h"
#include "QMGenericRange.h"
#include "QMXMLNodeReader.h"
#include "QMXMLNodeWriter.h"

class QMSPText;
class QMSPXMLText;
class QMTxText;

// Reads the paragraphs into a scratch script, builds the object from them
// and puts it in at the end of what the main content read so far. The
// children are read once, here: the walk does not pass over them again.
class QMXMLSPEmbeddedRefNodeReader : public QMXMLNodeReader {
public:
    QMXMLSPEmbeddedRefNodeReader(QMSPText& main, QMXMLText& factory, QMXMLCursor& cursor)
        : QMXMLNodeReader(factory, cursor), fMain(main) {}

    void Read() override;
    void ReadAttributes() override {}
    void ReadBody() override;
    void Finish() override;

protected:
    // The object made of the paragraphs read (the scratch script's text);
    // null for none.
    virtual std::unique_ptr<QMEmbeddedRef> BuildEmbeddedRef(QMSPText& scratch) = 0;
    QMSPText& GetMain() const { return fMain; }

private:
    QMSPText& fMain;
    std::unique_ptr<QMEmbeddedRef> fBuilt;
};

// The blocks of one content (a main factory's): their paragraphs read one
// after another into one scratch script, put into it when the first of
// them is made (when the main content goes in), each block made from its
// own range of it. The factory lets the batch go when its content goes in,
// so blocks read after that start a scratch script of their own; so does a
// block read after something put the scratch's paragraphs in early (a
// field inside a block flushes its content).
class QMXMLDualDialogueBatch {
public:
    class Scratch;
    // One block's paragraphs: where they will stand in their scratch text.
    struct Block {
        std::shared_ptr<Scratch> scratch;
        QMGenericRange<int> paragraphs;
    };

    QMXMLDualDialogueBatch(QMSPText& main, QMXMLCursor& cursor) : fMain(main), fCursor(cursor) {}

    // Reads the paragraphs of the element under the cursor after those read
    // so far. Only for an element whose first child element is a
    // "Paragraph": anything before it would join the block read before.
    Block Read();
    // The block (never null).
    static std::unique_ptr<QMEmbeddedRef> Make(const Block& block);

private:
    QMSPText& fMain;
    QMXMLCursor& fCursor;
    std::shared_ptr<Scratch> fScratch;
};

class QMXMLDualDialogueReader : public QMXMLSPEmbeddedRefNodeReader {
public:
    QMXMLDualDialogueReader(QMSPText& main, QMSPXMLText& factory, QMXMLCursor& cursor);

    void ReadBody() override;
    void Finish() override;

protected:
    std::unique_ptr<QMEmbeddedRef> BuildEmbeddedRef(QMSPText& scratch) override;

private:
    QMSPXMLText& fMainFactory;
    // Read through the main factory's batch (else alone, as the base reads).
    std::optional<QMXMLDualDialogueBatch::Block> fInBatch;
};

class QMXMLOmittedSceneReader : public QMXMLSPEmbeddedRefNodeReader {
public:
    using QMXMLSPEmbeddedRefNodeReader::QMXMLSPEmbeddedRefNodeReader;

protected:
    std::unique_ptr<QMEmbeddedRef> BuildEmbeddedRef(QMSPText& scratch) override;
};

// The writer of the dual-dialogue block or omitted scene at the start of
// the run; null when the run holds another object.
std::unique_ptr<QMXMLNodeWriter> CreateSPEmbeddedRefWriter(QMSPText& main, QMXMLCursor& cursor,
                                                           QMGenericRange<int> run);

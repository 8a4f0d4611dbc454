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

#include <memory>

#include "QMEmbeddedRef.h"
#include "QMGenericRange.h"
#include "QMXMLNodeReader.h"
#include "QMXMLNodeWriter.h"

class QMSPText;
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

class QMXMLDualDialogueReader : public QMXMLSPEmbeddedRefNodeReader {
public:
    using QMXMLSPEmbeddedRefNodeReader::QMXMLSPEmbeddedRefNodeReader;

protected:
    std::unique_ptr<QMEmbeddedRef> BuildEmbeddedRef(QMSPText& scratch) override;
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

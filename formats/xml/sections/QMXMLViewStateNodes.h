#pragma once

// Where the writer left off, as direct children of the root:
//
//   <TextState Scaling="100" Selection="12,30" ShowInvisibles="No"/>
//   <WindowState Left="40" Top="30" Width="900" Height="700" Mode="Normal"/>
//
// A missing "TextState" gives zoom 100, the caret at the start and hidden
// invisibles; a selection beyond the text is clipped to it and a zoom
// outside what a text can show is brought within it. A window state
// without a width and a height is ignored.

#include "QMXMLSection.h"

class QMDocument;
class QMTxText;

class QMXMLTextStateNode : public QMXMLSection {
public:
    explicit QMXMLTextStateNode(QMTxText& text) : fText(text) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMTxText& fText;
};

class QMXMLWindowStateNode : public QMXMLSection {
public:
    explicit QMXMLWindowStateNode(QMDocument& document) : fDocument(document) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMDocument& fDocument;
};

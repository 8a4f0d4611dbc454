#pragma once

// "PageLayout": the page margins, smart quotes, the three display colours
// and the paper of a document's text; a script adds whether pagination
// breaks dialogue and action at sentences, and the automatic cast list.
//
//   <PageLayout TopMargin="72" BottomMargin="72" HeaderMargin="36"
//               FooterMargin="36" DocumentLeading="Normal" UsesSmartQuotes="Yes"
//               BackgroundColor="#FFFFFFFFFFFF" ForegroundColor="#000000000000"
//               InvisiblesColor="#808080808080"
//               BreakDialogueAndActionAtSentences="Yes">
//     <PageSize Width="8.50" Height="11.00"/>
//     <AutoCastList AddParentheses="Yes" AutomaticallyGenerate="Yes" CastListElement="Cast List"/>
//   </PageLayout>
//
// Every value missing or unreadable takes its default, so a file without
// the element reads as a new page: margins 72, 72, 36, 36, smart quotes
// on, white background, black text, grey invisibles. Margins are whole
// points, the paper inches with two decimals; the line spacing is one of
// "VeryTight", "Tight", "Normal" and "Loose" (any other word is Normal). The script's cast-list
// element is written as it is held ("Cast List" in a new script).

#include <string>

#include "QMXMLSection.h"

class QMSPText;
class QMTxText;

class QMXMLPageLayoutNode : public QMXMLSection {
public:
    // The script text is given for a script document, null otherwise.
    QMXMLPageLayoutNode(QMTxText& text, QMSPText* script) : fText(text), fScript(script) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    void ReadMargins(QMXMLCursor& cursor);
    void ReadPageSize(QMXMLCursor& cursor);
    void ReadCastListElement(QMXMLCursor& cursor);

    QMTxText& fText;
    QMSPText* fScript;
};

// The page-size text read as inches to two decimals: 8.499 is 8.50; text
// without a number reads as 0.
double ParsePageInches(const std::string& text);

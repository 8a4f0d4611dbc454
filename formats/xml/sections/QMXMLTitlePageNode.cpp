/*
 * Stores the title page as one element by handing its header and footer, its content and its view
 * state to their own handlers, in that order both ways.
 */
#include "QMXMLTitlePageNode.h"

#include "QMMultiPageText.h"
#include "QMXMLCursor.h"
#include "QMXMLHeaderFooterNode.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLText.h"
#include "QMXMLViewStateNodes.h"

void QMXMLTitlePageNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "TitlePage");
    QMXMLHeaderFooterNode(fTitlePage.GetPageData().headerMgr).Write(cursor);
    QMXMLText(cursor, fTitlePage).WriteContent("Content");
    QMXMLTextStateNode(fTitlePage).Write(cursor);
}

void QMXMLTitlePageNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "TitlePage");
    if (!node.Exists()) return;
    QMXMLHeaderFooterNode(fTitlePage.GetPageData().headerMgr).Read(cursor);
    QMXMLText(cursor, fTitlePage).ReadContent("Content");
    // Has to follow the content: the selection is clipped to the text's current length.
    QMXMLTextStateNode(fTitlePage).Read(cursor);
}

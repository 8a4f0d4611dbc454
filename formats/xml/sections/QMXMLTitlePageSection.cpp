/*
 * Nests the title page's header and footer, content and view state in one element, each part
 * handled by its own section or text class on the same cursor.
 */
#include "QMXMLTitlePageSection.h"

#include "QMMultiPageText.h"
#include "QMXMLCursor.h"
#include "QMXMLHeaderFooterSection.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLText.h"
#include "QMXMLViewStateSections.h"

void QMXMLTitlePageSection::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "TitlePage");
    QMXMLHeaderFooterSection(fTitlePage.GetPageData().headerMgr).Write(cursor);
    QMXMLText(cursor, fTitlePage).WriteContent("Content");
    QMXMLTextStateSection(fTitlePage).Write(cursor);
}

void QMXMLTitlePageSection::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "TitlePage");
    if (!node.Exists()) return;
    QMXMLHeaderFooterSection(fTitlePage.GetPageData().headerMgr).Read(cursor);
    QMXMLText(cursor, fTitlePage).ReadContent("Content");
    // Comes last, so that the view state is applied to the text just read.
    QMXMLTextStateSection(fTitlePage).Read(cursor);
}

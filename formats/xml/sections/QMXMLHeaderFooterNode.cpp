/*
 * Stores the header and footer settings with their two texts, and restores them into the header
 * manager. Write puts flags and page number on one element and leaves each text to QMXMLText. Read
 * works in a fixed order: it clears the old state first, takes the flags with the manager's
 * present values as fallback, then fills the emptied texts. The manager's heights are forgotten at
 * both ends of Read, since the texts change twice.
 */
#include "QMXMLHeaderFooterNode.h"

#include "QMHeaderMgr.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLText.h"
#include "QMXMLValues.h"

namespace {

// "Yes" or "No" sets the flag; anything else keeps it.
bool FlagOr(QMXMLCursor& cursor, std::string_view name, bool current) {
    return ParseYesNo(cursor.GetAttribute(name), current);
}

void Empty(QMTxText& text) { text.DeleteRangeRaw(QMRangeSpec(0, text.GetTextLength())); }

}  // namespace

void QMXMLHeaderFooterNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "HeaderAndFooter");
    cursor.SetAttribute("HeaderVisible", FormatYesNo(fHeaders.IsHeaderShown()));
    cursor.SetAttribute("HeaderFirstPage", FormatYesNo(fHeaders.IsHeaderOnFirstPage()));
    cursor.SetAttribute("FooterVisible", FormatYesNo(fHeaders.IsFooterShown()));
    cursor.SetAttribute("FooterFirstPage", FormatYesNo(fHeaders.IsFooterOnFirstPage()));
    cursor.SetIntAttribute("StartingPage", fHeaders.GetPageNumberOffset() + 1);
    QMXMLText(cursor, fHeaders.GetHeaderText()).WriteContent("Header");
    QMXMLText(cursor, fHeaders.GetFooterText()).WriteContent("Footer");
}

void QMXMLHeaderFooterNode::Read(QMXMLCursor& cursor) {
    Empty(fHeaders.GetHeaderText());
    Empty(fHeaders.GetFooterText());
    // This stands before the test for the element, so that heights measured on the old texts are
    // dropped also when Read stops there.
    fHeaders.ForgetHeights();
    const QMXMLReadNode node(cursor, "HeaderAndFooter");
    if (!node.Exists()) return;
    // Each setter takes two flags at once, so both are worked out beforehand, falling back on what
    // the manager holds now.
    const bool headerShown = FlagOr(cursor, "HeaderVisible", fHeaders.IsHeaderShown());
    const bool headerFirst = FlagOr(cursor, "HeaderFirstPage", fHeaders.IsHeaderOnFirstPage());
    const bool footerShown = FlagOr(cursor, "FooterVisible", fHeaders.IsFooterShown());
    const bool footerFirst = FlagOr(cursor, "FooterFirstPage", fHeaders.IsFooterOnFirstPage());
    fHeaders.SetHeaderShown(headerShown ? QMShown::kShown : QMShown::kHidden,
                            headerFirst ? QMOnFirstPage::kYes : QMOnFirstPage::kNo);
    fHeaders.SetFooterShown(footerShown ? QMShown::kShown : QMShown::kHidden,
                            footerFirst ? QMOnFirstPage::kYes : QMOnFirstPage::kNo);
    // The file holds the first page's number; a missing or negative one
    // counts from page 1.
    const int32_t first = cursor.GetIntAttribute("StartingPage");
    // The manager keeps an offset, one less than the first page's number: 5 is stored as 4, and
    // Write adds the 1 again.
    fHeaders.SetPageNumberOffset(first < 0 ? 0 : first - 1);
    QMXMLText(cursor, fHeaders.GetHeaderText()).ReadContent("Header");
    QMXMLText(cursor, fHeaders.GetFooterText()).ReadContent("Footer");
    // Heights worked out since the first call would belong to empty texts.
    fHeaders.ForgetHeights();
}

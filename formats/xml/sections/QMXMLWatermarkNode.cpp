/*
 * Keeps the watermark in the text's title: writing stores that title, and reading sets it through
 * SetWatermark, which also tells observers.
 */
#include "QMXMLWatermarkNode.h"

#include "QMMultiPageText.h"
#include "QMNotificationCenter.h"
#include "QMTypedMessages.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"

void QMXMLWatermarkNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "Watermarking");
    cursor.SetAttribute("Text", fText.GetTitle());
}

void QMXMLWatermarkNode::Read(QMXMLCursor& cursor) {
    // An element with Text="DRAFT" therefore causes two messages, first with an empty text and
    // then with "DRAFT".
    SetWatermark({});
    const QMXMLReadNode node(cursor, "Watermarking");
    if (node.Exists()) SetWatermark(cursor.GetAttribute("Text"));
}

void QMXMLWatermarkNode::SetWatermark(const std::string& watermark) {
    fText.SetTitle(watermark);
    // Without a notification center the title is still set, only unannounced.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessageWithInfo(QMMessageNames::kWatermarkChanged, watermark, fText.AsSender());
}

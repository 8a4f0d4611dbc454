/*
 * Saves and restores a text's zoom, selection and display of invisibles, and a document window's
 * place and mode. The two readers treat absence differently: a text without its element is reset
 * to defaults, while a window without one keeps its state. The text state relies on the content
 * being loaded first, because the selection is fitted to the text's length.
 */
#include "QMXMLViewStateNodes.h"

#include <algorithm>
#include <string>

#include "QMDocument.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMTextOptions.h"
#include "QMTxText.h"
#include "QMWindowState.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLValues.h"

namespace {

constexpr int32_t kDefaultZoom = 100;
constexpr int32_t kSmallestZoom = 1;
constexpr int32_t kLargestZoom = 32767;

// Show states other than maximized and minimized are stored as "Normal".
std::string ModeName(int32_t showState) {
    if (showState == kQMShowMaximized) return "Maximized";
    if (showState == kQMShowMinimized) return "Minimized";
    return "Normal";
}

// The reverse of ModeName; an unknown or empty name also gives the normal state.
int32_t ModeOf(const std::string& name) {
    if (name == "Maximized") return kQMShowMaximized;
    if (name == "Minimized") return kQMShowMinimized;
    return kQMShowNormal;
}

}  // namespace

void QMXMLTextStateNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "TextState");
    cursor.SetIntAttribute("Scaling", fText.GetZoom());
    const QMGenericRange<int> selection = fText.GetSelectionRange();
    // The selection is stored as a point, with its start as the first number and its end as the
    // second.
    cursor.SetAttribute("Selection", FormatPoint({selection.GetStart(), selection.GetEnd()}));
    cursor.SetAttribute("ShowInvisibles", FormatYesNo(fText.AreInvisiblesShown()));
}

void QMXMLTextStateNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "TextState");
    int32_t zoom = node.Exists() ? cursor.GetIntAttribute("Scaling") : kDefaultZoom;
    // A missing or unreadable value reads as -1. Without this line the clamp below would turn it
    // into a zoom of 1.
    if (zoom == -1) zoom = kDefaultZoom;
    // A stored 0 becomes 1, and 40000 becomes 32767.
    fText.SetZoom(std::clamp(zoom, kSmallestZoom, kLargestZoom));
    // An unreadable pair is (0, 0) or holds -1: both clip to the text.
    const auto [first, second] = node.Exists() ? ParsePoint(cursor.GetAttribute("Selection")) : std::pair(0, 0);
    const int32_t length = fText.GetTextLength();
    // The smaller number is taken as the start, so a reversed pair works: "30,12" in a text of 20
    // characters selects 12 to 20.
    const int32_t start = std::clamp(std::min(first, second), 0, length);
    const int32_t end = std::clamp(std::max(first, second), 0, length);
    fText.SelectRange(QMRangeSpec(start, end), QMRedraw::kNo);
    // Views that show the selection (rulers, the status line) hear of the
    // one the file gave.
    if (node.Exists())
        if (QMNotificationCenter* center = QMNotificationCenter::Instance())
            center->PostNamedMessage(QMNotificationNames::kSelectionChanged, fText.AsSender());
    // The element is tested first, because without it the cursor is not on a "TextState" whose
    // attributes could be read.
    const bool invisibles = node.Exists() && ParseYesNo(cursor.GetAttribute("ShowInvisibles"), false);
    fText.ShowInvisibles(invisibles ? QMSwitch::kOn : QMSwitch::kOff);
}

void QMXMLWindowStateNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "WindowState");
    const QMWindowState state = fDocument.GetWindowState();
    cursor.SetIntAttribute("Left", int32_t(state.GetRect().Left()));
    cursor.SetIntAttribute("Top", int32_t(state.GetRect().Top()));
    cursor.SetIntAttribute("Width", state.GetRect().width);
    cursor.SetIntAttribute("Height", state.GetRect().height);
    cursor.SetAttribute("Mode", ModeName(state.GetShowState()));
}

void QMXMLWindowStateNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "WindowState");
    if (!node.Exists()) return;
    const QMRect rect(cursor.GetIntAttribute("Left"), cursor.GetIntAttribute("Top"), cursor.GetIntAttribute("Width"),
                      cursor.GetIntAttribute("Height"));
    // A missing width or height reads as -1 and is caught here as well, so the document keeps its
    // present window state.
    if (rect.width <= 0 || rect.height <= 0) return;
    fDocument.SetWindowState(QMWindowState::QMWindowStateWithValues(ModeOf(cursor.GetAttribute("Mode")), rect, true));
}

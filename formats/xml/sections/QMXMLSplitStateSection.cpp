#include "QMXMLSplitStateSection.h"

#include <algorithm>
#include <string>

#include "QMFontTable.h"
#include "QMIndexCardPrefs.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSplitViewState.h"
#include "QMXMLCursor.h"
#include "QMXMLFontSpecAttributes.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLValues.h"

namespace {

constexpr const char* kFallbackCardFace = "Courier Quillmate";
constexpr int32_t kFallbackCardSize = 9;

// The state's fields, the panels' types and modes as stored.
struct SplitFields {
    int16_t position = 0;
    int16_t split = 0;
    int16_t type[2] = {};
    int32_t mode[2] = {};
    int16_t active = 0;
};

SplitFields FieldsOf(const QMSplitViewState& state) {
    SplitFields f;
    f.position = state.GetSplitterPosition();
    f.split = state.GetSplitType();
    for (int pane = 1; pane <= 2; ++pane) {
        f.type[pane - 1] = state.GetPanelType(pane);
        f.mode[pane - 1] = state.GetDisplayMode(pane);
    }
    f.active = state.GetStoredActivePanel();
    return f;
}

std::string SplitModeName(int16_t split) {
    if (split == 1) return "Horizontal";
    if (split == 2) return "Vertical";
    return "None";
}

int16_t SplitModeOf(const std::string& name) {
    if (name == "Vertical") return 2;
    if (name == "Horizontal") return 1;
    return 0;
}

// Every panel stores the script's panel font, the card font; a card panel
// also how many cards a row holds, a scene panel which fields it shows.
void WritePanel(QMXMLCursor& cursor, QMSPDocument& document, int pane, int16_t type, int32_t mode) {
    const QMIndexCardPrefs& cards = document.GetSPText().GetTextData().GetIndexCardPrefs();
    if (type == QMPanelTypes::kIndexCards) {
        const QMXMLNewNode panel(cursor, "IndexCardPanel");
        cursor.SetAttribute("DisplayMode", mode == QMDisplayModes::kCardsWithScript ? "Script" : "Summary");
        cursor.SetIntAttribute("CardsAcross", cards.GetCardsAcross());
        WriteFontSpecElement(cursor, QMFontDesc::QMFontDescFromSpec(cards.GetFont()));
    } else if (type == QMPanelTypes::kSceneView) {
        const QMXMLNewNode panel(cursor, "ScenePanel");
        cursor.SetAttribute("DisplayMode", "Scene");
        const QMOutlineFields fields = document.GetOutlineFields(pane);
        cursor.SetAttribute("ActionVisible", FormatYesNo(fields.action));
        cursor.SetAttribute("SummaryVisible", FormatYesNo(fields.summary));
        cursor.SetAttribute("TitleVisible", FormatYesNo(fields.title));
        WriteFontSpecElement(cursor, QMFontDesc::QMFontDescFromSpec(cards.GetFont()));
    } else {
        const QMXMLNewNode panel(cursor, "ScriptPanel");
        cursor.SetAttribute("DisplayMode", mode == QMDisplayModes::kPageView ? "Page" : mode == QMDisplayModes::kSpeedView ? "Speed" : "Normal");
        WriteFontSpecElement(cursor, QMFontDesc::QMFontDescFromSpec(cards.GetFont()));
    }
}

// A card panel's cards across and font; a font whose face is not installed
// shows in the program's Courier at 9 points. (Where no installed faces
// are known, the face is kept.)
void ReadCardPanel(QMXMLCursor& cursor, QMIndexCardPrefs& cards) {
    QMFontDesc desc;
    ReadFontSpecElement(cursor, desc);
    QMFontSpec font = cards.GetFont();
    ApplyFontDesc(font, desc);
    const QMFontTable& installed = QMFontTable::Get();
    if (installed.GetCount() > 0 && !installed.HasFont(font.GetName())) {
        font.SetName(kFallbackCardFace);
        font.SetSize(kFallbackCardSize);
    }
    cards.SetFont(font);
    cards.SetCardsAcross(cursor.GetIntAttribute("CardsAcross"));
}

QMOutlineFields ReadScenePanel(QMXMLCursor& cursor) {
    QMOutlineFields fields;
    fields.action = ParseYesNo(cursor.GetAttribute("ActionVisible"), true);
    fields.summary = ParseYesNo(cursor.GetAttribute("SummaryVisible"), true);
    fields.title = ParseYesNo(cursor.GetAttribute("TitleVisible"), true);
    return fields;
}

// The panel element the cursor stands on, as a type and mode; type 0 for
// any other node.
std::pair<int16_t, int32_t> PanelOf(QMXMLCursor& cursor) {
    const std::string name = cursor.GetNodeName();
    const std::string mode = cursor.GetAttribute("DisplayMode");
    if (name == "IndexCardPanel") return {QMPanelTypes::kIndexCards, mode == "Script" ? QMDisplayModes::kCardsWithScript : QMDisplayModes::kCardsWithSummaries};
    if (name == "ScenePanel") return {QMPanelTypes::kSceneView, QMDisplayModes::kSceneView};
    if (name == "ScriptPanel")
        return {QMPanelTypes::kScript, mode == "Speed" ? QMDisplayModes::kSpeedView : mode == "Normal" ? QMDisplayModes::kNormalView : QMDisplayModes::kPageView};
    return {0, 0};
}

// The first two panel elements inside the element, in document order,
// with their settings; the walk never leaves it.
void FindPanels(QMXMLCursor& cursor, SplitFields& f, QMSPDocument& document) {
    int found = 0;
    int depth = 0;
    if (!cursor.GoToFirstChild()) return;
    ++depth;
    while (depth > 0 && found < 2) {
        const auto [type, mode] = PanelOf(cursor);
        if (type != 0) {
            f.type[found] = type;
            f.mode[found] = mode;
            ++found;
            if (type == QMPanelTypes::kIndexCards) ReadCardPanel(cursor, document.GetSPText().GetTextData().GetIndexCardPrefs());
            if (type == QMPanelTypes::kSceneView) document.SetOutlineFields(found, ReadScenePanel(cursor));
        }
        if (cursor.GoToFirstChild()) {
            ++depth;
            continue;
        }
        while (depth > 0 && !cursor.GoToNextSibling()) {
            cursor.GoToParent();
            --depth;
        }
    }
    while (depth-- > 0) cursor.GoToParent();
}

}  // namespace

void QMXMLSplitStateSection::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "SplitState");
    const SplitFields f = FieldsOf(fDocument.GetSplitViewState());
    cursor.SetAttribute("SplitMode", SplitModeName(f.split));
    cursor.SetIntAttribute("ActivePanel", f.active == 2 ? 2 : 1);
    cursor.SetIntAttribute("SplitterPosition", f.position);
    // A document without a window has no panels.
    if (f.type[0] == 0) return;
    WritePanel(cursor, fDocument, 1, f.type[0], f.mode[0]);
    if (f.split != 0) WritePanel(cursor, fDocument, 2, f.type[1], f.mode[1]);
}

// The window's state with what the file gives: a second pane that has
// nothing to show shows what the first shows. (A document without a
// window takes no state.)
void QMXMLSplitStateSection::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "SplitState");
    if (!node.Exists()) return;
    SplitFields f = FieldsOf(fDocument.GetSplitViewState());
    if (f.type[0] == 0) {
        f.type[0] = QMPanelTypes::kScript;
        f.mode[0] = QMDisplayModes::kPageView;
    }
    f.position = static_cast<int16_t>(std::clamp(cursor.GetIntAttribute("SplitterPosition"), 0, 32767));
    f.split = SplitModeOf(cursor.GetAttribute("SplitMode"));
    f.active = cursor.GetIntAttribute("ActivePanel") == 2 ? 2 : 1;
    if (f.split != 0 && f.type[1] == 0) {
        f.type[1] = f.type[0];
        f.mode[1] = f.mode[0];
    }
    FindPanels(cursor, f, fDocument);
    fDocument.SetSplitViewState(
        QMSplitViewState::QMSplitViewStateWithValues(f.position, f.split, f.type[0], f.type[1], f.active, f.mode[0], f.mode[1]));
}

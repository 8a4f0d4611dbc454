/*
 * Keeps the arrangement of a window's one or two panes, checks that it can be shown, and converts
 * it to and from its stored form. Write refuses an invalid state, while Read replaces one by the
 * default and keeps the reason. ReadFields and Write must handle the fields in the same order and
 * widths. The read-only flag stays outside the stored form and survives every Read.
 */
#include "QMSplitViewState.h"

#include <exception>

#include "QMIStream.h"
#include "QMLog.h"
#include "QMOStream.h"

QMSplitViewState::QMSplitViewState(int16_t splitterPosition, int16_t splitType, int16_t panel1Type,
                                   int16_t panel2Type, int16_t activePanel, int32_t panel1Mode, int32_t panel2Mode)
    : fTag(kTag),
      fVersion(kVersion),
      fSplitterPosition(splitterPosition),
      fSplitType(splitType),
      fPanel1Type(panel1Type),
      fPanel1Mode(panel1Mode),
      fPanel2Type(panel2Type),
      fPanel2Mode(panel2Mode),
      fActivePanel(activePanel) {}

QMSplitViewState QMSplitViewState::FromPanes(int16_t splitterPosition, int16_t splitType, int16_t panel1Type,
                                             int16_t panel2Type, int16_t activePanel, int32_t panel1Mode,
                                             int32_t panel2Mode) {
    QMSplitViewState state(splitterPosition, splitType, panel1Type, panel2Type, activePanel, panel1Mode, panel2Mode);
    // Equality compares tag and version, so this state differs from one built by the constructor
    // with the same panes.
    state.fTag = 0;
    state.fVersion = 0;
    return state;
}

// Tag, version and display modes are not looked at, so a state from FromPanes can be valid with
// tag 0.
bool QMSplitViewState::IsValid() const {
    if (fSplitterPosition < 0 || fSplitType < 0 || fSplitType > 2) return false;
    if (fPanel1Type < 1 || fPanel1Type > 5 || fPanel2Type < 0 || fPanel2Type > 5) return false;
    if (fActivePanel < 0 || fActivePanel > 2) return false;
    // Two panes need a split type and a splitter position above 0. A single pane needs split type
    // 0 and cannot have panel 2 active, but may keep a leftover splitter position.
    if (fPanel2Type != QMPanelTypes::kNone) return fSplitterPosition != 0 && fSplitType != 0;
    return fActivePanel != 2 && fSplitType == 0;
}

void QMSplitViewState::Write(QMOStream& out) const {
    if (!IsValid()) return;
    out.WriteUInt32(fTag);
    out.WriteInt32(fVersion);
    out.WriteInt16(fSplitterPosition);
    // Active panel 2 with split type 1 gives 2 * 16 + 1 = 33; ReadFields gets back 33 & 15 = 1 and
    // 33 >> 4 = 2. IsValid has already limited both to 0 through 2, so neither spills into the
    // other.
    out.WriteInt16(static_cast<int16_t>(fActivePanel * 16 + fSplitType));
    out.WriteInt16(fPanel1Type);
    out.WriteInt16(fPanel2Type);
    out.WriteInt32(fPanel1Mode);
    out.WriteInt32(fPanel2Mode);
}

void QMSplitViewState::ReadFields(QMIStream& in) {
    int16_t packed = 0;
    in.ReadUInt32(fTag);
    in.ReadInt32(fVersion);
    in.ReadInt16(fSplitterPosition);
    in.ReadInt16(packed);
    in.ReadInt16(fPanel1Type);
    in.ReadInt16(fPanel2Type);
    in.ReadInt32(fPanel1Mode);
    in.ReadInt32(fPanel2Mode);
    fSplitType = static_cast<int16_t>(packed & 0x0F);
    fActivePanel = static_cast<int16_t>((packed >> 4) & 0x0F);
    // Scene views were once stored with a type of their own.
    if (fPanel1Type == QMPanelTypes::kRetiredSceneView) {
        fPanel1Type = QMPanelTypes::kSceneView;
        fPanel1Mode = QMDisplayModes::kSceneView;
    }
    if (fPanel2Type == QMPanelTypes::kRetiredSceneView) {
        fPanel2Type = QMPanelTypes::kSceneView;
        fPanel2Mode = QMDisplayModes::kSceneView;
    }
}

void QMSplitViewState::Read(QMIStream& in) {
    // Assigning a default state clears the flag, which belongs to the document and not to the
    // bytes, so it is saved here and put back.
    const bool readOnly = fReadOnly;
    if (!in.CanRead()) {
        *this = QMSplitViewState();
        fReadOnly = readOnly;
        return;
    }
    try {
        ReadFields(in);
        // Checked after ReadFields has converted retired panel types, so the test sees the current
        // ones.
        fReadError = IsValid() ? std::string() : std::string("the panes it names cannot be shown together");
    } catch (const std::exception& failure) {
        fReadError = failure.what();
    }
    if (fReadError.empty()) return;
    // Copied out because the reset on the next line also empties fReadError. The reset discards
    // fields already filled when the bytes ended early.
    const std::string reason = fReadError;
    *this = QMSplitViewState();
    fReadOnly = readOnly;
    fReadError = "The window arrangement stored with the document is damaged (" + reason +
                 "); the window opens with its default layout.";
    QMLog::Warning(fReadError);
}

// The read error is left out: a state reset after damaged bytes equals a default state with the
// same read-only flag.
bool QMSplitViewState::operator==(const QMSplitViewState& other) const {
    return fTag == other.fTag && fVersion == other.fVersion && fSplitterPosition == other.fSplitterPosition &&
           fSplitType == other.fSplitType && fPanel1Type == other.fPanel1Type && fPanel1Mode == other.fPanel1Mode &&
           fPanel2Type == other.fPanel2Type && fPanel2Mode == other.fPanel2Mode &&
           fActivePanel == other.fActivePanel && fReadOnly == other.fReadOnly;
}

#pragma once

// The arrangement of a script window's panes, as the script document keeps
// it between reading and applying, and stores with the document:
//
//   tag                 32-bit   'Splt' when made from values, else 0
//   version             32-bit   1 when made from values, else 0
//   splitter position   16-bit   upper pane's height (stacked) or left
//                                pane's width (side by side), pixels
//   active and split    16-bit   active panel x 16 + split type
//   panel 1 type        16-bit
//   panel 2 type        16-bit   0 with one pane
//   panel 1 mode        32-bit
//   panel 2 mode        32-bit
//
// big-endian. Panel types: 1 script, 3 index cards, 5 scene view (4 is a
// retired type, read as 5). Display modes: 0 page, 1 speed, 2 normal,
// 3 cards with summaries, 4 cards with script text, 5 scene view. Split
// types: 0 one pane, 1 stacked, 2 side by side. The read-only flag is the
// document's and is never stored.

#include <cstdint>
#include <string>

#include "QMStreamObject.h"

namespace QMSplitTypes {
inline constexpr int16_t kOnePane = 0;
inline constexpr int16_t kStacked = 1;     // "Split Horizontally"
inline constexpr int16_t kSideBySide = 2;  // "Split Vertically"
}  // namespace QMSplitTypes

namespace QMPanelTypes {
inline constexpr int16_t kNone = 0;
inline constexpr int16_t kScript = 1;
inline constexpr int16_t kIndexCards = 3;
inline constexpr int16_t kRetiredSceneView = 4;
inline constexpr int16_t kSceneView = 5;
}  // namespace QMPanelTypes

namespace QMDisplayModes {
inline constexpr int32_t kPageView = 0;
inline constexpr int32_t kSpeedView = 1;
inline constexpr int32_t kNormalView = 2;
inline constexpr int32_t kCardsWithSummaries = 3;
inline constexpr int32_t kCardsWithScript = 4;
inline constexpr int32_t kSceneView = 5;
}  // namespace QMDisplayModes

// The fields a scene view (outline) pane shows besides each scene's
// heading. Kept beside the arrangement, not in its stored form.
struct QMOutlineFields {
    bool action = true;
    bool summary = true;
    bool title = true;
    friend bool operator==(const QMOutlineFields&, const QMOutlineFields&) = default;
};

class QMSplitViewState : public QMStreamObject {
public:
    static constexpr uint32_t kTag = 0x53706C74;  // 'Splt'
    static constexpr int32_t kVersion = 1;
    static constexpr int16_t kScriptPanel = QMPanelTypes::kScript;
    static constexpr int32_t kSpeedView = QMDisplayModes::kSpeedView;
    static constexpr int32_t kNormalView = QMDisplayModes::kNormalView;

    // Every field 0: never valid.
    QMSplitViewState() = default;
    // A state with the tag and version of the current form.
    QMSplitViewState(int16_t splitterPosition, int16_t splitType, int16_t panel1Type, int16_t panel2Type,
                     int16_t activePanel, int32_t panel1Mode, int32_t panel2Mode);

    static QMSplitViewState QMSplitViewStateWithValues(int16_t splitterPosition, int16_t splitType,
                                                       int16_t panel1Type, int16_t panel2Type, int16_t activePanel,
                                                       int32_t panel1Mode, int32_t panel2Mode) {
        return QMSplitViewState(splitterPosition, splitType, panel1Type, panel2Type, activePanel, panel1Mode,
                                panel2Mode);
    }
    // A state read off a window's panes: tag and version stay 0.
    static QMSplitViewState FromPanes(int16_t splitterPosition, int16_t splitType, int16_t panel1Type,
                                      int16_t panel2Type, int16_t activePanel, int32_t panel1Mode,
                                      int32_t panel2Mode);

    // Ranges of every field, and a second panel exactly when the window is
    // split with a splitter position.
    bool IsValid() const;

    // Reads the fields over this state. No bytes at all (a document saved
    // without a window) leave the default state quietly. Bytes that end
    // early or hold values
    // no window can show leave the default state, a warning in the log and
    // the reason in GetReadError: a damaged arrangement costs the writer
    // the layout, never the document it is stored in.
    void Read(QMIStream& in) override;
    // Writes nothing for a state that is not valid.
    void Write(QMOStream& out) const override;
    // Empty after a good read.
    const std::string& GetReadError() const { return fReadError; }

    uint32_t GetTag() const { return fTag; }
    int32_t GetVersion() const { return fVersion; }
    int16_t GetSplitterPosition() const { return fSplitterPosition; }
    int16_t GetSplitType() const { return fSplitType; }
    int16_t GetPanelType(int pane) const { return pane == 2 ? fPanel2Type : fPanel1Type; }
    int32_t GetDisplayMode(int pane) const { return pane == 2 ? fPanel2Mode : fPanel1Mode; }
    int32_t GetPanelMode(int pane) const { return GetDisplayMode(pane); }
    void SetPanelMode(int pane, int32_t mode) { (pane == 2 ? fPanel2Mode : fPanel1Mode) = mode; }
    // 1 or 2; a stored 0 means 1.
    int16_t GetActivePanel() const { return fActivePanel == 2 ? 2 : 1; }
    int16_t GetStoredActivePanel() const { return fActivePanel; }
    bool IsReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }

    bool operator==(const QMSplitViewState& other) const;

private:
    // Reads the fields; throws on bytes that end early.
    void ReadFields(QMIStream& in);

    uint32_t fTag = 0;
    int32_t fVersion = 0;
    int16_t fSplitterPosition = 0;
    int16_t fSplitType = 0;
    int16_t fPanel1Type = 0;
    int32_t fPanel1Mode = 0;
    int16_t fPanel2Type = 0;
    int32_t fPanel2Mode = 0;
    int16_t fActivePanel = 0;
    bool fReadOnly = false;
    std::string fReadError;
};

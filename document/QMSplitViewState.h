#pragma once

// How a script window is split into panes and what each pane shows, as a
// document keeps it. The window applies it; the document only stores it.
//
// Stream form (big-endian, no keys):
//
//   tag                 32-bit   'Splt' when made from values, else 0
//   version             32-bit   1 when made from values, else 0
//   splitter position   16-bit   pixels of the first pane
//   split type          16-bit   0 one pane, 1 stacked, 2 side by side
//   panel 1 type        16-bit   1 script, 3 index cards, 5 scene view
//   panel 1 mode        32-bit   0 page, 1 speed, 2 normal view, ...
//   panel 2 type        16-bit   0 when there is no second pane
//   panel 2 mode        32-bit
//   active panel        16-bit   0, 1 or 2

#include <cstdint>

#include "QMStreamObject.h"

class QMSplitViewState : public QMStreamObject {
public:
    static constexpr int16_t kScriptPanel = 1;
    static constexpr int32_t kSpeedView = 1;
    static constexpr int32_t kNormalView = 2;

    // No split, every field 0.
    QMSplitViewState() = default;
    static QMSplitViewState QMSplitViewStateWithValues(int16_t splitterPosition, int16_t splitType,
                                                       int16_t panel1Type, int16_t panel2Type, int16_t activePanel,
                                                       int32_t panel1Mode, int32_t panel2Mode);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    int16_t GetPanelType(int32_t pane) const { return pane == 1 ? fPanel1Type : fPanel2Type; }
    int32_t GetPanelMode(int32_t pane) const { return pane == 1 ? fPanel1Mode : fPanel2Mode; }
    void SetPanelMode(int32_t pane, int32_t mode) { (pane == 1 ? fPanel1Mode : fPanel2Mode) = mode; }
    int16_t GetSplitType() const { return fSplitType; }

    friend bool operator==(const QMSplitViewState& a, const QMSplitViewState& b) {
        return a.fTag == b.fTag && a.fVersion == b.fVersion && a.fSplitterPosition == b.fSplitterPosition &&
               a.fSplitType == b.fSplitType && a.fPanel1Type == b.fPanel1Type && a.fPanel1Mode == b.fPanel1Mode &&
               a.fPanel2Type == b.fPanel2Type && a.fPanel2Mode == b.fPanel2Mode && a.fActivePanel == b.fActivePanel;
    }

private:
    uint32_t fTag = 0;
    int32_t fVersion = 0;
    int16_t fSplitterPosition = 0;
    int16_t fSplitType = 0;
    int16_t fPanel1Type = 0;
    int32_t fPanel1Mode = 0;
    int16_t fPanel2Type = 0;
    int32_t fPanel2Mode = 0;
    int16_t fActivePanel = 0;
};

#include "QMSplitViewState.h"

#include "QMIStream.h"
#include "QMOStream.h"

namespace {

// 'Splt', first character in the most significant byte.
constexpr uint32_t kTag = (uint32_t{'S'} << 24) | (uint32_t{'p'} << 16) | (uint32_t{'l'} << 8) | uint32_t{'t'};

}  // namespace

QMSplitViewState QMSplitViewState::QMSplitViewStateWithValues(int16_t splitterPosition, int16_t splitType,
                                                              int16_t panel1Type, int16_t panel2Type,
                                                              int16_t activePanel, int32_t panel1Mode,
                                                              int32_t panel2Mode) {
    QMSplitViewState state;
    state.fTag = kTag;
    state.fVersion = 1;
    state.fSplitterPosition = splitterPosition;
    state.fSplitType = splitType;
    state.fPanel1Type = panel1Type;
    state.fPanel1Mode = panel1Mode;
    state.fPanel2Type = panel2Type;
    state.fPanel2Mode = panel2Mode;
    state.fActivePanel = activePanel;
    return state;
}

void QMSplitViewState::Read(QMIStream& in) {
    in.ReadUInt32(fTag).ReadInt32(fVersion).ReadInt16(fSplitterPosition).ReadInt16(fSplitType);
    in.ReadInt16(fPanel1Type).ReadInt32(fPanel1Mode).ReadInt16(fPanel2Type).ReadInt32(fPanel2Mode);
    in.ReadInt16(fActivePanel);
}

void QMSplitViewState::Write(QMOStream& out) const {
    out.WriteUInt32(fTag).WriteInt32(fVersion).WriteInt16(fSplitterPosition).WriteInt16(fSplitType);
    out.WriteInt16(fPanel1Type).WriteInt32(fPanel1Mode).WriteInt16(fPanel2Type).WriteInt32(fPanel2Mode);
    out.WriteInt16(fActivePanel);
}

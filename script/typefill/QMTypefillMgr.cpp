#include "QMTypefillMgr.h"

bool QMTypefillMgr::IsEnabledFor(int32_t typeCode) const {
    switch (typeCode) {
        case 3: return SceneHeadingOn;
        case 5: return CharacterOn;
        case 8: return TransitionOn;
        default: return false;
    }
}

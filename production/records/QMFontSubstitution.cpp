/*
 * Scans the mapping table for the first exact name with a non-empty substitute; without a mapping
 * manager the name passes through unchanged.
 */
#include "QMFontSubstitution.h"

#include "QMFontMappingMgr.h"
#include "TxGraphicsPlatform.h"

std::string QMSubstituteFontName(const std::string& name) {
    if (const QMFontMappingMgr* mgr = QMFontMappingMgr::Instance())
        for (const QMFontMapObject& entry : mgr->GetTable())
            if (entry.GetFontName() == name && !entry.GetSubstitute().empty()) return entry.GetSubstitute();
    return name;
}

bool QMIsFontInstalled(const std::string& name) { return TxGetGraphicsPlatform().FaceExists(name); }

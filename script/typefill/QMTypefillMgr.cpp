/*
 * Maps element type codes to their switches and adds names to a script's Characters list.
 */
#include "QMTypefillMgr.h"

#include "QMSPTextData.h"
#include "QMTypefillParsers.h"

bool QMTypefillMgr::IsEnabledFor(int32_t typeCode) const {
    switch (typeCode) {
        case 3: return SceneHeadingOn;
        case 5: return CharacterOn;
        case 8: return TransitionOn;
        default: return false;
    }
}

bool QMTypefillMgr::AddCharacter(const std::string& name, QMSPText& text) {
    if (name.empty()) return false;
    // Must stay a reference: a copy would take the new name and leave the script's list unchanged.
    std::vector<QMCharacter>& characters = text.GetTextData().GetTypefillCharacters();
    for (const QMCharacter& listed : characters)
        if (QMSameIgnoringCase(listed.GetName(), name)) return false;
    characters.emplace_back(name);
    return true;
}

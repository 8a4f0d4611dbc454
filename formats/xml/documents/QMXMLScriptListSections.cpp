/*
 * Turns a section's name into a new section object bound to the live data of one script, either
 * its text data or the script itself. The "Actors" and "Cast" sections keep references into that
 * data, so the script must outlive them.
 */
#include "QMXMLScriptListSections.h"

#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMXMLCastNodes.h"
#include "QMXMLCharacterNodes.h"
#include "QMXMLMacrosNode.h"
#include "QMXMLTypefillListsNode.h"

// Names are compared exactly, letter case included: "CastList" gets a section and "Castlist" gets
// null.
std::unique_ptr<QMXMLSection> CreateScriptListSection(QMSPDocument& script, std::string_view name) {
    QMScript& owner = script.GetScript();
    QMSPTextData& data = script.GetSPText().GetTextData();
    if (name == "Typefill") return std::make_unique<QMXMLTypefillListsNode>(data);
    if (name == "Macros") return std::make_unique<QMXMLMacrosNode>(data.GetMacros(), owner.GetElementList());
    if (name == "Actors") return std::make_unique<QMXMLActorsNode>(data);
    if (name == "Cast") return std::make_unique<QMXMLCastNode>(data, owner.GetElementList());
    if (name == "CastList") return std::make_unique<QMXMLCastListNode>(owner);
    if (name == "CharacterHighlighting") return std::make_unique<QMXMLCharacterHighlightingNode>(data);
    if (name == "CharacterNavigatorPreferences") return std::make_unique<QMXMLCharacterNavigatorNode>(owner);
    return nullptr;
}

#include "QMXMLScriptListSections.h"

#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMXMLCastSections.h"
#include "QMXMLCharacterSections.h"
#include "QMXMLMacrosSection.h"
#include "QMXMLTypefillSection.h"

std::unique_ptr<QMXMLSection> CreateScriptListSection(QMSPDocument& script, std::string_view name) {
    QMScript& owner = script.GetScript();
    QMSPTextData& data = script.GetSPText().GetTextData();
    if (name == "Typefill") return std::make_unique<QMXMLTypefillSection>(data);
    if (name == "Macros") return std::make_unique<QMXMLMacrosSection>(data.GetMacros(), owner.GetElementList());
    if (name == "Actors") return std::make_unique<QMXMLActorsSection>(data);
    if (name == "Cast") return std::make_unique<QMXMLCastSection>(data, owner.GetElementList());
    if (name == "CastList") return std::make_unique<QMXMLCastListSection>(owner);
    if (name == "CharacterHighlighting") return std::make_unique<QMXMLCharacterHighlightingSection>(data);
    if (name == "CharacterNavigatorPreferences") return std::make_unique<QMXMLCharacterNavigatorSection>(owner);
    return nullptr;
}

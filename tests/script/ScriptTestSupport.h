/*
 * Builds a script from a plain string and a list of paragraph style ids, without the real text
 * engine. The ids link a paragraph to its element: style 5, for example, makes it a Character.
 * Tests then work through the script, or reach the fake text object through base.
 */
#pragma once

// A script over a FakeScriptBase with the standard elements, each tied to
// paragraph style id = its type code, and a user-defined "End of Act"
// (style 20).

#include <memory>
#include <string>
#include <vector>

#include "FakeScriptBase.h"
#include "QMScript.h"

struct ScriptFixture {
    ScriptFixture(const std::string& text, const std::vector<int32_t>& styles) {
        auto owned = std::make_unique<FakeScriptBase>(text);
        // Taken before the move, since owned is empty afterwards. The pointer does not own the
        // object.
        base = owned.get();
        base->SetParagraphStyles(styles);
        script = std::make_unique<QMScript>(std::move(owned));
        const std::pair<const char*, int32_t> elements[] = {
            {"Scene Heading", 3}, {"Action", 4},     {"Character", 5},   {"Parenthetical", 6},
            {"Dialogue", 7},      {"Transition", 8}, {"End of Act", 20},
        };
        for (const auto& [name, id] : elements) {
            QMElement element;
            element.SetName(name);
            element.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(id, id, true));
            script->GetElementList().Append(element);
        }
    }
    const QMElement& Element(const char* name) { return *script->GetElementList().FindByName(name); }
    QMSPText& Text() { return script->GetText(); }
    // Gives the offset of the first occurrence, or -1 when the text is absent.
    int32_t Find(const std::string& what) { return static_cast<int32_t>(base->fText.find(what)); }

    FakeScriptBase* base;
    std::unique_ptr<QMScript> script;
};

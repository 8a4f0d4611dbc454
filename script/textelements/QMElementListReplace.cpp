/*
 * Swaps a script's element list while keeping its paragraphs and macros in step. Old and new
 * elements are matched by paragraph style, not by name, so a renamed element that keeps its style
 * is not treated as dropped. Dropped elements are cleared from the text while the old list is
 * still in place; only then is the new list set, its styles applied and the change announced.
 */
#include "QMElementListReplace.h"

#include <algorithm>
#include <string>

#include "QMElementList.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMTextOptions.h"

namespace {

bool HasStyleOf(const std::vector<QMElement>& elements, const QMElement& element) {
    const QMStyleSheetID& id = element.GetParagraphSpec().GetStyleSheetID();
    return std::any_of(elements.begin(), elements.end(), [&](const QMElement& e) {
        return e.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(id);
    });
}

// A macro that named a dropped element names none.
void ForgetElementInMacros(QMSPText& text, const std::string& name) {
    for (QMMacroObject& macro : text.GetTextData().GetMacros()) {
        if (macro.GetElement() == name) macro.SetElement("");
        if (macro.GetNextElement() == name) macro.SetNextElement("");
    }
}

}  // namespace

void SetElementList(QMScript& script, std::vector<QMElement> elements, bool reformat) {
    QMSPText& text = script.GetText();
    const std::vector<QMElement> current = script.GetElementList().GetElements();
    // Used only before SetElements below, which replaces the list this pointer comes from.
    const QMElement* action = script.GetElementList().GetActionElement();
    for (const QMElement& old : current) {
        if (HasStyleOf(elements, old)) continue;
        ForgetElementInMacros(text, old.GetName());
        // An element that shares Action's paragraph style, Action itself included, needs no
        // replacing.
        if (action && !HasStyleOf({*action}, old)) text.ReplaceElement(old, *action);
    }
    // A new element gets a style of its own when it is first applied.
    for (QMElement& element : elements) {
        // The comparison is with the copy of the old list, so elements carried over keep their
        // style and their paragraphs stay tied to them.
        if (!HasStyleOf(current, element)) element.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID());
    }
    script.GetElementList().SetElements(std::move(elements));
    script.ApplyAllElementStyles(reformat ? QMChangeExisting::kYes : QMChangeExisting::kNo);
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kElementsChanged, &script);
}

/*
 * Saves the marks for split speeches and scenes as XML and loads them back. Reading builds one
 * local set of marks, beginning with Defaults(), lays the file's values over it and stores it in
 * the script at the end, so nothing of the script's earlier marks survives a read. The reading
 * helpers take their fallback from the same object they fill, and they read attributes from
 * whichever node the cursor stands on, so the cursor has to be moved before each is called.
 */
#include "QMXMLMoresAndContinuedsNode.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "QMDefaultFonts.h"
#include "QMFontDesc.h"
#include "QMMoreContinued.h"
#include "QMScript.h"
#include "QMXMLCursor.h"
#include "QMXMLFontSpecAttributes.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLValues.h"

namespace {

constexpr int32_t kMarkPointSize = 12;

// Yes or no in any letter case; anything else keeps the value.
bool ReadFlag(const QMXMLCursor& cursor, std::string_view name, bool current) {
    std::string text = cursor.GetAttribute(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "YES" arrives here as "yes" and gives true, while "true" or "1" matches neither word and
    // leaves the current value.
    if (text == "yes") return true;
    if (text == "no") return false;
    return current;
}

// An empty or missing text keeps the default.
std::string ReadText(const QMXMLCursor& cursor, std::string_view name, const std::string& current) {
    std::string text = cursor.GetAttribute(name);
    return text.empty() ? current : text;
}

// Needs the cursor on "DialogueBreaks". Each getter supplies the fallback for its own setter, so
// one missing attribute does not affect the others.
void ReadDialogue(const QMXMLCursor& cursor, QMMoreContinued& marks) {
    marks.SetMoreText(ReadText(cursor, "DialogueBottom", marks.GetMoreText()));
    marks.SetContinuedText(ReadText(cursor, "DialogueTop", marks.GetContinuedText()));
    marks.SetBottomOfPage(ReadFlag(cursor, "BottomOfPage", marks.GetBottomOfPage()));
    marks.SetTopOfNext(ReadFlag(cursor, "TopOfNext", marks.GetTopOfNext()));
    marks.automaticCharacterContinueds =
        ReadFlag(cursor, "AutomaticCharacterContinueds", marks.automaticCharacterContinueds);
}

void ReadScene(const QMXMLCursor& cursor, QMMoreContinued& marks) {
    marks.SetSceneBottomOfPage(ReadFlag(cursor, "SceneBottomOfPage", marks.GetSceneBottomOfPage()));
    marks.SetSceneTopOfNext(ReadFlag(cursor, "SceneTopOfNext", marks.GetSceneTopOfNext()));
    marks.SetNumberedContinued(ReadFlag(cursor, "ContinuedNumber", marks.GetNumberedContinued()));
    marks.SetSceneBottomText(ReadText(cursor, "SceneBottom", marks.GetSceneBottomText()));
    marks.SetSceneTopText(ReadText(cursor, "SceneTop", marks.GetSceneTopText()));
}

// With the cursor on "MoresAndContinueds": the two break elements, the
// scene one searched from the dialogue one onwards.
void ReadBreaks(QMXMLCursor& cursor, QMMoreContinued& marks) {
    if (!cursor.EnterChild("DialogueBreaks")) {
        const QMXMLReadNode scene(cursor, "SceneBreaks");
        if (scene.Exists()) ReadScene(cursor, marks);
        return;
    }
    ReadDialogue(cursor, marks);
    // The search moves sideways from the dialogue element, so a "SceneBreaks" placed before it is
    // not found and the scene marks keep their defaults.
    if (cursor.GoToNextSiblingNamed("SceneBreaks")) ReadScene(cursor, marks);
    // One step up is right whether or not the scene element was found, as both share a parent.
    // Without it the caller would get the cursor back one level too deep.
    cursor.GoToParent();
}

}  // namespace

QMMoreContinued QMXMLMoresAndContinuedsNode::Defaults() {
    QMMoreContinued marks;
    marks.SetDocumentDefaults();
    // The changes from here on must follow SetDocumentDefaults, which could otherwise overwrite
    // them.
    marks.SetNumberedContinued(false);
    marks.automaticCharacterContinueds = true;
    // This is a copy: the edits below take effect only through SetFontSpec, and whatever they
    // leave alone stays as the document defaults set it.
    QMFontSpec font = marks.GetFontSpec();
    font.SetName(std::string(kDefaultScriptFontName));
    font.SetSize(kMarkPointSize);
    font.SetStyle(0);
    font.SetTextColor(QMColor(0, 0, 0));
    font.SetBackgroundColor(QMColor(0xFFFF, 0xFFFF, 0xFFFF));
    marks.SetFontSpec(font);
    return marks;
}

void QMXMLMoresAndContinuedsNode::Write(QMXMLCursor& cursor) {
    const QMMoreContinued& marks = fScript.GetMoreContinued();
    const QMXMLNewNode node(cursor, "MoresAndContinueds");
    WriteFontSpecElement(cursor, QMFontDesc::QMFontDescFromSpec(marks.GetFontSpec()));
    {
        // The braces end this node before "SceneBreaks" is opened. Without them the scene element
        // would be written inside the dialogue one.
        const QMXMLNewNode dialogue(cursor, "DialogueBreaks");
        cursor.SetAttribute("DialogueBottom", marks.GetMoreText());
        cursor.SetAttribute("DialogueTop", marks.GetContinuedText());
        cursor.SetAttribute("BottomOfPage", FormatYesNo(marks.GetBottomOfPage()));
        cursor.SetAttribute("TopOfNext", FormatYesNo(marks.GetTopOfNext()));
        cursor.SetAttribute("AutomaticCharacterContinueds", FormatYesNo(marks.automaticCharacterContinueds));
    }
    const QMXMLNewNode scene(cursor, "SceneBreaks");
    cursor.SetAttribute("SceneBottomOfPage", FormatYesNo(marks.GetSceneBottomOfPage()));
    cursor.SetAttribute("SceneTopOfNext", FormatYesNo(marks.GetSceneTopOfNext()));
    cursor.SetAttribute("ContinuedNumber", FormatYesNo(marks.GetNumberedContinued()));
    cursor.SetAttribute("SceneBottom", marks.GetSceneBottomText());
    cursor.SetAttribute("SceneTop", marks.GetSceneTopText());
}

void QMXMLMoresAndContinuedsNode::Read(QMXMLCursor& cursor) {
    QMMoreContinued marks = Defaults();
    const QMXMLReadNode node(cursor, "MoresAndContinueds");
    if (node.Exists()) {
        // The font starts from a fresh descriptor, not from the defaults.
        QMFontDesc font;
        ReadFontSpecElement(cursor, font);
        // Replaces the whole font, so the one chosen in Defaults() remains only when the element
        // is missing.
        marks.SetFontSpec(font);
        ReadBreaks(cursor, marks);
    }
    fScript.SetMoreContinued(marks);
}

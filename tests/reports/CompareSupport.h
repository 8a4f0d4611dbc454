#pragma once

// What the compare tests share: scripts over the real text engine with four
// elements, and the compare's result read back as text with its marks.

#include <memory>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMCompareDocument.h"
#include "QMFontDesc.h"
#include "QMFontStyle.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "ScriptStyles.h"
#include "TxTestGraphics.h"

namespace comparetest {

struct Engine {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

inline const char* const kElementNames[] = {"Scene Heading", "Action", "Character", "Dialogue"};

enum class Elements { kFour, kStandard };

// A script document with the four elements (or the program's standard
// ones), holding the paragraphs.
struct Script {
    explicit Script(const Paragraphs& paragraphs = {}, Elements elements = Elements::kFour) {
        int32_t indent = 72;
        if (elements == Elements::kStandard) DefineStandardElements(document.GetScript().GetElementList(), *document.GetText());
        for (const char* name : kElementNames) {
            if (elements == Elements::kStandard) break;
            document.GetScript().GetElementList().Append(DefineCourierElement(*document.GetText(), name, indent, 540));
            indent += 36;
        }
        if (!paragraphs.empty())
            InsertParagraphs(*document.GetText(), document.GetScript().GetElementList(), paragraphs);
    }
    QMScript& script() { return document.GetScript(); }
    QMSPDocument document;
};

// Action paragraphs of the texts.
inline Paragraphs Actions(const std::vector<std::string>& texts) {
    Paragraphs paragraphs;
    for (const std::string& text : texts) paragraphs.push_back({text, "Action"});
    return paragraphs;
}

// The text with its marks as a writer sees them: "{+...+}" around blue
// text, "[-...-]" around red struck-out text, nothing around black text; a
// return is "|". Any other look of a character shows as "<?>".
inline std::string Marked(QMTxText& text) {
    std::string out;
    int32_t state = 2;
    auto close = [&] {
        if (state == 0) out += "+}";
        if (state == 1) out += "-]";
    };
    for (int32_t i = 0; i < text.GetTextLength(); ++i) {
        const QMFontDesc desc = text.GetCharFormat(QMRangeSpec(i, i + 1));
        const QMColor color = desc.GetTextColor();
        const bool struck = (desc.GetStyle() & QMFontStyle::kStrikeout) != 0;
        const bool white = desc.GetBackgroundColor() == QMColor(65535, 65535, 65535);
        int32_t now = -1;
        if (color == QMColor(0, 0, 65535) && !struck && white) now = 0;
        if (color == QMColor(65535, 0, 0) && struck && white) now = 1;
        if (color == QMColor(0, 0, 0) && !struck && white) now = 2;
        if (now != state) {
            close();
            if (now == 0) out += "{+";
            if (now == 1) out += "[-";
            if (now == -1) out += "<?>";
            state = now;
        }
        const char c = char(text.GetCharAt(i));
        out += c == '\r' ? '|' : c;
    }
    close();
    return out;
}

// The element name of each paragraph of the text.
inline std::vector<std::string> ElementsOf(QMScript& script) {
    std::vector<std::string> names;
    QMTxText& text = QMScriptTextObject(script);
    for (int32_t at = 0; at < text.GetTextLength() || (at == 0 && text.GetTextLength() == 0);) {
        const QMElement* element = script.GetElementAt(at);
        names.push_back(element ? element->GetName() : "<none>");
        const int32_t next = text.GetParagraphRange(at).GetEnd();
        if (next <= at) break;
        at = next;
    }
    return names;
}

// The older script compared with the newer into a new empty script.
struct Compared {
    Compared(Script& older, Script& newer) {
        ok = QMCompareScripts(older.script(), newer.script(), result.document.GetSPText());
    }
    std::string Marks() { return Marked(*result.document.GetText()); }
    Script result;
    bool ok = false;
};

}  // namespace comparetest

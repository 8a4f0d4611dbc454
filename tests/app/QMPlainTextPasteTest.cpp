// Another program's text pasted into a script: lines become paragraphs
// with the elements the plain-text import finds for them, under the
// script's own elements; a word without a line end joins the paragraph it
// is put into.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QMPlainTextPaste.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "ScriptDocumentSupport.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

class QMPlainTextPasteTest : public testing::Test {
protected:
    QMPlainTextPasteTest() {
        QMRegisterPlainTextPaste();
        doctest::AddElements(document);
    }
    ~QMPlainTextPasteTest() override { QMPlainTextScriptShaper::SetInstance(nullptr); }
    QMTxText& Text() { return *document.GetText(); }
    // Every paragraph with its element's name ("?" for none).
    Lines Paragraphs() {
        Lines lines;
        const std::string text = doctest::Chars(document);
        for (size_t start = 0;;) {
            const size_t end = std::min(text.find('\r', start), text.size());
            const QMElement* element = document.GetSPText().GetElementAt(int32_t(start));
            lines.emplace_back(text.substr(start, end - start), element ? element->GetName() : "?");
            if (end == text.size()) return lines;
            start = end + 1;
        }
    }

    doctest::Engine engine;
    QMSPDocument document;
};

}  // namespace

TEST_F(QMPlainTextPasteTest, AWordWithoutALineEndJoinsTheParagraph) {
    doctest::Put(document, {{"The door creaks.", "Action"}});
    Text().PasteForeignText("old ", QMRangeSpec(4, 4));
    EXPECT_EQ(Paragraphs(), (Lines{{"The old door creaks.", "Action"}}));
}

// Blank lines part the paragraphs and make none; the heading, the cue and
// the speech are what they are, in the script's own elements.
TEST_F(QMPlainTextPasteTest, LinesWithBlankLinesBetweenBecomeTheirElements) {
    doctest::Put(document, {{"The door creaks.", "Action"}});
    const int32_t end = Text().GetTextLength();
    Text().PasteForeignText("INT. KITCHEN - NIGHT\r\rTom sits down.\r\rTOM\r\rWhere is everyone?\r",
                            QMRangeSpec(end, end));
    EXPECT_EQ(Paragraphs(), (Lines{{"The door creaks.", "Action"},
                                   {"INT. KITCHEN - NIGHT", "Scene Heading"},
                                   {"Tom sits down.", "Action"},
                                   {"TOM", "Character"},
                                   {"Where is everyone?", "Dialogue"}}));
    EXPECT_EQ(document.GetScript().GetElementList().GetCount(), 4) << "no element was added";
}

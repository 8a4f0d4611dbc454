// RTF opened as a script, over the real text engine: the program's own
// RTF comes back whole (every element, custom ones too) because each
// paragraph's style names its element; RTF that LibreOffice wrote from a
// document whose paragraph styles are named after the elements comes back
// the same; RTF without such styles (LibreOffice's direct formatting,
// pandoc's) gets the elements its layout shows.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMExportFormatIDs.h"
#include "QMFontTable.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMRTFExportObjectFactory.h"
#include "QMRTFScriptImport.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMTestSupport.h"
#include "RTFTestSupport.h"
#include "ScriptStyles.h"
#include "../import/ImportTestSupport.h"
#include "../../document/ScriptDocumentSupport.h"
#include "../../text/DocumentTestSupport.h"

using namespace doctest;

// Named: the test files of this folder are compiled together.
namespace rtfscripttest {

using importtest::Lines;

std::string Fixture(const char* name) { return qmtest::ReadFile(std::string(QM_FIXTURES_DIR) + "/rtf/" + name); }

using rtftest::ExportRTF;
using rtftest::RTFExportFactoryScope;

// A script with the program's standard elements, RTF opened into it.
struct Script : importtest::StandardScript {
    bool Import(const std::string& rtf) {
        QMMemObject block(int32_t(rtf.size()) + 1, 1024);
        block.Write(rtf.data(), int32_t(rtf.size()));
        QMIStream in(block);
        in.Rewind();
        return QMImportRTFAsScript(document, in, "script.rtf");
    }
};

const QMElement* FindIgnoringCase(const QMElementList& elements, const std::string& name) {
    for (int32_t i = 0; i < elements.GetCount(); ++i)
        if (EqualsIgnoringAsciiCase(elements.At(i).GetName(), name)) return &elements.At(i);
    return nullptr;
}

// The screenplay of the LibreOffice fixtures (tests/fixtures/rtf/screenplay.fodt).
const Lines kLighthouse = {
    {"INT. LIGHTHOUSE - NIGHT", "Scene Heading"},
    {"Rain lashes the windows. Mara climbs the spiral stairs with a lantern.", "Action"},
    {"MARA", "Character"},
    {"Is anyone up there? The storm took the lamp an hour ago.", "Dialogue"},
    {"KEEPER (O.S.)", "Character"},
    {"(hoarse)", "Parenthetical"},
    {"Only the gulls.", "Dialogue"},
    {"CLOSE ON THE LAMP", "Shot"},
    {"Its glass is cracked. Caf\xE9 au lait drips from the rail.", "Action"},
    {"CUT TO:", "Transition"},
    {"EXT. CLIFF - DAWN", "Scene Heading"},
    {"The sea is calm now.", "Action"},
    {"MARA", "Character"},
    {"It's over.", "Dialogue"},
    {"FADE OUT.", "Transition"},
};

class QMRTFScriptImportTest : public testing::Test {
protected:
    QMRTFScriptImportTest() {
        QMFontTable::SetSource([] {
            return std::vector<QMFontTable::Entry>{{"Courier New", 0x30}, {"Courier Quillmate", 0x30}};
        });
    }
    ~QMRTFScriptImportTest() override { QMFontTable::SetSource(nullptr); }

    DocumentEnvironment environment;
    Engine engine;
    RTFExportFactoryScope factory;
};

}  // namespace rtfscripttest

using rtfscripttest::Lines;
using rtfscripttest::QMRTFScriptImportTest;
using rtfscripttest::Script;
using rtfscripttest::kLighthouse;

// Every element of the standard set and a custom one, each paragraph in
// a style of its element's name: the script read back is the script
// written, and the custom element comes with its indents.
TEST_F(QMRTFScriptImportTest, TheProgramsOwnRTFComesBackWhole) {
    Script source;
    QMElementList& elements = source.document.GetScript().GetElementList();
    QMElement montage = DefineCourierElement(*source.document.GetText(), "Montage", 144, 468);
    montage.GetParagraphSpec().SetLeftIndent(144);
    montage.GetParagraphSpec().SetRightIndent(468);
    elements.Append(montage);
    const Lines written = {
        {"A note on the draft", "General"},
        {"EXT. HARBOUR - NIGHT", "Scene Heading"},
        {"Fog rolls over the black water.", "Action"},
        {"DELIA", "Character"},
        {"(out of breath)", "Parenthetical"},
        {"Is this the last one?", "Dialogue"},
        {"ON THE FERRY'S LAMP", "Shot"},
        {"Delia running, the pier, the fog, the lamp going out.", "Montage"},
        {"TOMAS", "Character"},
        {"It always is.", "Dialogue"},
        {"A second paragraph of action after the speech.", "Action"},
        {"CUT TO:", "Transition"},
        {"MORE", "Dialogue"},
    };
    Paragraphs paragraphs;
    for (const auto& [text, element] : written) paragraphs.push_back({text, element.c_str()});
    InsertParagraphs(*source.document.GetText(), elements, paragraphs);
    const std::string rtf = rtfscripttest::ExportRTF(source.document);

    Script copy;
    ASSERT_TRUE(copy.Import(rtf));
    // A custom element's style may carry its name in capitals.
    Lines read = copy.Paragraphs();
    ASSERT_EQ(read.size(), written.size()) << rtf;
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].first, written[i].first);
        EXPECT_TRUE(EqualsIgnoringAsciiCase(read[i].second, written[i].second)) << read[i].second << " " << rtf;
    }
    const QMElement* added = rtfscripttest::FindIgnoringCase(copy.document.GetScript().GetElementList(), "Montage");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetParagraphSpec().GetLeftIndent(), 144);
    EXPECT_EQ(added->GetParagraphSpec().GetRightIndent(), 468);
}

// LibreOffice's RTF of a document whose paragraph styles are named after
// the elements: the names win over anything the layout would say.
TEST_F(QMRTFScriptImportTest, LibreOfficeRTFWithStylesNamedAfterTheElementsComesBackWhole) {
    Script script;
    ASSERT_TRUE(script.Import(rtfscripttest::Fixture("screenplay-libreoffice.rtf")));
    EXPECT_EQ(script.Paragraphs(), kLighthouse);
    // Its other styles ("Heading", "Text Body") make no elements: it is not
    // the program's file.
    EXPECT_EQ(script.document.GetScript().GetElementList().FindByName("Text Body"), nullptr);
}

// The same screenplay formatted by hand (indents set on each paragraph,
// no styles) and pandoc's RTF of it (no indents at all): the elements
// come from the layout, the cues' indents and the capitals.
TEST_F(QMRTFScriptImportTest, RTFWithoutElementStylesTakesTheElementsItsLayoutShows) {
    Lines guessed = kLighthouse;
    // A shot in capitals at the action's column reads as a heading to a
    // reader that has only the layout.
    guessed[7].second = "Scene Heading";
    for (const char* file : {"screenplay-libreoffice-direct.rtf", "screenplay-pandoc.rtf"}) {
        Script script;
        ASSERT_TRUE(script.Import(rtfscripttest::Fixture(file))) << file;
        EXPECT_EQ(script.Paragraphs(), guessed) << file;
    }
}

// Input that is no RTF opens nothing.
TEST_F(QMRTFScriptImportTest, BytesThatAreNoRTFGiveNoScript) {
    Script script;
    EXPECT_FALSE(script.Import("plain words"));
    EXPECT_EQ(Chars(script.document), "");
}

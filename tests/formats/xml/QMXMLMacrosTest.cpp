// "Macros": a script's macros read from a hand-written file (shortcuts,
// elements, aliases and their options as the file gives them, never
// merged) and written in the file's forms; a file without the section
// keeps the script's macros.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMSPText.h"
#include "XMLTestSupport.h"

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace xml_macros_test {

using namespace xmltest;

// An activate-in list of the names, each ended by the list's end mark.
std::string ActiveIn(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += name + QMMacroObject::kListEnd;
    return list;
}

struct MacroCase {
    const char* name;
    const char* shortcut;  // the code
    const char* element;
    const char* text;
    const char* next;
    const char* alias;
    uint32_t flags;
    std::string activateIn;
};

class QMXMLMacrosTest : public testing::Test {
protected:
    QMMacroList& Macros() { return script->GetSPText().GetTextData().GetMacros(); }
    XMLEngine engine;
    std::unique_ptr<QMSPDocument> script = NewLetterScript();
};

TEST_F(QMXMLMacrosTest, AHandWrittenSectionGivesEachMacroAsWritten) {
    Macros().emplace_back();
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/macros.qmx")), *script);
    using M = QMMacroObject;
    const MacroCase expected[] = {
        {"Keeper", "110K", "Character", "THE KEEPER", "Dialogue", "kp", M::kSmartReplace | M::kWordOnly,
         ActiveIn({"Action", "Character"})},
        // "None" stays a name, which names no element.
        {"Storm", "", "None", "  the storm breaks", "None", "", 0, ""},
        {"Storm", "0019", "Action", "Thunder.", "", "", M::kSmartReplace, ""},
        {"", "", "", "", "", "", M::kSmartReplace, ""},
        // Only "Yes" sets an option; empty element names are kept.
        {"Odd", "", "", "x", "", "zz", M::kConfirm | M::kMatchCase, ActiveIn({"", ""})},
    };
    ASSERT_EQ(Macros().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const MacroCase& c = expected[i];
        const QMMacroObject& macro = Macros()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(macro.GetName(), c.name);
        EXPECT_EQ(macro.GetShortcut(), c.shortcut);
        EXPECT_EQ(macro.GetElement(), c.element);
        EXPECT_EQ(macro.GetText(), c.text);
        EXPECT_EQ(macro.GetNextElement(), c.next);
        EXPECT_EQ(macro.GetAlias(), c.alias);
        EXPECT_EQ(macro.GetAliasFlags(), c.flags);
        EXPECT_EQ(macro.GetActivateInList(), c.activateIn);
    }
}

TEST_F(QMXMLMacrosTest, MacrosAreWrittenInTheFilesFormsAndAnEmptyActivateInListNamesEveryElement) {
    QMMacroObject keeper;
    keeper.SetName("Keeper");
    keeper.SetShortcut("110k");
    keeper.SetElement("Character");
    keeper.SetText("THE KEEPER\rarrives");
    keeper.SetNextElement("Dialogue");
    keeper.SetAlias("kp");
    keeper.SetAliasFlags(QMMacroObject::kWordOnly | QMMacroObject::kMatchCase);
    keeper.SetActivateInList(ActiveIn({"Action", "Shot"}));
    QMMacroObject bare;
    Macros() = {keeper, bare};

    const std::string bytes = WriteXML(*script);
    const ScratchFile file(bytes);
    std::string everyElement;
    for (const QMElement& element : script->GetScript().GetElementList().GetElements())
        everyElement += "4 ActivateIn [('Element', '" + element.GetName() + "')] ''\n";
    EXPECT_EQ(SubtreeLines(IndependentTree(file.Path()), {"Macros"}),
              "1 Macros [] ''\n"
              "2 Macro [('Element', 'Character'), ('Name', 'Keeper'), ('Shortcut', 'Ctrl+Shift+K'), "
              "('Text', 'THE KEEPER\\rarrives'), ('Transition', 'Dialogue')] ''\n"
              "3 Alias [('Confirm', 'No'), ('MatchCase', 'Yes'), ('SmartReplace', 'No'), ('Text', 'kp'), "
              "('WordOnly', 'Yes')] ''\n"
              "4 ActivateIn [('Element', 'Action')] ''\n"
              "4 ActivateIn [('Element', 'Shot')] ''\n"
              "2 Macro [('Element', 'None'), ('Name', ''), ('Shortcut', 'None'), ('Text', ''), "
              "('Transition', 'None')] ''\n"
              "3 Alias [('Confirm', 'No'), ('MatchCase', 'No'), ('SmartReplace', 'Yes'), ('Text', ''), "
              "('WordOnly', 'No')] ''\n" +
                  everyElement);
    // A paragraph break in a macro's text is kept as a character reference.
    EXPECT_NE(bytes.find("Text=\"THE KEEPER&#xD;arrives\""), std::string::npos) << bytes;

    // Read back: the shortcut's key in capitals, the text whole, the
    // elements of the script spelled out.
    auto again = NewLetterScript();
    ReadXML(bytes, *again);
    const QMMacroList& read = again->GetSPText().GetTextData().GetMacros();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].GetShortcut(), "110K");
    EXPECT_EQ(read[0].GetText(), "THE KEEPER\rarrives");
    EXPECT_EQ(read[0].GetActivateInList(), ActiveIn({"Action", "Shot"}));
    EXPECT_EQ(read[1].GetShortcut(), "");
    EXPECT_EQ(read[1].GetElement(), "None");
    std::vector<std::string> names;
    for (const QMElement& element : script->GetScript().GetElementList().GetElements())
        names.push_back(element.GetName());
    EXPECT_EQ(read[1].GetActivateInList(), ActiveIn(names));
    const ScratchFile rewritten(WriteXML(*again));
    EXPECT_EQ(SubtreeLines(IndependentTree(rewritten.Path()), {"Macros"}),
              SubtreeLines(IndependentTree(file.Path()), {"Macros"}));
}

TEST_F(QMXMLMacrosTest, AFileWithoutTheSectionKeepsTheMacrosAndAnEmptyOneEmptiesThem) {
    QMMacroObject kept;
    kept.SetName("Kept");
    Macros() = {kept};
    const std::string head = "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\"><Content>"
                             "<Paragraph Type=\"Action\"><Text>x</Text></Paragraph></Content>";
    ReadXML(head + "</Quillmate>", *script);
    ASSERT_EQ(Macros().size(), 1u);
    EXPECT_EQ(Macros()[0].GetName(), "Kept");
    ReadXML(head + "<Macros/></Quillmate>", *script);
    EXPECT_TRUE(Macros().empty());
}

}  // namespace xml_macros_test

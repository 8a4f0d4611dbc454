// The sections of a script document file: written in their fixed order,
// found by name when read whatever the file's order, the first of two
// read, and the steps between sections (an emptied title page, the cast
// list of version 1 files).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "QMMemObject.h"
#include "QMMultiPageText.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLSectionOrder.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// A section that writes its element with a marker of the document and
// records what it reads: "<name>=<marker>", or "<name> missing".
class RecordingSection : public QMXMLSection {
public:
    RecordingSection(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(log) {}
    void Write(QMXMLCursor& cursor) override {
        const QMXMLNewNode node(cursor, fName);
        cursor.SetAttribute("Marker", "written");
    }
    void Read(QMXMLCursor& cursor) override {
        const QMXMLReadNode node(cursor, fName);
        fLog.push_back(node.Exists() ? fName + "=" + cursor.GetAttribute("Marker") : fName + " missing");
    }

private:
    std::string fName;
    std::vector<std::string>& fLog;
};

// A script's XML side whose every section but the content is a recording
// one.
class RecordingScriptXML : public QMSPXMLDocument {
public:
    using QMSPXMLDocument::QMSPXMLDocument;
    std::vector<std::string> log;

protected:
    std::unique_ptr<QMXMLSection> CreateSection(std::string_view name) override {
        return std::make_unique<RecordingSection>(std::string(name), log);
    }
};

template <size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
    return std::vector<std::string>(names.begin(), names.end());
}

class QMXMLSectionOrderTest : public testing::Test {
protected:
    QMXMLSectionOrderTest() {
        GiveStandardElements(script);
        InsertParagraphs(*script.GetText(), script.GetScript().GetElementList(),
                         {{"INT. HALL - DAY", "Scene Heading"}, {"Quiet.", "Action"}});
    }
    // The root's children in the file's order.
    static std::vector<std::string> Sections(const std::string& bytes) {
        std::vector<std::string> names;
        const ScratchFile file(bytes);
        std::istringstream tree(IndependentTree(file.Path()));
        for (std::string line; std::getline(tree, line);)
            if (line.rfind("1 ", 0) == 0) names.push_back(line.substr(2, line.find(' ', 2) - 2));
        return names;
    }
    std::shared_ptr<QMXMLCursor> Parsed(const std::string& bytes) {
        std::shared_ptr<QMXMLCursor> cursor(QMXMLFactory::Instance()->CreateXML());
        QMMemObject block(1, 256);
        block.Write(bytes.data(), int32_t(bytes.size()));
        EXPECT_TRUE(cursor->Parse(block));
        return cursor;
    }
    // Reads the bytes into a new script with recording sections.
    std::vector<std::string> ReadLog(const std::string& bytes, QMSPDocument& into) {
        RecordingScriptXML xml(Parsed(bytes));
        xml.ReadIntoDocument(into, "test");
        return xml.log;
    }

    XMLEngine engine;
    QMSPDocument script;
};

TEST_F(QMXMLSectionOrderTest, SectionsAreWrittenInTheirFixedOrder) {
    RecordingScriptXML xml(script);
    const std::string bytes = xml.WriteAll();
    std::vector<std::string> expected = Names(QMXMLSectionOrder::kTextWrite);
    const std::vector<std::string> script = Names(QMXMLSectionOrder::kScriptWrite);
    expected.insert(expected.end(), script.begin(), script.end());
    EXPECT_EQ(Sections(bytes), expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), "ScriptNoteDefinitions"), 0);
    EXPECT_EQ(expected.front(), "Content");
    EXPECT_EQ(expected.back(), "CharacterNavigatorPreferences");
}

TEST_F(QMXMLSectionOrderTest, SectionsAreReadInTheirOrderWhateverTheFilesOrder) {
    const std::string bytes = RecordingScriptXML(script).WriteAll();
    QMSPDocument inOrder;
    GiveStandardElements(inOrder);
    const std::vector<std::string> log = ReadLog(bytes, inOrder);
    std::vector<std::string> expected = {"ElementSettings=written", "ScriptNoteDefinitions missing"};
    for (const std::string_view name : QMXMLSectionOrder::kTextRead)
        if (name != QMXMLSectionOrder::kContent) expected.push_back(std::string(name) + "=written");
    for (const std::string_view name : QMXMLSectionOrder::kScriptReadAfter) expected.push_back(std::string(name) + "=written");
    EXPECT_EQ(log, expected);

    // The same sections in another order read the same.
    auto cursor = Parsed(bytes);
    std::vector<QMXML::Node> children;
    cursor->SetCursor(cursor->GetRootElement());
    for (bool more = cursor->GoToFirstChild(); more; more = cursor->GoToNextSibling()) children.push_back(cursor->GetCursor());
    std::shuffle(children.begin(), children.end(), std::mt19937(7));
    auto shuffled = QMXMLFactory::Instance()->CreateXML();
    shuffled->NewDocument("Quillmate");
    shuffled->SetAttribute("DocumentType", "Script");
    shuffled->SetAttribute("Version", "2");
    for (const QMXML::Node child : children) {
        cursor->SetCursor(child);
        shuffled->AppendCopyOf(*cursor);
    }
    QMMemObject block(1024, 1024);
    {
        QMOStream out(block);
        shuffled->Write(out);
    }
    const std::string reordered(block.GetData(), size_t(block.GetLength()));
    ASSERT_NE(Sections(reordered), Sections(bytes));
    QMSPDocument again;
    GiveStandardElements(again);
    EXPECT_EQ(ReadLog(reordered, again), expected);
    EXPECT_EQ(Chars(*again.GetText()), Chars(*inOrder.GetText()));
    EXPECT_EQ(ElementNames(again), ElementNames(inOrder));
}

// Sections read also when their element is missing; only the first of two
// is read.
TEST_F(QMXMLSectionOrderTest, MissingSectionsAreAskedAndOnlyTheFirstOfTwoIsRead) {
    QMSPDocument read;
    GiveStandardElements(read);
    const std::vector<std::string> log =
        ReadLog("<Quillmate DocumentType='Script' Version='2'><Macros Marker='first'/><Macros Marker='second'/>"
                "<Content><Paragraph Type='Action'><Text>One.</Text></Paragraph></Content>"
                "<Content><Paragraph Type='Action'><Text>Two.</Text></Paragraph></Content></Quillmate>",
                read);
    EXPECT_NE(std::find(log.begin(), log.end(), "Macros=first"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "TitlePage missing"), log.end());
    EXPECT_EQ(Chars(*read.GetText()), "One.");
}

TEST_F(QMXMLSectionOrderTest, AFileWithoutATitlePageOpensWithAnEmptyOne) {
    QMSPDocument read;
    GiveStandardElements(read);
    read.GetTitlePage()->InsertText("LEFT OVER", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    ReadXML("<Quillmate DocumentType='Script' Version='2'/>", read);
    EXPECT_EQ(read.GetTitlePage()->GetTextLength(), 0);
}

struct CastListCase {
    const char* name;
    int version;
    const char* pageLayout;
    std::vector<std::string> elements;
};

// Version 1 files kept the automatic cast list's element in the page
// layout: their paragraphs are converted once read.
TEST_F(QMXMLSectionOrderTest, Version1CastListSettingsConvertParagraphs) {
    const std::string content =
        "<Content><Paragraph Type='Cast List'><Text>ROSA</Text></Paragraph>"
        "<Paragraph Type='Character'><Text>MAX</Text></Paragraph></Content>";
    const CastListCase cases[] = {
        {"version 2 keeps all", 2, "<PageLayout><AutoCastList AutomaticallyGenerate='No'/></PageLayout>",
         {"Cast List", "Character"}},
        {"no page layout", 1, "", {"Cast List", "Character"}},
        {"generation off", 1, "<PageLayout><AutoCastList AutomaticallyGenerate='No'/></PageLayout>",
         {"General", "Character"}},
        {"another element", 1,
         "<PageLayout><AutoCastList AutomaticallyGenerate='Yes' CastListElement='Character'/></PageLayout>",
         {"General", "Cast List"}},
    };
    for (const CastListCase& c : cases) {
        SCOPED_TRACE(c.name);
        QMSPDocument read;
        GiveStandardElements(read);
        ReadXML("<Quillmate DocumentType='Script' Version='" + std::to_string(c.version) + "'>" + c.pageLayout +
                    content + "</Quillmate>",
                read);
        EXPECT_EQ(ElementNames(read), c.elements);
    }
}

}  // namespace

// Document files: the hand-written fixtures open into the right
// paragraphs and formats and save back to the same element tree; the root,
// versions, templates, progress and a save that fails.

#include <gtest/gtest.h>

#include <filesystem>

#include "QMFontStyle.h"
#include "QMProgressInterface.h"
#include "QMSaveAsFormat.h"
#include "QMXMLSaveAsFormats.h"
#include "QMXercesXML.h"
#include "XMLTestSupport.h"
#include "../../text/DocumentTestSupport.h"

namespace {

using namespace xmltest;

std::filesystem::path Fixture(const char* name) { return qmtest::Fixture(std::string("xml/") + name); }

class QMXMLDocumentFileTest : public testing::Test {
protected:
    std::unique_ptr<QMXMLDocument> Open(const std::filesystem::path& path) {
        std::string why;
        auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(SpecOf(path), &why);
        EXPECT_NE(xml, nullptr) << why;
        return xml;
    }

    XMLEngine engine;
    doctest::DocumentEnvironment environment;
    qmtest::TempDir folder;
};

TEST_F(QMXMLDocumentFileTest, TheShortScriptOpensToItsParagraphsElementsAndBoldWordAndSavesTheSameTree) {
    Held<QMSPDocument> script;
    GiveLetterPage(*script->GetText());
    GiveStandardElements(*script);
    auto xml = Open(Fixture("short-script.qmx"));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->GetDocumentType(), "Script");
    EXPECT_EQ(xml->GetVersion(), 2);
    xml->ReadIntoDocument(*script, "short-script.qmx");

    QMTxText& text = *script->GetText();
    EXPECT_EQ(ParagraphTexts(text), (std::vector<std::string>{"INT. ALL-NIGHT DINER - NIGHT",
                                                             "Rosa pours the last coffee of the night.", "ROSA",
                                                             "We close at two, sugar."}));
    EXPECT_EQ(ElementNames(*script), (std::vector<std::string>{"Scene Heading", "Action", "Character", "Dialogue"}));
    const int32_t last = int32_t(Chars(text).find("last"));
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(last, last + 4)).GetStyle(), QMFontStyle::kBold);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(last + 4, last + 10)).GetStyle(), 0);

    const auto saved = folder.Path() / "saved.qmx";
    QMXMLDocumentFactory::Instance()->CreateDocumentFor(*script)->SaveToFile(SpecOf(saved));
    const std::string bytes = qmtest::ReadFile(saved);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
    EXPECT_EQ(RunCommand("xmllint --noout " + saved.string() + " 2>&1").status, 0);
    EXPECT_NE(bytes.find("<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">"), std::string::npos);
    EXPECT_EQ(IndependentTree(saved), IndependentTree(Fixture("short-script.qmx")));
    EXPECT_FALSE(script.peer.IsModified());
}

// The indentation between elements is no text; blanks inside a text
// element are, to the last space, in whatever runs they come.
TEST_F(QMXMLDocumentFileTest, IndentationIsLeftOutAndBlankTextIsReadExactly) {
    Held<QMSPDocument> script;
    GiveLetterPage(*script->GetText());
    GiveStandardElements(*script);
    auto xml = Open(Fixture("indented-blanks.qmx"));
    ASSERT_NE(xml, nullptr);
    xml->ReadIntoDocument(*script, "indented-blanks.qmx");

    QMTxText& text = *script->GetText();
    EXPECT_EQ(ParagraphTexts(text), (std::vector<std::string>{"    ", "  ROSA   ", "Two  &  two ", "  "}));
    EXPECT_EQ(ElementNames(*script), (std::vector<std::string>{"Action", "Character", "Dialogue", "Action"}));
    const int32_t blanks = int32_t(Chars(text).find("ROSA")) + 4;
    EXPECT_NE(text.GetCharFormat(QMRangeSpec(blanks, blanks + 2)).GetStyle() & QMFontStyle::kBold, 0);
    EXPECT_EQ(text.GetCharFormat(QMRangeSpec(blanks + 2, blanks + 3)).GetStyle() & QMFontStyle::kBold, 0);
}

TEST_F(QMXMLDocumentFileTest, TheTabbedTextOpensToItsTabStopsAndFormatsAndSavesTheSameTree) {
    Held<TextDocument> document;
    GiveLetterPage(*document->GetText());
    auto xml = Open(Fixture("tab-text.qmx"));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->GetDocumentType(), "Text");
    xml->ReadIntoDocument(*document, "tab-text.qmx");

    QMTxText& text = *document->GetText();
    EXPECT_EQ(ParagraphTexts(text), (std::vector<std::string>{"Cast\tRole\tFee", "Call sheet", "Rosa\tWaitress\t120.50"}));
    EXPECT_EQ(text.GetTabStops(QMRangeSpec(0, 13)), (std::vector<QMTabStop>{{144, 1, true}, {324, 4, true}}));
    EXPECT_TRUE(text.GetTabStops(QMRangeSpec(14, 24)).empty());
    EXPECT_EQ(text.GetTabStops(QMRangeSpec(25, 45)), (std::vector<QMTabStop>{{432, 3, true}}));
    const QMParagraphDesc first = text.GetParagraphFormat(QMRangeSpec(0, 13));
    EXPECT_EQ(first.GetLeftIndent(), 72);
    EXPECT_EQ(first.GetFirstIndent(), 36);
    const QMParagraphDesc title = text.GetParagraphFormat(QMRangeSpec(14, 24));
    EXPECT_EQ(title.GetAlignment(), kQMAlignCenter);
    EXPECT_EQ(title.GetSpacing(), 0x20000);
    EXPECT_EQ(title.GetLeading(), kQMLeadingLoose);
    const QMFontDesc heading = text.GetCharFormat(QMRangeSpec(14, 24));
    EXPECT_EQ(heading.GetSize(), 14);
    EXPECT_EQ(heading.GetStyle(), QMFontStyle::kBold | QMFontStyle::kUnderline);
    EXPECT_EQ(heading.GetTextColor(), QMColor(0xFFFF, 0, 0));

    const auto saved = folder.Path() / "saved.qmx";
    QMXMLDocumentFactory::Instance()->CreateDocumentFor(*document)->SaveToFile(SpecOf(saved));
    EXPECT_EQ(RunCommand("xmllint --noout " + saved.string() + " 2>&1").status, 0);
    EXPECT_EQ(IndependentTree(saved), IndependentTree(Fixture("tab-text.qmx")));
}

// Another version opens all the same, after the warning of its kind; the
// alerts come through the dialog factory.
TEST_F(QMXMLDocumentFileTest, NewerAndOlderVersionsOpenWithTheirWarnings) {
    doctest::RecordingDialogs dialogs;
    {
        QMSPDocument script;
        GiveStandardElements(script);
        script.LoadFromXML(*Open(Fixture("newer-version.qmx")), "newer-version.qmx");
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_NE(dialogs.alerts[0].find("newer version"), std::string::npos);
        EXPECT_TRUE(dialogs.oldFormatWarnings.empty());
        EXPECT_EQ(ParagraphTexts(*script.GetText()).size(), 4u);
    }
    {
        QMSPDocument script;
        GiveStandardElements(script);
        script.LoadFromXML(*Open(Fixture("older-version.qmx")), "older-version.qmx");
        EXPECT_EQ(dialogs.alerts.size(), 1u);
        ASSERT_EQ(dialogs.oldFormatWarnings.size(), 1u);
        EXPECT_EQ(dialogs.oldFormatWarnings[0], "Opening Previous File Format Version");
        EXPECT_EQ(ParagraphTexts(*script.GetText()).size(), 4u);
    }
    // The writer asked not to be warned again.
    QMSPDocument script;
    script.LoadFromXML(*Open(Fixture("older-version.qmx")), "older-version.qmx");
    EXPECT_EQ(dialogs.oldFormatWarnings.size(), 1u);
}

// Opening shows "Opening <name>" over the number of elements of the file.
TEST_F(QMXMLDocumentFileTest, OpeningShowsProgressOverTheFilesElements) {
    struct Shown {
        std::string text;
        std::pair<int32_t, int32_t> range;
        int32_t increments = 0;
        bool stopped = false;
    } shown;
    class Progress : public QMProgressInterface {
    public:
        explicit Progress(Shown& shown) : fShown(shown) {}
        void SetRange(std::pair<int32_t, int32_t> range) override { fShown.range = range; }
        void Increment(int32_t steps) override { fShown.increments += steps; }
        void SetText(const std::string& text) override { fShown.text = text; }
        void SetPosition(int32_t) override {}
        void Stop() override { fShown.stopped = true; }

    private:
        Shown& fShown;
    };
    class Dialogs : public doctest::RecordingDialogs {
    public:
        explicit Dialogs(Shown& shown) : fShown(shown) {}
        std::unique_ptr<QMProgressInterface> CreateProgressDialog(const std::string&, bool, bool) override {
            return std::make_unique<Progress>(fShown);
        }

    private:
        Shown& fShown;
    } dialogs(shown);
    QMSPDocument script;
    GiveStandardElements(script);
    Open(Fixture("short-script.qmx"))->ReadIntoDocument(script, "short-script.qmx");
    EXPECT_EQ(shown.text, "Opening short-script.qmx");
    EXPECT_EQ(shown.range, (std::pair<int32_t, int32_t>(0, 106)));  // the file's 106 elements
    EXPECT_TRUE(shown.stopped);
}

TEST_F(QMXMLDocumentFileTest, TemplatesAreMarkedInTheRootAndStayTemplates) {
    Held<QMSPDocument> script;
    GiveStandardElements(*script);
    const auto templ = folder.Path() / "Pilot.qmxt";
    QMSaveAsFormat(new QMQuillmateTemplateFormat).SaveDocument(*script, SpecOf(templ), QMSaveCopy::kCopy);
    EXPECT_NE(qmtest::ReadFile(templ).find("Template=\"Yes\""), std::string::npos);
    // The template became the document's file even as a copy.
    EXPECT_EQ(script.peer.GetPathName(), templ.string());
    const auto again = folder.Path() / "Again.qmx";
    QMSaveAsFormat(new QMXMLFormat).SaveDocument(*script, SpecOf(again), QMSaveCopy::kMove);
    EXPECT_NE(qmtest::ReadFile(again).find("Template=\"Yes\""), std::string::npos);
    EXPECT_EQ(script.peer.GetPathName(), again.string());

    // Reading: only "Yes" is a template.
    for (const auto& [value, expected] : {std::pair{"Yes", true}, {"yes", false}, {"", false}}) {
        QMSPDocument read;
        ReadXML(std::string("<Quillmate DocumentType='Script' Version='2' Template='") + value + "'/>", read);
        EXPECT_EQ(read.IsTemplate(), expected) << value;
    }
}

TEST_F(QMXMLDocumentFileTest, SavingACopyKeepsTheDocumentsFile) {
    Held<QMSPDocument> script;
    GiveStandardElements(*script);
    const auto own = folder.Path() / "Own.qmx";
    QMSaveAsFormat(new QMXMLFormat).SaveDocument(*script, SpecOf(own), QMSaveCopy::kMove);
    const auto copy = folder.Path() / "Copy.qmx";
    QMSaveAsFormat(new QMXMLFormat).SaveDocument(*script, SpecOf(copy), QMSaveCopy::kCopy);
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(script.peer.GetPathName(), own.string());
    EXPECT_EQ(QMXMLFormat().GetDescription(), "Quillmate Document (*.qmx)|*.qmx|");
    EXPECT_EQ(QMQuillmateTemplateFormat().GetDescription(), "Quillmate Template (*.qmxt)|*.qmxt|");
}

// A cursor whose serialisation fails, as the library reports it.
class FailingXML : public QMXercesXML {
public:
    void Write(QMOStream&) override { throw QMException("Error saving file: invalid character", 0); }
};

class FailingFactory : public QMXercesXMLFactory {
public:
    std::unique_ptr<QMXMLCursor> CreateXML() override { return std::make_unique<FailingXML>(); }
};

// A save that fails, however it fails, says so, leaves the old file as it
// was and the document modified.
TEST_F(QMXMLDocumentFileTest, AFailedSaveKeepsTheOldFileAndTheDocumentModified) {
    Held<QMSPDocument> script;
    GiveStandardElements(*script);
    InsertParagraphs(*script->GetText(), script->GetScript().GetElementList(), {{"Saved once.", "Action"}});
    doctest::ScopedTmpfs disk("64k");
    if (!disk.IsMounted()) GTEST_SKIP() << "cannot mount a file system here";
    const auto target = disk.Path() / "Pilot.qmx";
    QMXMLDocumentFactory::Instance()->CreateDocumentFor(*script)->SaveToFile(SpecOf(target));
    const std::string old = qmtest::ReadFile(target);
    const auto saveFails = [&](const char* how) {
        script.peer.SetModified(true);
        EXPECT_THROW(QMXMLDocumentFactory::Instance()->CreateDocumentFor(*script)->SaveToFile(SpecOf(target)),
                     QMException)
            << how;
        EXPECT_EQ(qmtest::ReadFile(target), old) << how;
        EXPECT_TRUE(script.peer.IsModified()) << how;
    };

    // The disk fills up.
    script->GetText()->InsertText(std::string(100 * 1024, 'x'), QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    saveFails("full disk");

    // The serialisation fails.
    QMXMLFactory::DestroyInstance();
    QMXMLFactory::SetInstance(new FailingFactory);
    saveFails("serialisation");
    QMXMLFactory::DestroyInstance();
    QMXMLFactory::SetInstance(new QMXercesXMLFactory);

    // The folder may not be written.
    script->GetText()->DeleteText(QMRangeSpec(0, 100 * 1024));
    ASSERT_TRUE(disk.MakeReadOnly());
    saveFails("read-only folder");
}

}  // namespace

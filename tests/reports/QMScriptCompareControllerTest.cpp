// Which files the compare reads as its second script, and the result of
// comparing scripts read from real files.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "CompareSupport.h"
#include "QMDataStream.h"
#include "QMElementDefaults.h"
#include "QMException.h"
#include "QMExitHandlers.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMMemObject.h"
#include "QMRTDocument.h"
#include "QMScriptCompareController.h"
#include "QMStringUtilities.h"
#include "QMTestSupport.h"
#include "QMXMLDocumentFactory.h"
#include "QMXercesXMLFactory.h"
#include "QPFileSystemFactory.h"

using namespace comparetest;

namespace {

// The engine, the native file system and the XML format, as start-up
// binds them.
struct Environment {
    // The current file system factory is saved in the initialiser list, before the body replaces
    // it; read any later, it would be the one belonging to this object. The engine member is also
    // complete by then, so the default element is built with the engine in place. The two XML
    // factories are allocated here and released through DestroyInstance.
    Environment() : previousFiles(QMFileSystemFactory::Instance()) {
        QMFileSystemFactory::SetInstance(&files);
        QMBuildDefaultElement();
        QMXMLFactory::SetInstance(new QMXercesXMLFactory);
        QMXMLDocumentFactory::SetInstance(new QMXMLDocumentFactory);
    }
    // Undoes the constructor while the members still exist: the old file system is put back before
    // files is destroyed, so the global pointer is not left dangling, and the exit handlers run
    // before the engine goes.
    ~Environment() {
        QMXMLDocumentFactory::DestroyInstance();
        QMXMLFactory::DestroyInstance();
        QMFileSystemFactory::SetInstance(previousFiles);
        QMExitHandlers::RunAll();
    }
    QMFileSystemFactory* previousFiles;
    QPFileSystemFactory files;
    Engine engine;
};

// Serialises a document in memory in the binary format. It is a template so that script documents
// and rich text documents can share it.
template <class Document>
std::string BinaryBytes(Document& document) {
    QMMemObject block(1024, 1024);
    {
        // The stream has its own scope and is destroyed before the block's contents are copied.
        QMODataStream out(block);
        document.Write(out);
    }
    // The length is passed explicitly because binary data can hold zero bytes, which would end a
    // plain C string early.
    return std::string(block.GetData(), size_t(block.GetLength()));
}

std::string TextOf(QMSPDocument& document) {
    return document.GetSPText().GetText({0, document.GetSPText().GetTextLength()});
}

}  // namespace

// Each row is written to disk and opened as a second script. A null result means refused;
// otherwise the text must begin with the row's words and the file must keep its bytes.
TEST(QMScriptCompareController, ReadsXMLAndBinaryScriptsInAnyCaseAndRefusesEveryOtherFile) {
    Environment environment;
    qmtest::TempDir folder;
    const std::string xml = qmtest::ReadFile(qmtest::Fixture("xml/short-script.qmx"));
    Script binaryScript(Actions({"Fade in.", "Rain."}));
    const std::string binary = BinaryBytes(binaryScript.document);
    QMRTDocument notes;
    const std::string richText = BinaryBytes(notes);
    struct Row {
        const char* name;
        std::string bytes;
        const char* firstWords;  // null: refused
    };
    // Both extension and contents must fit. Good script bytes are refused under .qmxt, .qmt or no
    // extension, and rich text or garbage is refused under .qmx and .qmr. The mixed-case names
    // show that the extension's case does not matter.
    const Row rows[] = {
        {"draft.qmx", xml, "INT. ALL-NIGHT DINER"},
        {"DRAFT.QMX", xml, "INT. ALL-NIGHT DINER"},
        {"draft.qmr", binary, "Fade in."},
        {"Draft.Qmr", binary, "Fade in."},
        {"draft.qmxt", xml, nullptr},
        {"draft.qmt", binary, nullptr},
        {"draft.txt", "INT. HOUSE - DAY\n", nullptr},
        {"draft", xml, nullptr},
        {"notes.qmx", qmtest::ReadFile(qmtest::Fixture("xml/rich-text.qmx")), nullptr},
        {"notes.qmr", richText, nullptr},
        {"garbage.qmr", "not a script at all", nullptr},
    };
    for (const Row& row : rows) {
        // Written just before it is opened, so rows such as "draft.qmx" and "DRAFT.QMX" do not
        // disturb each other even where the file system ignores case.
        const std::filesystem::path path = folder.Path() / row.name;
        qmtest::WriteFile(path, row.bytes);
        QMScriptCompareController controller(nullptr);
        std::unique_ptr<QMSPDocument> second =
            controller.OpenSecondScript(QMFile(QMFileSpec::QMFileSpecFromPath(path.string())));
        if (!row.firstWords) {
            EXPECT_EQ(second, nullptr) << row.name;
            continue;
        }
        // An assertion and not an expectation, as the next check dereferences the pointer.
        ASSERT_NE(second, nullptr) << row.name;
        EXPECT_EQ(TextOf(*second).rfind(row.firstWords, 0), 0u) << row.name;
        // The file is only read.
        EXPECT_EQ(qmtest::ReadFile(path), row.bytes) << row.name;
    }
}

// There are two ways to refuse: "garbage.qmr" in the test above gives null, but a script that
// breaks off partway throws, which lets the reason reach the caller.
TEST(QMScriptCompareController, ADamagedBinaryScriptIsRefusedWithItsReason) {
    Environment environment;
    qmtest::TempDir folder;
    Script script(Actions({"Fade in.", "A long night of rain on the windows."}));
    const std::string bytes = BinaryBytes(script.document);
    const std::filesystem::path path = folder.Path() / "damaged.qmr";
    // Dropping the last 40 bytes leaves the beginning intact, so the file still starts as a binary
    // script.
    qmtest::WriteFile(path, bytes.substr(0, bytes.size() - 40));
    QMScriptCompareController controller(nullptr);
    EXPECT_THROW(controller.OpenSecondScript(QMFile(QMFileSpec::QMFileSpecFromPath(path.string()))), QMException);
    EXPECT_EQ(qmtest::ReadFile(path), bytes.substr(0, bytes.size() - 40));
}

// A damaged XML script is refused with the XML reader's reason, as
// opening it is, not as a file that is no script.
TEST(QMScriptCompareController, ADamagedXMLScriptIsRefusedWithItsReason) {
    Environment environment;
    qmtest::TempDir folder;
    const std::string xml = qmtest::ReadFile(qmtest::Fixture("xml/short-script.qmx"));
    const std::filesystem::path path = folder.Path() / "cut.qmx";
    qmtest::WriteFile(path, xml.substr(0, xml.size() / 2));
    QMScriptCompareController controller(nullptr);
    try {
        controller.OpenSecondScript(QMFile(QMFileSpec::QMFileSpecFromPath(path.string())));
        // Reached only if nothing was thrown. A null result would end up here too, so it fails the
        // test as well.
        ADD_FAILURE() << "a damaged script was taken";
    } catch (const QMException& refused) {
        // The message must contain "line", the sign that it tells where reading stopped and is not
        // a general refusal.
        EXPECT_NE(refused.GetMessage().find("line"), std::string::npos) << refused.GetMessage();
    }
}

TEST(QMScriptCompareController, AScriptFileComparedWithItselfShowsNoChange) {
    Environment environment;
    QMScriptCompareController controller(nullptr);
    const QMFile file(QMFileSpec::QMFileSpecFromPath(qmtest::Fixture("xml/short-script.qmx").string()));
    // The file is opened twice to get two separate documents, so the result rests on equal
    // contents and not on both sides being one object.
    std::unique_ptr<QMSPDocument> first = controller.OpenSecondScript(file);
    std::unique_ptr<QMSPDocument> second = controller.OpenSecondScript(file);
    ASSERT_TRUE(first && second);
    Script result;
    ASSERT_TRUE(QMCompareScripts(first->GetScript(), second->GetScript(), result.document.GetSPText()));
    EXPECT_EQ(Marked(*result.document.GetText()),
              "INT. ALL-NIGHT DINER - NIGHT|Rosa pours the last coffee of the night.|ROSA|We close at two, sugar.");
    EXPECT_EQ(ElementsOf(result.script()),
              (std::vector<std::string>{"Scene Heading", "Action", "Character", "Dialogue"}));
    // Character formats other than the marks stay: "last" is bold.
    const int32_t last = int32_t(TextOf(result.document).find("last"));
    EXPECT_NE(result.document.GetText()->GetCharFormat(QMRangeSpec(last, last + 4)).GetStyle() & 1, 0);
}

TEST(QMScriptCompareController, ScriptsWithDualDialogueAndOmittedScenesComparedWithThemselvesKeepTheirText) {
    Environment environment;
    QMScriptCompareController controller(nullptr);
    for (const char* fixture : {"xml/dual-omitted.qmx", "xml/script-notes.qmx", "xml/revisions.qmx"}) {
        const QMFile file(QMFileSpec::QMFileSpecFromPath(qmtest::Fixture(fixture).string()));
        std::unique_ptr<QMSPDocument> script = controller.OpenSecondScript(file);
        ASSERT_TRUE(script) << fixture;
        const std::string before = TextOf(*script);
        // The very same script on both sides.
        Script result;
        // Both arguments are one object here, so the comparison must not alter its inputs; the
        // text of the source is checked again below.
        ASSERT_TRUE(QMCompareScripts(script->GetScript(), script->GetScript(), result.document.GetSPText()));
        EXPECT_EQ(TextOf(result.document), before) << fixture;
        EXPECT_EQ(TextOf(*script), before) << fixture;
        // Equal text alone would not show a paragraph that was kept but marked as changed, so the
        // marked form is searched too.
        const std::string marks = Marked(*result.document.GetText());
        for (const char* mark : {"{+", "[-", "<?>"})
            EXPECT_EQ(marks.find(mark), std::string::npos) << fixture << ": " << marks;
    }
}

TEST(QMScriptCompareController, ChangesBetweenTwoScriptFilesAreMarked) {
    Environment environment;
    qmtest::TempDir folder;
    std::string newer = qmtest::ReadFile(qmtest::Fixture("xml/short-script.qmx"));
    // Searching for "two, sugar." pins the right place, but only its first three characters are
    // replaced. If the fixture lost those words, find would give npos and replace would throw,
    // failing the test instead of comparing equal files.
    newer.replace(newer.find("two, sugar."), 3, "three");
    const std::filesystem::path newerPath = folder.Path() / "newer.qmx";
    qmtest::WriteFile(newerPath, newer);
    QMScriptCompareController controller(nullptr);
    std::unique_ptr<QMSPDocument> first =
        controller.OpenSecondScript(QMFile(QMFileSpec::QMFileSpecFromPath(qmtest::Fixture("xml/short-script.qmx").string())));
    std::unique_ptr<QMSPDocument> second = controller.OpenSecondScript(QMFile(QMFileSpec::QMFileSpecFromPath(newerPath.string())));
    ASSERT_TRUE(first && second);
    Script result;
    ASSERT_TRUE(QMCompareScripts(first->GetScript(), second->GetScript(), result.document.GetSPText()));
    // Only the changed word is marked: the old one, then the new one, inside a paragraph that
    // otherwise stays as it was.
    EXPECT_EQ(Marked(*result.document.GetText()),
              "INT. ALL-NIGHT DINER - NIGHT|Rosa pours the last coffee of the night.|ROSA|We close at [-two-]{+three+}, sugar.");
}

TEST(QMScriptCompareController, TheResultIsTitledAfterTheFirstScriptWithoutItsExtension) {
    // Only the last extension is cut, so "Pilot.v2.qmx" keeps ".v2".
    EXPECT_EQ(StripExtension("Pilot.v2.qmx") + QMScriptCompareTexts::kChangesSuffix, "Pilot.v2 Changes");
    EXPECT_EQ(StripExtension("Pilot") + QMScriptCompareTexts::kChangesSuffix, "Pilot Changes");
}

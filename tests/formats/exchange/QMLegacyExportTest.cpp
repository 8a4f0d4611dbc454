// The 5-7 document and template: the document's own data-stream form,
// read back through the program's reader, and the warning before a 5-7
// document is saved.

#include <gtest/gtest.h>

#include <filesystem>

#include "ExportTestSupport.h"
#include "QMExportFormatIDs.h"
#include "QMFileSpec.h"
#include "QMLegacyExportObjects.h"
#include "QMPreference.h"
#include "QMSaveAsFormat.h"
#include "QMSaveAsFormatPromptFactory.h"
#include "QMSaveAsFormatRegistry.h"
#include "../../text/DocumentTestSupport.h"

using namespace exporttest;

namespace {

// Counts the warnings shown; the writer ticks "don't show again" when told.
struct CountingPrompts : QMSaveAsFormatPromptFactory {
    // The caller owns the prompt and may drop it after use, so the count and the tick live in the
    // factory, which has to outlive its prompts.
    struct Prompt : QMSaveAsFormatPrompt {
        explicit Prompt(CountingPrompts& owner) : fOwner(owner) {}
        void Run() override { ++fOwner.shown; }
        bool DontShowAgain() override { return fOwner.tick; }
        CountingPrompts& fOwner;
    };
    // Records the description when a prompt is made, while shown goes up only when it is run; the
    // two together tell a prompt created from one displayed.
    std::unique_ptr<QMSaveAsFormatPrompt> CreatePrompt(const std::string& description) override {
        descriptions.push_back(description);
        return std::make_unique<Prompt>(*this);
    }
    int shown = 0;
    bool tick = false;
    std::vector<std::string> descriptions;
};

class QMLegacyExportTest : public testing::Test {
protected:
    QMLegacyExportTest() {
        Put(script.document, KitchenScene());
        QMSaveAsFormatPromptFactory::SetInstance(&prompts);
    }
    // The factory holds a plain pointer to the prompts member, so it is cleared here, before the
    // members are destroyed.
    ~QMLegacyExportTest() override { QMSaveAsFormatPromptFactory::SetInstance(nullptr); }

    std::filesystem::path Save(const std::string& description, const char* name) {
        // The format is looked up by its description in the script list, as a choice in a dialog
        // would be; the check after it catches a lookup that came back with some other format.
        const QMSaveAsFormat format = QMFindFormat(QMExportFormatList(QMDocumentKind::kScript), description);
        EXPECT_EQ(format.GetDescription(), description);
        const auto path = folder.Path() / name;
        format.SaveDocument(script.document, QMFileSpec::QMFileSpecFromPath(path.string()), QMSaveCopy::kCopy);
        return path;
    }

    Engine engine;
    DocumentEnvironment environment;
    ExportFactoryScope factory;
    CountingPrompts prompts;
    ScriptDocument script;
    qmtest::TempDir folder;
};

const std::string k57Document = "Quillmate 5-7 Document (*.qmr)|*.qmr|";
const std::string k57Template = "Quillmate 5-7 Template (*.qmt)|*.qmt|";

}  // namespace

TEST_F(QMLegacyExportTest, DocumentAndTemplateReadBackAsTheSameScript) {
    // The name in each pair is a const char*, which is why the template check below wraps the
    // literal in a std::string: that compares the letters, not the pointers.
    for (const auto& [description, name] : {std::pair{k57Document, "old.qmr"}, std::pair{k57Template, "old.qmt"}}) {
        const std::string bytes = qmtest::ReadFile(Save(description, name));
        // The data-file signature opens the file.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(bytes.substr(0, 4), "\xA7\xA7\xA7\xA7") << name;
        QMSPDocument again;
        ReadBytes(again, bytes);
        EXPECT_EQ(Chars(again), Chars(script.document)) << name;
        EXPECT_EQ(ElementNames(again), ElementNames(script.document)) << name;
        // The comparisons above would also pass if both documents had lost their elements in the
        // same way, so one paragraph is held to a fixed name.
        EXPECT_EQ(again.GetSPText().GetElementAt(OffsetOf(again, "ANN"))->GetName(), "Character") << name;
        // The template export writes a template; the document stays as it was.
        EXPECT_EQ(again.IsTemplate(), name == std::string("old.qmt")) << name;
        EXPECT_FALSE(script.document.IsSavedAsTemplate()) << name;
    }
}

// Only the export object is created here and nothing is saved, so the warning has to come from the
// save itself and not from the factory.
TEST_F(QMLegacyExportTest, MakingTheExportObjectShowsNoWarning) {
    QMMemObject block(1024, 1024);
    const std::unique_ptr<QMCoreExportObject> exporter = QMCoreExportObjectFactory::Instance()->CreateExportObject(
        QMExportFormatID::kLegacyDocument, script.document, "old", block);
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(prompts.shown, 0);
}

TEST_F(QMLegacyExportTest, TheDocumentWarnsUntilTheWriterSaysNotTo) {
    Save(k57Template, "a.qmt");
    EXPECT_EQ(prompts.shown, 0);
    Save(k57Document, "a.qmr");
    EXPECT_EQ(prompts.shown, 1);
    // The template save before it did not even ask for a prompt, so the document's description is
    // the only one recorded.
    EXPECT_EQ(prompts.descriptions, std::vector<std::string>{k57Document});
    prompts.tick = true;
    Save(k57Document, "b.qmr");
    // The tick is given in the prompt, so the save that ticks it still shows it: the count goes
    // from 1 to 2 here and stays at 2 for the next save.
    EXPECT_EQ(prompts.shown, 2);
    Save(k57Document, "c.qmr");
    EXPECT_EQ(prompts.shown, 2);
    // Kept as a preference, so it holds after a restart too.
    bool show = true;
    // The key ends with the whole description, file pattern included. The variable starts as true
    // so that the false expected below can only come from the stored preference.
    QMPreference().GetBool("Show Export To " + k57Document, show);
    EXPECT_FALSE(show);
}

namespace {

// A script whose saved form is damaged: what it writes does not open.
class DamagedFormScript : public QMSPDocument {
public:
    // The 12 bytes are the letters of the text without its terminating null.
    void Write(QMOStream& out) override { out.WriteBytes("not a script", 12); }
};

}  // namespace

TEST_F(QMLegacyExportTest, AFileThatWouldNotOpenAgainIsNotSavedAndTheOldFileStays) {
    DamagedFormScript damaged;
    for (const auto& [description, name] : {std::pair{k57Document, "kept.qmr"}, std::pair{k57Template, "kept.qmt"}}) {
        SCOPED_TRACE(name);
        const auto path = folder.Path() / name;
        // A file with known content stands at the target first, so that a kept file can be told
        // from one overwritten or removed.
        qmtest::WriteFile(path, "the file saved before");
        const QMSaveAsFormat format = QMFindFormat(QMExportFormatList(QMDocumentKind::kScript), description);
        // The message is examined as well as the type, so the exception is caught by hand;
        // reaching the line after the save is itself a failure.
        try {
            format.SaveDocument(damaged, QMFileSpec::QMFileSpecFromPath(path.string()), QMSaveCopy::kCopy);
            ADD_FAILURE() << "a save that would not open again reported success";
        } catch (const QMException& refused) {
            EXPECT_NE(refused.GetMessage().find(name), std::string::npos) << refused.GetMessage();
            EXPECT_NE(refused.GetMessage().find("would not open again"), std::string::npos) << refused.GetMessage();
        }
        EXPECT_EQ(qmtest::ReadFile(path), "the file saved before");
    }
}

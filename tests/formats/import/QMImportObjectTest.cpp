// The import run: text appended front to back, the opening announced
// around it, and a failing step that still ends the announcement.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "QMDocumentNotifications.h"
#include "QMIStream.h"
#include "QMImportObject.h"
#include "QMMemObject.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMObserver.h"
#include "QMRangeSpec.h"
#include "QMTextInterface.h"
#include "../../document/ScriptDocumentSupport.h"
#include "../../text/ShippedStrings.h"

using namespace doctest;

namespace {

// Copies its input three bytes a step; throws at the step it is told to.
class ChunkImporter : public QMImportObject {
public:
    ChunkImporter(QMTextInterface* text, QMIStream* in, int failAtStep = -1)
        : QMImportObject(text, in, "notes.txt"), fFailAt(failAtStep) {}

    int32_t GetStepCount() override { return GetInput()->GetLength(); }
    bool DoStep(int32_t& counter) override {
        if (fSteps++ == fFailAt) throw std::runtime_error("read failed");
        char bytes[3];
        const int32_t read = GetInput()->ReadAvailable(bytes, 3);
        const auto inserted = AppendText(std::string_view(bytes, size_t(read)));
        // The caret follows the text, so what a step sets on the
        // selection lands on the text it is reading.
        EXPECT_EQ(GetTarget()->ResolveRange(QMSelectionRangeSpec()), QMGenericRange<int>(inserted.GetEnd(), inserted.GetEnd()));
        counter = GetInput()->GetPosition();
        return !GetInput()->AtEnd();
    }

private:
    int fFailAt;
    int fSteps = 0;
};

// Notes the two opening notifications with the text's length at each.
class OpeningRecorder : public QMObserver {
public:
    explicit OpeningRecorder(QMTextInterface& text) : fText(text) {
        for (auto name : {QMNotificationNames::kDocumentBeingOpened, QMNotificationNames::kDocumentFinishedOpening})
            QMNotificationCenter::Instance()->AddObserver(this, name);
    }
    ~OpeningRecorder() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification& notification) override {
        heard.push_back(notification.GetName() + " at " + std::to_string(fText.GetTextLength()));
    }
    std::vector<std::string> heard;

private:
    QMTextInterface& fText;
};

class QMImportObjectTest : public testing::Test {
protected:
    void SetInput(const std::string& bytes) {
        block.Write(bytes.data(), int32_t(bytes.size()));
        input.Rewind();
    }
    QMTextInterface& Text() { return *script.document.GetText(); }

    Engine engine;
    ScriptDocument script;
    QMMemObject block{64, 64};
    QMIStream input{block};
    OpeningRecorder recorder{Text()};
};

}  // namespace

TEST_F(QMImportObjectTest, FillsTheTextInOrderBetweenTheTwoOpeningNotifications) {
    SetInput("INT. ATTIC - NIGHT\rDust.");
    ChunkImporter importer(&Text(), &input);
    EXPECT_EQ(importer.Import(), 0);
    EXPECT_EQ(Chars(script.document), "INT. ATTIC - NIGHT\rDust.");
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"document is being opened at 0",
                                                        "document has finished opening at 24"}));
}

TEST_F(QMImportObjectTest, AnEmptyInputLeavesTheDocumentEmpty) {
    ChunkImporter importer(&Text(), &input);
    EXPECT_EQ(importer.Import(), 0);
    EXPECT_EQ(Text().GetTextLength(), 0);
    EXPECT_EQ(recorder.heard.size(), 2u);
}

// Observers that hold back work while a document is filled must hear the
// end of the opening also when the input fails half-way.
TEST_F(QMImportObjectTest, AFailingStepReachesTheCallerAfterTheOpeningEnds) {
    SetInput("abcdefghi");
    ChunkImporter importer(&Text(), &input, 2);
    EXPECT_THROW(importer.Import(), std::runtime_error);
    EXPECT_EQ(Chars(script.document), "abcdef");
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"document is being opened at 0",
                                                        "document has finished opening at 6"}));
}

TEST_F(QMImportObjectTest, TheProgressTextNamesTheFile) {
    ShippedStrings strings;
    ChunkImporter importer(&Text(), &input);
    EXPECT_EQ(importer.GetProgressMessage(), "Importing notes.txt");
}

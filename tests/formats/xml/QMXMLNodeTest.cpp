// The node framework: scope objects, the reader walk and its hook order,
// unknown elements passed through, collections and the progress count.

#include <gtest/gtest.h>

#include "QMMemObject.h"
#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "QMProgressMessages.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLText.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// Records each "Item" it reads as "<hook>:<name>" and walks everything else
// with the null reader.
class RecordingFactory : public QMXMLText {
public:
    // The log is held by reference and shared with the readers made here, so it must outlive the
    // factory.
    RecordingFactory(QMXMLCursor& cursor, QMTxText& text, std::vector<std::string>& log)
        : QMXMLText(cursor, text), fLog(log) {}
    // The element under the cursor decides which reader it gets. The name is compared exactly, so
    // "item" gets the null reader and leaves no entry.
    std::unique_ptr<QMXMLNodeReader> CreateReader() override {
        if (GetCursor().GetNodeName() != "Item") return std::make_unique<QMNullXMLNodeReader>(*this, GetCursor());
        class Item : public QMXMLNodeReader {
        public:
            Item(QMXMLText& factory, QMXMLCursor& cursor, std::vector<std::string>& log)
                : QMXMLNodeReader(factory, cursor), fLog(log) {}
            // The hooks take "n" from the cursor when they run, so an entry also shows which
            // element the cursor stood on at that moment.
            void ReadAttributes() override { fLog.push_back("attributes:" + GetCursor().GetAttribute("n")); }
            void ReadBody() override { fLog.push_back("body:" + GetCursor().GetAttribute("n")); }
            void Finish() override { fLog.push_back("finish:" + GetCursor().GetAttribute("n")); }

        private:
            std::vector<std::string>& fLog;
        };
        return std::make_unique<Item>(*this, GetCursor(), fLog);
    }

private:
    std::vector<std::string>& fLog;
};

class QMXMLNodeTest : public testing::Test {
protected:
    // A failed assertion in here ends this helper but not the test that called it.
    void Parse(const std::string& text) {
        QMMemObject block(1, 256);
        block.Write(text.data(), int32_t(text.size()));
        ASSERT_TRUE(cursor->Parse(block));
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // factory is asked for a cursor and outlives that cursor.
    XMLEngine engine;
    std::unique_ptr<QMXMLCursor> cursor = QMXMLFactory::Instance()->CreateXML();
    QMTxText text{nullptr, nullptr};
};

TEST_F(QMXMLNodeTest, ScopesLeaveTheCursorWhereTheyFoundIt) {
    cursor->NewDocument("Root");
    {
        // The object needs a name: an unnamed one would be destroyed at the end of its statement,
        // and the cursor would be back on Root before the check.
        const QMXMLNewNode node(*cursor, "Child");
        EXPECT_EQ(cursor->GetNodeName(), "Child");
    }
    EXPECT_EQ(cursor->GetNodeName(), "Root");
    {
        // A node that was not found must not move the cursor on leaving either, or the search for
        // "Child" below would not start from Root.
        const QMXMLReadNode missing(*cursor, "Nothing");
        EXPECT_FALSE(missing.Exists());
        EXPECT_EQ(cursor->GetNodeName(), "Root");
    }
    {
        const QMXMLReadNode found(*cursor, "Child");
        EXPECT_TRUE(found.Exists());
        EXPECT_EQ(cursor->GetNodeName(), "Child");
    }
    EXPECT_EQ(cursor->GetNodeName(), "Root");
    // Root and Child: looking for "Nothing" added no element.
    EXPECT_EQ(cursor->CountElements(), 2);
}

TEST_F(QMXMLNodeTest, TheWalkCallsTheHooksInOrderAndReadsThroughUnknownElements) {
    Parse("<Root><Item n='1'/><Wrapper><Item n='2'><Item n='3'/></Item></Wrapper><item n='4'/></Root>");
    std::vector<std::string> log;
    RecordingFactory factory(*cursor, text, log);
    // The root itself gets a null reader, which asks the factory for a reader for the elements
    // below it.
    QMNullXMLNodeReader(factory, *cursor).Read();
    // Item 3 lies inside item 2, yet "finish:2" comes before "attributes:3": an element's three
    // hooks are done before its children are walked.
    const std::vector<std::string> expected = {"attributes:1", "body:1", "finish:1", "attributes:2", "body:2",
                                               "finish:2",     "attributes:3", "body:3", "finish:3"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(cursor->GetNodeName(), "Root");
}

TEST_F(QMXMLNodeTest, CollectionsReadTheirItemsInDocumentOrderAndDropEmptyTexts) {
    Parse("<List><S>one</S><Other>x</Other><S></S><S>0</S><S>two</S></List>");
    QMXMLStringVectorCollectionReader strings(*cursor);
    strings.ReadCollection("S");
    // Just the empty text is dropped; "0" is a text like the others.
    EXPECT_EQ(strings.GetStrings(), (std::vector<std::string>{"one", "0", "two"}));
    EXPECT_EQ(cursor->GetNodeName(), "List");
    QMXMLStringVectorCollectionReader none(*cursor);
    none.ReadCollection("Missing");
    EXPECT_TRUE(none.GetStrings().empty());
}

class ProgressCounter : public QMObserver {
public:
    // The cast is unchecked and relies on the observer being registered for kIncrementProgress
    // alone.
    void Notify(const QMNotification& notification) override {
        steps += static_cast<const QMProgressMessages::QMIncrementProgressMessage*>(notification.GetMessage())
                     ->GetSteps();
        ++posts;
    }
    int32_t steps = 0;
    int32_t posts = 0;
};

// Every twentieth element counted posts one step of twenty; the count runs
// on over the program's whole run.
TEST_F(QMXMLNodeTest, EveryTwentiethElementAdvancesTheProgressByTwenty) {
    QMNotificationCenter& center = *QMNotificationCenter::Instance();
    ProgressCounter counter;
    center.AddObserver(&counter, QMProgressMessages::kIncrementProgress, nullptr);
    std::vector<std::string> log;
    RecordingFactory factory(*cursor, text, log);
    // Parsing again replaces the document before, so a call counts its own n items; the root, read
    // directly, is not counted.
    const auto readItems = [&](int32_t n) {
        std::string items;
        for (int32_t i = 0; i < n; ++i) items += "<Item/>";
        Parse("<Root>" + items + "</Root>");
        QMNullXMLNodeReader(factory, *cursor).Read();
    };
    // Up to the next multiple of twenty less one: nothing posted.
    readItems(19 - QMXMLNodeReader::GetProgressCount() % 20);
    EXPECT_EQ(counter.posts, 0);
    readItems(1);
    EXPECT_EQ(counter.posts, 1);
    EXPECT_EQ(counter.steps, 20);
    // The center is shared and outlives the test, so the local counter has to be taken out before
    // it is destroyed.
    center.RemoveObserver(&counter, {});
}

}  // namespace

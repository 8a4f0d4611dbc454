// "TextState" and "WindowState": zoom, selection, invisibles and the
// window's placement read from a hand-written file and written back; bad
// values clipped, clamped or ignored.

#include <gtest/gtest.h>

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMObserver.h"
#include "QMWindowState.h"
#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// Checks how zoom, selection, invisibles and window placement travel between a document file and a
// text document. Each test reads XML into the fixture's document and then asks the text and the
// window state what arrived; the first also writes the document back and has the result listed by
// a separate parser. This string is an unfinished file with one paragraph: the tests append their
// own state elements and the closing root tag.
const std::string kViewHead = "<Quillmate DocumentType=\"Text\" Template=\"No\" Version=\"2\">"
                              "<Content><Paragraph><Text>Call sheet</Text></Paragraph></Content>";

class QMXMLViewStateTest : public testing::Test {
protected:
    XMLEngine engine;
    Held<TextDocument> document;
};

TEST_F(QMXMLViewStateTest, AHandWrittenViewStateIsReadAndWrittenBack) {
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/view-state.qmx")), *document);
    QMTxText& text = *document->GetText();
    EXPECT_EQ(text.GetZoom(), 150);
    EXPECT_EQ(text.GetSelectionRange(), QMGenericRange<int>(5, 9));
    EXPECT_TRUE(text.AreInvisiblesShown());
    const QMWindowState state = document->GetWindowState();
    // The rectangle is left, top, width and height, as the attributes written back below show.
    EXPECT_EQ(state.GetRect(), QMRect(40, 30, 900, 700));
    EXPECT_EQ(state.GetShowState(), kQMShowMaximized);

    const ScratchFile file(WriteXML(*document));
    const std::string tree = IndependentTree(file.Path());
    // The leading 1 is the element's depth, a child of the root, and the attributes are listed in
    // name order.
    EXPECT_NE(tree.find("1 TextState [('Scaling', '150'), ('Selection', '5,9'), ('ShowInvisibles', 'Yes')]"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("1 WindowState [('Height', '700'), ('Left', '40'), ('Mode', 'Maximized'), ('Top', '30'), "
                        "('Width', '900')]"),
              std::string::npos)
        << tree;
}

// Whoever shows the selection hears of the one read, from the text.
TEST_F(QMXMLViewStateTest, TheSelectionReadIsAnnouncedByTheText) {
    struct Listener : QMObserver {
        void Notify(const QMNotification& notification) override { senders.push_back(notification.GetSender()); }
        std::vector<const void*> senders;
    } listener;
    QMNotificationCenter& center = *QMNotificationCenter::Instance();
    center.AddObserver(&listener, QMNotificationNames::kSelectionChanged);
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/view-state.qmx")), *document);
    // Removed before the checks, because a failing ASSERT returns at once and the listener lives
    // on this stack frame.
    center.RemoveObserver(&listener, {});
    QMTxText& text = *document->GetText();
    ASSERT_FALSE(listener.senders.empty());
    // Only the last sender is compared, so other announcements during the read do no harm. Senders
    // are plain addresses, hence AsSender.
    EXPECT_EQ(listener.senders.back(), text.AsSender());
    EXPECT_EQ(text.GetSelectionRange(), QMGenericRange<int>(5, 9));
}

TEST_F(QMXMLViewStateTest, BadValuesAreClippedClampedOrIgnored) {
    // Kept for comparison, as the element read next must change nothing in the window state.
    const QMWindowState before = document->GetWindowState();
    ReadXML(kViewHead + "<TextState Scaling=\"0\" Selection=\"4,900\"/>"
                        "<WindowState Left=\"1\" Top=\"2\" Width=\"0\" Height=\"300\" Mode=\"Maximized\"/></Quillmate>",
            *document);
    QMTxText& text = *document->GetText();
    // A scaling of 0 is raised to 1, not replaced by the 100 that a missing element gives.
    EXPECT_EQ(text.GetZoom(), 1);
    // "Call sheet" has 10 characters, so the end 900 is cut to 10 while the start stays 4.
    EXPECT_EQ(text.GetSelectionRange(), QMGenericRange<int>(4, 10));
    EXPECT_FALSE(text.AreInvisiblesShown());
    EXPECT_EQ(document->GetWindowState().GetRect(), before.GetRect());
    // The zero width discards the whole element, including its well-formed mode.
    EXPECT_EQ(document->GetWindowState().GetShowState(), before.GetShowState());
}

TEST_F(QMXMLViewStateTest, WithoutTextStateTheViewIsReset) {
    // Zoom and invisibles are moved off their defaults first, so that the reset can be seen.
    document->GetText()->SetZoom(200);
    document->GetText()->ShowInvisibles(QMSwitch::kOn);
    ReadXML(kViewHead + "<WindowState Left=\"1\" Top=\"2\" Width=\"50\" Height=\"60\" Mode=\"maximized\"/></Quillmate>",
            *document);
    EXPECT_EQ(document->GetText()->GetZoom(), 100);
    EXPECT_EQ(document->GetText()->GetSelectionRange(), QMGenericRange<int>(0, 0));
    EXPECT_FALSE(document->GetText()->AreInvisiblesShown());
    EXPECT_EQ(document->GetWindowState().GetShowState(), kQMShowNormal);  // the mode is compared exactly
}

}  // namespace

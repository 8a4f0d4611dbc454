/*
 * Runs QPDocument with a one-line document, checking that title, modified state and status text
 * reach the Qt widgets and that saving clears the modified mark. The fixture swaps in a file
 * system factory for the length of a test, and the saved file goes to a temporary folder.
 */
#include "QPDocument.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

#include "QMDocument.h"
#include "QMFileSpec.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMTestSupport.h"
#include "QPFileSystemFactory.h"

namespace {

class LineDocument : public QMDocument {
public:
    void Read(QMIStream& in) override { in.ReadString(line); }
    void Write(QMOStream& out) override { out.WriteString(line); }
    int32_t GetPageCount() override { return 1; }
    std::string line;
};

class QPDocumentTest : public testing::Test {
protected:
    // Both members are built before this body runs, so the old factory is remembered before it is
    // replaced. The destructor's body restores it before `fFiles` is destroyed, leaving no pointer
    // to a dead factory.
    QPDocumentTest() : fPrevious(QMFileSystemFactory::Instance()) { QMFileSystemFactory::SetInstance(&fFiles); }
    ~QPDocumentTest() override { QMFileSystemFactory::SetInstance(fPrevious); }

    QMFileSystemFactory* fPrevious;
    QPFileSystemFactory fFiles;
    qmtest::TempDir fDir;
};

TEST_F(QPDocumentTest, TheViewShowsTheTitleAndTheModifiedMarkUntilSaved) {
    QWidget view;
    auto* peer = new QPDocument(std::make_unique<LineDocument>());
    peer->SetView(&view);
    QMDocument& document = *peer->GetDocument();
    document.SetTitle("Pilot \x96 Draft");  // an en dash in the program's code page
    // Qt shows its modified mark at "[*]" when the window is flagged as modified, so the title
    // text itself need not change.
    EXPECT_EQ(view.windowTitle(), QString::fromUtf8("Pilot \u2013 Draft[*]"));
    EXPECT_FALSE(view.isWindowModified());

    document.SetModified(true);
    EXPECT_TRUE(view.isWindowModified());
    ASSERT_TRUE(peer->OnSaveDocument((fDir.Path() / "Pilot.qmx").string()));
    EXPECT_FALSE(view.isWindowModified());
    // A plain widget does not own the document: without its view the
    // document goes at once.
    peer->SetView(nullptr);
    // The test never deletes `peer`; neither it nor `document` may be used after this call.
    peer->Close();
}

TEST_F(QPDocumentTest, StatusTextReplacesTheMainWindowsMessageAndComesBack) {
    QMainWindow main;
    main.statusBar()->showMessage("Ready");
    main.show();
    // The peer is never handed the main window, so it has to find the status bar by itself.
    QPDocument peer(std::make_unique<LineDocument>());
    peer.GetDocument()->ShowStatusText("Autosaving...");
    EXPECT_EQ(main.statusBar()->currentMessage(), "Autosaving...");
    peer.GetDocument()->RestoreStatusText();
    EXPECT_EQ(main.statusBar()->currentMessage(), "Ready");
}

}  // namespace

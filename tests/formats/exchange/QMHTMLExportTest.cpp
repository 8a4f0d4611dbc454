// The HTML page: its fixed start and end (a whole document with its
// character set and title), the script laid out inside the preformatted
// block with scene numbers, the script's text escaped, and a page that an
// HTML parser takes without complaint and another program reads with the
// right letters.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ExportTestSupport.h"
#include "QMExportFormatIDs.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "../../qt/platform/CommandOutput.h"

using namespace exporttest;

namespace {

const std::string kStart =
    "<!DOCTYPE html>\r<html>\r<head>\r<meta charset=\"utf-8\">\r<title>Untitled</title>\r</head>\r"
    "<body>\r\r<A NAME=\"top\"> </A>\r<hr>\r<center>\r[\r<A HREF=\"#bottom\">bottom</A>\r]\r</center>\r<pre>\r";
const std::string kEnd =
    "</pre>\r<center>\r[\r<A HREF=\"#top\">top</A>\r]\r</center>\r<A NAME=\"bottom\"> </A>\r<hr>\r</body>\r</html>\r";

class QMHTMLExportTest : public testing::Test {
protected:
    Engine engine;
    ExportFactoryScope factory;
    ScriptDocument script;
    qmtest::TempDir folder;
};

}  // namespace

TEST_F(QMHTMLExportTest, TheScriptStandsLaidOutAndEscapedBetweenTheAnchors) {
    Put(script.document, KitchenScene());
    script.document.GetSPText().GetSceneNumberMgr()->SetSceneNumberAt("1", script.Offset("INT."));
    const std::string html = ExportBytes(script.document, QMExportFormatID::kHTML);
    const std::string body = std::string(4, ' ') + "1" + std::string(5, ' ') + "INT. KITCHEN - NIGHT" +
                             std::string(42, ' ') + "1\r\n" + std::string(15, ' ') +
                             "Ann's kettle sings \"loud\" &amp; &lt;clear&gt;.\r\n" + std::string(20, ' ') +
                             "ANN\r\n" + std::string(25, ' ') + "Caf&#233; au lait?\r\n" + std::string(10, ' ') +
                             "EXT. GARDEN - DAY\r\n";
    EXPECT_EQ(html, kStart + body + kEnd);

    const auto path = folder.Path() / "kitchen.html";
    qmtest::WriteFile(path, html);
    int status = -1;
    const std::string complaints = CommandOutput("xmllint --html --noout '" + path.string() + "'", &status);
    EXPECT_EQ(status, 0) << complaints;
    EXPECT_EQ(complaints, "");

    // pandoc takes the letters past ASCII and the escaped ones as written.
    ASSERT_EQ(std::system("command -v pandoc > /dev/null 2>&1"), 0) << "pandoc is missing: scripts/install-deps.sh";
    const std::string plain = CommandOutput("pandoc -f html -t plain '" + path.string() + "'", &status);
    ASSERT_EQ(status, 0) << plain;
    for (const char* line : {"INT. KITCHEN - NIGHT", "Ann's kettle sings \"loud\" & <clear>.", "Caf\xC3\xA9 au lait?"})
        EXPECT_NE(plain.find(line), std::string::npos) << line << "\n" << plain;
}

TEST_F(QMHTMLExportTest, AnEmptyDocumentIsTheStartAndTheEnd) {
    EXPECT_EQ(ExportBytes(script.document, QMExportFormatID::kHTML), kStart + kEnd);
}

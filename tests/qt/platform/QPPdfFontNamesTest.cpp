// Fonts Qt embeds in a PDF without a name (a face whose PostScript name
// FreeType refuses) get the face's own name, fit for PostScript; files
// whose fonts have names, and files that are no PDF, stay as they are.

#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <regex>
#include <string>

#include "CommandOutput.h"
#include "QMTestSupport.h"
#include "QPPdfFontNames.h"

namespace {

// A page of text in the family, written by Qt's own PDF writer.
std::string WritePdf(const std::filesystem::path& path, const char* family) {
    {
        // The inner block matters: the painter is destroyed before the writer, which ends the
        // document, and only then is the file read back whole.
        QPdfWriter writer(QString::fromStdString(path.string()));
        // At 72 dots an inch a device unit is one point, so the font's 12 pixels are 12 points on
        // the page.
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QPointF(108, 100), QStringLiteral("INT. KITCHEN - NIGHT"));
    }
    return qmtest::ReadFile(path);
}

TEST(QPPdfFontNames, APostScriptNameLeavesOutBlanksAndDelimiters) {
    // Only the delimiters go, not what they enclose: "A(b)<c>" gives "Abc". A name of nothing but
    // blanks comes out empty.
    const std::pair<const char*, const char*> cases[] = {{"Courier Prime-Regular", "CourierPrime-Regular"},
                                                         {"Liberation Mono", "LiberationMono"},
                                                         {"A(b)<c>[d]{e}/f%g#h", "Abcdefgh"},
                                                         {" \t", ""}};
    for (const auto& [name, cleaned] : cases) EXPECT_EQ(QPPostScriptName(name), cleaned) << name;
}

TEST(QPPdfFontNames, AnUnnamedFaceGetsItsNameAndTheFileStaysWhole) {
    qmtest::TempDir folder;
    const auto path = folder.Path() / "courier.pdf";
    const std::string written = WritePdf(path, "Courier Prime");
    // Without this premise the check below that no empty name is left would pass even if nothing
    // had been renamed.
    ASSERT_NE(written.find("/BaseFont /\n"), std::string::npos) << "premise: Qt leaves Courier Prime unnamed";
    // Taken before the call because the file is changed in place; the last pdftotext run is
    // compared with it.
    const std::string text = CommandOutput("pdftotext '" + path.string() + "' -");

    std::string error;
    ASSERT_TRUE(QPNameEmbeddedFonts(path.string(), &error)) << error;
    const std::string named = qmtest::ReadFile(path);
    EXPECT_EQ(named.find("/BaseFont /\n"), std::string::npos);
    EXPECT_NE(named.find("/FontName /"), std::string::npos);
    // The six capitals and the plus sign are the subset tag, which stays in front of the added
    // name.
    EXPECT_TRUE(std::regex_search(named, std::regex("/FontName /[A-Z]{6}\\+CourierPrime-Regular\n")));
    const std::string fonts = CommandOutput("pdffonts '" + path.string() + "'");
    // The newline ties the name to the start of its row, so the name pdffonts lists carries no
    // subset tag.
    EXPECT_TRUE(std::regex_search(fonts, std::regex("\nCourierPrime-Regular +CID TrueType"))) << fonts;
    int status = -1;
    // Added names make the file longer and shift what follows, so qpdf checks that the
    // cross-reference offsets still fit.
    const std::string check = CommandOutput("qpdf --check '" + path.string() + "'", &status);
    EXPECT_EQ(status, 0) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
    EXPECT_EQ(CommandOutput("pdftotext '" + path.string() + "' -"), text);

    // Done once: a second pass finds nothing to name.
    ASSERT_TRUE(QPNameEmbeddedFonts(path.string()));
    EXPECT_EQ(qmtest::ReadFile(path), named);
}

TEST(QPPdfFontNames, NamedFacesAndOtherFilesStayAsTheyAre) {
    qmtest::TempDir folder;
    const auto named = folder.Path() / "liberation.pdf";
    const std::string written = WritePdf(named, "Liberation Mono");
    // Success means that nothing failed, not that a name was added.
    ASSERT_TRUE(QPNameEmbeddedFonts(named.string()));
    EXPECT_EQ(qmtest::ReadFile(named), written);

    const auto other = folder.Path() / "notes.txt";
    // The text imitates an unnamed font's entries, so a search for those strings alone would
    // wrongly change it.
    qmtest::WriteFile(other, "/BaseFont /\n1 0 obj\n/FontName /QQBAAA+\n");
    ASSERT_TRUE(QPNameEmbeddedFonts(other.string()));
    EXPECT_EQ(qmtest::ReadFile(other), "/BaseFont /\n1 0 obj\n/FontName /QQBAAA+\n");

    std::string error;
    EXPECT_FALSE(QPNameEmbeddedFonts((folder.Path() / "missing.pdf").string(), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

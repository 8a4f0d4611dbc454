// "UserDocumentData": elements the program does not read come back from an
// open and a save as the same trees, as an independent parser sees them.

#include <gtest/gtest.h>

#include "XMLTestSupport.h"

namespace {

using namespace xmltest;

// The lines of the tree that belong to user data elements.
std::string UserDataLines(const std::string& tree) {
    std::string lines;
    bool inside = false;
    size_t at = 0;
    while (at < tree.size()) {
        const size_t end = tree.find('\n', at);
        const std::string line = tree.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (line.rfind("1 ", 0) == 0) inside = line.rfind("1 UserDocumentData", 0) == 0;
        if (inside) lines += line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

TEST(QMXMLUserDataTest, UserDataSurvivesOpenAndSaveAsEqualTrees) {
    XMLEngine engine;
    TextDocument document;
    const auto fixture = qmtest::Fixture("xml/user-data.qmx");
    ReadXML(qmtest::ReadFile(fixture), document);
    EXPECT_EQ(document.GetUserData()->size(), 2u);
    const ScratchFile saved(WriteXML(document));
    const std::string expected = UserDataLines(IndependentTree(fixture));
    ASSERT_NE(expected.find("Rosa & crew"), std::string::npos) << expected;
    EXPECT_EQ(UserDataLines(IndependentTree(saved.Path())), expected);

    // Saved again after a second open, still the same.
    TextDocument again;
    ReadXML(qmtest::ReadFile(saved.Path()), again);
    const ScratchFile twice(WriteXML(again));
    EXPECT_EQ(UserDataLines(IndependentTree(twice.Path())), expected);
}

TEST(QMXMLUserDataTest, AFileWithoutUserDataOpensWithNone) {
    XMLEngine engine;
    TextDocument document;
    ReadXML(qmtest::ReadFile(qmtest::Fixture("xml/tab-text.qmx")), document);
    EXPECT_TRUE(document.GetUserData()->empty());
}

}  // namespace

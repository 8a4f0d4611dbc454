#include "QMStringResourceKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "QMLog.h"
#include "QMStringResourceMgr.h"
#include "QMTestSupport.h"

namespace {

using namespace QMStringKeys;

const QMStringResourceMgr& ShippedLists() {
    static const QMStringResourceMgr manager(qmtest::Fixture("../../data/Resources"));
    return manager;
}

// The keys that code names, read from the header that names them, so a
// key named there later is checked too.
std::vector<std::pair<std::string, QMStringResourceID>> NamedKeys() {
    std::ifstream header(qmtest::Fixture("../../constants/QMStringResourceKeys.h"));
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    const std::map<std::string, std::string_view> tables{
        {"kCore", kCoreTable}, {"kQuillmate", kQuillmateTable}, {"kAdditionalStrings", kAdditionalStringsTable}};
    const std::regex named(R"((k\w+) = (kCore|kQuillmate|kAdditionalStrings)\[(\d+)\])");
    std::vector<std::pair<std::string, QMStringResourceID>> keys;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), named); it != std::sregex_iterator(); ++it)
        keys.emplace_back((*it)[1], QMStringResourceID{tables.at((*it)[2]), std::stoi((*it)[3])});
    return keys;
}

}  // namespace

TEST(QMStringResourceKeys, EveryKeyThatCodeNamesHasARealText) {
    std::vector<std::string> log;
    const auto old = QMLog::SetSink([&](std::string_view m) { log.emplace_back(m); });
    const auto keys = NamedKeys();
    EXPECT_GE(keys.size(), 37u);
    for (const auto& [name, key] : keys) {
        const std::string text = ShippedLists().FindString(key);
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_NE(text, kQMUnusedResourceText) << name;
    }
    QMLog::SetSink(old);
    EXPECT_TRUE(log.empty());
}

// Each key finds the text at its own place in its own list: the progress
// titles, the style words and the undo names as the writer sees them.
TEST(QMStringResourceKeys, KeysReachTheirTextsInTheShippedLists) {
    const std::pair<QMStringResourceID, std::string> cases[] = {
        {kCoreStyleBold, "Bold"},
        {kCoreStyleSmallCaps, "Small Caps"},
        {kCoreReadingProgress, "Reading the document"},
        {kCoreWritingProgress, "Writing the document"},
        {kQuillmateDualDialogueUndo, "Dual Dialogue"},
        {kQuillmateScriptNoteAnchorUndo, "Move Script Note"},
        {kAdditionalStringsLocale, "C"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(ShippedLists().FindString(key), text) << key.table << key.index;
    // The same index in two tables names texts of two lists.
    EXPECT_NE(ShippedLists().FindString(kCore[30]), ShippedLists().FindString(kQuillmate[30]));
}

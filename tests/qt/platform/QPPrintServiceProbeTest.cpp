// The default printer's page without a print server: a document's page
// comes out Letter and the print system (Qt's print plug-in and the print
// client library) is never loaded; a configured server or a named default
// printer still sends the question to the print system.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "QMPrintAreaInfo.h"
#include "QMPrintFactory.h"
#include "QMTestSupport.h"
#include "QPPrintArea.h"
#include "QPPrintFactory.h"

namespace {

bool PrintClientLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcups") != std::string::npos || line.find("cupsprintersupport") != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST(QPPrintServiceProbeTest, WithoutAServerADocumentsPageIsLetterAndThePrintSystemStaysUnloaded) {
    if (QPPrintServiceMayAnswer()) GTEST_SKIP() << "this machine has a print server";
    if (PrintClientLoaded()) GTEST_SKIP() << "an earlier test of this process loaded the print system";

    QMPrintFactory::SetInstance(new QPPrintFactory());
    const QMRect paper = QMPrintAreaInfo().GetPageRect();
    const QMRect printable = QMPrintAreaInfo().GetPrintableRect();
    QMPrintFactory::SetInstance(nullptr);

    EXPECT_EQ(paper, QMRect(0, 0, 612, 792));
    EXPECT_EQ(printable, QMRect(36, 36, 540, 720));
    EXPECT_FALSE(PrintClientLoaded());
}

TEST(QPPrintServiceProbeTest, AConfiguredServerOrNamedPrinterIsAsked) {
    qmtest::TempDir home;
    qmtest::ScopedEnv homeEnv("HOME", home.Path().string());
    struct Case {
        const char* name;
        const char* variable;
        const char* homeFile;
    };
    for (const Case& c : {Case{"CUPS_SERVER", "CUPS_SERVER", nullptr}, Case{"PRINTER", "PRINTER", nullptr},
                          Case{"LPDEST", "LPDEST", nullptr}, Case{"client.conf", nullptr, "client.conf"},
                          Case{"lpoptions", nullptr, "lpoptions"}}) {
        SCOPED_TRACE(c.name);
        std::optional<qmtest::ScopedEnv> variable;
        if (c.variable) variable.emplace(c.variable, "office");
        if (c.homeFile) {
            std::filesystem::create_directories(home.Path() / ".cups");
            std::ofstream(home.Path() / ".cups" / c.homeFile) << "Default office\n";
        }
        EXPECT_TRUE(QPPrintServiceMayAnswer());
        std::filesystem::remove_all(home.Path() / ".cups");
    }
}

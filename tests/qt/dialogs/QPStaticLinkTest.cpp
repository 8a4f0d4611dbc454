// A link opens its address through the launcher and turns the visited
// colour; a link the launcher cannot open stays unvisited.

#include "QPStaticLink.h"

#include <QTest>
#include <gtest/gtest.h>

#include "QMApplicationLauncher.h"

namespace {

// Stands in for the launcher that a link calls: it records each address in order and returns the
// answer fixed at construction, so a test decides whether opening succeeds and no browser starts.
class AnsweringLauncher : public QMApplicationLauncher {
public:
    explicit AnsweringLauncher(bool opens) : fOpens(opens) {}
    bool OpenURL(const std::string& address) override {
        opened.push_back(address);
        return fOpens;
    }
    std::vector<std::string> opened;

private:
    bool fOpens;
};

// Keeps the launcher installed for one test and calls DestroyInstance on every way out of it.
// Declared before the link, it is destroyed after it, so the launcher stays installed for the
// link's whole life.
struct LauncherScope {
    explicit LauncherScope(AnsweringLauncher* launcher) { QMApplicationLauncher::SetInstance(launcher); }
    ~LauncherScope() { QMApplicationLauncher::DestroyInstance(); }
};

TEST(QPStaticLinkTest, AClickOpensTheLinkAndItTurnsVisited) {
    auto* launcher = new AnsweringLauncher(true);
    LauncherScope scope(launcher);
    QPStaticLink link(QStringLiteral("https://www.example.com/help"));
    link.resize(200, 20);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QPStaticLink::LinkColour());
    EXPECT_TRUE(link.font().underline());
    QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Comparing the whole list also fails if one click opens the address twice.
    EXPECT_EQ(launcher->opened, std::vector<std::string>{"https://www.example.com/help"});
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QPStaticLink::VisitedColour());
}

TEST(QPStaticLinkTest, ALinkThatCannotOpenStaysUnvisited) {
    auto* launcher = new AnsweringLauncher(false);
    LauncherScope scope(launcher);
    QPStaticLink link(QStringLiteral("Our web site"));
    // The shown text is no address here, so the address is set apart from it; the other test sets
    // none and expects the text itself to be opened.
    link.SetAddress("https://www.example.com/");
    link.resize(200, 20);
    QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(launcher->opened, std::vector<std::string>{"https://www.example.com/"});
    EXPECT_FALSE(link.IsVisited());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QPStaticLink::LinkColour());
}

}  // namespace

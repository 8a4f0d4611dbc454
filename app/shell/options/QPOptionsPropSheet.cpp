/*
 * Gathers pages in one tabbed dialog, each with a check and an apply callback. The constructor
 * adds the built-in pages and then lets the registered makers add theirs. Accepting the dialog
 * runs the checks, and Run calls the apply callbacks once the dialog has closed with OK.
 */
#include "QPOptionsPropSheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"
#include "QPAppOptionsPage.h"
#include "QPConvert.h"
#include "QPSpellCheckerDialog.h"

namespace {

// ("Additional Strings", n): the sheet's caption and the spelling page's title.
constexpr int32_t kCaptionKey = 394;
constexpr int32_t kSpellingTitleKey = 395;

// A static inside the function is made at the first call, so makers can be registered during
// static initialisation, whatever the order of the source files.
std::vector<QPOptionsPropSheet::PageMaker>& PageMakers() {
    static std::vector<QPOptionsPropSheet::PageMaker> makers;
    return makers;
}

QString Additional(int32_t key) {
    return QPToQString(QMStringResourceID{QMStringKeys::kAdditionalStringsTable, key}.GetResourceString());
}

}  // namespace

void QPOptionsPropSheet::RegisterPageMaker(PageMaker maker) { PageMakers().push_back(std::move(maker)); }

QPOptionsPropSheet::QPOptionsPropSheet(QWidget* parent, QMTxText* text) : QDialog(parent) {
    setObjectName(QStringLiteral("OptionsSheet"));
    setWindowTitle(Additional(kCaptionKey));
    auto* layout = new QVBoxLayout(this);
    fTabs = new QTabWidget;
    layout->addWidget(fTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    fGeneral = new QPAppOptionsPage;
    AddPage(fGeneral, QStringLiteral("General"), [this] { return fGeneral->Validate(); },
            [this] { fGeneral->Apply(); });
    fSpelling = new QPSpellCheckOptPage(false);
    // The page is filled from the engine now and written back only by its apply callback, so
    // Cancel leaves the engine's settings alone.
    fSpelling->LoadFromEngine();
    AddPage(fSpelling, Additional(kSpellingTitleKey), [] { return true; }, [this] { fSpelling->StoreToEngine(); });
    // Makers run last, so their tabs follow the built-in ones, and inside the constructor, so a
    // maker sees a sheet that is not yet shown. A maker registered later does not reach this
    // sheet.
    for (const PageMaker& maker : PageMakers()) maker(*this, text);
}

void QPOptionsPropSheet::AddPage(QWidget* page, const QString& title, std::function<bool()> check,
                                 std::function<void()> apply) {
    fTabs->addTab(page, title);
    // Checks and applies run in this order, the order of the AddPage calls.
    fPages.push_back({page, std::move(check), std::move(apply)});
}

void QPOptionsPropSheet::accept() {
    for (const Page& page : fPages) {
        if (page.check()) continue;
        // The first page that refuses comes to the front, and the pages after it are not checked
        // until the next OK.
        fTabs->setCurrentWidget(page.widget);
        return;
    }
    QDialog::accept();
}

bool QPOptionsPropSheet::Run() {
    if (exec() != QDialog::Accepted) return false;
    for (const Page& page : fPages) page.apply();
    return true;
}

/*
 * Builds one tabbed dialog out of pages, each kept as a widget with a check and an apply function.
 * OK goes to accept, which runs the checks in the order the pages were added and closes the sheet
 * only when none refuses. Run then calls the apply functions in the same order, after exec has
 * returned. The document's pages share their work: the last of them carries an apply that collects
 * the values of them all, so that they land in the document as one undo step.
 */
#include "QPOptionsPropSheet.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "QMMultiPageText.h"
#include "QMSPDocument.h"
#include "QMSettingsUndoObject.h"
#include "QMStringResourceID.h"
#include "QMStringResourceKeys.h"
#include "QMTxDocument.h"
#include "QPAppOptionsPage.h"
#include "QPConvert.h"
#include "QPFormatAssistantOptionsDialog.h"
#include "QPHeaderDlg.h"
#include "QPPageLayoutDialog.h"
#include "QPSceneNumbersDialog.h"
#include "QPSpellCheckerDialog.h"
#include "QPTypefillDlg.h"

namespace {

// ("Additional Strings", n): the sheet's caption and the pages' titles.
constexpr int32_t kCaptionKey = 394;
constexpr int32_t kTypefillTitleKey = 141;
constexpr int32_t kSpellingTitleKey = 395;
constexpr int32_t kDocumentOptionsTitleKey = 396;
constexpr int32_t kHeaderFooterTitleKey = 397;

QString Additional(int32_t key) {
    return QPToQString(QMStringResourceID{QMStringKeys::kAdditionalStringsTable, key}.GetResourceString());
}

// The document's settings that the sheet's pages edit, as one value: what
// one undo step puts back.
struct DocumentSettings {
    QPDocumentOptionsPage::Values options;
    QPHeaderFooterOptionsPage::Values headerFooter;
    std::optional<QMSceneNumberOptions> numbers;

    // Compares member by member; this decides whether OK changed the document at all. Without a
    // script, numbers is empty on both sides and counts as equal.
    friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

}  // namespace

QPOptionsPropSheet::QPOptionsPropSheet(QWidget* parent, QMTxDocument* document) : QDialog(parent) {
    setObjectName(QStringLiteral("OptionsSheet"));
    setWindowTitle(Additional(kCaptionKey));
    auto* layout = new QVBoxLayout(this);
    fTabs = new QTabWidget;
    layout->addWidget(fTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // accept is virtual, so the button reaches the sheet's own accept with its page checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    fGeneral = new QPAppOptionsPage;
    AddPage(fGeneral, QStringLiteral("General"), [this] { return fGeneral->Validate(); },
            [this] { fGeneral->Apply(); });
    auto* typefill = new QPTypefillOptionsPage;
    AddPage(typefill, Additional(kTypefillTitleKey), [] { return true; }, [typefill] { typefill->Apply(); });
    fSpelling = new QPSpellCheckOptPage(false);
    // StoreToEngine runs on every OK, even if the tab was never opened, so the page must hold the
    // engine's values from the start.
    fSpelling->LoadFromEngine();
    AddPage(fSpelling, Additional(kSpellingTitleKey), [] { return true; }, [this] { fSpelling->StoreToEngine(); });
    if (document) AddDocumentPages(*document);
    auto* assistant = new QPFormatAssistantOptionsPage;
    assistant->Load();
    AddPage(assistant, QStringLiteral("Format Assistant"), [] { return true; }, [assistant] { assistant->Apply(); });
}

void QPOptionsPropSheet::AddDocumentPages(QMTxDocument& document) {
    auto* pages = dynamic_cast<QMMultiPageText*>(document.GetText());
    // A document whose text is not multi-page, or that has no text, gets none of the three pages.
    if (!pages) return;
    auto* script = dynamic_cast<QMSPDocument*>(&document);
    QMSPText* scriptText = script ? &script->GetSPText() : nullptr;
    auto* options = new QPDocumentOptionsPage(*pages, scriptText);
    auto* headerFooter = new QPHeaderFooterOptionsPage(*pages);
    QPNumbersOptionsPage* numbers = script ? new QPNumbersOptionsPage(*script) : nullptr;
    // The empty apply is deliberate: these values are written by the joint apply set at the end of
    // this method.
    AddPage(options, Additional(kDocumentOptionsTitleKey), [] { return true; }, [] {});
    AddPage(headerFooter, Additional(kHeaderFooterTitleKey), [headerFooter] { return headerFooter->Check(); }, [] {});
    if (numbers)
        AddPage(numbers, QStringLiteral("Scene Numbers"),
                [this, numbers] {
                    // Check answers with the reason for a refusal, and an empty string means the
                    // numbers can be taken.
                    const std::string why = numbers->Check();
                    if (!why.empty()) QMessageBox::warning(this, windowTitle(), QPToQString(why));
                    return why.empty();
                },
                [] {});

    // The three pages change the document together, as one step.
    const auto read = [pages, scriptText, script] {
        DocumentSettings settings{QPDocumentOptionsPage::Of(*pages, scriptText), QPHeaderFooterOptionsPage::Of(*pages),
                                  std::nullopt};
        if (script) settings.numbers = QPNumbersOptionsPage::Of(*script);
        return settings;
    };
    const auto put = [pages, scriptText, script](const DocumentSettings& settings) {
        QPDocumentOptionsPage::Put(*pages, scriptText, settings.options);
        QPHeaderFooterOptionsPage::Put(*pages, settings.headerFooter);
        if (script && settings.numbers) QPNumbersOptionsPage::Put(*script, *settings.numbers);
    };
    // Replaces the empty apply of the page added last: Scene Numbers for a script, Header/Footer
    // otherwise. It has to stay behind the AddPage calls above and ahead of any further page.
    fPages.back().apply = [&document, options, headerFooter, numbers, read, put] {
        const DocumentSettings before = read();
        // Starting from the present settings leaves the numbers as they were unless the page's own
        // values changed.
        DocumentSettings after = before;
        after.options = options->Shown();
        after.headerFooter = headerFooter->Shown();
        // Numbers read back through the font mapping; only a change of
        // the page's own values counts.
        if (numbers && numbers->Shown() != numbers->Loaded()) after.numbers = numbers->Shown();
        // Pressing OK without a change records no undo step and leaves the modified mark alone.
        if (after == before) return;
        put(after);
        QMRecordSettingsChange(
            document.GetUndoMgr(), "Options", [put, before] { put(before); }, [put, after] { put(after); });
        document.SetModified(true);
    };
}

void QPOptionsPropSheet::AddPage(QWidget* page, const QString& title, std::function<bool()> check,
                                 std::function<void()> apply) {
    fTabs->addTab(page, title);
    fPages.push_back({page, std::move(check), std::move(apply)});
}

// Stops at the first page that refuses and brings its tab to the front; later pages are not asked
// until the next OK.
void QPOptionsPropSheet::accept() {
    for (const Page& page : fPages) {
        if (page.check()) continue;
        fTabs->setCurrentWidget(page.widget);
        return;
    }
    QDialog::accept();
}

bool QPOptionsPropSheet::Run() {
    if (exec() != QDialog::Accepted) return false;
    // The pages are still alive here, since the sheet owns them and has only been closed, so their
    // controls can be read.
    for (const Page& page : fPages) page.apply();
    return true;
}

/*
 * Walks the active script from one spelling problem to the next in a modeless window, and edits
 * the engine's options and the user dictionary on two further tabs. An answer button runs one step
 * of the inherited controller, then PresentNextProblem finds, selects and shows what follows, and
 * closes the window once the run is finished. Selection changes come back through Notify, so fBusy
 * marks the steps the page takes itself, while a caret moved by the writer queues one restart. The
 * window drives the delayed suggestions with a timer and must find a loaded dictionary before it
 * shows itself.
 */
#include "QPSpellCheckerDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

#include "QMAlert.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMProxSpellCheckEngine.h"
#include "QMRangeSpec.h"
#include "QMSpellCheckEngineImp.h"
#include "QMSpellKit.h"
#include "QMTextInterface.h"
#include "QMTxText.h"
#include "QMTxTextSpellMgr.h"
#include "QMUserDictionary.h"
#include "QPConvert.h"

namespace {

// Milliseconds between ticks. This is finer than kSuggestionDelay, so a refill that has become due
// waits at most about one more tick.
constexpr int kTimerInterval = 250;
constexpr int kReshowDelay = 200;

// Milliseconds from a steady clock, so a change of the system time can't stretch or cut the
// suggestion delay. Only differences between two results mean anything.
int64_t Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QPushButton* Button(const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then
    // press whichever had the focus. PresentNextProblem names Ignore as the default instead.
    button->setAutoDefault(false);
    return button;
}

// Changes the first character only: "hello" becomes "Hello", and an empty word comes back empty.
// The cast to unsigned char keeps bytes above 127 from reaching ToUpper as negative numbers.
std::string Capitalised(std::string word) {
    if (!word.empty()) word[0] = static_cast<char>(QMSpellKit::ToUpper(static_cast<unsigned char>(word[0])));
    return word;
}

}  // namespace

// ---- The Spell Check tab

QPSpellCheckPage::QPSpellCheckPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SpellCheckPage"));
    fKind = new QLabel(this);
    fWord = new QLabel(this);
    fWord->setObjectName(QStringLiteral("WordInQuestion"));
    QFont bold = fWord->font();
    bold.setBold(true);
    fWord->setFont(bold);
    fChangeTo = new QLineEdit(this);
    fChangeTo->setObjectName(QStringLiteral("ChangeTo"));
    auto* changeToLabel = new QLabel(QStringLiteral("&Change to:"), this);
    changeToLabel->setBuddy(fChangeTo);
    fSuggestions = new QListWidget(this);
    fSuggestions->setObjectName(QStringLiteral("Suggestions"));
    auto* suggestionsLabel = new QLabel(QStringLiteral("S&uggestions:"), this);
    suggestionsLabel->setBuddy(fSuggestions);
    fIgnore = Button("&Ignore", this);
    fIgnoreAll = Button("Ignore &All", this);
    fReplace = Button(kReplaceCaption, this);
    fReplaceAll = Button("R&eplace All", this);
    fLearn = Button("&Learn", this);
    fStart = Button(kStartCaption, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fKind, 0, 0);
    grid->addWidget(fWord, 0, 1);
    grid->addWidget(changeToLabel, 1, 0);
    grid->addWidget(fChangeTo, 1, 1);
    grid->addWidget(suggestionsLabel, 2, 0, Qt::AlignTop);
    // The list spans rows 2 to 7. The first five buttons take rows 0 to 4, and Start gets 5 + 2 =
    // 7, which leaves a gap above it and lines it up with the list's last row.
    grid->addWidget(fSuggestions, 2, 1, 6, 1);
    int row = 0;
    for (QPushButton* button : {fIgnore, fIgnoreAll, fReplace, fReplaceAll, fLearn, fStart})
        grid->addWidget(button, row++ + (button == fStart ? 2 : 0), 2);
    grid->setColumnStretch(1, 1);

    connect(fIgnore, &QPushButton::clicked, this, [this] { Answer([this] { IgnoreOnce(); }); });
    connect(fIgnoreAll, &QPushButton::clicked, this, [this] { Answer([this] { IgnoreAll(); }); });
    connect(fReplace, &QPushButton::clicked, this, [this] { ReplaceClicked(); });
    connect(fReplaceAll, &QPushButton::clicked, this,
            [this] { Answer([this] { ReplaceAllOccurrences(ChangeToText()); }); });
    // Learning has the whole script checked again (the session's
    // LearnWord), so the learned word's marks go.
    connect(fLearn, &QPushButton::clicked, this, [this] { Answer([this] { Learn(); }); });
    connect(fStart, &QPushButton::clicked, this, [this] { StartClicked(); });
    // Clearing the list also reports a change, with an empty text. That is passed over here, so
    // the change-to field isn't emptied by it.
    connect(fSuggestions, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) fChangeTo->setText(text);
    });
    // textEdited comes from typing and not from setText, so the texts the page puts into the field
    // itself don't count as typed and start no refill.
    connect(fChangeTo, &QLineEdit::textEdited, this, [this] { ChangeToEdited(); });
    ShowProblem(kNothingToReport, std::string());
}

std::string QPSpellCheckPage::ChangeToText() const { return QPFromQString(fChangeTo->text()); }

// Selections made by the answer, or by the search for the next problem, arrive while fBusy is set,
// so OnSelectionChanged doesn't take them for the writer's own. The template is defined in this
// source file, so it can be used only here.
template <typename Run>
void QPSpellCheckPage::Answer(Run&& run) {
    fBusy = true;
    run();
    PresentNextProblem();
    fBusy = false;
}

void QPSpellCheckPage::ReplaceClicked() {
    Answer([this] {
        // For a repeated word the button reads Delete: the selected repeat is removed and the
        // change-to text, which is empty then, is not used.
        if (fKindShown == kRepeatedWord) {
            DeleteSelection(true);
            return;
        }
        ResetSearch();
        // Without a word in question nothing is replaced, but Answer still goes on to the next
        // problem.
        if (!GetWord().empty()) Replace(ChangeToText());
    });
}

void QPSpellCheckPage::StartClicked() {
    // The button's caption is the state: PresentNextProblem sets Stop while a problem shows, and
    // EnableStart sets Start. Changing either caption elsewhere changes what a click does.
    if (fStart->text() == QString::fromLatin1(kStopCaption)) {
        SelectRange(QMGenericRange<int>(0, 0));
        // ShowStopped does nothing in a hidden window, so it has to come before the close below.
        ShowStopped();
        Stop();
        if (QWidget* dialog = window()) dialog->close();
        return;
    }
    fBusy = true;
    RestartCheck(true);
    fBusy = false;
}

void QPSpellCheckPage::ChangeToEdited() {
    // Typing a replacement turns a Delete button back into Replace. The caption alone changes
    // here; ReplaceClicked still decides by fKindShown.
    if (fReplace->text() != QString::fromLatin1(kReplaceCaption)) fReplace->setText(QString::fromLatin1(kReplaceCaption));
    fTyped = true;
}

void QPSpellCheckPage::RestartCheck(bool present) {
    fTyped = false;
    // A run that began already at this caret (the writer clicked into the
    // pane, the window restarted there) goes on from it when Start is
    // pressed.
    const bool began = Restart();
    ShowRestarted(began);
    // If the old run was kept and nothing is to be presented, the word and suggestions shown stay
    // as they are. With present set, a kept run goes on to its next problem.
    if (!began && !(present && HasRun())) return;
    fReplace->setText(QString::fromLatin1(kReplaceCaption));
    QMTxText* text = GetTxText();
    if (present && text && text->GetTextLength() > 0) PresentNextProblem();
}

// The order of the steps matters. The change-to field and fWord receive the word first, because
// FillSuggestions reads its input from them, and only then is the field overwritten with the
// suggestion chosen.
void QPSpellCheckPage::PresentNextProblem() {
    const QMSpellingProblem problem = FindNextProblem();
    if (problem.kind == kNothingToReport) {
        ShowProblem(kNothingToReport, std::string());
        fChangeTo->clear();
        fSuggestions->clear();
        fStart->setText(QString::fromLatin1(kStartCaption));
    } else {
        QMTxText* text = GetTxText();
        const QMGenericRange<int> range(problem.start, problem.end);
        // The word as the page shows it, capitals of its element included.
        const std::string word =
            text ? text->GetText(QMRangeSpec(range), QMCaseStyles::kApply, QMObjectMarks::kKeep) : std::string();
        if (ChangeToText() != word) fChangeTo->setText(QPToQString(word));
        ShowProblem(problem.kind, word);
        // Kept so that ReshowProblem can select the same place again without another search.
        fShownRange = range;
        SelectRange(range);
        if (problem.kind == kRepeatedWord) {
            fSuggestions->clear();
            fChangeTo->clear();
            fReplace->setText(QString::fromLatin1(kDeleteCaption));
        } else {
            FillSuggestions(problem.kind);
            QListWidgetItem* current = fSuggestions->currentItem();
            // FillSuggestions blocks the list's signals, so the first suggestion must be copied by
            // hand. With no suggestions the field is left empty.
            fChangeTo->setText(current ? current->text() : QString());
            fReplace->setText(QString::fromLatin1(kReplaceCaption));
        }
        fIgnore->setDefault(true);
        fStart->setText(QString::fromLatin1(kStopCaption));
    }
    // Asked after the controls are up to date, whichever branch ran, since the search above may
    // have ended the run.
    if (IsFinished())
        if (QWidget* dialog = window()) dialog->close();
}

void QPSpellCheckPage::ReshowProblem() {
    // The call comes from a delayed timer, so by now the window may be closed, the run over or the
    // problem gone; the stored range would then be stale.
    if (!IsShown() || fKindShown == kNothingToReport || !HasRun()) return;
    fBusy = true;
    SelectRange(fShownRange);
    fBusy = false;
}

// Refills the list and selects its first row without touching the change-to field. The time is
// noted even if nothing is found, so OnTimer waits a full delay before it asks again.
void QPSpellCheckPage::FillSuggestions(int32_t kind) {
    fFilledAt = Now();
    const QSignalBlocker blocker(fSuggestions);
    fSuggestions->clear();
    // The only proposal for an uncapitalised start is the word itself with a capital, so the
    // engine isn't asked and fLastSuggestionText keeps its old value.
    if (kind == kUncapitalisedStart) {
        fSuggestions->addItem(QPToQString(Capitalised(QPFromQString(fWord->text()))));
        fSuggestions->setCurrentRow(0);
        return;
    }
    fLastSuggestionText = ChangeToText();
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    if (!engine) return;
    for (const std::string& suggestion : engine->GetSuggestions(fLastSuggestionText))
        fSuggestions->addItem(QPToQString(suggestion));
    if (fSuggestions->count() > 0) fSuggestions->setCurrentRow(0);
}

// The delay counts from the last fill, not from the last key. With a fill at 5000 and typing at
// 5200, ticks up to 6000 do nothing and the first one after that refills. Typing long after a fill
// is answered at the next tick.
void QPSpellCheckPage::OnTimer() {
    if (!fTyped || Now() - fFilledAt <= kSuggestionDelay) return;
    fTyped = false;
    // The text may have been edited and put back meanwhile; its suggestions are already in the
    // list.
    if (ChangeToText() == fLastSuggestionText) return;
    const QString typed = fChangeTo->text();
    // The misspelt kind is passed whatever problem is shown, because what matters here is that the
    // engine is asked about the typed text.
    FillSuggestions(kMisspeltWord);
    fChangeTo->setText(typed);
}

// Sets which answers fit the kind: Learn and Replace All need a misspelt word, Ignore All also
// takes a repeated one, and Ignore and Replace need some problem. SetLearnAllowed keeps the
// controller in step with the Learn button.
void QPSpellCheckPage::ShowProblem(int32_t kind, const std::string& word) {
    fKindShown = kind;
    SetLearnAllowed(kind == kMisspeltWord);
    fLearn->setEnabled(kind == kMisspeltWord);
    fIgnore->setEnabled(kind != kNothingToReport);
    fIgnoreAll->setEnabled(kind == kMisspeltWord || kind == kRepeatedWord);
    fReplace->setEnabled(kind != kNothingToReport);
    fReplaceAll->setEnabled(kind == kMisspeltWord);
    fWord->setText(QPToQString(word));
    // The kind is the index into the four label texts, and the clamp keeps an unexpected value
    // from reading outside them.
    fKind->setText(QString::fromLatin1(kKindTexts[std::clamp(kind, 0, 3)]));
}

void QPSpellCheckPage::EnableStart(bool enable) {
    fStart->setEnabled(enable);
    // Enabling also restores the Start caption, so the next click begins or continues a check
    // instead of closing the window.
    if (enable) fStart->setText(QString::fromLatin1(kStartCaption));
}

void QPSpellCheckPage::EnableLearn(bool enable) { fLearn->setEnabled(enable); }

void QPSpellCheckPage::EnableAnswerButtons(bool enable) {
    for (QPushButton* button : {fIgnore, fIgnoreAll, fReplace, fReplaceAll}) button->setEnabled(enable);
}

void QPSpellCheckPage::EnableChangeTo(bool enable) { fChangeTo->setEnabled(enable); }

void QPSpellCheckPage::EnableSuggestions(bool enable) { fSuggestions->setEnabled(enable); }

void QPSpellCheckPage::ClearSuggestions() {
    // Keeps the selection change from reaching the change-to field while both are being emptied.
    const QSignalBlocker blocker(fSuggestions);
    fSuggestions->clear();
    fChangeTo->clear();
}

void QPSpellCheckPage::SetWordText(const std::string& text) { fWord->setText(QPToQString(text)); }

void QPSpellCheckPage::SetChangeToText(const std::string& text) { fChangeTo->setText(QPToQString(text)); }

// Asks the window and not the page: a page behind another tab isn't visible itself, yet its check
// is still going on.
bool QPSpellCheckPage::IsShown() { return window() && window()->isVisible(); }

void QPSpellCheckPage::ShowRestarted(bool began) {
    if (IsShown()) {
        EnableStart(true);
        EnableChangeTo(true);
        EnableSuggestions(true);
    }
    // A kept run only gets its controls enabled; the problem on show is cleared for a new run
    // alone.
    if (!began) return;
    ShowProblem(kNothingToReport, std::string());
    ClearSuggestions();
}

void QPSpellCheckPage::ShowStopped() {
    if (!IsShown()) return;
    SetChangeToText(std::string());
    ClearSuggestions();
    SetWordText(std::string());
    EnableLearn(false);
    EnableStart(false);
    EnableSuggestions(false);
    EnableChangeTo(false);
    EnableAnswerButtons(false);
}

// Hear lets the controller act on the notification first and tells what became of the run. The
// page then only brings its controls into line.
void QPSpellCheckPage::Notify(const QMNotification& notification) {
    switch (Hear(notification)) {
    case Heard::kNothing:
        break;
    case Heard::kRunSelectionMoved:
        OnSelectionChanged();
        break;
    case Heard::kKept:
        ShowRestarted(false);
        break;
    case Heard::kRestarted:
        ShowRestarted(true);
        break;
    case Heard::kStopped:
        ShowStopped();
        break;
    }
}

void QPSpellCheckPage::OnSelectionChanged() {
    // The window's own steps select what they find; a caret the writer
    // moved clears the problem shown once the step is over.
    if (fBusy || fRestartQueued || !IsShown()) return;
    fRestartQueued = true;
    // Waits for the event loop, so the restart happens after the current selection change is done.
    // Several changes in one go share the single queued restart, and both conditions are asked
    // again because a step may have begun or the window closed since.
    QTimer::singleShot(0, this, [this] {
        fRestartQueued = false;
        if (!fBusy && IsShown()) RestartCheck(false);
    });
}

// ---- The Options tab

QPSpellCheckOptPage::QPSpellCheckOptPage(bool applyAtOnce, QWidget* parent)
    : QWidget(parent), fApplyAtOnce(applyAtOnce) {
    fLanguage = new QComboBox(this);
    auto* label = new QLabel(QStringLiteral("&Language:"), this);
    label->setBuddy(fLanguage);
    fCapitalization = new QCheckBox(QStringLiteral("&Check capitalization"), this);
    fRepeatedWords = new QCheckBox(QStringLiteral("Check &repeated words"), this);
    fAutomatic = new QCheckBox(QStringLiteral("&Automatic spell checking"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(fLanguage);
    layout->addWidget(fCapitalization);
    layout->addWidget(fRepeatedWords);
    layout->addWidget(fAutomatic);
    layout->addStretch();
    // clicked and activated report the writer's actions and not setChecked or setCurrentIndex, so
    // loading the values doesn't send them back to the engine.
    for (QCheckBox* box : {fCapitalization, fRepeatedWords, fAutomatic})
        connect(box, &QCheckBox::clicked, this, [this] { Changed(); });
    connect(fLanguage, &QComboBox::activated, this, [this] { Changed(); });
    LoadFromEngine();
}

void QPSpellCheckOptPage::LoadFromEngine() {
    QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance();
    if (!engine) return;
    fLoading = true;
    fCapitalization->setChecked(engine->GetCheckCapitalization());
    fRepeatedWords->setChecked(engine->GetCheckRepeatedWords());
    fAutomatic->setChecked(engine->GetAutomaticSpellChecking());
    fLanguage->clear();
    if (auto* prox = dynamic_cast<QMProxSpellCheckEngine*>(engine)) {
        for (const std::string& language : prox->GetSpellingLanguages()) fLanguage->addItem(QPToQString(language));
        const QString current = QPToQString(prox->GetSpellingLanguage());
        // A current language missing from the engine's list is added, so the box can show it and
        // StoreToEngine doesn't switch to another one.
        if (fLanguage->findText(current) < 0) fLanguage->addItem(current);
        fLanguage->setCurrentIndex(fLanguage->findText(current));
    }
    fLoading = false;
}

void QPSpellCheckOptPage::StoreToEngine() {
    QMSpellCheckEngineImp* engine = QMSpellCheckEngineImp::Instance();
    if (!engine) return;
    engine->SetCheckCapitalization(fCapitalization->isChecked());
    engine->SetCheckRepeatedWords(fRepeatedWords->isChecked());
    engine->SetAutomaticSpellChecking(fAutomatic->isChecked());
    const std::string language = QPFromQString(fLanguage->currentText());
    // With another kind of engine the box stays empty, and an empty name is never set as the
    // language.
    if (auto* prox = dynamic_cast<QMProxSpellCheckEngine*>(engine); prox && !language.empty())
        prox->SetSpellingLanguage(language);
}

void QPSpellCheckOptPage::Changed() {
    if (fLoading || !fApplyAtOnce) return;
    StoreToEngine();
}

// ---- The User Dictionary tab

QPSpellCheckUDict::QPSpellCheckUDict(QWidget* parent) : QWidget(parent) {
    fEntry = new QLineEdit(this);
    fEntry->setObjectName(QStringLiteral("DictionaryEntry"));
    auto* label = new QLabel(QStringLiteral("Dictionary &entry:"), this);
    label->setBuddy(fEntry);
    fList = new QListWidget(this);
    fList->setObjectName(QStringLiteral("DictionaryWords"));
    // Sorting puts an added word in its place at once, so a row must be asked for after the
    // insertion. It also brings equal words together, on which Store relies.
    fList->setSortingEnabled(true);
    fNew = Button("&New", this);
    fDelete = Button("&Delete", this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(fEntry, 1, 0);
    grid->addWidget(fList, 2, 0, 3, 1);
    grid->addWidget(fNew, 1, 1);
    grid->addWidget(fDelete, 2, 1, Qt::AlignTop);
    connect(fList, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    connect(fNew, &QPushButton::clicked, this, [this] { NewWord(); });
    connect(fDelete, &QPushButton::clicked, this, [this] { DeleteWord(); });
    connect(fEntry, &QLineEdit::textEdited, this, [this] { EntryEdited(); });
}

void QPSpellCheckUDict::Refresh() {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    QMUserDictionary* dictionary = engine ? engine->GetUserDictionary() : nullptr;
    if (!dictionary) return;
    // Clearing and filling move the current row. The flag keeps SelectionChanged from reacting to
    // each step; one SelectRow at the end sets the entry field.
    fLoading = true;
    fList->clear();
    for (const std::string& word : dictionary->GetWords()) fList->addItem(QPToQString(word));
    fLoading = false;
    SelectRow(fList->count() > 0 ? 0 : -1);
}

// Brings list, entry field and Delete button to the same row; -1 means no word and disables the
// latter two. The entry text is selected in full, so typing replaces it.
void QPSpellCheckUDict::SelectRow(int row) {
    fLoading = true;
    fList->setCurrentRow(row);
    fLoading = false;
    const bool any = row >= 0;
    fEntry->setEnabled(any);
    fDelete->setEnabled(any);
    fEntry->setText(any ? fList->item(row)->text() : QString());
    if (any) {
        fEntry->selectAll();
        fEntry->setFocus();
    }
}

void QPSpellCheckUDict::SelectionChanged() {
    if (!fLoading) SelectRow(fList->currentRow());
}

void QPSpellCheckUDict::NewWord() {
    auto* item = new QListWidgetItem(QString::fromLatin1(kNewWord));
    fList->addItem(item);
    // The new item may have been sorted into the middle, so its row is looked up before it is
    // selected for editing.
    SelectRow(fList->row(item));
    Store();
}

void QPSpellCheckUDict::DeleteWord() {
    const int row = fList->currentRow();
    if (row < 0) return;
    // takeItem hands the item over to the caller, who has to delete it.
    delete fList->takeItem(row);
    // The word that moved up into the row is selected next, or the first one if the last was
    // deleted. Of three words, deleting row 1 selects row 1 again; deleting row 2 selects row 0.
    SelectRow(fList->count() == 0 ? -1 : (row < fList->count() ? row : 0));
    Store();
}

// Each keystroke changes the current item and stores the list. Leading spaces are left out of the
// word but stay in the field, and emptying the field deletes the word.
void QPSpellCheckUDict::EntryEdited() {
    QString text = fEntry->text();
    while (!text.isEmpty() && text.front().isSpace()) text.remove(0, 1);
    QListWidgetItem* item = fList->currentItem();
    if (!item) return;
    if (text.isEmpty()) {
        DeleteWord();
        return;
    }
    // Renaming can move the item to another row. Without the flag SelectionChanged would rewrite
    // the field and select its text, and the next key would wipe what was typed.
    fLoading = true;
    item->setText(text);
    fList->sortItems();
    fList->setCurrentItem(item);
    fLoading = false;
    Store();
}

void QPSpellCheckUDict::Store() {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    QMUserDictionary* dictionary = engine ? engine->GetUserDictionary() : nullptr;
    if (!dictionary) return;
    std::vector<std::string> words;
    for (int i = 0; i < fList->count(); ++i) {
        const std::string word = QPFromQString(fList->item(i)->text());
        // Comparing with the last word kept is enough in a sorted list: cat, cat, dog is stored as
        // cat, dog.
        if (words.empty() || words.back() != word) words.push_back(word);
    }
    dictionary->SetWords(words);
}

// ---- The window

QPSpellCheckerDialog::QPSpellCheckerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SpellingWindow"));
    setWindowTitle(QStringLiteral("Spelling"));
    setModal(false);
    fSheet = new QTabWidget(this);
    fCheckPage = new QPSpellCheckPage(fSheet);
    fOptionsPage = new QPSpellCheckOptPage(true, fSheet);
    fDictionaryPage = new QPSpellCheckUDict(fSheet);
    fSheet->addTab(fCheckPage, QStringLiteral("Spell Check"));
    fSheet->addTab(fOptionsPage, QStringLiteral("Options"));
    fSheet->addTab(fDictionaryPage, QStringLiteral("User Dictionary"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fSheet);
    resize(460, 300);
    // Both pages are read afresh when their tab comes up, since Learn or other code may have
    // changed the dictionary or the options meanwhile.
    connect(fSheet, &QTabWidget::currentChanged, this, [this](int index) {
        if (fSheet->widget(index) == fDictionaryPage) fDictionaryPage->Refresh();
        if (fSheet->widget(index) == fOptionsPage) fOptionsPage->LoadFromEngine();
    });
    fTimer = new QTimer(this);
    fTimer->setInterval(kTimerInterval);
    connect(fTimer, &QTimer::timeout, this, [this] { fCheckPage->OnTimer(); });
    // Runs for the window's whole life, hidden or not; a tick costs little because OnTimer returns
    // at once when nothing was typed.
    fTimer->start();
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->AddObserver(this, QMNotificationNames::kAdditionToUserDictionary);
}

QPSpellCheckerDialog::~QPSpellCheckerDialog() {
    // The center must not keep a pointer to a destroyed window. It may itself be gone by now,
    // hence the test.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->RemoveObserver(this, "");
}

void QPSpellCheckerDialog::ShowAndCheck() {
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    if (!engine || !engine->IsSpellingLoaded()) {
        // The engine's own message is preferred; the general text serves when there is no engine
        // or it gives no reason.
        const std::string why = engine && !engine->GetStatusMessage().empty() ? engine->GetStatusMessage() : kNoDictionary;
        ShowAlert(why, std::string(), kQMAlertButtonsOK, QMDialogType());
        return;
    }
    show();
    raise();
    activateWindow();
    if (fSheet->currentWidget() == fDictionaryPage) fDictionaryPage->Refresh();
    // Passes false because the first problem is presented below, after Begin. With no script, or
    // an empty one, the window stays open and shows no problem.
    fCheckPage->RestartCheck(false);
    QMTxText* text = fCheckPage->GetTxText();
    if (text && text->GetTextLength() > 0) {
        fCheckPage->Begin();
        fCheckPage->PresentNextProblem();
        // The script window loses the focus to this one only now, which
        // hides its selection: the problem is shown selected again.
        QTimer::singleShot(kReshowDelay, fCheckPage, [this] { fCheckPage->ReshowProblem(); });
    }
}

void QPSpellCheckerDialog::Notify(const QMNotification& notification) {
    // A hidden list needs no refresh here, as the tab change and ShowAndCheck read it again when
    // it shows.
    if (notification.GetName() == QMNotificationNames::kAdditionToUserDictionary && isVisible() &&
        fSheet->currentWidget() == fDictionaryPage)
        fDictionaryPage->Refresh();
}

void QPSpellCheckerDialog::closeEvent(QCloseEvent* event) {
    if (fSheet->currentWidget() == fOptionsPage) fOptionsPage->StoreToEngine();
    QDialog::closeEvent(event);
}

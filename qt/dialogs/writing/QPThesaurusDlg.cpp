/*
 * Looks a word up in the thesaurus, lays its meanings out as formatted text and puts a chosen word
 * into the script. The word field is the centre: the script's selection, typing, the history and
 * clicks in the entry view all fill it, and LookUp and ReplaceWord read it. A click travels from
 * the view through ClickedPhrase to SetWord, which looks the phrase up only for a double click.
 * The history is shared by the windows of one program run, and each window copies it into its own
 * list.
 */
#include "QPThesaurusDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

#include "QMDisplayMgr.h"
#include "QMNestedRangeSpec.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMSpellCheckEngineImp.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "QMUndoable.h"
#include "QMWaitCursor.h"
#include "QPConvert.h"

namespace {

// Created on first use and kept until the program ends, so a window opened later offers the words
// looked up in earlier ones.
std::vector<std::string>& HistoryList() {
    static std::vector<std::string> history;
    return history;
}

constexpr int32_t kReplaceWordAction = 18;

bool IsWordChar(char16_t c) { return QChar(c).isLetterOrNumber(); }
// The characters that end a phrase in the entries: commas between words, the colon after a label,
// and line ends, with 0x2029 as Unicode's paragraph separator.
bool IsStop(char16_t c) { return c == u'\n' || c == u',' || c == u':' || c == 0x2029; }

// The typing format of the entries: plain 12-point text.
QTextCharFormat PlainFormat() {
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    format.setFontPointSize(12);
    return format;
}

// The words come out in the set's own sorted order, for example "big, huge". ClickedPhrase counts
// on the comma to tell them apart.
QString Joined(const std::set<std::string>& words) {
    QStringList list;
    for (const std::string& word : words) list << QPToQString(word);
    return list.join(QStringLiteral(", "));
}

}  // namespace

// ---- The entry view

QPThesaurusEntryView::QPThesaurusEntryView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("ThesaurusEntries"));
    setReadOnly(true);
    setOpenLinks(false);
    setFrameShape(QFrame::Box);
}

void QPThesaurusEntryView::PassClickedWord(const QPoint& at, int32_t mode) {
    const QString plain = toPlainText();
    if (!fOwner || plain.isEmpty()) return;
    const int32_t position = cursorForPosition(at).position();
    // The UTF-16 form has the same units as the cursor's positions, so the offsets ClickedPhrase
    // returns can be used directly for the cursor and for mid.
    const std::u16string text = plain.toStdU16String();
    const auto [start, end] = QPThesaurusDlg::ClickedPhrase(text, position);
    // A click on a line end or in an empty stretch gives an empty range and leaves the word field
    // alone.
    if (start >= end) return;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    fOwner->SetWord(QPFromQString(plain.mid(start, end - start)), mode);
}

void QPThesaurusEntryView::mouseReleaseEvent(QMouseEvent* event) {
    QTextBrowser::mouseReleaseEvent(event);
    // Mode 1 only puts the phrase into the word field; mode 2, from a double click, looks it up as
    // well.
    if (event->button() == Qt::LeftButton) PassClickedWord(event->position().toPoint(), 1);
}

void QPThesaurusEntryView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextBrowser::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) PassClickedWord(event->position().toPoint(), 2);
}

// ---- The window

QPThesaurusDlg::QPThesaurusDlg(QMTextInterface* text, QWidget* parent) : QDialog(parent), fText(text) {
    setObjectName(QStringLiteral("ThesaurusWindow"));
    setWindowTitle(QStringLiteral("Thesaurus"));
    fWord = new QComboBox(this);
    fWord->setObjectName(QStringLiteral("ThesaurusWord"));
    fWord->setEditable(true);
    // The box must not add typed text by itself, since AddToHistory keeps the order and the size
    // of the list.
    fWord->setInsertPolicy(QComboBox::NoInsert);
    auto* wordLabel = new QLabel(QStringLiteral("&Word:"), this);
    wordLabel->setBuddy(fWord);
    fView = new QPThesaurusEntryView(this);
    fView->Init(this);
    fLanguage = new QComboBox(this);
    fLanguage->setObjectName(QStringLiteral("ThesaurusLanguage"));
    auto* languageLabel = new QLabel(QStringLiteral("&Language:"), this);
    languageLabel->setBuddy(fLanguage);
    fReplace = new QPushButton(QStringLiteral("&Replace"), this);
    fReplace->setAutoDefault(false);
    fClose = new QPushButton(QStringLiteral("Close"), this);
    fClose->setAutoDefault(false);
    fLookUp = new QPushButton(QStringLiteral("Look Up"), this);
    fLookUp->setDefault(true);
    fLookUp->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(wordLabel, 0, 0, 1, 4);
    grid->addWidget(fWord, 1, 0, 1, 4);
    grid->addWidget(fView, 2, 0, 1, 4);
    grid->addWidget(languageLabel, 3, 0);
    grid->addWidget(fLanguage, 4, 0);
    grid->addWidget(fReplace, 4, 2);
    grid->addWidget(fClose, 4, 3);
    grid->setColumnStretch(1, 1);
    resize(480, 420);

    connect(fLookUp, &QPushButton::clicked, this, [this] { LookUp(); });
    // A hidden button is never pressed by Return: the word field's own
    // Return looks the word up.
    connect(fWord->lineEdit(), &QLineEdit::returnPressed, this, [this] { LookUp(); });
    connect(fReplace, &QPushButton::clicked, this, [this] { ReplaceWord(); });
    connect(fClose, &QPushButton::clicked, this, [this] { reject(); });
    // Choosing from the history shows the entries but doesn't move the word to the front, as
    // LookUp would.
    connect(fWord, &QComboBox::activated, this, [this](int index) {
        const QMWaitCursor wait;
        ShowEntries(QPFromQString(fWord->itemText(index)));
        fWord->setFocus();
    });
    connect(fLanguage, &QComboBox::activated, this, [this] { LanguageChosen(); });

    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    // Without a thesaurus the window still opens, with the message in place of entries and the
    // language list left empty.
    if (!engine || !engine->IsThesaurusLoaded()) {
        fView->setPlainText(QString::fromLatin1(kNoThesaurus));
        return;
    }
    if (fText) {
        const QMGenericRange<int> range =
            fText->ResolveRange(QMWordRangeSpec::InitAround(QMProgramRangeSpecs::Selection()));
        const std::string word =
            fText->GetText(QMRangeSpec(range), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
        if (!word.empty()) {
            fWord->setCurrentText(QPToQString(word));
            LookUp();
        }
    }
    // Needed for a window that opens without a word, where LookUp and its refill haven't run.
    RefillHistoryList();
    for (const std::string& language : engine->GetThesaurusLanguages()) fLanguage->addItem(QPToQString(language));
    // findText gives -1 for a language not in the list, and the first one is shown then. Setting
    // the index doesn't emit activated, so no second lookup follows.
    fLanguage->setCurrentIndex(std::max(0, fLanguage->findText(QPToQString(engine->GetThesaurusLanguage()))));
}

const std::vector<std::string>& QPThesaurusDlg::History() { return HistoryList(); }

void QPThesaurusDlg::ClearHistory() { HistoryList().clear(); }

// Keeps the latest word first and each word once: adding "big" to small, big gives big, small. A
// word found again is moved, so only a new one can push the oldest out of a full list. The
// comparison is exact, so "Big" and "big" are two entries.
void QPThesaurusDlg::AddToHistory(const std::string& word) {
    std::vector<std::string>& history = HistoryList();
    const auto found = std::find(history.begin(), history.end(), word);
    if (found != history.end()) history.erase(found);
    else if (history.size() >= kHistorySize) history.pop_back();
    history.insert(history.begin(), word);
    RefillHistoryList();
}

void QPThesaurusDlg::RefillHistoryList() {
    // Clearing an editable box also wipes its edit text, so what the user has typed is saved first
    // and put back at the end.
    const QString edit = fWord->currentText();
    const QSignalBlocker blocker(fWord);
    fWord->clear();
    for (const std::string& word : HistoryList()) fWord->addItem(QPToQString(word));
    fWord->setCurrentText(edit);
}

void QPThesaurusDlg::LookUp() {
    const std::string word = QPFromQString(fWord->currentText());
    // An empty field is not remembered, but ShowEntries still runs and clears the view.
    if (!word.empty()) AddToHistory(word);
    {
        const QMWaitCursor wait;
        ShowEntries(word);
    }
    fWord->setFocus();
}

void QPThesaurusDlg::LanguageChosen() {
    if (QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted())
        engine->SetThesaurusLanguage(QPFromQString(fLanguage->currentText()));
    LookUp();
}

// Writes through a cursor of its own, block by block. No meanings, or no engine, gives the
// not-found line with suggestions; otherwise each meaning gets a numbered head and one paragraph
// per word list that isn't empty.
void QPThesaurusDlg::ShowEntries(const std::string& word) {
    fView->clear();
    if (word.empty()) return;
    QTextCursor cursor(fView->document());
    QTextCharFormat plain = PlainFormat();
    QTextBlockFormat block;
    auto insert = [&](const QString& text, const QTextCharFormat& format) { cursor.insertText(text, format); };
    QMSpellCheckEngineImp* engine = EnsureSpellEngineStarted();
    const std::vector<QMThesaurusMeaning> meanings = engine ? engine->LookUpThesaurus(word) : std::vector<QMThesaurusMeaning>();
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    if (meanings.empty()) {
        block.setLeftMargin(40);
        cursor.setBlockFormat(block);
        QTextCharFormat italic = plain;
        italic.setFontItalic(true);
        insert(QString::fromLatin1(kNotFound), italic);
        cursor.insertBlock(block);
        insert(QString::fromLatin1(kSuggestions) + QStringLiteral(": "), plain);
        const std::set<std::string> suggestions = engine ? engine->GetThesaurusSuggestions(word) : std::set<std::string>();
        insert(suggestions.empty() ? QString::fromLatin1(kNothingFound) : Joined(suggestions), plain);
        return;
    }
    int number = 1;
    bool first = true;
    for (const QMThesaurusMeaning& meaning : meanings) {
        QTextBlockFormat head;
        head.setLeftMargin(15);
        // The negative indent makes a hanging number: the first line starts at 15 - 15 = 0 and the
        // wrapped lines at 15. The word lists below start at 40 - 25 = 15 and wrap at 40.
        head.setTextIndent(-15);
        // A cleared document already has one block. The first head formats that one, as inserting
        // another would leave an empty line on top.
        if (first) cursor.setBlockFormat(head);
        else cursor.insertBlock(head);
        first = false;
        insert(QString::number(number++) + QStringLiteral(") "), bold);
        if (!meaning.partOfSpeech.empty()) {
            QTextCharFormat speech = bold;
            speech.setForeground(QColor(0, 0, 155));
            speech.setFontItalic(true);
            insert(QPToQString(meaning.partOfSpeech) + QStringLiteral(": "), speech);
        }
        if (!meaning.definition.empty()) {
            QTextCharFormat definition = plain;
            definition.setForeground(QColor(155, 0, 0));
            definition.setFontItalic(true);
            insert(QPToQString(meaning.definition), definition);
        }
        QTextBlockFormat lists;
        lists.setLeftMargin(40);
        lists.setTextIndent(-25);
        const std::pair<const char*, const std::set<std::string>*> labelled[] = {
            {"Synonyms", &meaning.synonyms},       {"Compare to", &meaning.compareTo}, {"Related", &meaning.related},
            {"Contrasting", &meaning.contrasting}, {"Antonyms", &meaning.antonyms}};
        for (const auto& [label, words] : labelled) {
            if (words->empty()) continue;
            cursor.insertBlock(lists);
            insert(QString::fromLatin1(label) + QStringLiteral(": "), bold);
            insert(Joined(*words), plain);
        }
        // An empty line between meanings.
        cursor.insertBlock(lists);
    }
    fView->moveCursor(QTextCursor::Start);
    fView->verticalScrollBar()->setValue(0);
}

void QPThesaurusDlg::SetWord(const std::string& text, int32_t mode) {
    fWord->setCurrentText(QPToQString(text));
    if (mode == 2) LookUp();
    fWord->setFocus();
}

void QPThesaurusDlg::ReplaceWord() {
    const std::string word = QPFromQString(fWord->currentText());
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    // The display active at the moment of the click comes first, so the word goes to the text in
    // use now; the text given at construction serves when there is none.
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    QMTextInterface* text = display ? display->GetTextInterface() : fText;
    if (word.empty() || !text || text->IsReadOnly()) return;
    const QMGenericRange<int> range =
        text->ResolveRange(QMWordRangeSpec::InitAround(QMProgramRangeSpecs::Selection()));
    {
        // The scope makes the replacement one undo step where the text supports undo. The braces
        // end it before the selection is changed.
        std::unique_ptr<QMUndoActionScope> step;
        if (auto* undoable = dynamic_cast<QMUndoable*>(text))
            step = std::make_unique<QMUndoActionScope>(*undoable, kReplaceWordAction);
        text->ReplaceText(word, QMRangeSpec(range));
    }
    // The new word's length counts, not the old one's: "large" put in at 10 is selected from 10 to
    // 15.
    const int32_t end = range.GetStart() + static_cast<int32_t>(word.size());
    if (display) display->SelectRange(QMRangeSpec(range.GetStart(), end), QMRedraw::kYes);
    else text->SelectRange(QMRangeSpec(range.GetStart(), end), QMRedraw::kYes);
    accept();
}

// Finds the phrase around a position, inner spaces included. In "big, very large" position 12
// walks back to the comma at 3 and forward to the end, giving 5 to 15, "very large". The returned
// end is one past the last character.
std::pair<int32_t, int32_t> QPThesaurusDlg::ClickedPhrase(const std::u16string& text, int32_t position) {
    const auto length = static_cast<int32_t>(text.size());
    if (length == 0) return {0, 0};
    int32_t p = std::clamp(position, 0, length);
    // A click just behind a word lands on the comma or the end of the text, so it counts for the
    // character before: position 3 in "big, very large" becomes 2 and gives "big".
    if (p == length || text[static_cast<size_t>(p)] == u',') p = std::max(p - 1, 0);
    int32_t start = p;
    int32_t end = p;
    // The start moves only onto letters and digits, so spaces passed on the way to the stop
    // character aren't taken in; the second loop treats the end alike.
    for (int32_t i = p; i >= 0 && !IsStop(text[static_cast<size_t>(i)]); --i)
        if (IsWordChar(text[static_cast<size_t>(i)])) start = i;
    for (int32_t i = p; i < length && !IsStop(text[static_cast<size_t>(i)]); ++i)
        if (IsWordChar(text[static_cast<size_t>(i)])) end = i + 1;
    return {start, end};
}

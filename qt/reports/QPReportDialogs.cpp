/*
 * Builds the report dialogs out of Qt widgets and lets a report model drive each one: a dialog
 * class derives from both QDialog and its model, and overrides the model's virtual functions to
 * fill and read its widgets. The constructors add the controls in their order on screen. Run then
 * adds the font row and buttons, has the model load its settings into the controls, shows the
 * dialog and, once it is confirmed, has the model run the report. Widgets belong to the dialog
 * through its layout, so raw widget pointers here own nothing.
 */
#include "QPReportDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "QMReportDialog.h"
#include "QMReportImp.h"
#include "QMScriptNoteReport.h"
#include "QPConvert.h"

namespace {

QString Q(const std::string& text) { return QPToQString(text); }
std::string S(const QString& text) { return QPFromQString(text); }

// Selects the entry of exactly that text; none when there is none.
void SelectExact(QComboBox& combo, const std::string& text) {
    // MatchFixedString alone ignores letter case, so the case flag is what makes the match exact.
    // A miss gives -1, which clears the box.
    combo.setCurrentIndex(combo.findText(Q(text), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// A sort kept as a text that is none of the choices (new scene report
// settings keep one) sorts as the first choice does, script order or first
// appearance: the box shows that rather than nothing.
void SelectSort(QComboBox& combo, const std::string& text) {
    SelectExact(combo, text);
    // The miss shows as index -1. A box without entries has no first choice to fall back on and
    // stays at -1.
    if (combo.currentIndex() < 0 && combo.count() > 0) combo.setCurrentIndex(0);
}

// A box with nothing selected answers the empty string, so the model needs no separate test for
// it.
std::string Selected(const QComboBox& combo) { return combo.currentIndex() < 0 ? "" : S(combo.currentText()); }

// The box is created without a parent. The layout is already installed on the dialog, so adding
// the box hands it to the dialog, which deletes it.
QCheckBox* Box(QVBoxLayout& layout, const char* text, const char* name) {
    auto* box = new QCheckBox(QString::fromUtf8(text));
    box->setObjectName(QString::fromUtf8(name));
    layout.addWidget(box);
    return box;
}

// The dialog frame and the model's font operations.
template <class Model>
class QPReportDialog : public QDialog, public Model {
public:
    // The font box is created here but joins the layout only in Run. That lets a derived
    // constructor append its own controls after the heading and still have the font row and
    // buttons come last.
    QPReportDialog(int32_t kind, QMSPDocument& script, QWidget* parent, const char* caption, const char* heading)
        : QDialog(parent), Model(kind, script) {
        setWindowTitle(QString::fromUtf8(caption));
        setObjectName(QStringLiteral("ReportDialog"));
        fLayout = new QVBoxLayout(this);
        fTitle = new QLabel(QString::fromUtf8(heading));
        QFont bold = fTitle->font();
        bold.setBold(true);
        fTitle->setFont(bold);
        fLayout->addWidget(fTitle);
        fFont = new QComboBox;
        fFont->setObjectName(QStringLiteral("font"));
    }
    void AddFontName(const std::string& name) override { fFont->addItem(Q(name)); }
    // The report font may be one of the program's own names ("Courier
    // Quillmate"), which no installed family carries: it joins the list
    // rather than being lost when the dialog is confirmed.
    void SelectFontName(const std::string& name) override {
        // Matching is by exact case, so "courier" does not select an entry "Courier" but is added
        // as an entry of its own.
        int index = fFont->findText(Q(name), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index < 0 && !name.empty()) {
            fFont->addItem(Q(name));
            index = fFont->count() - 1;
        }
        // An empty name that matches no entry arrives here as -1: nothing is selected, and
        // GetFontName answers the empty string.
        fFont->setCurrentIndex(index);
    }
    std::string GetFontName() override { return Selected(*fFont); }

    // The font row and the buttons, then the model fills the controls.
    bool Run() {
        // Run is meant to be called once for a dialog, since each call appends another font row
        // and button box.
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("&Font:"));
        // The buddy is what makes the label's mnemonic, Alt+F, move the focus to the box.
        label->setBuddy(fFont);
        row->addWidget(label);
        row->addWidget(fFont, 1);
        fLayout->addLayout(row);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        fLayout->addWidget(buttons);
        // The settings are loaded here and not in the constructor because a virtual call made
        // while a base class is being constructed would not reach the derived class's overrides,
        // and its controls would not exist yet.
        this->LoadSettings();
        // exec runs its own event loop until the dialog closes. Cancel, Escape and closing the
        // window all end it as rejected.
        if (exec() != QDialog::Accepted) return false;
        // The dialog is hidden by now, but its widgets live as long as the object, so the getters
        // can still read the user's choices.
        this->RunReport();
        return true;
    }

protected:
    // Adds the row at the point of the call, so where a constructor calls this decides where the
    // sort box appears. The caller fills the box and keeps the pointer.
    QComboBox* AddSortCombo(const char* label) {
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("sort"));
        auto* row = new QHBoxLayout;
        auto* text = new QLabel(QString::fromUtf8(label));
        text->setBuddy(combo);
        row->addWidget(text);
        row->addWidget(combo, 1);
        fLayout->addLayout(row);
        return combo;
    }

    QVBoxLayout* fLayout = nullptr;
    // The heading; one with a mnemonic ("&Select a character:") names the
    // list under it as its buddy, which the mnemonic then focuses.
    QLabel* fTitle = nullptr;
    QComboBox* fFont = nullptr;
};

// Serves the models whose one option besides the font is a sort order. The model must declare the
// three sort functions as virtual, or the overrides below do not compile.
template <class Model>
class QPSortDialog : public QPReportDialog<Model> {
public:
    QPSortDialog(int32_t kind, QMSPDocument& script, QWidget* parent, const char* caption, const char* heading)
        : QPReportDialog<Model>(kind, script, parent, caption, heading) {
        // The base depends on the template parameter, so its members are found only through
        // "this->".
        fSort = this->AddSortCombo("&Sort report by:");
    }
    void AddSortChoice(const std::string& text) override { fSort->addItem(Q(text)); }
    // A text that is not among the choices selects the first one, and GetSortChoice then answers
    // that choice, not the text passed in. The choices must therefore be added before one is
    // selected.
    void SelectSortChoice(const std::string& text) override { SelectSort(*fSort, text); }
    std::string GetSortChoice() override { return Selected(*fSort); }

protected:
    QComboBox* fSort = nullptr;
};

// Repeats the sort functions of QPSortDialog instead of deriving from it, because that class adds
// its sort box in its constructor, which would put it above the check boxes added here.
class QPCastRptDlg : public QPReportDialog<QMCastReportDialog> {
public:
    QPCastRptDlg(QMSPDocument& script, QWidget* parent)
        : QPReportDialog(QMReportKind::kCast, script, parent, "Cast Report", "Create a Cast Report with these options:") {
        fSpeaking = Box(*fLayout, "Number of &speaking scenes", "speaking");
        fNonSpeaking = Box(*fLayout, "Number of &non-speaking scenes", "nonSpeaking");
        fTotal = Box(*fLayout, "&Total scene appearances", "totalScenes");
        fDialogues = Box(*fLayout, "Total &dialogues", "totalDialogues");
        // The mnemonic is O because S already belongs to the speaking scenes box.
        fSort = AddSortCombo("S&ort report by:");
    }
    void AddSortChoice(const std::string& text) override { fSort->addItem(Q(text)); }
    void SelectSortChoice(const std::string& text) override { SelectSort(*fSort, text); }
    std::string GetSortChoice() override { return Selected(*fSort); }
    // Four flags of the same type: the compiler does not notice a swapped pair, so the order must
    // match the declaration in the model.
    void SetColumns(bool speaking, bool nonSpeaking, bool totalScenes, bool totalDialogues) override {
        fSpeaking->setChecked(speaking);
        fNonSpeaking->setChecked(nonSpeaking);
        fTotal->setChecked(totalScenes);
        fDialogues->setChecked(totalDialogues);
    }
    bool GetSpeakingScenes() override { return fSpeaking->isChecked(); }
    bool GetNonSpeakingScenes() override { return fNonSpeaking->isChecked(); }
    bool GetTotalScenes() override { return fTotal->isChecked(); }
    bool GetTotalDialogues() override { return fDialogues->isChecked(); }

private:
    QCheckBox *fSpeaking, *fNonSpeaking, *fTotal, *fDialogues;
    QComboBox* fSort;
};

class QPCharacterReportDialog : public QPReportDialog<QMCharacterReportDialog> {
public:
    QPCharacterReportDialog(QMSPDocument& script, QWidget* parent)
        : QPReportDialog(QMReportKind::kCharacter, script, parent, "Character Report", "&Select a character:") {
        fList = new QListWidget;
        fList->setObjectName(QStringLiteral("characters"));
        fTitle->setBuddy(fList);
        fLayout->addWidget(fList);
        // A double click runs the report with that name, as OK does.
        connect(fList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        fHeadings = Box(*fLayout, "Include Scene Headings", "sceneHeadings");
        fDialogue = Box(*fLayout, "Include Dialogue", "dialogue");
        fBeats = Box(*fLayout, "Include Arc Beats", "arcBeats");
    }
    // Appends to the rows already there, unlike CheckList::Set, which replaces them. A second call
    // would list the names twice.
    void SetCharacterList(const std::vector<std::string>& names) override {
        for (const std::string& name : names) fList->addItem(Q(name));
    }
    // The first name that begins with the text, letter case ignored.
    void SelectCharacter(const std::string& name) override {
        // The list order decides between several matches: "jo" selects "JOAN" when it stands
        // before "JOHN". An empty name begins every text and so selects the first row. Without a
        // match the current row stays as it was.
        for (int i = 0; i < fList->count(); ++i)
            if (fList->item(i)->text().startsWith(Q(name), Qt::CaseInsensitive)) {
                fList->setCurrentRow(i);
                return;
            }
    }
    // No current row answers the empty string.
    std::string GetSelectedCharacter() override { return fList->currentItem() ? S(fList->currentItem()->text()) : ""; }
    void SetIncludes(bool headings, bool dialogue, bool beats) override {
        fHeadings->setChecked(headings);
        fDialogue->setChecked(dialogue);
        fBeats->setChecked(beats);
    }
    bool GetIncludeSceneHeadings() override { return fHeadings->isChecked(); }
    bool GetIncludeDialogue() override { return fDialogue->isChecked(); }
    bool GetIncludeArcBeats() override { return fBeats->isChecked(); }

private:
    QListWidget* fList;
    QCheckBox *fHeadings, *fDialogue, *fBeats;
};

// A list of names with check marks.
class CheckList {
public:
    // Keeps a borrowed pointer: the dialog owns the list, and the list must outlive any call made
    // through this object.
    explicit CheckList(QListWidget* list) : fList(list) {}
    void Set(const std::vector<QMReportChoice>& choices) {
        // Clearing deletes the old items, so a second call replaces the choices.
        fList->clear();
        for (const QMReportChoice& choice : choices) {
            // An item constructed with the list as its parent inserts itself at the end and
            // belongs to the list, so there is no separate add.
            auto* item = new QListWidgetItem(Q(choice.text), fList);
            // The flag lets the user toggle the mark. The check state set next is what makes the
            // check box appear.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(choice.checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Answers the rows in list order, both checked and unchecked. A partly checked state would
    // count as checked.
    std::vector<QMReportChoice> Get() const {
        std::vector<QMReportChoice> choices;
        for (int i = 0; i < fList->count(); ++i)
            choices.push_back({S(fList->item(i)->text()), fList->item(i)->checkState() != Qt::Unchecked});
        return choices;
    }
    void CheckAll(bool on) {
        for (int i = 0; i < fList->count(); ++i) fList->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

private:
    QListWidget* fList;
};

class QPSPReportDlg : public QPReportDialog<QMScriptReportDialog> {
public:
    QPSPReportDlg(QMSPDocument& script, QWidget* parent)
        : QPReportDialog(QMReportKind::kScript, script, parent, "Script Report", "Script &Elements to include:") {
        auto* list = new QListWidget;
        list->setObjectName(QStringLiteral("elements"));
        fTitle->setBuddy(list);
        fLayout->addWidget(list);
        fElements = std::make_unique<CheckList>(list);
        auto* row = new QHBoxLayout;
        auto* none = new QPushButton(QStringLiteral("&Exclude All"));
        auto* all = new QPushButton(QStringLiteral("&Include All"));
        // The buttons change only the marks on screen. The model sees the result when it asks for
        // the included elements.
        connect(none, &QPushButton::clicked, this, [this] { fElements->CheckAll(false); });
        connect(all, &QPushButton::clicked, this, [this] { fElements->CheckAll(true); });
        row->addWidget(none);
        row->addWidget(all);
        fLayout->addLayout(row);
        fLayout->addWidget(new QLabel(QStringLiteral("Create report in:")));
        // Radio buttons under the same parent exclude each other, so checking one clears the
        // other. SetDestination relies on that and sets only the chosen one.
        fScript = new QRadioButton(QStringLiteral("&Script document"));
        fScript->setObjectName(QStringLiteral("scriptDocument"));
        fText = new QRadioButton(QStringLiteral("&Text document"));
        fText->setObjectName(QStringLiteral("textDocument"));
        fLayout->addWidget(fScript);
        fLayout->addWidget(fText);
    }
    void SetElementChoices(const std::vector<QMReportChoice>& choices) override { fElements->Set(choices); }
    // Destination 1 is the text document; any other value, even an unknown one, selects the script
    // document.
    void SetDestination(int32_t destination) override { (destination == 1 ? fText : fScript)->setChecked(true); }
    std::vector<std::string> GetIncludedElements() override {
        std::vector<std::string> names;
        for (const QMReportChoice& choice : fElements->Get())
            if (choice.checked) names.push_back(choice.text);
        return names;
    }
    // Once SetDestination has run, one of the two buttons is checked, so false means the text
    // document.
    bool IsScriptDocumentChosen() override { return fScript->isChecked(); }

private:
    std::unique_ptr<CheckList> fElements;
    QRadioButton *fScript, *fText;
};

class QPScriptNoteRptDlg : public QPReportDialog<QMScriptNoteReportDialog> {
public:
    QPScriptNoteRptDlg(QMSPDocument& script, QWidget* parent)
        : QPReportDialog(QMReportKind::kScriptNote, script, parent, "ScriptNote Report",
                         "&Generate a ScriptNote Report with these types:") {
        auto* types = new QListWidget;
        types->setObjectName(QStringLiteral("types"));
        fTitle->setBuddy(types);
        fLayout->addWidget(types);
        fTypes = std::make_unique<CheckList>(types);
        fLayout->addWidget(new QLabel(QStringLiteral("ScriptNote Report display options:")));
        // The order must be that of QMScriptNoteReport::ColumnNames(), since SetColumnChoices and
        // GetColumnChoices pair boxes and columns by position alone. A box moved here without its
        // column name would switch the wrong column.
        const char* const boxes[] = {"&Name", "&Type", "&Scene #", "&Page", "Date &Created", "Date &Modified",
                                     "Note Te&xt"};
        // The caption also serves as the object name, ampersand included, as in "Date &Created".
        for (const char* text : boxes) fColumns.push_back(Box(*fLayout, text, text));
        fSort = AddSortCombo("S&ort report by:");
        // The sort choices come straight from the report class, so they are in place before the
        // model selects one in SelectSortText.
        for (const std::string& choice : QMScriptNoteReport::SortChoices()) fSort->addItem(Q(choice));
    }
    void SetTypeChoices(const std::vector<QMReportChoice>& choices) override { fTypes->Set(choices); }
    std::vector<QMReportChoice> GetTypeChoices() override { return fTypes->Get(); }
    void SetColumnChoices(const std::vector<QMReportChoice>& choices) override {
        // The texts of the choices are not compared. With seven boxes and five choices, the last
        // two boxes keep their state; choices beyond the boxes are ignored.
        for (size_t i = 0; i < choices.size() && i < fColumns.size(); ++i) fColumns[i]->setChecked(choices[i].checked);
    }
    std::vector<QMReportChoice> GetColumnChoices() override {
        std::vector<QMReportChoice> choices;
        // The names are taken from the report and not from the boxes, whose captions carry
        // mnemonic ampersands.
        const auto& names = QMScriptNoteReport::ColumnNames();
        for (size_t i = 0; i < names.size() && i < fColumns.size(); ++i)
            choices.push_back({names[i], fColumns[i]->isChecked()});
        return choices;
    }
    // A text that is none of the entries leaves the first, script order.
    void SelectSortText(const std::string& text) override {
        fSort->setCurrentIndex(0);
        SelectExact(*fSort, text);
        // SelectExact leaves the box empty when it finds no match, so the first entry has to be
        // selected again.
        if (fSort->currentIndex() < 0) fSort->setCurrentIndex(0);
    }
    std::string GetSortText() override { return Selected(*fSort); }

private:
    std::unique_ptr<CheckList> fTypes;
    std::vector<QCheckBox*> fColumns;
    QComboBox* fSort;
};

// Needs nothing beyond its three boxes: the heading has no mnemonic and no buddy, and the font row
// comes from Run.
class QPStatisticsRptDlg : public QPReportDialog<QMStatReportSheet> {
public:
    QPStatisticsRptDlg(QMSPDocument& script, QWidget* parent)
        : QPReportDialog(QMReportKind::kStatistics, script, parent, "Statistics Report",
                         "Select which statistics to include in the report:") {
        fCharacters = Box(*fLayout, "C&haracter statistics", "characterStatistics");
        fScenes = Box(*fLayout, "S&cene statistics", "sceneStatistics");
        fProfanity = Box(*fLayout, "P&rofanity statistics", "profanityStatistics");
    }
    void SetStatistics(bool characters, bool scenes, bool profanity) override {
        fCharacters->setChecked(characters);
        fScenes->setChecked(scenes);
        fProfanity->setChecked(profanity);
    }
    bool GetCharacterStatistics() override { return fCharacters->isChecked(); }
    bool GetSceneStatistics() override { return fScenes->isChecked(); }
    bool GetProfanityStatistics() override { return fProfanity->isChecked(); }

private:
    QCheckBox *fCharacters, *fScenes, *fProfanity;
};

}  // namespace

// Each dialog is a temporary that lives until its return statement ends. Its widgets therefore
// exist for the whole of Run, report included, and are destroyed before the caller goes on.
bool QPRunReportDialog(int32_t kind, QMSPDocument& script, QWidget* parent) {
    switch (kind) {
        case QMReportKind::kCast: return QPCastRptDlg(script, parent).Run();
        // The location and scene dialogs differ only in model and wording, so both use the sort
        // template and pass the kind on. The other classes name their own kind.
        case QMReportKind::kLocation:
            return QPSortDialog<QMLocationReportDialog>(kind, script, parent, "Location Report",
                                                        "Create a Location Report with these options:")
                .Run();
        case QMReportKind::kScene:
            return QPSortDialog<QMSceneReportDialog>(kind, script, parent, "Scene Report",
                                                     "Create a Scene Report with these options:")
                .Run();
        case QMReportKind::kCharacter: return QPCharacterReportDialog(script, parent).Run();
        case QMReportKind::kScript: return QPSPReportDlg(script, parent).Run();
        case QMReportKind::kScriptNote: return QPScriptNoteRptDlg(script, parent).Run();
        case QMReportKind::kStatistics: return QPStatisticsRptDlg(script, parent).Run();
        // An unknown kind gives the same answer as a cancelled dialog, so the caller cannot tell
        // the two apart.
        default: return false;
    }
}

/*
 * Edits who reads a script aloud, working on copies of its characters, actors and voice settings
 * until ApplyTo writes them back. A character or the narrator points at an actor by name, while
 * the lists on screen match the vectors by position, so a row number is also an index. The Actors
 * page changes the shared actor vector, and the other two pages refill their actor lists from it
 * when they come to the front. Filling a control from code must not look like a choice by the
 * user, so the code blocks signals, sets fLoading, or connects only after filling.
 */
#include "QPEditCharacterVoicesSheet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "QMElementList.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSpeechEditNarratorPanel.h"
#include "QMStringResourceKeys.h"
#include "QMTextToSpeechEngine.h"
#include "QPConvert.h"

namespace {

constexpr size_t kCaptionKey = 385;
constexpr size_t kNewActorKey = 255;
constexpr const char* kNarratorName = "Narrator";
constexpr int kMostNameLetters = 63;

// The fallback stands in for a resource that comes back empty, so a caption or base name still has
// text.
std::string Resource(size_t key, const char* fallback) {
    std::string text = QMStringKeys::kAdditionalStrings[key].GetResourceString();
    return text.empty() ? fallback : text;
}

// Changes only the bytes a to z, so 'b' (98) becomes 98 - 97 + 65 = 66, 'B', and any byte above
// 127 passes through as it is. The text is taken by value, so the stored name keeps its own case.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return text;
}

// The row whose text is the name; -1 when none is.
int RowOf(const QListWidget& list, const std::string& name) {
    // The match is exact, case included, and the first row wins when two rows carry the same text.
    for (int row = 0; row < list.count(); ++row)
        if (QPFromQString(list.item(row)->text()) == name) return row;
    return -1;
}

// The narrator page's check list as the narrator panel's model sees it.
class NarratorChecks : public QMSpeechEditNarratorPanel {
public:
    // Row i of the list must stand for element i, which holds because MakeNarratorPage adds one
    // item for each element in order. The object is built for a single load or save and refers to
    // the list without owning it.
    NarratorChecks(std::vector<QMElement> elements, QMVoicePrefs& prefs, QListWidget& list)
        : QMSpeechEditNarratorPanel(std::move(elements), prefs), fList(list) {}
    void SetElementChecked(int32_t index, bool checked) override {
        // Setting a check state makes the list emit itemChanged, so a load must run before that
        // signal is connected to SaveNarrator.
        if (QListWidgetItem* item = fList.item(index)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    bool IsElementUnchecked(int32_t index) override {
        QListWidgetItem* item = fList.item(index);
        // A row that does not exist answers false, the same as a ticked one.
        return item != nullptr && item->checkState() == Qt::Unchecked;
    }

private:
    QListWidget& fList;
};

QSlider* MakeSlider(const char* name) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString::fromLatin1(name));
    // Five positions, 0 to 4. QSlider pulls a value outside them to the nearer end, so a rate of 7
    // would show as 4.
    slider->setRange(0, 4);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(1);
    return slider;
}

}  // namespace

QPEditCharacterVoicesSheet::QPEditCharacterVoicesSheet(QMSPText& text, QWidget* parent)
    : QDialog(parent),
      fElements(text.GetElementList().GetElements()),
      fCharacters(text.GetTextData().GetTypefillCharacters()),
      fActors(text.GetTextData().GetActors()),
      fPrefs(text.GetTextData().GetVoicePrefs()) {
    setObjectName(QStringLiteral("CharacterVoicesSheet"));
    setWindowTitle(QPToQString(Resource(kCaptionKey, "Voices")));
    fPages = new QTabWidget;
    // The page keeps references to both vectors, not copies. They may grow and shrink while the
    // sheet is open, but they must remain these same members.
    fCharactersPage = new QPEditVoices(fCharacters, fActors,
                                       [this](const QMActor& actor) { Preview(actor, actor.GetVoiceSpec()); });
    fPages->addTab(fCharactersPage, QStringLiteral("Characters"));
    fPages->addTab(MakeNarratorPage(), QStringLiteral("Narrator"));
    fPages->addTab(MakeActorsPage(), QStringLiteral("Actors"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fPages);
    layout->addWidget(buttons);
    // Connected after the tabs are added, because QTabWidget already reports a current page when
    // it gets its first one, before the other pages' lists exist. Page 0 is therefore filled by
    // the direct call below. The order of the addTab calls fixes the numbers PageShown tests.
    connect(fPages, &QTabWidget::currentChanged, this, [this](int index) { PageShown(index); });
    PageShown(0);
}

// Builds the page with its actor list still empty; Shown fills it. Choosing row 0 at the end
// already runs CharacterChosen, which finds no actor row yet and selects none.
QPEditVoices::QPEditVoices(std::vector<QMCharacter>& characters, const std::vector<QMActor>& actors,
                           Preview preview)
    : fCharacters(characters), fActors(actors), fPreviewActor(std::move(preview)) {
    fCharacterList = new QListWidget;
    fCharacterList->setObjectName(QStringLiteral("Characters"));
    for (const QMCharacter& character : fCharacters) fCharacterList->addItem(QPToQString(Upper(character.GetName())));
    fActorList = new QListWidget;
    fActorList->setObjectName(QStringLiteral("CharacterActors"));
    fPreview = new QPushButton(QStringLiteral("&Preview"));
    fPreview->setObjectName(QStringLiteral("CharacterPreview"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("&Characters:")));
    left->addWidget(fCharacterList);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("&Read by:")));
    right->addWidget(fActorList);
    right->addWidget(fPreview);
    layout->addLayout(left);
    layout->addLayout(right);
    connect(fCharacterList, &QListWidget::currentRowChanged, this, [this] { CharacterChosen(); });
    connect(fActorList, &QListWidget::currentRowChanged, this, [this] { ActorChosen(); });
    connect(fPreview, &QPushButton::clicked, this, [this] {
        const int row = fActorList->currentRow();
        // The row is checked against the vector as well as the list, since the list is only
        // refilled in Shown. The callback is tested too, because calling an empty std::function
        // throws.
        if (row >= 0 && row < static_cast<int>(fActors.size()) && fPreviewActor)
            fPreviewActor(fActors[static_cast<size_t>(row)]);
    });
    if (!fCharacters.empty()) fCharacterList->setCurrentRow(0);
}

void QPEditVoices::Shown() {
    // Signals stay off while the list is rebuilt, so that no passing change of the current row
    // reaches ActorChosen and is written into a character.
    fActorList->blockSignals(true);
    fActorList->clear();
    for (const QMActor& actor : fActors) fActorList->addItem(QPToQString(actor.GetName()));
    fActorList->blockSignals(false);
    fPreview->setEnabled(!fActors.empty());
    CharacterChosen();
}

// Shows the chosen character's actor by looking its name up in the list: with actors Ben and Anna,
// a character read by Anna selects row 1. A name that no actor has selects nothing and stays in
// the character. Signals are blocked because this shows a choice and does not make one.
void QPEditVoices::CharacterChosen() {
    const int row = fCharacterList->currentRow();
    const std::string actor =
        row >= 0 && row < static_cast<int>(fCharacters.size()) ? fCharacters[static_cast<size_t>(row)].GetActorName() : "";
    fActorList->blockSignals(true);
    fActorList->setCurrentRow(row < 0 ? -1 : RowOf(*fActorList, actor));
    fActorList->blockSignals(false);
}

// Runs on a change of the current row, so moving through the list with the arrow keys assigns an
// actor as a click does. The character stores the actor's name, not its row, and so deleting
// another actor does not shift the assignment.
void QPEditVoices::ActorChosen() {
    const int row = fCharacterList->currentRow();
    QListWidgetItem* actor = fActorList->currentItem();
    if (row < 0 || row >= static_cast<int>(fCharacters.size()) || actor == nullptr) return;
    fCharacters[static_cast<size_t>(row)].SetActorName(QPFromQString(actor->text()));
}

QWidget* QPEditCharacterVoicesSheet::MakeNarratorPage() {
    auto* page = new QWidget;
    fNarratorActors = new QListWidget;
    fNarratorActors->setObjectName(QStringLiteral("NarratorActors"));
    fNarratorReads = new QListWidget;
    fNarratorReads->setObjectName(QStringLiteral("NarratorReads"));
    for (const QMElement& element : fElements) {
        auto* item = new QListWidgetItem(QPToQString(element.GetDisplayName()), fNarratorReads);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Each row starts ticked, so one that LoadElementChecks does not touch stays ticked.
        item->setCheckState(Qt::Checked);
    }
    // This must come before the itemChanged connection below. Otherwise the first box set would
    // run SaveNarrator and save the boxes while the rest are still unloaded.
    NarratorChecks(fElements, fPrefs, *fNarratorReads).LoadElementChecks();
    fNarratorPreview = new QPushButton(QStringLiteral("&Preview"));
    fNarratorPreview->setObjectName(QStringLiteral("NarratorPreview"));
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Narrator &voice:")));
    left->addWidget(fNarratorActors);
    left->addWidget(fNarratorPreview);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("&Narrator reads:")));
    right->addWidget(fNarratorReads);
    layout->addLayout(left);
    layout->addLayout(right);
    connect(fNarratorPreview, &QPushButton::clicked, this, [this] {
        const int row = fNarratorActors->currentRow();
        if (row >= 0 && row < static_cast<int>(fActors.size()))
            Preview(fActors[static_cast<size_t>(row)], fActors[static_cast<size_t>(row)].GetVoiceSpec());
    });
    connect(fNarratorActors, &QListWidget::currentRowChanged, this, [this] { SaveNarrator(); });
    connect(fNarratorReads, &QListWidget::itemChanged, this, [this] { SaveNarrator(); });
    return page;
}

// Builds the page in a fixed order: the lists are filled first, then the signals connected, then
// the first actor chosen, so that the choice runs ActorChosen and sets fActor.
QWidget* QPEditCharacterVoicesSheet::MakeActorsPage() {
    auto* page = new QWidget;
    fActorList = new QListWidget;
    fActorList->setObjectName(QStringLiteral("Actors"));
    FillActorNames(*fActorList);
    fVoice = new QComboBox;
    fVoice->setObjectName(QStringLiteral("Voice"));
    if (QMTextToSpeechEngine* engine = QMTextToSpeechEngine::Get()) {
        for (const std::string& id : engine->ListVoices(QMTextToSpeechEngine::kAnyGender, QMTextToSpeechEngine::kAnyAge))
            fVoice->addItem(QPToQString(engine->GetVoiceDescription(id)));
    }
    fName = new QLineEdit;
    fName->setObjectName(QStringLiteral("ActorName"));
    fName->setMaxLength(kMostNameLetters);
    fSpeed = MakeSlider("Speed");
    fPitch = MakeSlider("Pitch");
    fActorPreview = new QPushButton(QStringLiteral("&Preview"));
    fActorPreview->setObjectName(QStringLiteral("ActorPreview"));
    fNew = new QPushButton(QStringLiteral("&New"));
    fNew->setObjectName(QStringLiteral("NewActor"));
    fDelete = new QPushButton(QStringLiteral("&Delete"));
    fDelete->setObjectName(QStringLiteral("DeleteActor"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("N&ame:"), fName);
    form->addRow(QStringLiteral("&Voice:"), fVoice);
    form->addRow(QStringLiteral("&Speed:"), fSpeed);
    form->addRow(QStringLiteral("P&itch:"), fPitch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fNew);
    buttons->addWidget(fDelete);
    buttons->addWidget(fActorPreview);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    right->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(fActorList);
    layout->addLayout(right);

    connect(fActorList, &QListWidget::currentRowChanged, this, [this] { ActorChosen(); });
    // textEdited reports typing only, not setText. The combo box and the sliders also signal when
    // code sets them, which is why StoreActorControls tests fLoading.
    connect(fName, &QLineEdit::textEdited, this, [this] { StoreActorControls(); });
    connect(fVoice, &QComboBox::currentIndexChanged, this, [this] { StoreActorControls(); });
    connect(fSpeed, &QSlider::valueChanged, this, [this] { StoreActorControls(); });
    connect(fPitch, &QSlider::valueChanged, this, [this] { StoreActorControls(); });
    connect(fNew, &QPushButton::clicked, this, [this] { NewActor(); });
    connect(fDelete, &QPushButton::clicked, this, [this] { DeleteActor(); });
    connect(fActorPreview, &QPushButton::clicked, this, [this] {
        // Speaks with the controls' present values, where the other two pages use the voice stored
        // in the actor.
        if (fActor >= 0) Preview(fActors[static_cast<size_t>(fActor)], VoiceFromControls());
    });
    if (!fActors.empty()) fActorList->setCurrentRow(0);
    // With no actors the row never changes and ActorChosen does not run, so this call is what
    // disables the controls.
    RefreshActorControls();
    return page;
}

// Puts the earlier blocking state back instead of simply unblocking, so a caller that had blocked
// the list finds it still blocked. Clearing also drops the current row, and the caller has to
// choose one again.
void QPEditCharacterVoicesSheet::FillActorNames(QListWidget& list) const {
    const bool loading = list.signalsBlocked();
    list.blockSignals(true);
    list.clear();
    for (const QMActor& actor : fActors) list.addItem(QPToQString(actor.GetName()));
    list.blockSignals(loading);
}

// Each page shows the actors as the Actors page left them.
void QPEditCharacterVoicesSheet::PageShown(int index) {
    // The Actors page, index 2, needs no refill, since adding, renaming and deleting an actor each
    // update its list directly.
    const bool any = !fActors.empty();
    if (index == 0) {
        fCharactersPage->Shown();
    } else if (index == 1) {
        FillActorNames(*fNarratorActors);
        fNarratorPreview->setEnabled(any);
        // Blocked so that showing the narrator's actor does not run SaveNarrator. A name not in
        // the list gives row -1, which selects nothing.
        fNarratorActors->blockSignals(true);
        fNarratorActors->setCurrentRow(RowOf(*fNarratorActors, fPrefs.GetNarrator().GetActorName()));
        fNarratorActors->blockSignals(false);
    }
}

void QPEditCharacterVoicesSheet::SaveNarrator() {
    // With no actor selected the narrator is left as it was, and only the check boxes are saved.
    if (QListWidgetItem* actor = fNarratorActors->currentItem())
        fPrefs.SetNarrator(QMCharacter(kNarratorName, QPFromQString(actor->text())));
    NarratorChecks(fElements, fPrefs, *fNarratorReads).SaveElementChecks();
}

void QPEditCharacterVoicesSheet::ActorChosen() {
    fActor = fActorList->currentRow();
    RefreshActorControls();
}

// Fills the controls from the actor at fActor, or disables them when there is none. In that case
// the name is cleared, while the voice and sliders keep their last positions.
void QPEditCharacterVoicesSheet::RefreshActorControls() {
    const bool chosen = fActor >= 0 && fActor < static_cast<int>(fActors.size());
    for (QWidget* control : std::initializer_list<QWidget*>{fSpeed, fPitch, fName, fVoice, fActorPreview, fDelete})
        control->setEnabled(chosen);
    // The controls are set one by one, and each change would otherwise run StoreActorControls with
    // a mixture of two actors. Going from an actor at speed 4 to one at speed 2, the voice change
    // alone would store speed 4, and the old name, in the new actor.
    fLoading = true;
    if (!chosen) {
        fName->clear();
    } else {
        const QMActor& actor = fActors[static_cast<size_t>(fActor)];
        const QMVoiceSpec voice = actor.GetVoiceSpec();
        std::string listed = voice.GetVoiceId();
        if (QMTextToSpeechEngine* engine = QMTextToSpeechEngine::Get()) {
            // A voice that is not installed shows the one it is read with.
            listed = engine->GetVoiceDescription(engine->ResolveVoiceSpec(voice).GetVoiceId());
        }
        // The stored voice matches an entry that begins with its text. Without an engine the combo
        // box is empty, findText gives -1 and no voice is selected.
        fVoice->setCurrentIndex(fVoice->findText(QPToQString(listed), Qt::MatchStartsWith));
        fSpeed->setValue(voice.GetRate());
        fPitch->setValue(voice.GetPitch());
        fName->setText(QPToQString(actor.GetName()));
        // With the text selected and the field focused, the next key typed replaces the whole
        // name.
        fName->selectAll();
        fName->setFocus();
    }
    fLoading = false;
}

// Turns the description shown in the combo box back into a voice id, and takes gender and age from
// the engine for that id. Speed and pitch always come from the sliders. Only the fallback below
// carries the second voice over, so StoreActorControls puts it back itself.
QMVoiceSpec QPEditCharacterVoicesSheet::VoiceFromControls() const {
    QMVoiceSpec voice;
    if (QMTextToSpeechEngine* engine = QMTextToSpeechEngine::Get()) {
        const std::string id = engine->GetVoiceIdForDescription(QPFromQString(fVoice->currentText()));
        if (!id.empty()) {
            voice.SetVoiceId(id);
            voice.SetGender(engine->GetVoiceGender(id));
            voice.SetAge(engine->GetVoiceAge(id));
        }
    }
    // Also reached when the engine knows no voice by the shown description. Only the lower bound
    // of fActor is tested, so it must be -1 or a valid index here.
    if (voice.GetVoiceId().empty() && fActor >= 0) {
        // No voice list (no engine): the actor keeps the voice it had.
        const QMVoiceSpec kept = fActors[static_cast<size_t>(fActor)].GetVoiceSpec();
        voice.SetVoices(kept.GetSecondVoice(), kept.GetVoiceId());
        voice.SetGender(kept.GetGender());
        voice.SetAge(kept.GetAge());
    }
    voice.SetRate(fSpeed->value());
    voice.SetPitch(fPitch->value());
    return voice;
}

// Writes the controls into the chosen actor after each edit. An empty name field leaves the old
// name in place, so the user can clear it and type another, while the voice is stored all the
// same.
void QPEditCharacterVoicesSheet::StoreActorControls() {
    if (fLoading || fActor < 0 || fActor >= static_cast<int>(fActors.size())) return;
    QMActor& actor = fActors[static_cast<size_t>(fActor)];
    const std::string name = QPFromQString(fName->text());
    if (!name.empty() && name != actor.GetName()) {
        // Characters and the narrator read by the actor follow its name.
        for (QMCharacter& character : fCharacters)
            if (character.GetActorName() == actor.GetName()) character.SetActorName(name);
        QMCharacter narrator = fPrefs.GetNarrator();
        if (narrator.GetActorName() == actor.GetName()) {
            narrator.SetActorName(name);
            fPrefs.SetNarrator(narrator);
        }
        // Renamed last, because the comparisons above still need the old name. Going from Ann to
        // Anna, a character read by Ann would no longer match if the actor were already Anna.
        actor.SetName(name);
        fActorList->item(fActor)->setText(QPToQString(name));
    }
    QMVoiceSpec voice = VoiceFromControls();
    // SetVoices takes the second voice first and the main voice id after it.
    voice.SetVoices(actor.GetVoiceSpec().GetSecondVoice(), voice.GetVoiceId());
    actor.SetVoiceSpec(voice);
}

void QPEditCharacterVoicesSheet::NewActor() {
    std::vector<std::string> names;
    for (const QMActor& actor : fActors) names.push_back(actor.GetName());
    const std::string base = Resource(kNewActorKey, "Actor ");
    // The actor must be in the vector before its row is selected, because the selection runs
    // ActorChosen, which reads the vector at that row. With three actors the new one gets index 3
    // and row 3.
    fActors.emplace_back(QMCharacterVoices::NewActorName(names, base));
    fActorList->addItem(QPToQString(fActors.back().GetName()));
    fActorList->setCurrentRow(static_cast<int>(fActors.size()) - 1);
}

// Removes the actor from the vector and the list together, so that rows and indexes keep matching.
// Characters that named it keep the name, and the Characters page then shows no actor for them.
void QPEditCharacterVoicesSheet::DeleteActor() {
    if (fActor < 0 || fActor >= static_cast<int>(fActors.size())) return;
    const int gone = fActor;
    fActors.erase(fActors.begin() + gone);
    // The old index may now be past the end or mean another actor, so it is dropped until
    // ActorChosen sets it again.
    fActor = -1;
    fActorList->blockSignals(true);
    // takeItem hands the item over to the caller, which has to delete it.
    delete fActorList->takeItem(gone);
    fActorList->blockSignals(false);
    // Picks the actor that moved into the gap, or the new last one. Deleting index 2 of three
    // gives min(2, 1) = 1, and deleting the only actor gives min(0, -1) = -1, no row.
    const int next = std::min(gone, static_cast<int>(fActors.size()) - 1);
    fActorList->setCurrentRow(next);
    // Called directly because setCurrentRow is silent when the list already stands on that row, as
    // it may after takeItem.
    ActorChosen();
}

// Without a speech engine this does nothing, although the buttons stay enabled as long as there is
// an actor.
void QPEditCharacterVoicesSheet::Preview(const QMActor& actor, const QMVoiceSpec& voice) const {
    if (QMTextToSpeechEngine* engine = QMTextToSpeechEngine::Get())
        engine->Speak(QMCharacterVoices::PreviewText(actor.GetName()), voice, nullptr);
}

// Both accept and reject end here, so the narrator page's check boxes are saved on OK even if that
// page was never opened.
void QPEditCharacterVoicesSheet::done(int result) {
    if (result == QDialog::Accepted) SaveNarrator();
    QDialog::done(result);
}

// Replaces the three parts as a whole, because characters and narrator refer to actors by name and
// an old list beside a new one could leave names without an actor.
void QPEditCharacterVoicesSheet::ApplyTo(QMSPText& text) const {
    QMSPTextData& data = text.GetTextData();
    data.GetTypefillCharacters() = fCharacters;
    data.GetActors() = fActors;
    data.GetVoicePrefs() = fPrefs;
}

bool QPRunCharacterVoicesSheet(QMSPText& text, QWidget* parent) {
    QPEditCharacterVoicesSheet sheet(text, parent);
    if (sheet.exec() != QDialog::Accepted) return false;
    sheet.ApplyTo(text);
    return true;
}

/*
 * Moves report settings between preferences and dialog controls, and runs the chosen report into a
 * newly opened document. LoadSettings fills the controls from fPrefs; RunReport calls
 * StoreSettings to take the choices back and then hands the same preferences object to
 * QMMakeReport. That function opens the target, creates the report for the kind, runs it and
 * titles the window. Sort choices are stored as their displayed texts, while element types, note
 * types and columns are stored as what is left out.
 */
#include "QMReportDialog.h"

#include <algorithm>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMFontTable.h"
#include "QMPlatformDocument.h"
#include "QMReportImp.h"
#include "QMReportTexts.h"
#include "QMReportWindowFactory.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMScriptNoteReport.h"

namespace {

std::vector<std::string> Texts(int32_t first, int32_t last) {
    std::vector<std::string> texts;
    // Both ends are included, and the order of the keys becomes the order of the list.
    for (int32_t key = first; key <= last; ++key) texts.push_back(QMReportText(key));
    return texts;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void QMMakeReport(QMSPDocument& source, int32_t kind, QMReportPrefs& prefs) {
    QMReportWindowFactory* factory = QMReportWindowFactory::Instance();
    if (factory == nullptr) return;
    const auto* script = dynamic_cast<QMScriptReportPrefs*>(&prefs);
    // The cast gives null for preferences of another type, so a script document is opened only for
    // a script report. Any ReportInTextDocument value other than 1 counts as a script document.
    const bool scriptDocument = kind == QMReportKind::kScript && script && script->ReportInTextDocument != 1;
    std::unique_ptr<QMReportTarget> target = factory->OpenReportDocument(scriptDocument);
    if (!target) return;
    // The title as the script's window shows it: its file's name, or
    // "Document 2" for a new script.
    const QMPlatformDocument* peer = source.GetPlatformDocument();
    // Without a platform document the title stays empty and the display name below takes over.
    std::string title = peer ? peer->GetTitle() : "";
    if (title.empty()) title = source.GetDisplayName();
    // The report writes into the target's output, so it is declared after the target and destroyed
    // before it.
    std::unique_ptr<QMReportImp> report =
        QMReportImp::CreateReport(kind, source.GetSPText(), target->GetOutput(), prefs, title);
    report->Run();
    target->GetOutput().EndReport();
    // Only the last dot and what follows are dropped: "My.Film.txt" becomes "My.Film", while
    // "Document 2" stays whole. The report itself was given the full title.
    const size_t dot = title.rfind('.');
    target->Finish((dot == std::string::npos ? title : title.substr(0, dot)) + " - " + report->GetReportName());
}

void QMReportDialog::RunReport() {
    // The choices must be stored before the run, since the report reads them from the preferences
    // and not from the dialog.
    StoreSettings();
    const std::shared_ptr<QMReportPrefs> prefs = GetPrefs();
    QMMakeReport(fSource, fKind, *prefs);
}

void QMReportDialog::FillFontList(const std::string& selected) {
    const QMFontTable& table = QMFontTable::Get();
    // Names are added without clearing the list first, and the selection comes last so that the
    // font is there to be selected.
    for (int32_t i = 0; i < table.GetCount(); ++i) AddFontName(table.GetEntry(i)->name);
    SelectFontName(selected);
}

void QMReportDialogHasSortCombo::SetSortChoices(const std::vector<std::string>& choices, const std::string& selected) {
    for (const std::string& choice : choices) AddSortChoice(choice);
    SelectSortChoice(selected);
}

std::vector<std::string> QMCastReportDialog::GetSortChoices() { return Texts(114, 119); }

void QMCastReportDialog::LoadSettings() {
    // The four switches are all bool, so a swapped pair would still compile; keep them in the
    // order SetColumns declares.
    SetColumns(fPrefs.ShowSpeakingScenes, fPrefs.ShowNonSpeakingScenes, fPrefs.ShowTotalScenes,
               fPrefs.ShowTotalDialogues);
    SetSortChoices(GetSortChoices(), fPrefs.SortBy);
    FillFontList(fPrefs.GetFontName());
}

void QMCastReportDialog::StoreSettings() {
    fPrefs.ShowSpeakingScenes = GetSpeakingScenes();
    fPrefs.ShowNonSpeakingScenes = GetNonSpeakingScenes();
    fPrefs.ShowTotalScenes = GetTotalScenes();
    fPrefs.ShowTotalDialogues = GetTotalDialogues();
    // With nothing selected this is an empty text, which replaces the earlier sort choice.
    fPrefs.SortBy = GetSortChoice();
    fPrefs.SetFontName(GetFontName());
}

std::vector<std::string> QMSceneReportDialog::GetSortChoices() const { return Texts(101, 104); }
// QMLocationCountReport compares SortBy with these same texts, 87 to 92, so a choice added here
// also needs a case in its PartOrder and Placeholders.
std::vector<std::string> QMLocationReportDialog::GetSortChoices() const { return Texts(87, 92); }

std::vector<std::string> QMCharacterReportDialog::GetCharacterNames() {
    QMScript& script = fSource.GetScript();
    // The scene list is refreshed before it is read, so that the names come from the script as it
    // stands now.
    script.RefreshSceneList();
    std::vector<std::string> names;
    for (int32_t i = 0; i < script.GetSceneCount(); ++i) {
        const QMCastEntryList cast = script.GetScene(i).GetCastList();
        for (const QMCastEntry& entry : cast.GetEntries())
            if (!Contains(names, entry.name)) names.push_back(entry.name);
    }
    // Names were gathered in order of first appearance, each once; sorting gives the byte order
    // the list shows.
    std::sort(names.begin(), names.end());
    return names;
}

void QMCharacterReportDialog::LoadSettings() {
    FillFontList(fPrefs.GetFontName());
    const std::vector<std::string> names = GetCharacterNames();
    if (!names.empty()) {
        SetCharacterList(names);
        // The first name is selected as a starting point, then the saved character is selected
        // below.
        SelectCharacter(names.front());
    }
    SelectFontName(fPrefs.GetFontName());
    SelectCharacter(fPrefs.CharacterName);
    SetIncludes(fPrefs.IncludeSceneHeadings, fPrefs.IncludeDialogue, fPrefs.IncludeArcBeats);
}

void QMCharacterReportDialog::StoreSettings() {
    fPrefs.SetFontName(GetFontName());
    fPrefs.CharacterName = GetSelectedCharacter();
    fPrefs.IncludeSceneHeadings = GetIncludeSceneHeadings();
    fPrefs.IncludeDialogue = GetIncludeDialogue();
    fPrefs.IncludeArcBeats = GetIncludeArcBeats();
}

std::vector<QMReportChoice> QMScriptReportDialog::GetElementChoices() {
    std::vector<QMReportChoice> choices;
    for (const QMElement& element : fSource.GetScript().GetElementList().GetElements())
        choices.push_back({element.GetName(), fPrefs.ExcludedElements.FindByName(element.GetName()) == nullptr});
    return choices;
}

void QMScriptReportDialog::LoadSettings() {
    FillFontList(fPrefs.GetFontName());
    // The preferences hold exclusions, so an element type they don't mention, such as one newly
    // added to the script, starts out checked.
    SetElementChoices(GetElementChoices());
    SetDestination(fPrefs.ReportInTextDocument == 1 ? 1 : 0);
}

void QMScriptReportDialog::StoreSettings() {
    fPrefs.SetFontName(GetFontName());
    const QMElementList& elements = fSource.GetScript().GetElementList();
    std::vector<std::string> included;
    // Chosen names are looked up in the script's list and turned into display names, the form the
    // next loop compares; a name that isn't found is dropped. With types A, B and C and A and C
    // chosen, only B is excluded.
    for (const std::string& name : GetIncludedElements())
        if (const QMElement* element = elements.FindByName(name)) included.push_back(element->GetDisplayName());
    QMElementList excluded;
    for (const QMElement& element : elements.GetElements())
        if (!Contains(included, element.GetDisplayName())) excluded.Append(element);
    fPrefs.ExcludedElements = excluded;
    fPrefs.ReportInTextDocument = IsScriptDocumentChosen() ? 0 : 1;
}

std::vector<std::string> QMScriptNoteReportDialog::GetNoteTypes() {
    return fSource.GetSPText().GetTextData().GetScriptNoteMgr().GetNoteTypes();
}

void QMScriptNoteReportDialog::LoadSettings() {
    // A second load must not add the fonts again; it also leaves the selected font as it is.
    if (!fFontListFilled) {
        FillFontList(fPrefs.GetFontName());
        fFontListFilled = true;
    }
    std::vector<QMReportChoice> types;
    for (const std::string& type : GetNoteTypes()) types.push_back({type, !Contains(fPrefs.ExcludedTypes, type)});
    // Hidden names are recognised only in column order.
    std::vector<QMReportChoice> columns;
    // This index moves on only when a column matches. With columns A, B, C, D and hidden names B,
    // D both are found; with D, B only D is, because B has already been passed.
    size_t hidden = 0;
    for (const std::string& column : QMScriptNoteReport::ColumnNames()) {
        const bool isHidden = hidden < fPrefs.HiddenColumns.size() && fPrefs.HiddenColumns[hidden] == column;
        if (isHidden) ++hidden;
        columns.push_back({column, !isHidden});
    }
    SetTypeChoices(types);
    SetColumnChoices(columns);
    SelectSortText(fPrefs.SortBy);
}

void QMScriptNoteReportDialog::StoreSettings() {
    const std::vector<QMReportChoice> columns = GetColumnChoices();
    const std::vector<QMReportChoice> types = GetTypeChoices();
    const std::vector<std::string> scriptTypes = GetNoteTypes();
    std::vector<std::string> excluded, hidden;
    // Only types the script has now can be excluded, and the result replaces the old list, so an
    // earlier exclusion of a type this script lacks is forgotten.
    for (const QMReportChoice& type : types)
        for (const std::string& name : scriptTypes)
            if (name == type.text && !type.checked) excluded.push_back(name);
    // Hidden names are kept in the order the dialog returns its columns. That has to be the order
    // LoadSettings gave them in, or the next load will not recognise them all.
    for (const QMReportChoice& column : columns)
        if (!column.checked) hidden.push_back(column.text);
    fPrefs.SetFontName(GetFontName());
    fPrefs.ExcludedTypes = excluded;
    fPrefs.HiddenColumns = hidden;
    fPrefs.SortBy = GetSortText();
}

void QMStatReportSheet::LoadSettings() {
    FillFontList(fPrefs.GetFontName());
    // Character, scene and profanity switches are passed by position, and StoreSettings reads each
    // back into the same field.
    SetStatistics(fPrefs.IncludeCharacterStatistics, fPrefs.IncludeSceneStatistics,
                  fPrefs.IncludeProfanityStatistics);
}

void QMStatReportSheet::StoreSettings() {
    fPrefs.SetFontName(GetFontName());
    fPrefs.IncludeCharacterStatistics = GetCharacterStatistics();
    fPrefs.IncludeSceneStatistics = GetSceneStatistics();
    fPrefs.IncludeProfanityStatistics = GetProfanityStatistics();
}

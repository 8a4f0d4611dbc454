#pragma once

// Choosing a template from a tree of folders and template files (".qmxt"):
// the program's template folder, then the writer's own ("My Templates",
// when it exists). At every level the folders come first, then the
// templates, each in name order; a folder that holds no template that is
// listed is left out. Only a template can be chosen: OK is enabled while
// one is selected, and a double click on its name chooses it.
//
//   New Document        every template; File > New from Template opens
//                       the chosen one as a new untitled script
//   Apply a Template    script templates only, or any document or template
//                       found with Browse; the Elements dialog takes its
//                       elements

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QPDoubleClickableTree;
class QPushButton;
class QTreeWidgetItem;

// The tree and the paths of its templates; a template item's data is its
// index in the paths.
class QPFileTree {
public:
    // The folder of the program's templates and of the writer's.
    static std::string ProgramTemplateFolder();
    static std::string WriterTemplateFolder();

    // Fills the tree from the template folders; `allTemplates` clear
    // lists script templates only. False when a folder could not be read.
    bool Fill(bool allTemplates);
    bool IsLeafSelected() const;
    // The selected template's path; empty for none.
    std::string SelectedPath() const;
    const std::vector<std::string>& GetTemplatePaths() const { return fPaths; }

protected:
    explicit QPFileTree(std::string preselect = {}) : fPreselect(std::move(preselect)) {}
    QPDoubleClickableTree* fTree = nullptr;

private:
    // The number of templates listed below the item.
    int FillFolder(const std::string& folder, QTreeWidgetItem* parent, bool allTemplates);

    std::vector<std::string> fPaths;
    std::string fPreselect;
};

class QPNewDocumentDialog : public QDialog, public QPFileTree {
public:
    // Starts with the template at `preselect` selected and in view.
    explicit QPNewDocumentDialog(const std::string& preselect, QWidget* parent = nullptr);

    // Accepted, rejected, or -1 when the tree could not be filled.
    int exec() override;
    void accept() override;
    const std::string& GetChosenPath() const { return fChosen; }

private:
    QPushButton* fOK = nullptr;
    std::string fChosen;
};

class QPLoadTemplateDlg : public QDialog, public QPFileTree {
public:
    explicit QPLoadTemplateDlg(QWidget* parent = nullptr);

    int exec() override;
    const std::string& GetChosenPath() const { return fChosen; }

private:
    void Browse();

    QPushButton* fOK = nullptr;
    std::string fChosen;
};

// File > New from Template: the New Document dialog, starting at the
// template chosen last (or the settings' current template); the path
// chosen, empty after Cancel, or nothing when the dialog could not run.
std::optional<std::string> QPChooseNewDocumentTemplate(QWidget* parent);

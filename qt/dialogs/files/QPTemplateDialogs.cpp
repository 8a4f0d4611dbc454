/*
 * Lists template files from two folders in a tree and lets the writer pick one. Both dialogs
 * inherit QPFileTree: MakeTreePage creates the tree, exec calls Fill before showing it, and
 * SelectedPath turns the current item back into a path. Items carry an index into fPaths, so tree
 * and paths are refilled together. QPNewDocumentDialog reads its choice on accept, while
 * QPLoadTemplateDlg records it as the selection changes, because Browse can supply a path from
 * outside the tree. QPChooseNewDocumentTemplate runs the first dialog and remembers the result.
 */
#include "QPTemplateDialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "QMAppPrefs.h"
#include "QMDirectoryFactory.h"
#include "QMFileSpec.h"
#include "QMXMLDocumentFactory.h"
#include "QPConvert.h"
#include "QPDoubleClickableTree.h"
#include "QPStaticLink.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr const char* kTemplateExtension = ".qmxt";
constexpr const char* kMoreTemplatesAddress = "https://www.quillmate.com/templates";

// Names that differ only in case count as equal, so std::sort may leave them in either order.
bool NameLess(const fs::path& a, const fs::path& b) {
    const QString left = QPToQString(a.filename().string());
    const QString right = QPToQString(b.filename().string());
    return left.compare(right, Qt::CaseInsensitive) < 0;
}

// Hands back the tree, the OK button and the button box through its reference parameters. The
// widgets are made without a parent; adding them to the dialog's layout gives them to the dialog,
// which then deletes them.
QWidget* MakeTreePage(QDialog& dialog, const char* prompt, QPDoubleClickableTree*& tree, QPushButton*& ok,
                      QDialogButtonBox*& box) {
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt);
    tree = new QPDoubleClickableTree;
    tree->setObjectName("TemplateTree");
    label->setBuddy(tree);
    box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok = box->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    layout->addWidget(label);
    layout->addWidget(tree, 1);
    layout->addWidget(box);
    dialog.resize(420, 360);
    return tree;
}

}  // namespace

// An empty result means that there is no directory factory; FillFolder lists nothing for it.
std::string QPFileTree::ProgramTemplateFolder() {
    const QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    return folders ? folders->GetTemplatesDirectorySpec().GetPath() : std::string();
}

std::string QPFileTree::WriterTemplateFolder() {
    const QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    if (folders == nullptr) return {};
    const std::string data = folders->GetUserAppDataDirectorySpec().GetPath();
    return data.empty() ? std::string() : (fs::path(data) / "Quillmate" / "Templates").string();
}

bool QPFileTree::Fill(bool allTemplates) {
    fTree->clear();
    fPaths.clear();
    try {
        FillFolder(ProgramTemplateFolder(), fTree->invisibleRootItem(), allTemplates);
        const std::string writers = WriterTemplateFolder();
        std::error_code error;
        if (!writers.empty() && fs::is_directory(writers, error)) {
            auto* mine = new QTreeWidgetItem(QStringList{"My Templates"});
            // Folders need an explicit -1: an item without data would read as 0, the index of the
            // first template.
            mine->setData(0, kPathRole, -1);
            // Joins the tree before it is filled, since FillFolder may make one of its templates
            // current and that works only for items in the tree.
            fTree->addTopLevelItem(mine);
            // Deleting a tree item also takes it out of the tree.
            if (FillFolder(writers, mine, allTemplates) == 0) delete mine;
        }
    } catch (const std::exception&) {
        // Reached, for example, when a folder exists but may not be read: the directory iterator
        // throws. The tree may then be partly filled.
        return false;
    }
    fTree->expandAll();
    return true;
}

// Works depth first and returns the templates listed at all levels below: two files here and three
// in a subfolder give 5. A subfolder that returns 0 loses its item again. An empty or absent
// folder gives 0 and is no failure.
int QPFileTree::FillFolder(const std::string& folder, QTreeWidgetItem* parent, bool allTemplates) {
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // With the error code, an entry whose type cannot be read is skipped instead of ending the
        // whole fill.
        if (entry.is_directory(error))
            folders.push_back(entry.path());
        else if (entry.is_regular_file(error) && entry.path().extension() == kTemplateExtension)
            files.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end(), NameLess);
    std::sort(files.begin(), files.end(), NameLess);
    int listed = 0;
    for (const fs::path& sub : folders) {
        auto* item = new QTreeWidgetItem(parent, QStringList{QPToQString(sub.filename().string())});
        item->setData(0, kPathRole, -1);
        const int below = FillFolder(sub.string(), item, allTemplates);
        if (below == 0)
            delete item;
        else
            listed += below;
    }
    for (const fs::path& file : files) {
        const std::string path = file.string();
        if (!allTemplates && !IsXMLScriptFile(QMFileSpec::QMFileSpecFromPath(path))) continue;
        auto* item = new QTreeWidgetItem(parent, QStringList{QPToQString(file.stem().string())});
        // The size before push_back is the index the path is about to get: 0 for the first
        // template.
        item->setData(0, kPathRole, static_cast<int>(fPaths.size()));
        fPaths.push_back(path);
        ++listed;
        // The paths are compared as exact text, so a preselected path written differently selects
        // nothing.
        if (path == fPreselect) {
            fTree->setCurrentItem(item);
            fTree->scrollToItem(item);
        }
    }
    return listed;
}

bool QPFileTree::IsLeafSelected() const {
    const QTreeWidgetItem* item = fTree->currentItem();
    // Both tests of the data and the children must hold, so a folder heading with its -1 does not
    // count as a template.
    return item != nullptr && item->childCount() == 0 && item->data(0, kPathRole).toInt() >= 0;
}

std::string QPFileTree::SelectedPath() const {
    if (!IsLeafSelected()) return {};
    const int index = fTree->currentItem()->data(0, kPathRole).toInt();
    return index < static_cast<int>(fPaths.size()) ? fPaths[static_cast<size_t>(index)] : std::string();
}

QPNewDocumentDialog::QPNewDocumentDialog(const std::string& preselect, QWidget* parent)
    : QDialog(parent), QPFileTree(preselect) {
    setWindowTitle("New Document");
    setObjectName("NewDocumentDialog");
    QDialogButtonBox* box = nullptr;
    MakeTreePage(*this, "&Please select the type of new file that you would like to create:", fTree, fOK, box);
    auto* link = new QPStaticLink("Download more templates");
    link->SetAddress(kMoreTemplatesAddress);
    layout()->addWidget(link);
    // accept is virtual, so this connection reaches the override below, which stores the chosen
    // path before the dialog closes.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fTree, &QTreeWidget::currentItemChanged, this, [this] { fOK->setEnabled(IsLeafSelected()); });
    fTree->onItemDoubleClicked = [this] {
        // A double click on a folder is no choice and leaves the dialog open.
        if (IsLeafSelected()) accept();
    };
}

int QPNewDocumentDialog::exec() {
    if (!Fill(true)) return -1;
    // Sets OK from the finished tree, where Fill may have selected the remembered template. The -1
    // above differs from both QDialog results, 0 for rejected and 1 for accepted.
    fOK->setEnabled(IsLeafSelected());
    return QDialog::exec();
}

void QPNewDocumentDialog::accept() {
    fChosen = SelectedPath();
    QDialog::accept();
}

QPLoadTemplateDlg::QPLoadTemplateDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Apply a Template");
    setObjectName("ApplyTemplateDialog");
    QDialogButtonBox* box = nullptr;
    MakeTreePage(*this, "Please &select a template's elements to apply to your script.", fTree, fOK, box);
    QPushButton* browse = box->addButton("&Browse...", QDialogButtonBox::ActionRole);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fTree, &QTreeWidget::currentItemChanged, this, [this] {
        // Selecting a folder keeps the last path but disables OK, so that path cannot be confirmed
        // from there.
        if (IsLeafSelected()) fChosen = SelectedPath();
        fOK->setEnabled(IsLeafSelected());
    });
    fTree->onItemDoubleClicked = [this] {
        if (IsLeafSelected()) accept();
    };
}

int QPLoadTemplateDlg::exec() {
    if (!Fill(false)) return -1;
    return QDialog::exec();
}

void QPLoadTemplateDlg::Browse() {
    const QString path = QFileDialog::getOpenFileName(this, "Open", QString(),
                                                      "Quillmate Documents (*.qmx *.qmxt)");
    if (path.isEmpty()) return;
    fChosen = QPFromQString(path);
    fOK->setEnabled(!fChosen.empty());
    // Closes the dialog at once with the browsed path. This class does not override accept, so the
    // tree's selection does not replace that path.
    accept();
}

std::optional<std::string> QPChooseNewDocumentTemplate(QWidget* parent) {
    // The template chosen last in this run, at first the settings' one.
    static std::string remembered = QMAppPrefs::Instance().GetDefaultTemplate().GetPath();
    QPNewDocumentDialog dialog(remembered, parent);
    const int result = dialog.exec();
    // Three outcomes stay apart for the caller: nothing when the tree could not be filled, an
    // empty string after Cancel, and otherwise the path.
    if (result == -1) return std::nullopt;
    if (result != QDialog::Accepted || dialog.GetChosenPath().empty()) return std::string();
    remembered = dialog.GetChosenPath();
    QMAppPrefs::Instance().SetDefaultTemplate(QMFileSpec::QMFileSpecFromPath(remembered));
    return remembered;
}

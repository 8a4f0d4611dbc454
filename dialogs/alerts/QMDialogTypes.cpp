/*
 * Holds the four shared alert kinds, empty until the start-up step fills them; the accessors
 * return references, so one taken earlier sees the filled kind too.
 */
#include "QMDialogTypes.h"

#include "QMExitHandlers.h"

namespace {

QMDialogType gError;
QMDialogType gInformation;
QMDialogType gWarning;
QMDialogType gQuestion;

void Build(QMDialogType& type, int iconValue) {
    type = QMDialogType(std::make_shared<QMDialogTypeImp>(iconValue));
    // The handler keeps a reference, so pass only an object that outlives the exit handlers.
    QMExitHandlers::Add([&type] { type = QMDialogType(); });
}

}  // namespace

const QMDialogType& ErrorDialogType() { return gError; }
const QMDialogType& InformationDialogType() { return gInformation; }
const QMDialogType& WarningDialogType() { return gWarning; }
const QMDialogType& QuestionDialogType() { return gQuestion; }

void QMBuildDialogTypes() {
    Build(gError, kQMStopIconValue);
    Build(gInformation, kQMInformationIconValue);
    Build(gWarning, kQMWarningIconValue);
    Build(gQuestion, kQMQuestionIconValue);
}

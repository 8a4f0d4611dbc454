/*
 * Turns the list of lost letters into one question and its answer into a yes or no. An empty list
 * passes without a dialog; otherwise the letters are described by code point and put into a
 * two-button alert.
 */
#include "QMLostLettersQuestion.h"

#include <cstdio>

#include "QMDialogFactory.h"
#include "QMDialogTypes.h"

bool QMKeepsStandIns(const QMLostLetters& lost, const std::string& message, const std::string& question,
                     const std::string& goOn) {
    if (lost.IsEmpty()) return true;
    QMDialogFactory* factory = QMDialogFactory::Instance();
    if (!factory) return false;
    return factory->RunLostLettersQuestion(message, lost.GetLetters(),
                                           std::string(QMLostLettersTexts::kWhy) + " " + question, goOn);
}

std::string QMDescribeLostCodePoints(const std::vector<QMLostLetters::Letter>& letters) {
    // Caps the list so that the alert stays readable: 30 letters give 24 named ones and " and 6
    // more".
    constexpr size_t kNamed = 24;
    std::string text;
    for (size_t i = 0; i < letters.size() && i < kNamed; ++i) {
        char point[16];
        // Pads to four hex digits but does not cut longer values, so U+1F600 keeps its five.
        std::snprintf(point, sizeof point, "U+%04X", static_cast<unsigned>(letters[i].codePoint));
        if (!text.empty()) text += ", ";
        text += std::string(point) + " as " + letters[i].standIn;
    }
    if (letters.size() > kNamed) text += " and " + std::to_string(letters.size() - kNamed) + " more";
    return text;
}

bool QMDialogFactory::RunLostLettersQuestion(const std::string& message,
                                             const std::vector<QMLostLetters::Letter>& letters,
                                             const std::string& detail, const std::string& goOn) {
    // Any answer but OK counts as a refusal.
    return RunAlert(message + " " + QMDescribeLostCodePoints(letters) + ".", detail, kQMAlertButtonsOKCancel,
                    WarningDialogType(), goOn, "Cancel") == kQMAlertOK;
}

/*
 * Builds the import prompt's first text by joining the name between two fixed halves.
 */
#include "QMImportPromptTexts.h"

std::string ImportPromptFirstText(std::string_view documentName) {
    std::string text(QMImportPromptTexts::kOlderFormatStart);
    text += documentName;
    text += QMImportPromptTexts::kOlderFormatEnd;
    return text;
}

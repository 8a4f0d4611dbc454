#include "QMTextFileUtilities.h"

#include <climits>

#include "QMException.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMStringUtilities.h"

namespace {

constexpr const char* kBlanks = "\t\r ";

}  // namespace

void WriteTextToFile(const std::string& text, const QMFileSpec& spec) {
    if (text.empty()) return;
    if (spec.Exists() && !QMFile(spec).IsWritable()) {
        throw QMFileException("The file \"" + spec.GetPath() + "\" cannot be written.");
    }
    if (text.size() > static_cast<size_t>(INT32_MAX)) {
        throw QMFileException("The text is too long to be written to \"" + spec.GetPath() + "\".");
    }
    // The stream writes a new file beside the old one and puts it in place
    // when it closes; Close reports any failure, and the old file then stays.
    QMFileStream stream(spec, kQMFileStreamWrite);
    stream.Write(text.data(), static_cast<int32_t>(text.size()));
    stream.Close();
}

std::string TrimAtParenthesis(const std::string& text) {
    std::string result = text;
    TrimLeft(result, kBlanks);
    const size_t open = result.find('(');
    if (open != std::string::npos) result.erase(open);
    TrimRight(result, kBlanks);
    return result;
}

std::string GetParentheticalSuffix(const std::string& text) {
    const size_t open = text.rfind('(');
    if (open == std::string::npos) return {};
    std::string result = text.substr(open);
    TrimLeft(result, kBlanks);
    TrimRight(result, kBlanks);
    return result;
}

/*
 * Decides by extension whether a file could open as script or text, checks the first bytes of a
 * file for the RTF mark, and passes the question to the common-dialog factory. The three steps
 * share no state; the caller puts them in order.
 */
#include "QMOpenFileAs.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "QMCommonDialogFactory.h"

namespace {

std::string LowerExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot in a folder name is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension;
}

}  // namespace

namespace QMOpenFileAs {

bool AsksScriptOrText(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".txt" || extension == ".rtf";
}

bool HasRTFSignature(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[5] = {};
    if (!in.read(head, sizeof head)) return false;
    const char signature[] = "{\\rtf";
    // Only the file's byte is lowered, so the signature must stay lower-case. The bound is the
    // five bytes read, which leaves out the literal's closing null.
    for (size_t i = 0; i < sizeof head; ++i)
        if (std::tolower(static_cast<unsigned char>(head[i])) != signature[i]) return false;
    return true;
}

QMOpenAsChoice Ask() {
    QMCommonDialogFactory* factory = QMCommonDialogFactory::Instance();
    return factory ? factory->AskOpenFileAs() : QMOpenAsChoice::kCancel;
}

}  // namespace QMOpenFileAs

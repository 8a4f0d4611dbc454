#pragma once

// A new script with the program's standard elements over the real text
// engine, the importers run into it from bytes, and what it then holds:
// each paragraph's text with its element's name.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMElement.h"
#include "QMIStream.h"
#include "QMImportObject.h"
#include "QMMemObject.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTxText.h"
#include "ScriptStyles.h"
#include "../../document/ScriptDocumentSupport.h"

namespace importtest {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Bytes as an input stream.
struct Input {
    explicit Input(const std::string& bytes) {
        if (!bytes.empty()) block.Write(bytes.data(), int32_t(bytes.size()));
        stream.Rewind();
    }
    QMMemObject block{64, 4096};
    QMIStream stream{block};
};

// The engine must run while a script lives (doctest::Engine, once per test).
struct StandardScript {
    StandardScript() { DefineStandardElements(document.GetScript().GetElementList(), *document.GetText()); }

    // Runs an importer of that class over the bytes into the script.
    template <class Importer>
    int32_t Import(const std::string& bytes) {
        Input input(bytes);
        Importer importer(document, &input.stream, "script.txt");
        return importer.Import();
    }

    std::string Chars() { return doctest::Chars(document); }

    // Every paragraph and the name of its element ("?" for none).
    Lines Paragraphs() {
        Lines lines;
        const std::string text = Chars();
        size_t start = 0;
        for (;;) {
            const size_t end = std::min(text.find('\r', start), text.size());
            const QMElement* element = document.GetSPText().GetElementAt(int32_t(start));
            lines.emplace_back(text.substr(start, end - start), element ? element->GetName() : "?");
            if (end == text.size()) return lines;
            start = end + 1;
        }
    }

    QMSPDocument document;
};

inline std::string Fixture(const std::string& name) {
    return qmtest::ReadFile(std::string(QM_FIXTURES_DIR) + "/import/" + name);
}

}  // namespace importtest

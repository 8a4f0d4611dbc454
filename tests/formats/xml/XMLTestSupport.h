#pragma once

// What the XML format's tests share: the XML library's factories bound
// for one test, a plain text document and a script document over the real
// text engine, moving documents through bytes and files, and asking an
// independent parser (xmllint, Python's xml.etree) about written bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QMElementDefaults.h"
#include "QMExitHandlers.h"
#include "QMFilePlatformDocument.h"
#include "QMNestedRangeSpec.h"
#include "QMFileSpec.h"
#include "QMSPDocument.h"
#include "QMSPXMLDocument.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTextXMLDocument.h"
#include "QMTxDocument.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "QMXMLDocumentFactory.h"
#include "QMXercesXMLFactory.h"
#include "QPFileSystemFactory.h"
#include "ScriptStyles.h"
#include "TxDocumentAreas.h"
#include "TxTestGraphics.h"

namespace xmltest {

// The two factories of the format, as start-up binds them, for one scope.
class XMLFactories {
public:
    XMLFactories() {
        QMXMLFactory::SetInstance(new QMXercesXMLFactory);
        QMXMLDocumentFactory::SetInstance(new QMXMLDocumentFactory);
    }
    ~XMLFactories() {
        QMXMLDocumentFactory::DestroyInstance();
        QMXMLFactory::DestroyInstance();
    }
    XMLFactories(const XMLFactories&) = delete;
    XMLFactories& operator=(const XMLFactories&) = delete;
};

// The engine on its deterministic test device, the native file system,
// the default element and the format's factories.
struct XMLEngine {
    XMLEngine() : previousFiles(QMFileSystemFactory::Instance()) {
        QMFileSystemFactory::SetInstance(&files);
        QMBuildDefaultElement();
    }
    // The file system goes back first: the exit handlers release what is
    // held then, and this one is a member.
    ~XMLEngine() {
        QMFileSystemFactory::SetInstance(previousFiles);
        QMExitHandlers::RunAll();
    }
    QMFileSystemFactory* previousFiles;
    QPFileSystemFactory files;
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    XMLFactories factories;
};

// A plain text document over a real text object that reports to it.
class TextDocument : public QMTxDocument {
public:
    TextDocument() : fText(nullptr, this) {}
    QMTxText* GetText() const override { return const_cast<QMTxText*>(&fText); }
    int32_t GetPageCount() override { return 1; }

private:
    QMTxText fText;
};

// A document held by a platform document that keeps its file and its
// modified flag, as an open document is.
template <class Document>
struct Held {
    Held() : peer(std::make_unique<Document>()) {}
    Document& operator*() { return static_cast<Document&>(*peer.GetDocument()); }
    Document* operator->() { return &**this; }
    QMFilePlatformDocument peer;
};

// A script document whose elements are the program's standard ones, each
// defined as a paragraph style of its text, as a new script has them.
inline void GiveStandardElements(QMSPDocument& document) {
    DefineStandardElements(document.GetScript().GetElementList(), *document.GetText());
}

inline std::string Chars(QMTxText& text) {
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// The document's file bytes, as a save writes them.
inline std::string WriteXML(QMDocument& document) {
    return QMXMLDocumentFactory::Instance()->CreateDocumentFor(document)->WriteAll();
}

// Opens the bytes as a document file and reads them into the document;
// fails the test when they do not open.
inline void ReadXML(const std::string& bytes, QMTxDocument& document) {
    std::string why;
    std::unique_ptr<QMXMLDocument> xml = QMXMLDocumentFactory::Instance()->OpenDocumentString(bytes, &why);
    ASSERT_NE(xml, nullptr) << why;
    xml->ReadIntoDocument(document, "test");
}

inline QMFileSpec SpecOf(const std::filesystem::path& path) { return QMFileSpec::QMFileSpecFromPath(path.string()); }

// A command's standard output and exit status.
struct Run {
    std::string output;
    int status = -1;
};

inline Run RunCommand(const std::string& command) {
    Run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The bytes in a scratch file, for the outside tools.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& bytes, const char* name = "file.xml") : fPath(fDir.Path() / name) {
        qmtest::WriteFile(fPath, bytes);
    }
    const std::filesystem::path& Path() const { return fPath; }

private:
    qmtest::TempDir fDir;
    std::filesystem::path fPath;
};

// Debian's Python (the set-up installs it), named whole: a python3 found
// on the PATH may be a version manager's shim that takes most of a second
// to start, and dozens of tests run it.
inline constexpr const char* kSystemPython = "/usr/bin/python3";

// The element tree of an XML file as Python's xml.etree reads it: one line
// per element, its depth, tag, sorted attributes (repr) and stripped text.
inline std::string IndependentTree(const std::filesystem::path& file) {
    const std::string script =
        "import sys, xml.etree.ElementTree as E\n"
        "def walk(e, d):\n"
        "    print(d, e.tag, repr(sorted(e.attrib.items())), repr((e.text or '').strip() if len(e) else (e.text or '')))\n"
        "    for c in e: walk(c, d + 1)\n"
        "walk(E.parse(sys.argv[1]).getroot(), 0)\n";
    ScratchFile program(script, "tree.py");
    return RunCommand(std::string(kSystemPython) + " " + program.Path().string() + " " + file.string() + " 2>&1").output;
}

// The lines of such a tree that lie inside elements with one of the
// names, those elements included.
inline std::string SubtreeLines(const std::string& tree, const std::vector<std::string>& names) {
    std::string kept;
    int inside = -1;
    for (size_t at = 0; at < tree.size();) {
        size_t end = tree.find('\n', at);
        if (end == std::string::npos) end = tree.size();
        const std::string line = tree.substr(at, end - at);
        at = end + 1;
        const int depth = std::atoi(line.c_str());
        if (inside >= 0 && depth <= inside) inside = -1;
        const std::string tag = line.substr(line.find(' ') + 1);
        for (const std::string& name : names)
            if (inside < 0 && tag.rfind(name + " ", 0) == 0) inside = depth;
        if (inside >= 0) kept += line + "\n";
    }
    return kept;
}

}  // namespace xmltest

namespace xmltest {

// A text laid out on letter-size pages: 612 points wide.
inline void GiveLetterPage(QMTxText& text) {
    const TxRect page{0, 0, 792, 612};
    TxSetAreaRects(text.GetEngineDocument(), &page, nullptr);
}

// A script document as a new one starts: letter pages, the standard
// elements and the MORE and CONT'D marks a save writes and a read gives.
inline std::unique_ptr<QMSPDocument> NewLetterScript() {
    auto document = std::make_unique<QMSPDocument>();
    GiveLetterPage(*document->GetText());
    GiveStandardElements(*document);
    document->GetScript().GetMoreContinued().SetDocumentDefaults();
    return document;
}

// The paragraphs of a text, without their marks.
inline std::vector<std::string> ParagraphTexts(QMTxText& text) {
    std::vector<std::string> paragraphs(1);
    for (const char c : Chars(text)) {
        if (c == '\r') paragraphs.emplace_back();
        else paragraphs.back().push_back(c);
    }
    return paragraphs;
}

// The name of the element of each paragraph of a script document.
inline std::vector<std::string> ElementNames(QMSPDocument& document) {
    std::vector<std::string> names;
    QMSPText& text = document.GetSPText();
    for (int32_t at = 0; at <= text.GetTextLength();) {
        const QMGenericRange<int> paragraph =
            document.GetText()->ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        const QMElement* element = text.GetElementAt(paragraph.GetStart());
        names.push_back(element ? element->GetName() : "<none>");
        at = std::max(paragraph.GetEnd(), at) + 1;
    }
    return names;
}

// The opening tag of a script file; each test adds the sections it reads.
inline const std::string kScriptFileHead = "<Quillmate DocumentType=\"Script\" Template=\"No\" Version=\"2\">";

// A new script with the standard elements, read from the bytes given.
inline std::unique_ptr<QMSPDocument> ReadScript(const std::string& bytes) {
    auto document = std::make_unique<QMSPDocument>();
    GiveStandardElements(*document);
    ReadXML(bytes, *document);
    return document;
}

// Tests of a script file's sections: the XML engine, and a script with the
// standard elements to read into or write from.
class ScriptSectionTest : public testing::Test {
protected:
    ScriptSectionTest() { GiveStandardElements(script); }
    static std::unique_ptr<QMSPDocument> Read(const std::string& bytes) { return ReadScript(bytes); }
    XMLEngine engine;
    QMSPDocument script;
};

}  // namespace xmltest

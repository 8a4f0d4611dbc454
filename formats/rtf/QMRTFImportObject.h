#pragma once

// The importer of RTF files (QMRTFReader), in one of two modes:
//
// - document mode: the text goes to the end of the target with its
//   formats: into a rich text with its fonts, styles, alignment and
//   indents; into a script's text with an element per paragraph from the
//   file's style sheet;
// - text mode: the plain text alone (paragraphs ending with CR) goes to an
//   output stream, which the plain-text import then reads into a script;
//   the target is not touched.
//
// A file that does not begin with "{" gives an alert at the first step and
// no text. Steps read at most 100 characters; the step count is the
// input's length + 1.

#include <cstdint>
#include <memory>
#include <string>

#include "QMImportObject.h"
#include "QMRTFFormat.h"

class QMOStream;
class QMRTFReader;

class QMRTFImportObject : public QMImportObject {
public:
    // Document mode.
    QMRTFImportObject(QMTextInterface* target, QMIStream* input, std::string name);
    // Text mode, into the output (not owned).
    QMRTFImportObject(QMTextInterface* target, QMIStream* input, std::string name, QMOStream& output);
    // Into the sink (not owned); the target is not touched.
    QMRTFImportObject(QMIStream* input, std::string name, QMRTFSink& sink);
    ~QMRTFImportObject() override;

    bool DoStep(int32_t& counter) override;
    int32_t GetStepCount() override;
    // False once the first step found no RTF.
    bool IsRTF() const;
    // The style sheet's entry of the style; one without a name for none.
    const QMRTFStyle& GetStyle(int32_t styleNumber) const;

private:
    std::unique_ptr<QMRTFSink> fOwnSink;
    std::unique_ptr<QMRTFReader> fReader;
};

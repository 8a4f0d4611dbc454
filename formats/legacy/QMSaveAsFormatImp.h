#pragma once

// A format a document can be saved in, named by its file extension and a
// description for the Save As dialog. The documents compare the format
// they are given with the program-wide null format, which stands for "no
// format matches".

#include <memory>
#include <string>

class QMSaveAsFormatImp {
public:
    virtual ~QMSaveAsFormatImp() = default;
    virtual std::string GetExtension() const = 0;
    virtual std::string GetDescription() const = 0;
};

class QMNullSaveAsFormat : public QMSaveAsFormatImp {
public:
    std::string GetExtension() const override { return {}; }
    std::string GetDescription() const override { return {}; }
};

// The program-wide null format: made at start-up (QMBuildNullSaveAsFormat),
// released at exit; empty outside the program's run.
const std::shared_ptr<QMSaveAsFormatImp>& QMNullSaveAsFormatInstance();

void QMBuildNullSaveAsFormat();

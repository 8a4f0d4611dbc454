#pragma once

// The writers of a document's elements. Making a writer appends its
// element to the cursor's current node and enters it; Write fills it in;
// destroying the writer leaves the element, so the cursor is back on the
// parent. Writers are made, asked to write once and destroyed.

#include <memory>
#include <string_view>

#include "QMXMLNodeAccess.h"

class QMXMLCursor;

class QMXMLNodeWriter {
public:
    QMXMLNodeWriter(QMXMLCursor& cursor, std::string_view name)
        : fNode(std::make_shared<QMXMLNewNode>(cursor, name)), fCursor(cursor) {}
    virtual ~QMXMLNodeWriter() = default;
    QMXMLNodeWriter(const QMXMLNodeWriter&) = delete;
    QMXMLNodeWriter& operator=(const QMXMLNodeWriter&) = delete;

    virtual void Write() = 0;

protected:
    QMXMLCursor& GetCursor() const { return fCursor; }

private:
    std::shared_ptr<QMXMLNewNode> fNode;
    QMXMLCursor& fCursor;
};

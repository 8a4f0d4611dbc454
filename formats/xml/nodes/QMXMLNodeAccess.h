#pragma once

// Scope objects that enter an element and leave it again, so that the
// cursor always ends where the scope found it, also when an exception
// passes:
//
//   {
//       QMXMLReadNode node(cursor, "PageLayout");
//       if (!node.Exists()) return;   // the cursor did not move
//       ... read at the "PageLayout" element ...
//   }                                 // back on the parent
//
// QMXMLNewNode appends the element and enters it.

#include <string_view>

class QMXMLCursor;

class QMXMLNodeAccess {
public:
    virtual ~QMXMLNodeAccess();
    QMXMLNodeAccess(const QMXMLNodeAccess&) = delete;
    QMXMLNodeAccess& operator=(const QMXMLNodeAccess&) = delete;

    bool Exists() const { return fEntered; }

protected:
    QMXMLNodeAccess(QMXMLCursor& cursor, bool entered) : fCursor(cursor), fEntered(entered) {}

private:
    QMXMLCursor& fCursor;
    bool fEntered;
};

// Enters the current node's first child of that name, when there is one.
class QMXMLReadNode : public QMXMLNodeAccess {
public:
    QMXMLReadNode(QMXMLCursor& cursor, std::string_view name);
};

// Appends an element of that name to the current node and enters it.
class QMXMLNewNode : public QMXMLNodeAccess {
public:
    QMXMLNewNode(QMXMLCursor& cursor, std::string_view name);
};

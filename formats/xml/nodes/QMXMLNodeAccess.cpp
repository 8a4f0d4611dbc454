/*
 * The constructors move the cursor down and the shared destructor moves it up, only if an element
 * was entered.
 */
#include "QMXMLNodeAccess.h"

#include "QMXMLCursor.h"

namespace {

// Returns true so that appending can stand as the base's "entered" argument.
bool Append(QMXMLCursor& cursor, std::string_view name) {
    cursor.AppendElement(name);
    return true;
}

}  // namespace

QMXMLNodeAccess::~QMXMLNodeAccess() {
    if (fEntered) fCursor.GoToParent();
}

QMXMLReadNode::QMXMLReadNode(QMXMLCursor& cursor, std::string_view name)
    : QMXMLNodeAccess(cursor, cursor.EnterChild(name)) {}

QMXMLNewNode::QMXMLNewNode(QMXMLCursor& cursor, std::string_view name) : QMXMLNodeAccess(cursor, Append(cursor, name)) {}

#pragma once

// A cursor over an XML document tree, as the document format reads and
// writes it: the text model keeps the extra XML of a paragraph (its user
// data) in one and moves through it with these operations. Movements
// answer false and leave the cursor where it was when there is no such
// node.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QMXML {
public:
    // A saved position of the cursor (GetCursor / SetCursor).
    using Node = const void*;

    virtual ~QMXML() = default;

    // Empty when the current element has no such attribute.
    virtual std::string GetAttribute(std::string_view name) const = 0;
    // 0 when the value is not a number.
    virtual int32_t GetAttributeInt(std::string_view name) const = 0;
    // Written in decimal.
    virtual void SetAttributeInt(std::string_view name, int32_t value) = 0;
    virtual void RemoveAttribute(std::string_view name) = 0;

    virtual bool GoToFirstChild() = 0;
    virtual bool GoToNextSibling() = 0;
    virtual bool GoToParent() = 0;
    // The first child, else the next sibling, else the next sibling of the
    // nearest ancestor that has one; false at the end of the document.
    virtual bool GoToNext() = 0;

    virtual Node GetCursor() const = 0;
    virtual void SetCursor(Node node) = 0;
    // A new cursor over a copy of the current node's subtree.
    virtual std::shared_ptr<QMXML> Clone() const = 0;
};

// Receives the child elements of an XML item one at a time, the cursor
// standing on each.
class QMXMLElementVisitor {
public:
    virtual ~QMXMLElementVisitor() = default;
    virtual void VisitElement(QMXML& element) = 0;
};

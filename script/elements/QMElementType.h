#pragma once

// The element types of a script (Scene Heading, Action, Character ...):
// one immutable program-wide object per type code. Elements refer to them
// by address and never own them. A type decides which element the Tab key
// switches a paragraph to, and the element name Tab leads to by default.

#include <cstdint>
#include <string>

// The type codes of the standard elements.
namespace QMElementTypeCode {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kUserDefined = 1;
inline constexpr int32_t kGeneral = 2;
inline constexpr int32_t kSceneHeading = 3;
inline constexpr int32_t kAction = 4;
inline constexpr int32_t kCharacter = 5;
inline constexpr int32_t kParenthetical = 6;
inline constexpr int32_t kDialogue = 7;
inline constexpr int32_t kTransition = 8;
inline constexpr int32_t kShot = 9;
inline constexpr int32_t kAct = 10;
inline constexpr int32_t kCastList = 12;
}  // namespace QMElementTypeCode

// Whether Shift is held with Tab.
enum class QMShiftKey { kUp, kDown };
// Whether the paragraph at the insertion point holds any text.
enum class QMParagraphFill { kHasText, kEmpty };

class QMElementType {
public:
    virtual ~QMElementType() = default;
    QMElementType(const QMElementType&) = delete;
    QMElementType& operator=(const QMElementType&) = delete;

    int32_t GetTypeCode() const { return fCode; }
    // The type code of the element that Tab gives the paragraph.
    virtual int32_t GetNextType(QMShiftKey, QMParagraphFill) const { return fCode; }
    // The display name of the element a new element of this type leads to
    // on Tab.
    virtual std::string GetDefaultTabKey() const;

    // The program-wide object of a type code; the invalid type for a code
    // that has none (11 included).
    static const QMElementType& ForCode(int32_t code);
    // The type of an element name, compared exactly; every other name, the
    // empty one included, is user defined.
    static const QMElementType& ForName(const std::string& name);

protected:
    explicit QMElementType(int32_t code) : fCode(code) {}

private:
    int32_t fCode;
};

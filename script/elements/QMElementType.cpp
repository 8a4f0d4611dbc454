/*
 * Decides where Tab leads from each element type. GetNextType answers the type code a paragraph
 * switches to at once, from the Shift key and whether the paragraph has text, while
 * GetDefaultTabKey gives the element name a new element starts with. The objects are function
 * statics built on the first ForCode call and shared from then on, so a type can be compared by
 * address.
 */
#include "QMElementType.h"

#include "QMElementNames.h"

namespace {

using Shift = QMShiftKey;
using Fill = QMParagraphFill;
namespace N = QMElementNames;

using namespace QMElementTypeCode;

// A type whose Tab rule is its own code and whose default Tab text is fixed.
class PlainType : public QMElementType {
public:
    // Keeps a view, not a copy, so the name passed in must outlive the object; the names used here
    // are constants.
    PlainType(int32_t code, std::string_view tabKey) : QMElementType(code), fTabKey(tabKey) {}
    std::string GetDefaultTabKey() const override { return std::string(fTabKey); }

private:
    std::string_view fTabKey;
};

// Text in the paragraph makes no difference: Tab gives Action, Shift+Tab gives Transition.
class SceneHeadingType : public PlainType {
public:
    SceneHeadingType() : PlainType(kSceneHeading, N::kAction) {}
    int32_t GetNextType(Shift shift, Fill) const override { return shift == Shift::kDown ? kTransition : kAction; }
};

class ActionType : public PlainType {
public:
    ActionType() : PlainType(kAction, N::kCharacter) {}
    int32_t GetNextType(Shift shift, Fill fill) const override {
        // Text is tested before Shift, so a paragraph already written in stays Action with either
        // key; only an empty one moves on to Character or back to Scene Heading.
        if (fill == Fill::kHasText) return kAction;
        return shift == Shift::kDown ? kSceneHeading : kCharacter;
    }
};

class CharacterType : public PlainType {
public:
    CharacterType() : PlainType(kCharacter, N::kTransition) {}
    int32_t GetNextType(Shift shift, Fill fill) const override {
        // A name already typed leads to Parenthetical whether or not Shift is held; Shift matters
        // only while the paragraph is empty.
        if (fill == Fill::kHasText) return kParenthetical;
        return shift == Shift::kDown ? kAction : kTransition;
    }
};

class ParentheticalType : public PlainType {
public:
    ParentheticalType() : PlainType(kParenthetical, N::kDialogue) {}
    // Together with DialogueType this makes a two-way switch: repeated Tabs go 6, 7, 6 and so on,
    // with Shift and text ignored.
    int32_t GetNextType(Shift, Fill) const override { return kDialogue; }
};

class DialogueType : public PlainType {
public:
    DialogueType() : PlainType(kDialogue, N::kParenthetical) {}
    int32_t GetNextType(Shift, Fill) const override { return kParenthetical; }
};

class TransitionType : public PlainType {
public:
    TransitionType() : PlainType(kTransition, N::kSceneHeading) {}
    // Shift+Tab goes back to Character, plain Tab on to Scene Heading, with or without text.
    int32_t GetNextType(Shift shift, Fill) const override { return shift == Shift::kDown ? kCharacter : kSceneHeading; }
};

}  // namespace

std::string QMElementType::GetDefaultTabKey() const { return std::string(N::kGeneral); }

const QMElementType& QMElementType::ForCode(int32_t code) {
    // Types built as PlainType keep the inherited GetNextType and answer their own code, so Tab
    // leaves such a paragraph's type unchanged.
    static const PlainType invalid(0, N::kGeneral);
    static const PlainType userDefined(1, N::kAction);
    static const PlainType general(2, N::kGeneral);
    static const SceneHeadingType sceneHeading;
    static const ActionType action;
    static const CharacterType character;
    static const ParentheticalType parenthetical;
    static const DialogueType dialogue;
    static const TransitionType transition;
    static const PlainType shot(9, N::kAction);
    static const PlainType act(10, N::kAction);
    static const PlainType castList(12, N::kAction);
    // The position in the table is the type code, so a new type must stand exactly at its code.
    // Slot 11 belongs to no type and holds the invalid one to keep Cast List at 12.
    static const QMElementType* const kByCode[] = {&invalid,    &userDefined,   &general,  &sceneHeading, &action,
                                                   &character,  &parenthetical, &dialogue, &transition,   &shot,
                                                   &act,        &invalid,       &castList};
    // The table has 13 entries, so negative codes and those from 13 up answer the invalid type
    // instead of reading outside it.
    if (code < 0 || code >= static_cast<int32_t>(std::size(kByCode))) return invalid;
    return *kByCode[code];
}

// Goes through ForCode, so a name and its code lead to the same object.
const QMElementType& QMElementType::ForName(const std::string& name) {
    return ForCode(static_cast<int32_t>(ElementCodeFromName(name)));
}

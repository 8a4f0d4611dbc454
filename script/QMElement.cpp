/*
 * Supplies the default state of an element and the one shared object of each element type. Every
 * Get builds its object on the first call and returns that same object from then on, so types can
 * be held and compared by address. ForCode leads from a type code to these objects.
 */
#include "QMElement.h"

#include "QMDefaultFontSpecs.h"

// Both next pointers start at the invalid type, never null, because the getters dereference them
// untested. The application font and window colours are read here, so they must be ready before an
// element is built.
QMElement::QMElement()
    : fFontSpec(ApplicationDefaultFontName(), 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0),
      fNextOnReturn(&QMInvalidElement::Get()),
      fNextOnTab(&QMInvalidElement::Get()) {}

// C++ initializes a local static once, even with several threads calling. A static element calls
// this from its constructor, so the type is complete before the element and outlives it at exit.
const QMElement::QMInvalidElement& QMElement::QMInvalidElement::Get() {
    static const QMInvalidElement instance;
    return instance;
}

const QMElement::QMGeneral& QMElement::QMGeneral::Get() {
    static const QMGeneral instance;
    return instance;
}

const QMElement::QMSceneHeading& QMElement::QMSceneHeading::Get() {
    static const QMSceneHeading instance;
    return instance;
}

const QMElement::QMAction& QMElement::QMAction::Get() {
    static const QMAction instance;
    return instance;
}

const QMElement::QMCharacter& QMElement::QMCharacter::Get() {
    static const QMCharacter instance;
    return instance;
}

const QMElement::QMParenthetical& QMElement::QMParenthetical::Get() {
    static const QMParenthetical instance;
    return instance;
}

const QMElement::QMDialogue& QMElement::QMDialogue::Get() {
    static const QMDialogue instance;
    return instance;
}

const QMElement::QMTransition& QMElement::QMTransition::Get() {
    static const QMTransition instance;
    return instance;
}

const QMElement::QMShot& QMElement::QMShot::Get() {
    static const QMShot instance;
    return instance;
}

// A single object serves code 1, so user-defined elements cannot be told apart by their type.
const QMElement::QMUserDefined& QMElement::QMUserDefined::Get() {
    static const QMUserDefined instance;
    return instance;
}

const QMElement::QMCastList& QMElement::QMCastList::Get() {
    static const QMCastList instance;
    return instance;
}

const QMElement::QMAct& QMElement::QMAct::Get() {
    static const QMAct instance;
    return instance;
}

// A new type needs its own case here, or its code comes back as the invalid type.
const QMElement::QMElementType& QMElement::QMElementType::ForCode(int32_t code) {
    switch (code) {
        case QMGeneral::kCode: return QMGeneral::Get();
        case QMSceneHeading::kCode: return QMSceneHeading::Get();
        case QMAction::kCode: return QMAction::Get();
        case QMCharacter::kCode: return QMCharacter::Get();
        case QMParenthetical::kCode: return QMParenthetical::Get();
        case QMDialogue::kCode: return QMDialogue::Get();
        case QMTransition::kCode: return QMTransition::Get();
        case QMShot::kCode: return QMShot::Get();
        case QMUserDefined::kCode: return QMUserDefined::Get();
        case QMCastList::kCode: return QMCastList::Get();
        case QMAct::kCode: return QMAct::Get();
        // Codes without a type, such as 11 or a negative one, end here together with 0; the
        // returned object then reports code 0, not the one asked for.
        default: return QMInvalidElement::Get();
    }
}

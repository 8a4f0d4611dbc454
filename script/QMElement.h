#pragma once

// The element of a script paragraph: its type (Scene Heading, Action,
// Character ...) with its format and the elements that follow it.
//
// The element types are program-wide objects, one per kind, holding the
// kind's type code; they exist from process start and never change.
// Elements refer to them by address.

#include <cstdint>
#include <string>

#include "QMFontSpec.h"

class QMElement {
public:
    class QMElementType;

    // An element without a name in the program's script font, 12 points,
    // in the cached system window-text colour on the window colour, followed
    // by the invalid element after Return and after Tab.
    // FIXME: the paragraph format joins the element with the paragraph
    // specs.
    QMElement();

    const std::string& GetName() const { return fName; }
    const QMFontSpec& GetFontSpec() const { return fFontSpec; }
    const QMElementType& GetNextOnReturn() const { return *fNextOnReturn; }
    const QMElementType& GetNextOnTab() const { return *fNextOnTab; }

    class QMElementType {
    public:
        virtual ~QMElementType() = default;
        QMElementType(const QMElementType&) = delete;
        QMElementType& operator=(const QMElementType&) = delete;

        int32_t GetCode() const { return fCode; }

        // The program-wide object of a type code; the invalid type for a
        // code that has none.
        static const QMElementType& ForCode(int32_t code);

    protected:
        explicit QMElementType(int32_t code) : fCode(code) {}

    private:
        int32_t fCode;
    };

    // No element: what a reference to the next element names when there is none.
    class QMInvalidElement : public QMElementType {
    public:
        static constexpr int32_t kCode = 0;
        static const QMInvalidElement& Get();

    private:
        QMInvalidElement() : QMElementType(kCode) {}
    };
    class QMGeneral : public QMElementType {
    public:
        static constexpr int32_t kCode = 2;
        static const QMGeneral& Get();

    private:
        QMGeneral() : QMElementType(kCode) {}
    };
    class QMSceneHeading : public QMElementType {
    public:
        static constexpr int32_t kCode = 3;
        static const QMSceneHeading& Get();

    private:
        QMSceneHeading() : QMElementType(kCode) {}
    };
    class QMAction : public QMElementType {
    public:
        static constexpr int32_t kCode = 4;
        static const QMAction& Get();

    private:
        QMAction() : QMElementType(kCode) {}
    };
    class QMCharacter : public QMElementType {
    public:
        static constexpr int32_t kCode = 5;
        static const QMCharacter& Get();

    private:
        QMCharacter() : QMElementType(kCode) {}
    };
    class QMParenthetical : public QMElementType {
    public:
        static constexpr int32_t kCode = 6;
        static const QMParenthetical& Get();

    private:
        QMParenthetical() : QMElementType(kCode) {}
    };
    class QMDialogue : public QMElementType {
    public:
        static constexpr int32_t kCode = 7;
        static const QMDialogue& Get();

    private:
        QMDialogue() : QMElementType(kCode) {}
    };
    class QMTransition : public QMElementType {
    public:
        static constexpr int32_t kCode = 8;
        static const QMTransition& Get();

    private:
        QMTransition() : QMElementType(kCode) {}
    };
    class QMShot : public QMElementType {
    public:
        static constexpr int32_t kCode = 9;
        static const QMShot& Get();

    private:
        QMShot() : QMElementType(kCode) {}
    };
    // An element type the writer defined.
    class QMUserDefined : public QMElementType {
    public:
        static constexpr int32_t kCode = 1;
        static const QMUserDefined& Get();

    private:
        QMUserDefined() : QMElementType(kCode) {}
    };
    class QMCastList : public QMElementType {
    public:
        static constexpr int32_t kCode = 12;
        static const QMCastList& Get();

    private:
        QMCastList() : QMElementType(kCode) {}
    };
    class QMAct : public QMElementType {
    public:
        static constexpr int32_t kCode = 10;
        static const QMAct& Get();

    private:
        QMAct() : QMElementType(kCode) {}
    };

private:
    std::string fName;
    QMFontSpec fFontSpec;
    const QMElementType* fNextOnReturn;
    const QMElementType* fNextOnTab;
};

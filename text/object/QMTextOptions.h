#pragma once

// The two-way choices that the text interface's operations take.

#include <cstdint>

enum class QMRedraw { kNo, kYes };
// Letters under all-caps or all-lower-case styles come back in that case.
enum class QMCaseStyles { kIgnore, kApply };
// The two characters "[]" that stand for an embedded object are dropped.
enum class QMObjectMarks { kKeep, kDrop };
// Inserted text takes the character format of the range it replaces.
enum class QMKeepFormat { kNo, kYes };
enum class QMPrepareUndo { kNo, kYes };
// A paragraph given a style is not split at its soft line ends first.
enum class QMKeepBreaks { kNo, kYes };
enum class QMChangeExisting { kNo, kYes };
enum class QMForce { kNo, kYes };
// A setting switched off or on.
enum class QMSwitch { kOff, kOn };
// Page queries read the laid-out lines as they are, or lay out first.
enum class QMLayout { kAsIs, kUpdate };
// Geometry comes in document coordinates or moved by the view's scroll
// position; unscaled or scaled by the view's zoom.
enum class QMCoords { kDocument, kScrolled };
enum class QMScaled { kNo, kYes };

// A request to move the selection (QMTextInterface::MoveSelection). For a
// kind the text does not know, `forward` is handed to the engine as its
// movement verb.
struct QMSelectionMove {
    enum Kind : int32_t { kCharacter = 0, kLine = 1, kWord = 2, kLineBounds = 3, kTextBounds = 6 };
    int32_t kind = kCharacter;
    int32_t forward = 1;
    bool extend = false;
};

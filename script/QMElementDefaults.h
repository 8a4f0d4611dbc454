#pragma once

// The program-wide default element: what script paragraphs, the script text
// and document, the script command handler, the page-break look-ahead and
// the toolbars use where no element of a script applies.

#include "QMElement.h"

// Built by the start-up (QMBuildDefaultElement) once the system colours are
// cached; using it before start-up or after exit throws.
const QMElement& QMDefaultElement();

void QMBuildDefaultElement();

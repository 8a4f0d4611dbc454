/*
 * Holds the one out-of-line definition of the virtual destructor.
 */
#include "QMStreamObject.h"

QMStreamObject::~QMStreamObject() = default;

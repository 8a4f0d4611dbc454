/*
 * Gives the abstract platform file its out-of-line virtual destructor.
 */
#include "QMFileStreamImp.h"

QMFileStreamImp::~QMFileStreamImp() = default;

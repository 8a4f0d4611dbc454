/*
 * Stores the change bits; the recorded kind of event stays plain.
 */
#include "QMTextEvent.h"

QMTextEvent::QMTextEvent(int32_t changes) : fChanges(changes) {}

QMTextEvent::~QMTextEvent() = default;

#pragma once

// The text form of a document's characters: while a file is read, the form
// the file's document item gives (0x101 for the program's code page), and
// the normal form again once the read ends. Readers of text items use it to
// tell which character set the stored characters are in.

#include <cstdint>

#include "TxTypes.h"

int32_t TxGetTextForm(TxDocRef document);

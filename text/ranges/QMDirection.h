#pragma once

// Which way a search through a text goes.

enum class QMDirection { kForward, kBackward };

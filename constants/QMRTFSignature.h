#pragma once

// How a file is recognised as RTF: its first five bytes are "{\rtf" in any
// letter case. The application then asks how to open it instead of opening
// it as a document of its own format.

#include <string_view>

inline constexpr std::string_view kRTFSignature = "{\\rtf";

// `head` is the start of the file; a shorter file is no RTF file.
bool HasRTFSignature(std::string_view head);

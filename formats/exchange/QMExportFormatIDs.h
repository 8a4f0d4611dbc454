#pragma once

// The identifiers by which a save-as format asks the export object factory
// for its export object. The public type identifiers name the common
// formats; the program's own formats share one reverse-domain prefix.

namespace QMExportFormatID {

inline constexpr const char* kPlainText = "public.text";
inline constexpr const char* kRichText = "public.rtf";
inline constexpr const char* kHTML = "public.html";
inline constexpr const char* kLayoutText = "com.quillmate.layout.text";
inline constexpr const char* kAvid = "com.quillmate.asbe.txt";
inline constexpr const char* kLegacyDocument = "com.quillmate.qmr";
inline constexpr const char* kLegacyTemplate = "com.quillmate.qmt";
inline constexpr const char* kFileConverter = "com.quillmate.fcf";

}  // namespace QMExportFormatID

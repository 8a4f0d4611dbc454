#pragma once

// The maker's name, which a document header takes into its company field
// when it is reset.

inline constexpr const char* kQMCompanyName = "Quillmate, Inc.";

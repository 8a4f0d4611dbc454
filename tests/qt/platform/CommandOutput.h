#pragma once

// What a shell command prints (standard output and error together), and
// its exit status when asked: the PDF tests read the poppler tools and qpdf
// through it.

#include <array>
#include <cstdio>
#include <string>

inline std::string CommandOutput(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int code = pclose(pipe);
    if (status) *status = code;
    return out;
}

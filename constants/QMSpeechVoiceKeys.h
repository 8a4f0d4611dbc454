#pragma once

// Keys that name the three standard speech voices. The speech binding maps
// each onto a voice of the speech engine; the default actor list refers to
// the voices by their index into this array.

#include <array>
#include <string_view>

inline constexpr std::array<std::wstring_view, 3> kStandardVoiceKeys = {
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSSam",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMike",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMary",
};

// The voice of each of the ten entries of the default actor list, in order.
inline constexpr std::array<int, 10> kDefaultActorVoices = {1, 0, 2, 2, 1, 0, 2, 2, 1, 2};

#pragma once

// The release date of this program, for other programs that ask for it by loading the shared
// library that ships beside the program and looking up this one C symbol.
#if defined(_WIN32)
#define QUIRA_EXPORT __declspec(dllexport)
#else
#define QUIRA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
// Stores 2016, 5 and 31; a null pointer is left alone.
QUIRA_EXPORT void GetReleaseDate(int *jaar, int *maand, int *dag);
}

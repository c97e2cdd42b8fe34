#pragma once

// Text lives in fixed-capacity NUL-terminated arrays; these helpers never
// check the capacity of the array they lengthen: the caller guarantees room.

// Copies at most `max` characters and a NUL; the destination holds max + 1.
void copyBounded(char* destination, const char* source, int max);

// Writes the character over the NUL and terminates again.
void appendChar(char* text, char character);

// Compares after folding A to Z only; 0 means equal. Umlauts are not folded.
int compareNoCase(const char* a, const char* b);

/* Compiled as C99 with -pedantic -Werror: hosts written in C include this. */
#include "MorvoEngineNative.h"

int morvo_header_compiles_as_c(void) { return (int)sizeof(MorvoEngine*); }

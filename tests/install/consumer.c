/* A host in plain C that links the installed library (no dlopen): creates
 * the engine and destroys it again. Neither needs a display. */
#include <MorvoEngineNative.h>
#include <stdio.h>

int main(void)
{
    MorvoEngine* engine = Engine_Create();
    if (!engine) {
        fprintf(stderr, "Engine_Create returned null\n");
        return 1;
    }
    Engine_Destroy(engine);
    puts("OK");
    return 0;
}

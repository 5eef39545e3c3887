/* The C side of the C# call benchmark (bench_csharp.cs): the same
 * SceneNode_SetPosition + SceneNode_GetPosition pair a C host makes, through
 * pointers taken with dlsym from the library the managed side has loaded,
 * timed here so that no managed transition is counted. */
#include <dlfcn.h>
#include <stdint.h>
#include <time.h>

typedef void (*SetFn)(void* node, const float* position);
typedef void (*GetFn)(void* node, float* out);

static SetFn setPosition;
static GetFn getPosition;

__attribute__((visibility("default"))) int32_t PairBaseline_Bind(void)
{
    void* library = dlopen("libMorvoEngineNative.so", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        library = dlopen("libMorvoEngineNative.so", RTLD_NOW);
    if (!library)
        return 0;
    setPosition = (SetFn)dlsym(library, "SceneNode_SetPosition");
    getPosition = (GetFn)dlsym(library, "SceneNode_GetPosition");
    return setPosition && getPosition;
}

/* Seconds for `pairs` set+get pairs on node; *checksum sums what was read. */
__attribute__((visibility("default"))) double PairBaseline_Run(void* node, int64_t pairs, double* checksum)
{
    struct timespec start, end;
    float position[3] = {0, 0, 0}, out[3];
    double sum = 0;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int64_t i = 0; i < pairs; ++i) {
        position[0] = (float)(i & 1023);
        setPosition(node, position);
        getPosition(node, out);
        sum += out[0];
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    *checksum = sum;
    return (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) * 1e-9;
}

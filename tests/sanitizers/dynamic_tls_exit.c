/* Exits while threads hold dynamic TLS blocks, one of them starting 16 bytes
   into a page: the shape glibc 2.19 gave its own blocks, which GCC 12's
   runtime still trusts. The leak check at exit has to finish all the same
   under the options the test command sets. Exits 2 if no block landed there
   (then this program shows nothing). */
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void* (*slot)(void);
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t checked_one = PTHREAD_COND_INITIALIZER;
static int checked, found;

/* Thread n takes n chunks of the block's size before its block, so that the
   threads' blocks fall at every chunk's place in the allocator's pages. The
   chunks go back at once: the allocator holds freed memory back a while, so
   the block still comes after them. */
static void* hold(void* place)
{
    for (intptr_t n = 0; n < (intptr_t)place; ++n) {
        void* volatile chunk = malloc(sizeof(void*));
        free(chunk);
    }
    uintptr_t block = (uintptr_t)slot();
    pthread_mutex_lock(&lock);
    found |= block % 4096 == 16;
    ++checked;
    pthread_cond_signal(&checked_one);
    pthread_mutex_unlock(&lock);
    for (;;)
        pause(); /* alive, block and all, when the process exits */
    return NULL;
}

int main(int argc, char** argv)
{
    void* module = argc > 1 ? dlopen(argv[1], RTLD_NOW) : NULL;
    if (!module || !(slot = (void* (*)(void))dlsym(module, "dynamic_tls_slot"))) {
        fprintf(stderr, "cannot load the TLS module: %s\n", module ? dlerror() : "no path given");
        return 2;
    }
    /* Thread by thread until a block starts 16 bytes into a page. */
    for (int started = 0; started < 1024 && !found; ++started) {
        pthread_t thread;
        if (pthread_create(&thread, NULL, hold, (void*)(intptr_t)started) != 0)
            break;
        pthread_mutex_lock(&lock);
        while (checked <= started)
            pthread_cond_wait(&checked_one, &lock);
        pthread_mutex_unlock(&lock);
    }
    if (!found) {
        fprintf(stderr, "no thread's TLS block started 16 bytes into a page\n");
        return 2;
    }
    printf("%d threads; one block starts 16 bytes into a page\n", checked);
    return 0;
}

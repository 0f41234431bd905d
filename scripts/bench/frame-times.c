/* Frame times of a windowed run, measured from outside the game: preloaded into knockabout, it notes each
 * buffer swap and the time the window loop slept between two swaps (it sleeps off the rest of each 1/60 s),
 * and writes one busy time per frame, in milliseconds, to $KNOCKABOUT_FRAME_TIMES when the process ends. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 20 };
static float frames[kMaxFrames];
static int frameCount = 0;
static double lastSwap = 0.0;
static double slept = 0.0;
/* The thread that swaps runs the window loop; only its sleeps count. */
static pthread_t loopThread;
static int haveLoopThread = 0;

static int onLoopThread(void) {
    return haveLoopThread && pthread_equal(pthread_self(), loopThread);
}

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*) = NULL;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    loopThread = pthread_self();
    haveLoopThread = 1;
    const double t = now();
    if (lastSwap > 0.0 && frameCount < kMaxFrames) frames[frameCount++] = (float)((t - lastSwap - slept) * 1e3);
    lastSwap = t;
    slept = 0.0;
}

int nanosleep(const struct timespec* request, struct timespec* remaining) {
    static int (*real)(const struct timespec*, struct timespec*) = NULL;
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    const double t = now();
    const int result = real(request, remaining);
    if (onLoopThread()) slept += now() - t;
    return result;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* request, struct timespec* remaining) {
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*) = NULL;
    if (!real) real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
    const double t = now();
    const int result = real(clock, flags, request, remaining);
    if (onLoopThread()) slept += now() - t;
    return result;
}

__attribute__((destructor)) static void writeFrames(void) {
    const char* path = getenv("KNOCKABOUT_FRAME_TIMES");
    FILE* out = path && frameCount > 0 ? fopen(path, "w") : NULL;
    if (!out) return;
    for (int i = 0; i < frameCount; ++i) fprintf(out, "%.3f\n", frames[i]);
    fclose(out);
}

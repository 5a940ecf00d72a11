#pragma once
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {

// The thread that runs the game: the one that made the newest world. Nodes, components, the
// WeakRef table, signals, routines and tweens belong to it; other threads hand their work over
// through the main-thread queue. Debug builds stop at once when another thread reaches one of
// them, naming the entry point, instead of corrupting state that fails far from the cause.
class MainThread {
public:
    static void bind() { id().store(std::this_thread::get_id()); }
    // True on the main thread, and anywhere before a world has named one.
    static bool isCurrent() {
        const std::thread::id main = id().load();
        return main == std::thread::id() || main == std::this_thread::get_id();
    }
    static void check([[maybe_unused]] const char* entryPoint) {
#ifndef NDEBUG
        if (!isCurrent()) {
            std::fprintf(stderr, "%s called off the main thread\n", entryPoint);
            std::abort();
        }
#endif
    }

private:
    static std::atomic<std::thread::id>& id() {
        static std::atomic<std::thread::id> main;
        return main;
    }
};

} // namespace engine

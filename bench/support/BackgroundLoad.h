#pragma once
// A busy machine for the transition benches: LB_BENCH_LOAD=N keeps N threads spinning for as
// long as the object lives, as a phone's other apps or a shared build machine would. A hitch
// that only shows when the game's own threads wait for a core shows then.
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace bench_support {

class BackgroundLoad {
public:
    BackgroundLoad() {
        const char* env = std::getenv("LB_BENCH_LOAD");
        const int n = env ? std::atoi(env) : 0;
        for (int i = 0; i < n && i < 64; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
    }
    ~BackgroundLoad() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

    int threads() const { return static_cast<int>(threads_.size()); }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

} // namespace bench_support

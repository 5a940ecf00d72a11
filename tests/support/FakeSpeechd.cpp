// Stands in for libspeechd in the speech output's tests (loaded by its path in place of the
// real library): the connection opens only when the test lets it, and the server writes down
// what it is told. The fake_spd_ functions are the test's handles on it.
#include <condition_variable>
#include <mutex>
#include <string>

namespace {

std::mutex mutex;
std::condition_variable opened;
bool holdOpen = false;
std::string record;  // one entry a line: a text, or "(cancel)", "(close)", "(language xx)"
int connection = 0;

void note(const std::string& entry) {
    std::lock_guard lock(mutex);
    record += entry + "\n";
}

} // namespace

extern "C" {

void* spd_open2(const char*, const char*, const char*, int, const void*, int, char** error) {
    if (error) *error = nullptr;
    std::unique_lock lock(mutex);
    opened.wait(lock, [] { return !holdOpen; });
    return &connection;
}
void spd_close(void*) { note("(close)"); }
int spd_say(void*, int, const char* text) {
    note(text);
    return 0;
}
int spd_cancel(void*) {
    note("(cancel)");
    return 0;
}
int spd_set_language(void*, const char* language) {
    note(std::string("(language ") + language + ")");
    return 0;
}

// 1: a connection opened from now on waits until 0 lets it through.
void fake_spd_hold_open(int hold) {
    std::lock_guard lock(mutex);
    holdOpen = hold != 0;
    opened.notify_all();
}
// What the server was told, and a fresh record.
const char* fake_spd_take_record() {
    static std::string taken;
    std::lock_guard lock(mutex);
    taken.swap(record);
    record.clear();
    return taken.c_str();
}
}

/*
 * Small independent helpers for clock readings, sleeping, clamped addition and quoting text for
 * messages. The one piece of state kept between calls is the static buffer of getTimeString(), so
 * each call overwrites the text an earlier caller may still point to.
 */
#include "utility.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <thread>

namespace tw {

const char* getTimeString() {
    static char buffer[32];
    // The placeholder goes in first, so both failure returns give readable text instead of the
    // time of an earlier call.
    std::snprintf(buffer, sizeof buffer, "--:--:--");
    const std::time_t now = std::time(nullptr);
    // -1 is time()'s failure; 0 is a time like any other, the epoch.
    if (now == static_cast<std::time_t>(-1)) {
        std::printf("ERROR in utility/getTimeString: time() returned NULL.");
        return buffer;
    }
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        std::printf("ERROR in utility/getTimeString: localtime() returned NULL.");
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                  local.tm_sec);
    return buffer;
}

long long currentMilliseconds() {
    using namespace std::chrono;
    // A steady clock's epoch is arbitrary, so a single reading means nothing; use the difference
    // between two.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int beginTimerResolution() {
    return 0;
}

int endTimerResolution() {
    return 0;
}

void sleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int saturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum can overflow only when both operands have the same sign, so the sign of b alone
        // tells which limit was passed.
        return b > 0 ? INT_MAX : INT_MIN;
    }
    return sum;
}

std::string quoted(const std::string& bytes) {
    std::string text = "\"";
    for (const char byte : bytes) {
        switch (byte) {
            case '"':
                text += "\\\"";
                break;
            case '\\':
                text += "\\\\";
                break;
            case '\t':
                text += "\\t";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            default:
                // Bytes from 0x80 up fail this test whether char is signed (they are negative) or
                // unsigned (they lie above '~').
                if (byte >= ' ' && byte <= '~') {
                    text += byte;
                } else {
                    // Backslash, x, two digits and the terminator fill the five bytes exactly. The
                    // unsigned cast below keeps a negative char to two digits: e9, not ffffffe9.
                    char escape[5];
                    std::snprintf(escape, sizeof escape, "\\x%02x",
                                  static_cast<unsigned char>(byte));
                    text += escape;
                }
        }
    }
    return text + "\"";
}

}  // namespace tw

// Key-to-picture latency of a window on the X display: sends a key to the
// window (the way xdotool's --window does), then reads a region of the
// window back until it differs from what it showed before the key, and
// reports how long that took. KEYS is a cycle of key names, separated by
// commas, sent one after the other so that each changes the picture
// ("Right,Left" turns the tank to and fro, "Down,Up" moves a list's
// selection); a name written with a leading "-" is a key that sets up the
// next one (a turn before a step): sent and waited for, but not counted.
// The pause between keys varies, so the keys land at every phase of the
// game's frames and ticks. COUNT is the number of keys counted.
//
// With "watch" instead of the keys it sends nothing and counts how often
// the region changes by itself over the seconds given (an animation's rate).
//
// usage: zb_key_latency WINDOW KEYS X Y W H [COUNT]
//        zb_key_latency WINDOW watch SECONDS X Y W H
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<unsigned long> Grab(Display* display, Window window, int x, int y, int w, int h)
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, window, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            pixels.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

void SendKey(Display* display, Window window, KeyCode code)
{
    for (int type : {KeyPress, KeyRelease}) {
        XKeyEvent key{};
        key.type = type;
        key.display = display;
        key.window = window;
        key.root = DefaultRootWindow(display);
        key.subwindow = None;
        key.time = CurrentTime;
        key.same_screen = True;
        key.keycode = code;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XFlush(display);
}

int Watch(Display* display, Window window, double seconds, int x, int y, int w, int h)
{
    std::vector<unsigned long> shown = Grab(display, window, x, y, w, h);
    if (shown.empty())
        return 1;
    int changes = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point first, last;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        std::vector<unsigned long> now = Grab(display, window, x, y, w, h);
        if (now != shown) {
            last = Clock::now();
            if (changes++ == 0)
                first = last;
            shown.swap(now);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double span = std::chrono::duration<double>(last - first).count();
    std::printf("changes %d in %.1f s  %.2f a second\n", changes, seconds,
                changes > 1 ? (changes - 1) / span : 0.0);
    return 0;
}

struct CycleKey {
    KeyCode code;
    bool counted;
};

// The keys of "Up,-Down,Down": an empty list when a name is unknown.
std::vector<CycleKey> ParseKeys(Display* display, const char* list)
{
    std::vector<CycleKey> keys;
    std::string all(list);
    size_t start = 0;
    while (start <= all.size()) {
        const size_t end = std::min(all.find(',', start), all.size());
        std::string name = all.substr(start, end - start);
        const bool counted = name.empty() || name[0] != '-';
        if (!counted)
            name.erase(0, 1);
        const KeySym sym = XStringToKeysym(name.c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (!code)
            return {};
        keys.push_back({code, counted});
        start = end + 1;
    }
    return keys;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: %s WINDOW KEYS X Y W H [COUNT]\n"
                     "       %s WINDOW watch SECONDS X Y W H\n",
                     argv[0], argv[0]);
        return 2;
    }
    const Window window = Window(std::strtoul(argv[1], nullptr, 0));
    const bool watch = std::strcmp(argv[2], "watch") == 0;
    char** region = argv + (watch ? 4 : 3);
    if (watch && argc < 8)
        return 2;
    const int x = std::atoi(region[0]), y = std::atoi(region[1]);
    const int w = std::atoi(region[2]), h = std::atoi(region[3]);
    const int count = !watch && argc > 7 ? std::atoi(argv[7]) : 20;
    Display* display = XOpenDisplay(nullptr);
    if (!display || w <= 0 || h <= 0 || count <= 0)
        return 1;
    if (watch) {
        const int result = Watch(display, window, std::atof(argv[3]), x, y, w, h);
        XCloseDisplay(display);
        return result;
    }
    const std::vector<CycleKey> keys = ParseKeys(display, argv[2]);
    if (keys.empty()) {
        std::fprintf(stderr, "unknown key name in %s\n", argv[2]);
        return 2;
    }
    std::vector<double> latencies;
    int missed = 0, counted = 0;
    for (size_t i = 0; counted < count; ++i) {
        const CycleKey& key = keys[i % keys.size()];
        // 150 to 290 ms apart: more than a tick, at a phase that keeps moving.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + (i * 37) % 140));
        const std::vector<unsigned long> before = Grab(display, window, x, y, w, h);
        if (before.empty())
            return 1;
        const Clock::time_point sent = Clock::now();
        SendKey(display, window, key.code);
        bool changed = false;
        while (Clock::now() - sent < std::chrono::seconds(1)) {
            if (Grab(display, window, x, y, w, h) != before) {
                changed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        if (!key.counted)
            continue;
        ++counted;
        if (!changed) {
            ++missed;
            continue;
        }
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    }
    XCloseDisplay(display);
    if (latencies.empty()) {
        std::printf("no key changed the picture (%d sent)\n", count);
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) { return latencies[size_t(q * double(latencies.size() - 1))]; };
    double sum = 0;
    for (double l : latencies)
        sum += l;
    std::printf("keys %zu  mean %.1f ms  median %.1f ms  p90 %.1f ms  max %.1f ms  missed %d\n",
                latencies.size(), sum / double(latencies.size()), at(0.5), at(0.9),
                latencies.back(), missed);
    return 0;
}

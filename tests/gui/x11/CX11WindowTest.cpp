#include "platform/gui/CX11Window.h"
#include "platform/gui/CButtonState.h"
#include "platform/gui/VstKeyCode.h"

#include "tools/XvfbProcess.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{

using Events = std::vector<CPlatformEvent>;

// Every wait for the server is bounded by this; it only runs out when something is broken.
constexpr auto kPatience = std::chrono::seconds(5);

constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kBlue = 0x0000ff;
constexpr uint32_t kYellow = 0xffff00;
constexpr uint32_t kWhite = 0xffffff;

// The host's side of the display: its own connection and a top-level window such as a DAW
// hands to a plug-in editor.
class HostDisplay
{
public:
    explicit HostDisplay(const std::string& display)
        : c(xcb_connect(display.c_str(), nullptr)),
          screen(xcb_setup_roots_iterator(xcb_get_setup(c)).data)
    {
    }
    ~HostDisplay() { xcb_disconnect(c); }

    bool ok() const { return !xcb_connection_has_error(c); }

    xcb_window_t makeTopLevel(int x, int y, int w, int h, uint32_t background)
    {
        const xcb_window_t id = xcb_generate_id(c);
        const uint32_t values[] = {background};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, id, screen->root, int16_t(x), int16_t(y),
                          uint16_t(w), uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(c, id);
        sync();
        return id;
    }

    // A round trip: every request sent before it has been carried out.
    void sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    // 0xRRGGBB of one pixel of a window, or ~0 if it cannot be read.
    uint32_t pixel(xcb_window_t w, int x, int y)
    {
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y), 1, 1, ~0u),
            nullptr);
        if (!r)
            return ~0u;
        uint32_t value = ~0u;
        if (xcb_get_image_data_length(r) >= 4)
        {
            std::memcpy(&value, xcb_get_image_data(r), 4);
            value &= 0xffffff;
        }
        std::free(r);
        return value;
    }

    bool waitForPixel(xcb_window_t w, int x, int y, uint32_t rgb)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (pixel(w, x, y) != rgb)
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::vector<xcb_window_t> children(xcb_window_t w, xcb_window_t* parent = nullptr)
    {
        std::vector<xcb_window_t> list;
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!r)
            return list;
        const xcb_window_t* kids = xcb_query_tree_children(r);
        list.assign(kids, kids + xcb_query_tree_children_length(r));
        if (parent)
            *parent = r->parent;
        std::free(r);
        return list;
    }

    // Fakes input through XTest; a delay makes the server hold the event back that long.
    void fake(uint8_t type, uint8_t detail, uint32_t delayMs = 0)
    {
        xcb_test_fake_input(c, type, detail, delayMs, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    }

    void movePointer(xcb_window_t w, int x, int y)
    {
        xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, w, screen->root, int16_t(x), int16_t(y)), nullptr);
        ASSERT_NE(r, nullptr);
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, 0, screen->root, r->dst_x, r->dst_y, 0);
        xcb_flush(c);
        std::free(r);
    }

    void click(uint8_t button, uint32_t delayMs = 0)
    {
        fake(XCB_BUTTON_PRESS, button, delayMs);
        fake(XCB_BUTTON_RELEASE, button);
    }

    // The keycode whose unshifted symbol is sym (0 if the keymap has none).
    xcb_keycode_t keycodeOf(uint32_t sym)
    {
        const xcb_setup_t* setup = xcb_get_setup(c);
        const uint8_t first = setup->min_keycode;
        const uint8_t count = uint8_t(setup->max_keycode - first + 1);
        xcb_get_keyboard_mapping_reply_t* r =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr);
        if (!r)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
        xcb_keycode_t found = 0;
        for (int k = 0; k < count && !found; ++k)
            if (syms[k * r->keysyms_per_keycode] == sym)
                found = xcb_keycode_t(first + k);
        std::free(r);
        return found;
    }

    bool waitForFocus(xcb_window_t w)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        for (;;)
        {
            xcb_get_input_focus_reply_t* r =
                xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
            const bool has = r && r->focus == w;
            std::free(r);
            if (has)
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    xcb_connection_t* const c;
    xcb_screen_t* const screen;
};

struct ImageDeleter
{
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Image = std::unique_ptr<cairo_surface_t, ImageDeleter>;

Image filledImage(int w, int h, uint32_t rgb)
{
    Image image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                         (rgb & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return image;
}

// Pumps until the collected events satisfy done, or patience runs out; false then.
bool pumpUntil(CX11Window& window, Events& events, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + kPatience;
    for (;;)
    {
        window.pumpEvents([&](const CPlatformEvent& e) { events.push_back(e); });
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

size_t countOf(const Events& events, CPlatformEvent::Type type)
{
    return size_t(std::count_if(events.begin(), events.end(),
                                [&](const CPlatformEvent& e) { return e.type == type; }));
}

const CPlatformEvent* lastOf(const Events& events, CPlatformEvent::Type type)
{
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->type == type)
            return &*it;
    return nullptr;
}

class X11WindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new CXvfbProcess;
        serverUp = server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        if (!CXvfbProcess::isInstalled())
            GTEST_SKIP() << "Xvfb is not installed; scripts/setup installs it";
        ASSERT_TRUE(serverUp) << server->error();
        setenv("DISPLAY", server->display().c_str(), 1);
        host = std::make_unique<HostDisplay>(server->display());
        ASSERT_TRUE(host->ok());
        parent = host->makeTopLevel(50, 50, 400, 300, kWhite);
    }

    void TearDown() override
    {
        if (host && parent)
        {
            xcb_destroy_window(host->c, parent);
            host->sync();
        }
    }

    std::unique_ptr<CX11Window> openWindow(int w = 320, int h = 200)
    {
        std::unique_ptr<CX11Window> window(CX11Window::create(parent, w, h));
        // Mapped and shown before the test goes on.
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (window && std::chrono::steady_clock::now() < end)
        {
            xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
                host->c, xcb_get_window_attributes(host->c, window->getWindowId()), nullptr);
            const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (viewable)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return window;
    }

    static CXvfbProcess* server;
    static bool serverUp;
    std::unique_ptr<HostDisplay> host;
    xcb_window_t parent = 0;
};

CXvfbProcess* X11WindowTest::server = nullptr;
bool X11WindowTest::serverUp = false;

TEST_F(X11WindowTest, ChildOfTheParentWithTheGivenSizeShowsThePresentedImage)
{
    auto window = openWindow(320, 200);
    ASSERT_NE(window, nullptr);
    const xcb_window_t child = xcb_window_t(window->getWindowId());

    xcb_window_t parentOfChild = 0;
    host->children(child, &parentOfChild);
    EXPECT_EQ(parentOfChild, parent);
    const auto siblings = host->children(parent);
    EXPECT_NE(std::find(siblings.begin(), siblings.end(), child), siblings.end());
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(host->c, xcb_get_geometry(host->c, child), nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, 320);
    EXPECT_EQ(g->height, 200);
    EXPECT_EQ(g->x, 0);
    EXPECT_EQ(g->y, 0);
    std::free(g);

    // Left half red, right half blue, and one green pixel: orientation and offsets show.
    Image image = filledImage(320, 200, kRed);
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 160, 0, 160, 200);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 201, 150, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    window->present(image.get(), 0, 0, 320, 200);

    EXPECT_TRUE(host->waitForPixel(child, 0, 0, kRed));
    EXPECT_EQ(host->pixel(child, 159, 199), kRed);
    EXPECT_EQ(host->pixel(child, 160, 0), kBlue);
    EXPECT_EQ(host->pixel(child, 319, 199), kBlue);
    EXPECT_EQ(host->pixel(child, 201, 150), 0x00ff00u);
    EXPECT_EQ(host->pixel(child, 200, 150), kBlue);
    EXPECT_EQ(host->pixel(child, 201, 151), kBlue);

    Events events;
    EXPECT_TRUE(window->pumpEvents([&](const CPlatformEvent& e) { events.push_back(e); }));
}

TEST_F(X11WindowTest, PresentReplacesOnlyTheGivenRegionClippedToWindowAndImage)
{
    // The editor's size, in a parent big enough to hold it.
    xcb_destroy_window(host->c, parent);
    parent = host->makeTopLevel(0, 0, 1000, 520, kWhite);
    auto window = openWindow(985, 504);
    ASSERT_NE(window, nullptr);
    const xcb_window_t child = xcb_window_t(window->getWindowId());
    Image red = filledImage(985, 504, kRed);
    window->present(red.get(), 0, 0, 985, 504);
    ASSERT_TRUE(host->waitForPixel(child, 984, 503, kRed));

    Image yellow = filledImage(985, 504, kYellow);
    window->present(yellow.get(), 10, 20, 30, 40);
    // Reaching past the window and with a negative corner: clipped, not refused.
    window->present(yellow.get(), 980, 500, 100, 100);
    window->present(yellow.get(), -5, 300, 10, 10);
    // A smaller image than the region: only its own pixels count.
    Image small = filledImage(50, 50, kBlue);
    window->present(small.get(), 600, 0, 400, 400);

    struct Probe
    {
        int x, y;
        uint32_t rgb;
    };
    const Probe probes[] = {
        {10, 20, kYellow}, {39, 59, kYellow}, {9, 20, kRed},       {40, 20, kRed},
        {10, 19, kRed},    {10, 60, kRed},    {984, 503, kYellow}, {979, 503, kRed},
        {0, 300, kYellow}, {4, 309, kYellow}, {5, 300, kRed},      {600, 0, kRed},
        {100, 250, kRed},
    };
    ASSERT_TRUE(host->waitForPixel(child, 4, 309, kYellow));
    for (const Probe& p : probes)
        EXPECT_EQ(host->pixel(child, p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;

    window->present(nullptr, 0, 0, 10, 10);
    Image a8(cairo_image_surface_create(CAIRO_FORMAT_A8, 100, 100));
    window->present(a8.get(), 0, 0, 100, 100);
    EXPECT_EQ(host->pixel(child, 10, 20), kYellow) << "unsupported images are ignored";
}

TEST_F(X11WindowTest, UncoveredPartIsRepaintedFromTheLastImage)
{
    auto window = openWindow();
    ASSERT_NE(window, nullptr);
    const xcb_window_t child = xcb_window_t(window->getWindowId());
    Image red = filledImage(320, 200, kRed);
    window->present(red.get(), 0, 0, 320, 200);
    ASSERT_TRUE(host->waitForPixel(child, 100, 100, kRed));

    // A white window over part of the plug-in, then gone again: the pixels it left behind
    // stay white unless the expose is answered from the back buffer.
    const xcb_window_t cover = host->makeTopLevel(100, 100, 80, 60, kWhite);
    // Read through the root: what an obscured part of a window holds is undefined.
    ASSERT_TRUE(host->waitForPixel(host->screen->root, 120, 120, kWhite));
    xcb_destroy_window(host->c, cover);
    host->sync();

    Events events;
    ASSERT_TRUE(pumpUntil(*window, events, [&] { return host->pixel(child, 70, 70) == kRed; }));
    const CPlatformEvent* exposed = lastOf(events, CPlatformEvent::kExposed);
    ASSERT_NE(exposed, nullptr);
    EXPECT_GT(exposed->width, 0);
    EXPECT_GT(exposed->height, 0);
    EXPECT_EQ(host->pixel(child, 129, 109), kRed);
}

TEST_F(X11WindowTest, MouseInputArrivesAsPlatformEvents)
{
    auto window = openWindow();
    ASSERT_NE(window, nullptr);
    const xcb_window_t child = xcb_window_t(window->getWindowId());
    Events events;

    host->movePointer(child, 10, 20);
    ASSERT_TRUE(pumpUntil(*window, events,
                          [&] { return countOf(events, CPlatformEvent::kMouseMove) > 0; }));
    const CPlatformEvent* move = lastOf(events, CPlatformEvent::kMouseMove);
    EXPECT_EQ(move->x, 10);
    EXPECT_EQ(move->y, 20);
    EXPECT_EQ(move->button, 0);

    events.clear();
    host->click(1);
    host->click(1);
    host->click(3);
    host->click(4);
    host->click(5);
    const xcb_keycode_t shift = host->keycodeOf(0xffe1); // Shift_L
    ASSERT_NE(shift, 0);
    host->fake(XCB_KEY_PRESS, shift);
    host->click(2);
    host->fake(XCB_KEY_RELEASE, shift);

    auto presses = [&] { return countOf(events, CPlatformEvent::kMouseDown); };
    ASSERT_TRUE(pumpUntil(*window, events, [&] { return presses() == 4; }));
    ASSERT_TRUE(
        pumpUntil(*window, events, [&] { return countOf(events, CPlatformEvent::kMouseUp) == 4; }));
    Events buttons; // the Shift press comes as a key event too
    for (const CPlatformEvent& e : events)
        if (e.type != CPlatformEvent::kMouseMove && e.type != CPlatformEvent::kKeyDown)
            buttons.push_back(e);

    struct Expected
    {
        CPlatformEvent::Type type;
        int32_t button;
        int clickCount;
        float wheel;
        int32_t modifiers;
    };
    const Expected expected[] = {
        {CPlatformEvent::kMouseDown, kLButton, 1, 0, 0},
        {CPlatformEvent::kMouseUp, kLButton, 0, 0, 0},
        {CPlatformEvent::kMouseDown, kLButton, 2, 0, 0}, // second press: a double click
        {CPlatformEvent::kMouseUp, kLButton, 0, 0, 0},
        {CPlatformEvent::kMouseDown, kRButton, 1, 0, 0}, // another button starts over
        {CPlatformEvent::kMouseUp, kRButton, 0, 0, 0},
        {CPlatformEvent::kMouseWheel, 0, 0, 1, 0},
        {CPlatformEvent::kMouseWheel, 0, 0, -1, 0},
        {CPlatformEvent::kMouseDown, kMButton, 1, 0, kShift},
        {CPlatformEvent::kMouseUp, kMButton, 0, 0, kShift},
    };
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(buttons[i].type, expected[i].type);
        EXPECT_EQ(buttons[i].button, expected[i].button);
        if (expected[i].type == CPlatformEvent::kMouseDown)
        {
            EXPECT_EQ(buttons[i].clickCount, expected[i].clickCount);
        }
        EXPECT_EQ(buttons[i].wheelDelta, expected[i].wheel);
        EXPECT_EQ(buttons[i].modifiers, expected[i].modifiers);
        EXPECT_EQ(buttons[i].x, 10);
        EXPECT_EQ(buttons[i].y, 20);
    }

    // A drag reports the held button with the motion.
    events.clear();
    host->fake(XCB_BUTTON_PRESS, 1);
    host->movePointer(child, 30, 40);
    host->fake(XCB_BUTTON_RELEASE, 1);
    ASSERT_TRUE(
        pumpUntil(*window, events, [&] { return countOf(events, CPlatformEvent::kMouseUp) == 1; }));
    move = lastOf(events, CPlatformEvent::kMouseMove);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->button, kLButton);
    EXPECT_EQ(move->x, 30);
    EXPECT_EQ(lastOf(events, CPlatformEvent::kMouseUp)->y, 40);
}

TEST_F(X11WindowTest, SecondPressTooLateOrTooFarIsNoDoubleClick)
{
    auto window = openWindow();
    ASSERT_NE(window, nullptr);
    const xcb_window_t child = xcb_window_t(window->getWindowId());
    struct Case
    {
        const char* what;
        int secondDx;
        uint32_t secondDelayMs;
        int expectedCount;
    };
    const Case cases[] = {
        {"quick and still", 0, 0, 2},
        {"quick but moved away", 20, 0, 1},
        {"still but late", 0, 600, 1},
    };
    int x = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Events events;
        host->movePointer(child, x, 50);
        host->click(1);
        host->movePointer(child, x + c.secondDx, 50);
        host->click(1, c.secondDelayMs);
        ASSERT_TRUE(pumpUntil(*window, events,
                              [&] { return countOf(events, CPlatformEvent::kMouseUp) == 2; }));
        EXPECT_EQ(lastOf(events, CPlatformEvent::kMouseDown)->clickCount, c.expectedCount);
        x += 60; // far from the last press, so each case starts with a single click
    }
}

TEST_F(X11WindowTest, KeysArriveAsVirtualKeyOrTextOnceTheWindowTookTheFocus)
{
    auto window = openWindow();
    ASSERT_NE(window, nullptr);
    const xcb_window_t child = xcb_window_t(window->getWindowId());
    window->takeKeyboardFocus();
    ASSERT_TRUE(host->waitForFocus(child));

    const uint32_t shiftL = 0xffe1, controlL = 0xffe3;
    struct Case
    {
        uint32_t key;  // unshifted keysym of the key pressed
        uint32_t held; // modifier key held down, or 0
        unsigned char virtualKey;
        const char* text;
        int32_t modifiers;
    };
    const Case cases[] = {
        {'a', 0, 0, "a", 0},
        {'a', shiftL, 0, "A", kShift},
        {'1', shiftL, 0, "!", kShift},
        {'.', 0, 0, ".", 0},
        {'-', 0, 0, "-", 0},
        {'7', 0, 0, "7", 0},
        {0xff0d, 0, VKEY_RETURN, "", 0},
        {0xff08, 0, VKEY_BACK, "", 0},
        {0xff1b, 0, VKEY_ESCAPE, "", 0},
        {0xff51, 0, VKEY_LEFT, "", 0},
        {0xff96, 0, VKEY_LEFT, "", 0}, // KP_Left
        {'a', controlL, 0, "", kControl},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("key " + std::to_string(c.key) + " held " + std::to_string(c.held));
        const xcb_keycode_t key = host->keycodeOf(c.key);
        ASSERT_NE(key, 0);
        const xcb_keycode_t held = c.held ? host->keycodeOf(c.held) : 0;
        if (held)
            host->fake(XCB_KEY_PRESS, held);
        host->fake(XCB_KEY_PRESS, key);
        host->fake(XCB_KEY_RELEASE, key);
        if (held)
            host->fake(XCB_KEY_RELEASE, held);
        Events events;
        // A held modifier is a key press of its own; the last key down is the one wanted.
        ASSERT_TRUE(pumpUntil(
            *window, events,
            [&] { return countOf(events, CPlatformEvent::kKeyDown) == (c.held ? 2 : 1); }));
        const CPlatformEvent* k = lastOf(events, CPlatformEvent::kKeyDown);
        EXPECT_EQ(k->virtualKey, c.virtualKey);
        EXPECT_STREQ(k->text, c.text);
        EXPECT_EQ(k->modifiers, c.modifiers);
    }
}

TEST_F(X11WindowTest, FocusMovingAwayIsReported)
{
    auto window = openWindow();
    ASSERT_NE(window, nullptr);
    const xcb_window_t child = xcb_window_t(window->getWindowId());
    window->takeKeyboardFocus();
    ASSERT_TRUE(host->waitForFocus(child));
    Events events;
    window->pumpEvents([&](const CPlatformEvent& e) { events.push_back(e); });
    EXPECT_EQ(countOf(events, CPlatformEvent::kFocusLost), 0u);

    xcb_set_input_focus(host->c, XCB_INPUT_FOCUS_POINTER_ROOT, parent, XCB_CURRENT_TIME);
    host->sync();
    EXPECT_TRUE(pumpUntil(*window, events,
                          [&] { return countOf(events, CPlatformEvent::kFocusLost) == 1; }));
}

TEST_F(X11WindowTest, ParentDestroyedFirstLeavesADeadWindowThatIsSafeToUseAndDelete)
{
    auto window = openWindow();
    ASSERT_NE(window, nullptr);
    Events events;
    EXPECT_TRUE(window->pumpEvents([&](const CPlatformEvent& e) { events.push_back(e); }));

    xcb_destroy_window(host->c, parent);
    parent = 0;
    host->sync();
    bool alive = true;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (alive && std::chrono::steady_clock::now() < end)
        alive = window->pumpEvents([&](const CPlatformEvent& e) { events.push_back(e); });
    EXPECT_FALSE(alive);
    EXPECT_FALSE(window->isAlive());
    EXPECT_EQ(countOf(events, CPlatformEvent::kClosed), 1u);

    Image image = filledImage(320, 200, kRed);
    window->present(image.get(), 0, 0, 320, 200);
    window->takeKeyboardFocus();
    EXPECT_FALSE(window->pumpEvents([&](const CPlatformEvent& e) { events.push_back(e); }));
    EXPECT_EQ(countOf(events, CPlatformEvent::kClosed), 1u) << "kClosed comes once";
    window.reset();
    EXPECT_TRUE(host->ok());
}

TEST_F(X11WindowTest, ServerGoneMakesTheWindowDeadNotTheProcess)
{
    CXvfbProcess ownServer;
    ASSERT_TRUE(ownServer.start()) << ownServer.error();
    HostDisplay ownHost(ownServer.display());
    ASSERT_TRUE(ownHost.ok());
    setenv("DISPLAY", ownServer.display().c_str(), 1);
    std::unique_ptr<CX11Window> window(
        CX11Window::create(ownHost.makeTopLevel(0, 0, 200, 200, kWhite), 100, 100));
    ASSERT_NE(window, nullptr);

    ownServer.stop(true);
    // Writing to the closed connection must not raise SIGPIPE or anything else fatal.
    Image image = filledImage(100, 100, kRed);
    Events events;
    bool alive = true;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (alive && std::chrono::steady_clock::now() < end)
    {
        window->present(image.get(), 0, 0, 100, 100);
        window->takeKeyboardFocus();
        alive = window->pumpEvents([&](const CPlatformEvent& e) { events.push_back(e); });
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(countOf(events, CPlatformEvent::kClosed), 1u);
    window.reset();
}

TEST_F(X11WindowTest, CreateRefusesWhatIsNoUsableParent)
{
    const xcb_window_t gone = host->makeTopLevel(0, 0, 10, 10, kWhite);
    xcb_destroy_window(host->c, gone);
    const xcb_pixmap_t pixmap = xcb_generate_id(host->c);
    xcb_create_pixmap(host->c, host->screen->root_depth, pixmap, host->screen->root, 10, 10);
    host->sync();

    struct Case
    {
        const char* what;
        unsigned long parentId;
        int width, height;
    };
    std::vector<Case> cases = {
        {"no window", 0, 100, 100},
        {"a destroyed window", gone, 100, 100},
        {"a pixmap", pixmap, 100, 100},
        {"an id of no client", 0x1fffff0, 100, 100},
        {"zero width", parent, 0, 100},
        {"negative height", parent, 100, -1},
        {"wider than X allows", parent, 40000, 100},
    };
    if (sizeof(unsigned long) > 4) // a 64-bit host id whose low half names the parent
        cases.push_back({"an id wider than X allows",
                         static_cast<unsigned long>((1ULL << 32) | parent), 100, 100});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CX11Window> window(CX11Window::create(c.parentId, c.width, c.height));
        EXPECT_EQ(window, nullptr);
    }
    EXPECT_TRUE(host->ok());
    EXPECT_NE(openWindow(), nullptr) << "a good parent still works afterwards";
}

// The window on screens of other depths than 24: 30-bit deep colour, 16-bit remote desktops
// and an 8-bit screen whose root visual is a colour map (the window then takes the screen's
// TrueColor visual). What shows is the presented colour to the precision of the visual.
class X11WindowDepthTest : public ::testing::TestWithParam<int>
{
};

// 0xRRGGBB of one pixel of a window, read back in its own visual's format.
uint32_t readBack(xcb_connection_t* c, xcb_window_t w, int x, int y)
{
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    if (!a)
        return ~0u;
    const xcb_visualid_t visual = a->visual;
    std::free(a);
    const xcb_visualtype_t* type = nullptr;
    for (auto s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    type = v.data;
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y), 1, 1, ~0u),
        nullptr);
    if (!r || !type || type->_class != XCB_VISUAL_CLASS_TRUE_COLOR)
    {
        std::free(r);
        return ~0u;
    }
    uint32_t raw = 0;
    const uint8_t* data = xcb_get_image_data(r);
    const int length = std::min(4, xcb_get_image_data_length(r));
    for (int i = 0; i < length; ++i) // the server is little-endian here
        raw |= uint32_t(data[i]) << (8 * i);
    std::free(r);
    auto channel = [raw](uint32_t mask)
    {
        const int shift = __builtin_ctz(mask);
        const uint32_t top = mask >> shift;
        return (((raw & mask) >> shift) * 255 + top / 2) / top;
    };
    return (channel(type->red_mask) << 16) | (channel(type->green_mask) << 8) |
           channel(type->blue_mask);
}

TEST_P(X11WindowDepthTest, PresentedColoursShowToThePrecisionOfTheVisual)
{
    if (!CXvfbProcess::isInstalled())
        GTEST_SKIP() << "Xvfb is not installed; scripts/setup installs it";
    const int depth = GetParam();
    CXvfbProcess server;
    ASSERT_TRUE(server.start(320, 200, depth)) << server.error();
    setenv("DISPLAY", server.display().c_str(), 1);
    HostDisplay host(server.display());
    ASSERT_TRUE(host.ok());
    EXPECT_EQ(host.screen->root_depth, depth);
    const xcb_window_t parent = host.makeTopLevel(0, 0, 200, 100, kWhite);

    std::unique_ptr<CX11Window> window(CX11Window::create(parent, 160, 80));
    ASSERT_NE(window, nullptr);
    const xcb_window_t child = xcb_window_t(window->getWindowId());
    // Eight bands of 20 pixels: the primaries, white, black, a grey and two mixtures.
    const uint32_t bands[] = {kRed, 0x00ff00, kBlue, kWhite, 0x000000, 0x808080, 0x40c0a0, kYellow};
    Image image = filledImage(160, 80, 0);
    cairo_t* cr = cairo_create(image.get());
    for (int i = 0; i < 8; ++i)
    {
        const uint32_t rgb = bands[i];
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                             (rgb & 0xff) / 255.0);
        cairo_rectangle(cr, 20 * i, 0, 20, 80);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    window->present(image.get(), 0, 0, 160, 80);
    // Part of it again, narrower than the window: rows go one by one.
    window->present(image.get(), 25, 10, 30, 20);
    host.sync();

    // The coarsest channel of the visuals tested has 2 bits (8-bit TrueColor, 3-3-2).
    const int tolerance = depth == 8 ? 43 : depth == 16 ? 5 : 0;
    auto near = [tolerance](uint32_t a, uint32_t b)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
                return false;
        return true;
    };
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!near(readBack(host.c, child, 5, 5), kRed) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int i = 0; i < 8; ++i)
        for (const int y : {0, 15, 79})
        {
            const uint32_t shown = readBack(host.c, child, 20 * i + 10, y);
            EXPECT_TRUE(near(shown, bands[i])) << "band " << i << " at y " << y << ": " << std::hex
                                               << shown << " for " << bands[i];
        }
    EXPECT_TRUE(window->pumpEvents([](const CPlatformEvent&) {}));
    window.reset();
    EXPECT_TRUE(host.ok());
}

INSTANTIATE_TEST_SUITE_P(ScreenDepths, X11WindowDepthTest, testing::Values(8, 16, 24, 30),
                         [](const testing::TestParamInfo<int>& info)
                         { return std::to_string(info.param) + "bit"; });

// An X display number that no server serves here.
std::string unusedDisplay()
{
    for (int n = 9000;; ++n)
    {
        struct stat st;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (stat(socket.c_str(), &st) != 0)
            return ":" + std::to_string(n);
    }
}

TEST(X11WindowWithoutDisplay, CreateGivesNull)
{
    const char* saved = std::getenv("DISPLAY");
    const std::string restore = saved ? saved : "";
    struct Case
    {
        const char* what;
        const char* display; // nullptr: unset
    };
    const std::string nobody = unusedDisplay();
    const Case cases[] = {
        {"DISPLAY unset", nullptr},
        {"DISPLAY empty", ""},
        {"no server on the display", nobody.c_str()},
        {"not a display name", "nonsense"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.display)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        std::unique_ptr<CX11Window> window(CX11Window::create(0x200001, 100, 100));
        EXPECT_EQ(window, nullptr);
    }
    if (saved)
        setenv("DISPLAY", restore.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

} // namespace

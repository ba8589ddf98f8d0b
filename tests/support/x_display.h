#pragma once
// An X server of the test's own (Xvfb), for running the built program with
// real windows, and the few X requests a test makes of it: whether a window
// with a given title is shown, and a mouse click made through the server's
// test extension, so the program receives it as a user's click. Every wait
// is bounded.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class XvfbDisplay {
public:
    XvfbDisplay()
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return;
        // The server writes its display number to this descriptor once it
        // accepts connections; only the child's copy of it stays open.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                         "1024x768x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && ::poll(&wait, 1, 20000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        connection_ = xcb_connect(name_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~XvfbDisplay()
    {
        if (connection_) xcb_disconnect(connection_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Running() const { return root_ != 0; }
    // The value for DISPLAY.
    const std::string& Name() const { return name_; }

    // A top-level window with this title is mapped and viewable.
    bool Shows(const std::string& ATitle)
    {
        if (!Running()) return false;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr), &std::free);
        if (!tree) return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (Viewable(children[i]) && Title(children[i]) == ATitle) return true;
        return false;
    }

    // A left click at a point of the screen, as the pointer device makes it.
    bool Click(int AX, int AY)
    {
        if (!Running()) return false;
        constexpr std::uint8_t kMotion = 6, kPress = 4, kRelease = 5;
        return FakeInput(kMotion, 0, AX, AY) && FakeInput(kPress, 1, 0, 0) && FakeInput(kRelease, 1, 0, 0) && Sync();
    }

private:
    bool Viewable(xcb_window_t AWindow)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, AWindow), nullptr),
            &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    std::string Title(xcb_window_t AWindow)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, AWindow, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                nullptr),
            &std::free);
        if (!property) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
    }
    // The test extension's FakeInput request: an event type, a button for
    // presses and releases, a root position for motion.
    bool FakeInput(std::uint8_t AType, std::uint8_t ADetail, int AX, int AY)
    {
        static xcb_extension_t xtest = {"XTEST", 0};
        struct {
            std::uint8_t major, minor;
            std::uint16_t length;
            std::uint8_t type, detail;
            std::uint16_t pad0;
            std::uint32_t time, root, pad1, pad2;
            std::int16_t x, y;
            std::uint32_t pad3;
            std::uint16_t pad4;
            std::uint8_t pad5, device;
        } request{};
        static_assert(sizeof request == 36);
        request.type = AType;
        request.detail = ADetail;
        request.root = root_;
        request.x = static_cast<std::int16_t>(AX);
        request.y = static_cast<std::int16_t>(AY);
        iovec parts[3] = {{}, {}, {&request, sizeof request}};
        xcb_protocol_request_t about = {1, &xtest, 2 /* FakeInput */, 1 /* no reply */};
        xcb_send_request(connection_, 0, parts + 2, &about);
        return !xcb_connection_has_error(connection_);
    }
    // Every request sent so far has been carried out.
    bool Sync()
    {
        std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr), &std::free);
        return reply != nullptr;
    }

    pid_t pid_ = -1;
    std::string name_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

} // namespace testsupport

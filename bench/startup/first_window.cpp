// Starts a program and prints the milliseconds until one of its windows is
// viewable on the X server that DISPLAY names. The window list is polled
// every millisecond from this one process over one connection: starting a
// tool for every look, as a shell loop must, loads the machine while the
// program starts and adds its own delay to every figure.
//   first_window PROGRAM [ARGUMENT...]

#include <xcb/xcb.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the window is viewable and was made by the process: Qt names its
// process in _NET_WM_PID on every top-level window.
bool ViewableWindowOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid)
{
    const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(connection, window);
    const xcb_get_property_cookie_t pidCookie =
        xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
    ReplyPointer<xcb_get_property_reply_t> property(xcb_get_property_reply(connection, pidCookie, nullptr), &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !property
        || xcb_get_property_value_length(property.get()) != 4)
        return false;
    uint32_t owner = 0;
    std::memcpy(&owner, xcb_get_property_value(property.get()), sizeof owner);
    return pid_t(owner) == pid;
}

bool HasViewableWindow(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t pidAtom, pid_t pid)
{
    ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        if (ViewableWindowOf(connection, children[i], pidAtom, pid))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_window PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first_window: cannot reach the X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("first_window: fork");
        return 1;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(argv[1], argv + 1);
        _exit(127);
    }

    int status = 0;
    double end = 0;
    const timespec pause{0, 1000000};
    for (;;) {
        if (HasViewableWindow(connection, root, pidAtom, pid)) {
            end = NowMs();
            break;
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "first_window: %s ended without a window\n", argv[1]);
            xcb_disconnect(connection);
            return 1;
        }
        nanosleep(&pause, nullptr);
    }
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    xcb_disconnect(connection);
    std::printf("%.0f\n", end - start);
    return 0;
}

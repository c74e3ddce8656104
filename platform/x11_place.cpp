/*
 * Asks the X server, over Qt's own xcb connection, where a window's client area stands in root
 * coordinates, and gives no answer when a step fails. It takes the client origin first, then
 * climbs from parent to parent to the frame, whose position decides whether that origin is
 * reported. Every request waits for its reply, so a call costs several round trips.
 */
#include "platform/x11_place.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace kurvolat {

namespace {

// xcb allocates replies with malloc, so they must be released with free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }  // NOLINT(cppcoreguidelines-no-malloc)
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The connection of Qt's X11 platform; none on any other platform, the
// offscreen one included, which answers for X11 without a connection.
xcb_connection_t* XcbConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

}  // namespace

std::optional<QPoint> X11ClientOrigin(const QWidget& window) {
    xcb_connection_t* connection = XcbConnection();
    // winId() would create a native window for a widget without one, so the created state is
    // tested first.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());

    const Reply<xcb_query_tree_reply_t> tree{
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr)};
    if (!tree) return std::nullopt;
    const xcb_window_t root = tree->root;
    const Reply<xcb_translate_coordinates_reply_t> origin{xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr)};
    if (!origin) return std::nullopt;

    // The frame: the window's ancestor just below the root.
    xcb_window_t frame = id;
    xcb_window_t parent = tree->parent;
    while (parent != root && parent != XCB_WINDOW_NONE) {
        frame = parent;
        const Reply<xcb_query_tree_reply_t> up{
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr)};
        if (!up) return std::nullopt;
        parent = up->parent;
    }
    // A window whose parent is the root has no frame, and its origin is returned without this
    // test.
    if (frame != id) {
        const Reply<xcb_get_geometry_reply_t> geometry{
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr)};
        if (!geometry || (geometry->x == 0 && geometry->y == 0)) return std::nullopt;
    }
    return QPoint(origin->dst_x, origin->dst_y);
}

bool OnX11() { return XcbConnection() != nullptr; }

}  // namespace kurvolat

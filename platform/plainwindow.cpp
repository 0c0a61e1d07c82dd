/*
 * Builds a window and its client area from one widget template whose painting by Qt can be
 * switched off at run time, then gives them a colour. Both start as ordinary Qt widgets; the
 * choice falls in SetPlainColour. With an X connection and a true-colour visual, it turns Qt's
 * painting off and hands the X server a background pixel. In every other case the area fills
 * itself from its palette.
 */
#include "platform/plainwindow.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPalette>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>
#endif

namespace platform {

namespace {

// Painted by the display: Qt gets no paint engine and so draws nothing into it.
template <class Base>
class Plain : public Base {
public:
    using Base::Base;
    QPaintEngine* paintEngine() const override
    {
        return this->testAttribute(Qt::WA_PaintOnScreen) ? nullptr : Base::paintEngine();
    }
};

#if QT_CONFIG(xcb)
// The pixel value of the colour in the window's visual; none for a visual that is not true
// colour.
std::optional<uint32_t> PixelOf(xcb_connection_t* c, xcb_window_t window, const QColor& colour)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attributes) return std::nullopt;
    // Copied out first, as the reply is heap memory that the caller must free.
    const xcb_visualid_t id = attributes->visual;
    std::free(attributes);
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem;
         xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
             xcb_depth_next(&depth)) {
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                 xcb_visualtype_next(&visual)) {
                const xcb_visualtype_t* v = visual.data;
                if (v->visual_id != id) continue;
                if (v->_class != XCB_VISUAL_CLASS_TRUE_COLOR) return std::nullopt;
                // Scales 0..255 to the mask's width and moves it into place: for mask 0xF800 the
                // shift is 11 and max 31, so 128 gives 15 << 11 = 0x7800. A zero mask returns
                // early, as the search for its lowest set bit would never end.
                const auto channel = [](uint32_t mask, int value) -> uint32_t {
                    if (!mask) return 0;
                    int shift = 0;
                    while (!((mask >> shift) & 1)) ++shift;
                    const uint32_t max = mask >> shift;
                    return (uint32_t(value) * max / 255) << shift;
                };
                // At depth 32 the top byte is set to opaque; at other depths the factor is 0 and
                // adds nothing.
                return channel(v->red_mask, colour.red()) | channel(v->green_mask, colour.green()) |
                       channel(v->blue_mask, colour.blue()) |
                       0xFF000000u * (depth.data->depth == 32);
            }
        }
    }
    return std::nullopt;
}
#endif

}  // namespace

QMainWindow* NewPlainWindow()
{
    return new Plain<QMainWindow>(nullptr);
}

QWidget* NewPlainArea(QMainWindow* window)
{
    return new Plain<QWidget>(window);
}

void SetPlainColour(QMainWindow* window, QWidget* area, const QColor& colour)
{
    Q_UNUSED(window);  // without X11 support
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, colour);
    area->setPalette(palette);
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers for X11 too, with no connection.
    if (xcb_connection_t* c = x11 && QGuiApplication::platformName() == QLatin1String("xcb")
                                  ? x11->connection()
                                  : nullptr) {
        // winId() creates the native window if there is none yet, so PixelOf has a visual to ask
        // for.
        const auto id = static_cast<xcb_window_t>(window->winId());
        if (const std::optional<uint32_t> pixel = PixelOf(c, id, colour)) {
            // Set only once a pixel is known; otherwise Qt must go on painting for the fallback
            // below.
            for (QWidget* w : {static_cast<QWidget*>(window), area}) {
                w->setAttribute(Qt::WA_PaintOnScreen);
                w->setAttribute(Qt::WA_NoSystemBackground);
                w->setAttribute(Qt::WA_OpaquePaintEvent);
            }
            xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXEL, &*pixel);
            return;
        }
    }
#endif
    // The fill uses the palette's Window colour set above.
    area->setAutoFillBackground(true);
}

}  // namespace platform

/*
 * Helps display tests start from a known state and read back what a window holds, by two routes.
 * One copies the window's own frame through an SFML texture, after the display manager has flushed
 * its characters into it. The other asks the X server for the window's pixels over a separate Xlib
 * connection and converts them to RGBA. Both end in an sf::Image, so tests can compare them alike.
 */
#include "DisplaySupport.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Constants.h"
#include "DisplayManager.h"
#include "DisplayWindow.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "TestSupport.h"
#include "WorldManager.h"

// Xlib's macros (None, Status...) clash with SFML's names, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tw_test {

namespace {

// Where an X image's colour channel starts within a pixel.
int lowestBit(unsigned long mask) {
    int shift = 0;
    // Red mask 0xff0000 gives 16. The zero check matters: an empty mask would otherwise shift for
    // ever.
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        shift++;
    }
    return shift;
}

}  // namespace

bool displayAvailable() {
    // A null name makes Xlib read DISPLAY; the connection is only a probe and is closed at once.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

std::string installFont(const ScratchDir& dir) {
    const std::filesystem::path target = std::filesystem::path(dir.path()) / "tw-font.ttf";
    std::filesystem::copy_file(TEST_FONT, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target.string();
}

sf::Image captureWindow(sf::RenderWindow& window) {
    sf::Texture texture;
    // The update copies the whole window, so the texture must be at least as large.
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

void stopDisplay() {
    tw::InputManager::getInstance().shutDown();
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    display.shutDown();
    // The manager is one instance for the whole process, so its settings are put back by hand.
    display.setFullscreen(false);
    display.setWindowSize(0, 0);
    display.setWindowTitle(tw::WINDOW_TITLE);
    display.setFontFile(tw::FONT_FILE);
}

sf::Image captureDisplay() {
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    display.flush();
    return captureWindow(*tw::DisplayWindow::of(display));
}

bool readWindow(Display* display, unsigned long window, sf::Image& image, int top, int rows) {
    XWindowAttributes attributes;
    XImage* picture = nullptr;
    // XGetImage on rows outside the window is an X error, which by default ends the process, so
    // the range is checked first.
    if (XGetWindowAttributes(display, window, &attributes) != 0 && top >= 0 &&
        top + rows <= attributes.height) {
        // With rows 0 and top 100, a window 480 high yields 380 rows.
        const int height = rows > 0 ? rows : attributes.height - top;
        picture = XGetImage(display, window, 0, top, static_cast<unsigned int>(attributes.width),
                            static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    }
    if (picture == nullptr) {
        return false;
    }
    const int red = lowestBit(picture->red_mask);
    const int green = lowestBit(picture->green_mask);
    const int blue = lowestBit(picture->blue_mask);
    // Pixel by pixel through XGetPixel takes long for a large screen, where a crate
    // swinging across would be missed; 32-bit pixels are read straight.
    const bool direct = picture->bits_per_pixel == 32 && picture->byte_order == LSBFirst;
    std::vector<sf::Uint8> rgba(4 * static_cast<std::size_t>(picture->width) *
                                static_cast<std::size_t>(picture->height));
    std::size_t at = 0;
    for (int y = 0; y < picture->height; y++) {
        // Rows may be padded, so each starts at a multiple of bytes_per_line, not of the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            picture->data + static_cast<std::ptrdiff_t>(y) * picture->bytes_per_line);
        for (int column = 0; column < picture->width; column++) {
            const unsigned long pixel = direct ? row[column] : XGetPixel(picture, column, y);
            // The cast keeps the low eight bits: 0x336699 shifted by 16 gives 0x33, by 8 gives
            // 0x66.
            rgba[at++] = static_cast<sf::Uint8>(pixel >> red);
            rgba[at++] = static_cast<sf::Uint8>(pixel >> green);
            rgba[at++] = static_cast<sf::Uint8>(pixel >> blue);
            rgba[at++] = 255;
        }
    }
    image.create(static_cast<unsigned int>(picture->width),
                 static_cast<unsigned int>(picture->height), rgba.data());
    // Frees the pixel data too; the image has its own copy by now.
    XDestroyImage(picture);
    return true;
}

sf::Image captureShown() {
    sf::Image image;
    // When the connection or the read fails, the caller gets an empty image.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return image;
    }
    (void)readWindow(display,
                     tw::DisplayWindow::of(tw::DisplayManager::getInstance())->getSystemHandle(),
                     image);
    XCloseDisplay(display);
    return image;
}

}  // namespace tw_test

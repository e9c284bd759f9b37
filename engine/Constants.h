#pragma once

// The engine's named strings. Event types are always compared by content.
namespace tw {

inline constexpr const char* EVENT_TYPE_UNDEFINED = "tw::undefined";
inline constexpr const char* EVENT_TYPE_STEP = "tw::step";
inline constexpr const char* EVENT_TYPE_COLLISION = "tw::collision";
inline constexpr const char* EVENT_TYPE_OUT = "tw::out";
inline constexpr const char* EVENT_TYPE_KEYBOARD = "tw::keyboard";
inline constexpr const char* EVENT_TYPE_MOUSE = "tw::mouse";
inline constexpr const char* EVENT_TYPE_VIEW = "tw::view";

// Defaults: a game sets its own with DisplayManager::setWindowTitle() and
// setFontFile() and LogManager::setLogFile() before the game manager starts up.
inline constexpr const char* WINDOW_TITLE = "Tallowick";
inline constexpr const char* FONT_FILE = "tw-font.ttf";
inline constexpr const char* LOG_FILE = "tallowick.log";

inline constexpr int MAX_ALTITUDE_LEVEL = 4;

}  // namespace tw

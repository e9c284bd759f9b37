#pragma once

// The engine's named strings. Event types are always compared by content.
namespace tw {

// The type of an event whose class sets none.
inline constexpr const char* EVENT_TYPE_UNDEFINED = "tw::undefined";
// The type of EventStep, sent to every object at the start of each frame.
inline constexpr const char* EVENT_TYPE_STEP = "tw::step";
// The type of EventCollision.
inline constexpr const char* EVENT_TYPE_COLLISION = "tw::collision";
// The type of EventOut, sent to an object whose box has left the world.
inline constexpr const char* EVENT_TYPE_OUT = "tw::out";
// The type of EventKeyboard.
inline constexpr const char* EVENT_TYPE_KEYBOARD = "tw::keyboard";
// The type of EventMouse.
inline constexpr const char* EVENT_TYPE_MOUSE = "tw::mouse";
// The type of EventView.
inline constexpr const char* EVENT_TYPE_VIEW = "tw::view";

// The window's title unless the game sets its own (DisplayManager::setWindowTitle()).
inline constexpr const char* WINDOW_TITLE = "Tallowick";
// The display's font file unless the game names its own (DisplayManager::setFontFile()).
inline constexpr const char* FONT_FILE = "tw-font.ttf";
// The log's file name unless the game names its own (LogManager::setLogFile()).
inline constexpr const char* LOG_FILE = "tallowick.log";

// The highest altitude: objects are drawn from altitude 0 up to this one.
inline constexpr int MAX_ALTITUDE_LEVEL = 4;

}  // namespace tw

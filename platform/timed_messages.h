// Timed messages: up to five message windows at fixed places on the screen, each taken down
// 3000 ms after it was put up by a background process of the input poll.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kTimedMessageSlots = 5;
constexpr uint32_t kTimedMessageLifetimeMs = 3000;

// Started and stopped by the window system: an empty queue and free slots laid out for the
// screen and the current font; the stop takes every message down whatever its age.
void TimedMessagesInit();
void TimedMessagesExit();
// The background process: takes down the messages that have been up for the lifetime, oldest
// first, and removes itself when none is left.
void TimedMessagesExpire();

// Puts a message up in the first free slot, centred on the screen: a framed window of the text
// with the margins around it. Its window id, or -1 when every slot is busy or the window cannot be
// made.
int TimedMessageShow(const char* text);

}  // namespace platform
